/*
 * Measures the throughput of the path hash and the CRC beside a plain memory copy, all over the
 * same repeating text at three sizes. Each benchmark builds its input before the timed loop and
 * reports the bytes handled after it, so the rates compare directly.
 */
#include "core/crc.h"
#include "core/strings.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Node-path-like text: letters, digits and dots, no spaces.
std::vector<char> pathText(size_t n)
{
    static const char sample[] = "ae.ch.12.dyn.thr.ae.bus.3.eq.2f.";
    std::vector<char> v(n);
    // The -1 leaves out the terminating zero: the sample has 32 characters, so index 32 wraps to
    // the first one and 64 bytes hold exactly two repeats.
    for (size_t i = 0; i < n; ++i) v[i] = sample[i % (sizeof sample - 1)];
    return v;
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(64)->Arg(4 << 10)->Arg(1 << 20);
}

void BM_Memcpy(benchmark::State& state)
{
    const auto n = size_t(state.range(0));
    const auto src = pathText(n);
    std::vector<char> dst(n);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

void BM_HashgenPath(benchmark::State& state)
{
    const auto n = int(state.range(0));
    const auto text = pathText(size_t(n));
    for (auto _ : state) benchmark::DoNotOptimize(Cstrref::hashgen(text.data(), n, true, Cstrref::pathSeed));
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}

void BM_Crc32(benchmark::State& state)
{
    const auto n = int(state.range(0));
    const auto data = pathText(size_t(n));
    for (auto _ : state)
    {
        // Constructed anew in each iteration, so every pass starts from the same state instead of
        // continuing the previous checksum.
        Ccrc32 crc{0xFFFFFFFF};
        benchmark::DoNotOptimize(crc.updateCrc(data.data(), n));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
} // namespace

BENCHMARK(BM_Memcpy)->Apply(sizes);
BENCHMARK(BM_HashgenPath)->Apply(sizes);
BENCHMARK(BM_Crc32)->Apply(sizes);
