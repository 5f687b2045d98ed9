#pragma once

#include <benchmark/benchmark.h>

// The floor every run is measured against: writing 24 bytes a point, for range(0) points, into
// memory that is already the process's. Register it with BENCHMARK(BM_Memset)->Arg(points).
void BM_Memset(benchmark::State& state);
