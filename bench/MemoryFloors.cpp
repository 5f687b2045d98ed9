/*
 * Times plain writes of a path's bytes, the floors that runs are compared with. Two drivers own
 * the memory and the timing: one reserves it once and rewrites it, the other reserves it anew in
 * each iteration. The benchmarks pass them a write function, which either fills the whole block on
 * the calling thread or goes through a splitter that hands shares to several threads.
 */
#include "MemoryFloors.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "walk/PathMemory.h"
#include "walk/Points.h"
#include "walk/internal/PointStores.h"
#include "walk/internal/StoreOnThreads.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

std::size_t PathBytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) * sizeof(walk::T2DP);
}

using Write = std::function<void(char* share, std::size_t bytes)>;

// Equal shares of `bytes`, each but the last a whole number of huge pages, one to a thread, the
// calling thread taking the first.
void OnAllCores(char* data, std::size_t bytes, const Write& write) {
    const unsigned threads = walk::internal::MachineStoreThreads();
    // Rounded up to whole huge pages, so fewer threads may get work: 10 MiB on 4 threads is 2.5
    // MiB each, rounded to 4, giving shares of 4, 4 and 2 MiB. Anything up to 2 MiB stays on the
    // calling thread.
    const std::size_t share =
        (bytes / threads + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    // Each jthread joins when the vector is destroyed, so the function returns only once every
    // share is written, and the timing covers them all.
    std::vector<std::jthread> helpers;
    for (std::size_t start = share; start < bytes; start += share) {
        helpers.emplace_back(write, data + start, std::min(share, bytes - start));
    }
    write(data, std::min(share, bytes));
}

void Fill(char* share, std::size_t bytes, int value) {
    std::memset(share, value, bytes);
}

// Writes into memory the process already has, `write` given the iteration's byte value.
void RepeatedWrite(benchmark::State& state,
                   const std::function<void(char*, std::size_t, int)>& write) {
    const std::size_t bytes = PathBytes(state);
    walk::PathMemory memory;
    memory.Reserve(bytes);
    auto* data = static_cast<char*>(memory.data());
    // Touches every page before the loop, so that no iteration pays for page faults.
    std::memset(data, 0, bytes);
    int value = 0;
    for (auto _ : state) {
        write(data, bytes, ++value & 0xFF);
        benchmark::DoNotOptimize(data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// Maps fresh memory, as a path's first run of a size does, and writes all of it.
void FreshWrite(benchmark::State& state, const std::function<void(char*, std::size_t)>& write) {
    const std::size_t bytes = PathBytes(state);
    for (auto _ : state) {
        // Constructed and destroyed inside the loop, so each iteration reserves its memory again.
        walk::PathMemory memory;
        memory.Reserve(bytes);
        write(static_cast<char*>(memory.data()), bytes);
        benchmark::DoNotOptimize(memory.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

}  // namespace

void BM_Memset(benchmark::State& state) {
    RepeatedWrite(state, Fill);
}

void BM_MemsetAllCores(benchmark::State& state) {
    RepeatedWrite(state, [](char* data, std::size_t bytes, int value) {
        OnAllCores(data, bytes, [value](char* share, std::size_t n) { Fill(share, n, value); });
    });
}

void BM_StreamAllCores(benchmark::State& state) {
#if defined(__SSE2__)
    RepeatedWrite(state, [](char* data, std::size_t bytes, int value) {
        OnAllCores(data, bytes, [value](char* share, std::size_t n) {
            const __m128i fill = _mm_set1_epi8(static_cast<char>(value));
            for (std::size_t i = 0; i + 16 <= n; i += 16) {
                _mm_stream_si128(reinterpret_cast<__m128i*>(share + i), fill);
            }
            // Streaming stores are weakly ordered; the fence completes them before the thread
            // counts as done.
            _mm_sfence();
        });
    });
#else
    state.SkipWithError("this build has no streaming stores");
#endif
}

void BM_FirstTouch(benchmark::State& state) {
    FreshWrite(state, [](char* data, std::size_t bytes) { Fill(data, bytes, 1); });
}

void BM_FirstTouchAllCores(benchmark::State& state) {
    FreshWrite(state, [](char* data, std::size_t bytes) {
        OnAllCores(data, bytes, [](char* share, std::size_t n) { Fill(share, n, 1); });
    });
}
