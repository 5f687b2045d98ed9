// Sharing a long path's stores out over threads: every point is stored once, in chunks that no two
// threads share, on as many threads as asked for, and whatever a store throws on any of them
// reaches the caller once, after every thread has been joined.
#include "walk/internal/StoreOnThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace walk::internal {
namespace {

constexpr std::uint32_t kChunk = kStoreChunkPoints;

struct Stored {
    std::uint32_t first;
    std::uint32_t count;
    friend bool operator<(const Stored& a, const Stored& b) { return a.first < b.first; }
};

// Every store call, from whichever thread made it.
class StoreLog {
public:
    StoreRange Recorder() {
        return [this](std::uint32_t first, std::uint32_t count) {
            const std::lock_guard lock(mutex_);
            stored_.push_back({first, count});
            threads_.insert(std::this_thread::get_id());
        };
    }
    std::vector<Stored> InOrder() {
        std::sort(stored_.begin(), stored_.end());
        return stored_;
    }
    std::size_t Threads() const { return threads_.size(); }

private:
    std::mutex mutex_;
    std::vector<Stored> stored_;
    std::set<std::thread::id> threads_;
};

struct RangeCase {
    const char* name;
    std::uint32_t first;
    std::uint32_t end;
    unsigned threads;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreOnThreadsOver : public ::testing::TestWithParam<RangeCase> {};

TEST_P(StoreOnThreadsOver, StoresEveryPointOnceInChunksThatStartOnAChunk) {
    const RangeCase& c = GetParam();
    StoreLog log;
    StoreOnThreads(c.first, c.end, c.threads, log.Recorder());

    std::uint64_t next = c.first;
    for (const Stored& stored : log.InOrder()) {
        ASSERT_EQ(stored.first, next) << "a gap or an overlap before point " << stored.first;
        ASSERT_GT(stored.count, 0u) << stored.first;
        ASSERT_LE(stored.count, kChunk) << stored.first;
        const std::uint64_t end = std::uint64_t{stored.first} + stored.count;
        ASSERT_TRUE(end % kChunk == 0 || end == c.end) << "a chunk that ends inside " << end;
        next = end;
    }
    EXPECT_EQ(next, std::max(c.first, c.end));
    EXPECT_LE(log.Threads(), std::max(c.threads, 1u));
}

INSTANTIATE_TEST_SUITE_P(
    StoreOnThreads, StoreOnThreadsOver,
    ::testing::Values(RangeCase{"NothingToStore", 1, 1, 2}, RangeCase{"EndBeforeFirst", 9, 3, 2},
                      RangeCase{"OnePoint", 1, 2, 2}, RangeCase{"ShortOfOneChunk", 1, kChunk, 4},
                      RangeCase{"OneIntoTheSecondChunk", 1, kChunk + 1, 4},
                      RangeCase{"FromTheStartOfAChunk", kChunk, 3 * kChunk, 2},
                      RangeCase{"FromInsideAChunkOnThreeThreads", 5, 10 * kChunk + 7, 3},
                      RangeCase{"MoreThreadsThanChunks", 1, 2 * kChunk, 8},
                      RangeCase{"NoThreadAskedForMeansTheCallersOwn", 1, 3 * kChunk, 0},
                      RangeCase{"UpToTheLastIndexThereIs", UINT32_MAX - 3 * kChunk, UINT32_MAX, 2}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Each store holds its thread until every thread asked for has come in with a chunk of its own,
// which only distinct threads working at once can do.
TEST(StoreOnThreads, RunsOnAsManyThreadsAsAskedForWhileThereAreChunks) {
    constexpr unsigned kThreads = 4;
    std::mutex mutex;
    std::condition_variable arrived;
    std::set<std::thread::id> threads;
    bool allCame = true;
    const unsigned used =
        StoreOnThreads(1, 16 * kChunk, kThreads, [&](std::uint32_t, std::uint32_t) {
            std::unique_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
            arrived.notify_all();
            if (!arrived.wait_for(lock, std::chrono::seconds(30),
                                  [&] { return threads.size() == kThreads; })) {
                allCame = false;
            }
        });
    EXPECT_EQ(used, kThreads);
    EXPECT_TRUE(allCame) << "only " << threads.size() << " threads stored chunks";
}

struct StoreFailed : std::runtime_error {
    explicit StoreFailed(std::uint32_t at) : std::runtime_error("store failed"), first(at) {}
    std::uint32_t first;
};

// Every chunk's store throws, on every thread: one exception comes back, and by then no store is
// running any more.
TEST(StoreOnThreads, AStoreThatThrowsOnAnyThreadReachesTheCallerOnceAfterTheJoin) {
    std::atomic<int> running{0};
    std::atomic<int> calls{0};
    int caught = 0;
    try {
        StoreOnThreads(1, 64 * kChunk, 4, [&](std::uint32_t first, std::uint32_t) {
            ++running;
            ++calls;
            std::this_thread::yield();
            --running;
            throw StoreFailed(first);
        });
    } catch (const StoreFailed& failed) {
        ++caught;
        EXPECT_EQ(running.load(), 0);
        EXPECT_LT(failed.first, 64 * kChunk);
    }
    EXPECT_EQ(caught, 1);
    // A thread stops at its first failure, so no more chunks were begun than there were threads.
    EXPECT_LE(calls.load(), 4);
}

// One chunk of many fails on whichever thread takes it: the caller gets that chunk's exception.
TEST(StoreOnThreads, TheExceptionIsTheOneTheStoreThrew) {
    try {
        StoreOnThreads(1, 20 * kChunk, 3, [](std::uint32_t first, std::uint32_t) {
            if (first == 7 * kChunk) {
                throw StoreFailed(first);
            }
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const StoreFailed& failed) {
        EXPECT_EQ(failed.first, 7 * kChunk);
    }
}

// Made on the failing thread of the test below: it ends after the store that failed has
// returned to StoreOnThreads, and then lets the held stores go on. It holds nothing itself, as
// MinGW-w64's runtime may free a thread's thread-local storage before it runs the destructors
// of its objects.
struct FailingThreadEnd {
    static inline std::mutex mutex;
    static inline std::condition_variable ended;
    static inline bool hasEnded = false;
    ~FailingThreadEnd() {
        const std::lock_guard lock(mutex);
        hasEnded = true;
        ended.notify_all();
    }
};

// The first store made on a thread of StoreOnThreads' own fails; every other store, on the
// caller's thread or on another helper, is held until the failing thread has ended, and so
// returns only once the failure is known. From then on no thread may begin another chunk.
TEST(StoreOnThreads, AfterOneStoreFailsTheOtherThreadsBeginNoFurtherChunk) {
    constexpr std::uint32_t kChunks = 32;
    for (const unsigned threads : {2u, 4u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const std::thread::id caller = std::this_thread::get_id();
        FailingThreadEnd::hasEnded = false;
        bool waitedInVain = false;
        std::atomic<bool> oneHasFailed{false};
        std::atomic<std::uint32_t> failedAt{0};
        std::atomic<int> stores{0};

        const auto store = [&](std::uint32_t first, std::uint32_t) {
            ++stores;
            thread_local bool failedHere = false;
            if (failedHere) {
                return;  // the failing thread itself going on: counted, never held
            }
            if (std::this_thread::get_id() != caller && !oneHasFailed.exchange(true)) {
                failedHere = true;
                thread_local FailingThreadEnd end;
                failedAt = first;
                throw StoreFailed(first);
            }
            std::unique_lock lock(FailingThreadEnd::mutex);
            // Only a guard against a thread the system refused: the failing thread ends at once.
            if (!FailingThreadEnd::ended.wait_for(lock, std::chrono::minutes(1),
                                                  [] { return FailingThreadEnd::hasEnded; })) {
                waitedInVain = true;
            }
        };

        try {
            StoreOnThreads(1, kChunks * kChunk, threads, store);
            ADD_FAILURE() << "the failed store did not reach the caller";
        } catch (const StoreFailed& failed) {
            EXPECT_EQ(failed.first, failedAt.load());
        }
        ASSERT_FALSE(waitedInVain) << "a held store waited a minute for the failing thread to end";
        // The store that failed, and on each other thread at most the one it was held in.
        EXPECT_LE(stores.load(), static_cast<int>(threads))
            << "of " << kChunks << " chunks, " << stores.load() << " were begun";
    }
}

}  // namespace
}  // namespace walk::internal
