/*
 * Times one thread overwriting a heap buffer it has already touched, with a changing byte value,
 * so that page faults stay out of the measured loop.
 */
#include "MemsetFloor.h"

#include <cstring>
#include <memory>

void BM_Memset(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 24;
    const std::unique_ptr<char[]> buffer(new char[bytes]);
    std::memset(buffer.get(), 0, bytes);
    int value = 0;
    for (auto _ : state) {
        std::memset(buffer.get(), ++value & 0xFF, bytes);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
