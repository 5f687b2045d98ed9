#include "walk/internal/StoreOnThreads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace walk::internal {
namespace {

// What the threads share: the next chunk to hand out, and the first exception a store threw.
class Chunks {
public:
    Chunks(std::uint32_t first, std::uint32_t end, const StoreRange& store)
        : first_(first),
          end_(end),
          next_(first / kStoreChunkPoints),
          count_((std::uint64_t{end} + kStoreChunkPoints - 1) / kStoreChunkPoints),
          store_(store) {}

    std::uint64_t Count() const { return count_ - next_.load(std::memory_order_relaxed); }

    // The body of every thread: chunks until none is left or a store has failed.
    void Work() noexcept {
        for (;;) {
            const std::uint64_t chunk = next_.fetch_add(1, std::memory_order_relaxed);
            if (chunk >= count_ || failed_.load(std::memory_order_relaxed)) {
                return;
            }
            const std::uint64_t start = std::max<std::uint64_t>(first_, chunk * kStoreChunkPoints);
            const std::uint64_t stop =
                std::min<std::uint64_t>(end_, (chunk + 1) * kStoreChunkPoints);
            try {
                store_(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(stop - start));
            } catch (...) {
                const std::lock_guard lock(errorMutex_);
                if (!error_) {
                    error_ = std::current_exception();
                }
                failed_.store(true, std::memory_order_relaxed);
                return;
            }
        }
    }

    // Only once every thread has been joined.
    void RethrowFirstError() const {
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

private:
    const std::uint32_t first_;
    const std::uint32_t end_;
    std::atomic<std::uint64_t> next_;
    const std::uint64_t count_;
    const StoreRange& store_;
    std::atomic<bool> failed_{false};
    std::mutex errorMutex_;
    std::exception_ptr error_;
};

}  // namespace

unsigned MachineStoreThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxStoreThreads);
}

unsigned StoreOnThreads(std::uint32_t first, std::uint32_t end, unsigned threads,
                        const StoreRange& store) {
    if (first >= end) {
        return 0;
    }
    Chunks chunks(first, end, store);
    const auto wanted =
        static_cast<unsigned>(std::min<std::uint64_t>(std::max(threads, 1u), chunks.Count()));
    unsigned started = 0;
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(wanted - 1);
        try {
            while (started + 1 < wanted) {
                helpers.emplace_back([&chunks] { chunks.Work(); });
                ++started;
            }
        } catch (const std::system_error&) {
            // Fewer threads write the path, no slower than one would.
        }
        chunks.Work();
    }  // the helpers are joined here
    chunks.RethrowFirstError();
    return started + 1;
}

}  // namespace walk::internal
