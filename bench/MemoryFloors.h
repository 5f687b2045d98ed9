#pragma once

#include <benchmark/benchmark.h>

// The floors a run is measured against: writing a path's bytes, sizeof(walk::T2DP) a point for
// range(0) points, into the same kind of memory a path has (whole pages from the kernel, huge pages
// where they can be had), as fast as this machine writes memory. Register each with
// BENCHMARK(...)->Arg(points).
//
// The *AllCores floors write on as many threads as the engine writes a long path on, each thread
// its own equal share starting on a huge page; the others on one thread.
//
// Memory the process already has: a repeated run's floor.
void BM_Memset(benchmark::State& state);
void BM_MemsetAllCores(benchmark::State& state);
// The same bytes with the engine's own streaming stores, so that the report shows whether memset
// is the fastest way to write memory here (where the build has streaming stores).
void BM_StreamAllCores(benchmark::State& state);
// Fresh memory, mapped and first touched in each iteration: the first run of a size's floor.
void BM_FirstTouch(benchmark::State& state);
void BM_FirstTouchAllCores(benchmark::State& state);
