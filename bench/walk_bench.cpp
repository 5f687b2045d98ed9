// The walk against the cost of writing its path once. BM_Walk2D is a repeated run: the path is
// already as large as the run needs, as it is from the second run of a size on. BM_Walk2DFresh
// grows the path from empty, so getting the memory is part of it.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>

#include "MemsetFloor.h"
#include "RatioReporter.h"
#include "walk/Walker.h"

namespace {

// Takes no move: every move is made all the same, and only the engine's own work is measured.
struct NullOutput final : walk::WalkOutput {
    void WriteHeader() override {}
    void ClearPlot() override {}
    void MovePen(std::int32_t, std::int32_t) override {}
    void TakeMoves(walk::MoveBlock&) override {}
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
    state.SetBytesProcessed(state.iterations() * state.range(0) * 24);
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

void BM_FirstTouch(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 24;
    for (auto _ : state) {
        const std::unique_ptr<char[]> buffer(new char[bytes]);
        std::memset(buffer.get(), 1, bytes);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}

constexpr std::int64_t kLargest = 100'000'000;

BENCHMARK(BM_Walk2D)->Arg(50'000)->Arg(1'000'000)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memset)->Arg(50'000)->Arg(1'000'000)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2DFresh)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FirstTouch)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(
        argc, argv,
        {
            {"BM_Walk2D/50000", "BM_Memset/50000", 0},
            {"BM_Walk2D/1000000", "BM_Memset/1000000", 0},
            {"BM_Walk2D/100000000", "BM_Memset/100000000", 1.5},
            {"BM_Walk2DFresh/100000000/iterations:4", "BM_FirstTouch/100000000/iterations:4", 0.4},
        });
}
