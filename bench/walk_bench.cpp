// The walk against the cost of writing its path once. BM_Walk2D is a repeated run: the path is
// already as large as the run needs, as it is from the second run of a size on. BM_Walk2DFresh
// grows the path from empty, so getting the memory is part of it. Both run as the program runs
// them, a long path written on every core; BM_Walk2DOneThread and BM_Walk2DOnThreads ask for one
// thread or for several by name, to show what the threads bring and from which size on.
// BM_Walk2DAfterShort is a long run right after a short one, which gave the long path's pages
// back to the system: the long run takes them again as it writes them. BM_Walk2DGrown is a long
// run after the first run, of half its size: the path grows, and what it held is moved over.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "MemoryFloors.h"
#include "RatioReporter.h"
#include "walk/Walker.h"
#include "walk/internal/LatticeCycle.h"
#include "walk/internal/PointStores.h"
#include "walk/internal/StoreOnThreads.h"
#include "walk/internal/Walk2D.h"

namespace {

// Takes no move: every move is made all the same, and only the engine's own work is measured.
struct NullOutput final : walk::WalkOutput {
    void WriteHeader() override {}
    void ClearPlot() override {}
    void MovePen(std::int32_t, std::int32_t) override {}
    void TakeMoves(std::uint32_t, std::span<const walk::Move>, bool) override {}
};

void SetUp(walk::Walker& walker, std::int64_t points) {
    walker.Settings.IsCartesian = true;
    walker.Settings.Is2D = true;
    walker.Settings.NSteps = static_cast<std::uint32_t>(points);
    walker.Settings.StepSize = 2;
    walker.Clock = [] { return std::time_t{1'766'000'000}; };
}

void BM_Walk2D(benchmark::State& state) {
    walk::Walker walker;
    SetUp(walker, state.range(0));
    NullOutput output;
    walker.DispatchWalk(output);
    for (auto _ : state) {
        walker.DispatchWalk(output);
        benchmark::DoNotOptimize(walker.Path2D.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) *
                            static_cast<std::int64_t>(sizeof(walk::T2DP)));
}

template <walk::internal::MoveMethod kMethod>
void BM_Walk2DBy(benchmark::State& state) {
    walk::Walker walker;
    SetUp(walker, state.range(0));
    NullOutput output;
    walk::Generator generator;
    walk::Path<walk::T2DP> path;
    const auto run = [&] {
        if (walk::internal::Walk2D(walker.Settings, path, output, generator, walker.Clock,
                                   kMethod) != kMethod) {
            state.SkipWithError("the run did not use the method asked for");
        }
    };
    run();
    for (auto _ : state) {
        run();
        benchmark::DoNotOptimize(path.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) *
                            static_cast<std::int64_t>(sizeof(walk::T2DP)));
}

// The configuration dialog's initial walk.
constexpr std::uint32_t kShort = 50'000;

void BM_Walk2DAfterShort(benchmark::State& state) {
    walk::Walker walker;
    SetUp(walker, state.range(0));
    NullOutput output;
    walker.DispatchWalk(output);
    for (auto _ : state) {
        state.PauseTiming();
        walker.Settings.NSteps = kShort;
        walker.DispatchWalk(output);
        walker.Settings.NSteps = static_cast<std::uint32_t>(state.range(0));
        state.ResumeTiming();
        walker.DispatchWalk(output);
        benchmark::DoNotOptimize(walker.Path2D.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) *
                            static_cast<std::int64_t>(sizeof(walk::T2DP)));
}

void BM_Walk2DFresh(benchmark::State& state) {
    NullOutput output;
    for (auto _ : state) {
        walk::Walker walker;
        SetUp(walker, state.range(0));
        walker.DispatchWalk(output);
        benchmark::DoNotOptimize(walker.Path2D.data());
        benchmark::ClobberMemory();
    }
}

void BM_Walk2DGrown(benchmark::State& state) {
    NullOutput output;
    for (auto _ : state) {
        state.PauseTiming();
        auto walker = std::make_unique<walk::Walker>();
        SetUp(*walker, state.range(0) / 2);
        walker->DispatchWalk(output);
        walker->Settings.NSteps = static_cast<std::uint32_t>(state.range(0));
        state.ResumeTiming();
        walker->DispatchWalk(output);
        benchmark::DoNotOptimize(walker->Path2D.data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        walker.reset();
        state.ResumeTiming();
    }
}

constexpr std::int64_t kLargest = 100'000'000;
// Around the size from which a run writes its path on several threads: one, two and four laps of
// the cycle, one to four of the chunks the threads share out.
constexpr std::int64_t kLap = walk::internal::LatticeCycle::kLength;

// The two ways a large path is written, block by block as a run writes it: the plain stores every
// build has, against the streaming stores of x86-64.
template <bool kStreaming>
void BM_StorePath(benchmark::State& state) {
    if (kStreaming && !walk::internal::StreamingStoresBuilt()) {
        state.SkipWithError("this build has no streaming stores");
        return;
    }
    constexpr std::uint32_t kBlock = 4096;
    std::vector<std::int32_t> offsets(2 * kBlock);
    for (std::uint32_t k = 0; k < kBlock; ++k) {
        offsets[2 * k] = static_cast<std::int32_t>(k % 61) - 30;
        offsets[2 * k + 1] = static_cast<std::int32_t>(k % 37) - 18;
    }
    walk::Path<walk::T2DP> path;
    path.resize(static_cast<std::size_t>(state.range(0)));
    // Touched once first, as a repeated run finds it: getting the pages is not the stores' cost.
    std::memset(static_cast<void*>(path.data()), 0, path.size() * sizeof(walk::T2DP));
    for (auto _ : state) {
        for (std::size_t first = 0; first < path.size(); first += kBlock) {
            const auto count =
                static_cast<std::uint32_t>(std::min<std::size_t>(kBlock, path.size() - first));
            if constexpr (kStreaming) {
                walk::internal::StoreStreaming(path.data() + first, first, offsets.data(), count, 0,
                                               0, 2);
            } else {
                walk::internal::StorePlain(path.data() + first, offsets.data(), count, 0, 0, 2);
            }
        }
        benchmark::DoNotOptimize(path.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StorePath<false>)->Name("BM_StorePlain")->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StorePath<true>)
    ->Name("BM_StoreStreaming")
    ->Arg(kLargest)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Walk2D)->Arg(50'000)->Arg(1'000'000)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2DBy<walk::internal::MoveMethod::LookUp>)
    ->Name("BM_Walk2DOneThread")
    ->Arg(kLap)
    ->Arg(2 * kLap)
    ->Arg(4 * kLap)
    ->Arg(kLargest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2DBy<walk::internal::MoveMethod::LookUpOnThreads>)
    ->Name("BM_Walk2DOnThreads")
    ->Arg(kLap)
    ->Arg(2 * kLap)
    ->Arg(4 * kLap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memset)->Arg(50'000)->Arg(1'000'000)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetAllCores)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamAllCores)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2DAfterShort)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2DFresh)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Walk2DGrown)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FirstTouch)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FirstTouchAllCores)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    const auto threaded = [](const char* name, std::int64_t points) {
        return std::string(name) + "/" + std::to_string(points);
    };
    return RunWithRatios(
        argc, argv,
        {
            {"BM_Walk2D/50000", "BM_Memset/50000", 0},
            {"BM_Walk2D/1000000", "BM_Memset/1000000", 0},
            {"BM_Walk2D/100000000", "BM_MemsetAllCores/100000000", 1.15},
            {"BM_Walk2DFresh/100000000/iterations:4",
             "BM_FirstTouchAllCores/100000000/iterations:4", 1.15},
            // A long walk after a short one against one after a long one, and against the first
            // walk of its size, which maps its path as well.
            {"BM_Walk2DAfterShort/100000000", "BM_Walk2D/100000000", 0},
            {"BM_Walk2DAfterShort/100000000", "BM_Walk2DFresh/100000000/iterations:4", 0},
            // A path grown from half its size against one grown from nothing.
            {"BM_Walk2DGrown/100000000/iterations:4", "BM_Walk2DFresh/100000000/iterations:4", 0},
            // One thread against one, and against the threads.
            {"BM_Walk2DOneThread/100000000", "BM_Memset/100000000", 1.5},
            {"BM_Walk2DOneThread/100000000", "BM_Walk2D/100000000", 0},
            {threaded("BM_Walk2DOneThread", kLap), threaded("BM_Walk2DOnThreads", kLap), 0},
            {threaded("BM_Walk2DOneThread", 2 * kLap), threaded("BM_Walk2DOnThreads", 2 * kLap), 0},
            {threaded("BM_Walk2DOneThread", 4 * kLap), threaded("BM_Walk2DOnThreads", 4 * kLap), 0},
            // What the machine gives on every core against one.
            {"BM_Memset/100000000", "BM_MemsetAllCores/100000000", 0},
            {"BM_FirstTouch/100000000/iterations:4", "BM_FirstTouchAllCores/100000000/iterations:4",
             0},
            {"BM_StreamAllCores/100000000", "BM_MemsetAllCores/100000000", 0},
            {"BM_StorePlain/100000000", "BM_StoreStreaming/100000000", 0},
        });
}
