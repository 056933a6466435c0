// Effect models: a model switch (slot definitions and the default preset, offline) followed by a
// full coefficient update, per model, on a full and on a reduced unit. Each iteration also switches
// back to "NONE", which only redefines the slots as unused. Aggregates give the median and the
// slowest repetition.
#include "fx_bench_tree.h"

#include "core/ncl_par.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

const char* const models[] = {"EXT",     "ST-DL",  "TAP-DL",  "TAPE-DL", "OILCAN",  "BBD-DL", "CHORUS",
                              "FLANGER", "DIMCRS", "DEL/REV", "PITCH",   "D-PITCH", "DOUBLE", "PCORR"};
constexpr int modelCount = static_cast<int>(sizeof models / sizeof models[0]);

// Row of a model in a unit's list, -1 when the unit does not offer it.
int row(const ae::Cfxunit& u, const char* code)
{
    const ae::Cfxmodel* list = u.full ? ae::Cfxunit::f_table_full : ae::Cfxunit::f_table_lite;
    const int n = u.full ? ae::Cfxunit::nummodels_full : ae::Cfxunit::nummodels_lite;
    for (int i = 0; i < n; ++i)
        if (std::strcmp(list[i].code, code) == 0) return i;
    return -1;
}

void BM_FxModelSwitchAndUpdate(benchmark::State& state)
{
    static FxBenchTree units({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const char* code = models[state.range(0)];
    ae::Cfxunit& u = *units.units[state.range(1) != 0 ? 0 : 12];
    const int r = row(u, code);
    if (r < 0)
    {
        state.SkipWithError("not offered by reduced units");
        return;
    }
    const ae::Cfxmodel& m = (u.full ? ae::Cfxunit::f_table_full : ae::Cfxunit::f_table_lite)[r];
    for (auto _ : state)
    {
        u.mdl->setPos(r);
        m.parchg(u.unitIndex, u.slots, 0xffffffffu, u.cf, u.cd, u.full ? u.tbl : nullptr);
        u.mdl->setPos(0);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(code) + (u.full ? " full" : " reduced"));
}

void args(benchmark::internal::Benchmark* b)
{
    for (int m = 0; m < modelCount; ++m)
        for (int full : {1, 0}) b->Args({m, full});
}

BENCHMARK(BM_FxModelSwitchAndUpdate)
    ->Apply(args)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

} // namespace
