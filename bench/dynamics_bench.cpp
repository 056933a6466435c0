// Dynamics models: a model switch offline (slot definitions and defaults, then the block's update with
// alginit, the mix stage and parchg) per model and usage, and the 340-point transfer curve the
// dynamics graph draws.
#include "core/online_state.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{

// Args: usage, list entry. Each iteration switches to the entry from the list's first model.
void BM_DynModelSwitch(benchmark::State& state)
{
    ncl::setOnline(false);
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics block(&parent, static_cast<int>(state.range(0)), 0);
    const int entry = static_cast<int>(state.range(1));
    if (entry >= ae::Cdynamics::nummodels[block.usage])
    {
        state.SkipWithError("no such entry");
        return;
    }
    state.SetLabel(block.mdl->getEnum(entry, true));
    for (auto _ : state)
    {
        block.mdl->setPos(entry);
        block.update_direct(1);
        block.update(7);
        block.mdl->setPos(0);
        block.update_direct(1);
        block.update(7);
    }
    benchmark::DoNotOptimize(block.buffer);
}
BENCHMARK(BM_DynModelSwitch)
    ->ArgsProduct({{0, 3}, benchmark::CreateDenseRange(0, 31, 1)})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// Args: list entry of the channel dynamics (0 gate, 13 compressor with a knee).
void BM_DynTransferCurve340(benchmark::State& state)
{
    ncl::setOnline(false);
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics block(&parent, 1, 0);
    block.mdl->setPos(static_cast<int>(state.range(0)));
    block.update_direct(1);
    state.SetLabel(block.mdl->getEnum(static_cast<int>(state.range(0)), true));
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < 340; ++i)
            sum += block.getResponse(-80.0f + 80.0f * static_cast<float>(i) / 339.0f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DynTransferCurve340)->Arg(0)->Arg(13)->Unit(benchmark::kMicrosecond);

} // namespace
