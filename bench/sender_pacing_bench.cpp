// The sender's pacing when each socket write takes longer than its 2 ms pause (a slow console):
// writes are paced from the start of the previous one, so the next follows the end of a long write
// at once. Counters: the median time from the end of a write to the start of the next, and the
// median time from start to start, for writes that take 5 ms (argument).
#include "link/link_test_util.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_SenderPacingAfterLongWrites(benchmark::State& state)
{
    constexpr int writes = 20;
    std::vector<double> gaps, periods;
    for (auto _ : state)
    {
        linktest::RecordingConnector con;
        con.writeMs = static_cast<int>(state.range(0));
        const linktest::Bytes data(writes * 1400 - 2, 0x33);
        con.data_tx(1, data.data(), static_cast<int>(data.size()));
        if (con.writes(writes).size() != writes) state.SkipWithError("the writes did not all happen");
        const auto t = con.timings();
        for (size_t k = 1; k < t.size(); k++)
        {
            gaps.push_back(std::chrono::duration<double, std::micro>(t[k].start - t[k - 1].end).count());
            periods.push_back(std::chrono::duration<double, std::micro>(t[k].start - t[k - 1].start).count());
        }
    }
    state.counters["end_to_next_start_us"] = medianOf(gaps);
    state.counters["start_to_start_us"] = medianOf(periods);
}

} // namespace

BENCHMARK(BM_SenderPacingAfterLongWrites)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
