// EQ response curves: refilling a block's 500-point cache from its sections, and reading a
// 1080-column graph from the cache.
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/aedrv_dummy.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{

// An unstarted root whose first bus (or first channel) has the given model with its defaults;
// the standard EQ with every band in use.
struct BusEq
{
    explicit BusEq(int row = 0, bool bus = true)
    {
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        root.reset(AE);
        eq = bus ? root->buses[0]->eq : root->strips[0]->eq;
        eq->mdl->setPos(row);
        for (int i = 0; i < eq->slotCount; ++i)
            if (row == 0 && std::strcmp(eq->slots[i]->name + 1, "g") == 0) eq->slots[i]->set(6.0f);
        eq->update(0x1);
    }
    std::unique_ptr<CaudioEngine> root;
    ae::Cequalizer* eq = nullptr;
};

void BM_EqCacheRefillBusStd(benchmark::State& state)
{
    BusEq bus;
    for (auto _ : state)
    {
        bus.eq->updateResponseCache();
        benchmark::DoNotOptimize(bus.eq->cache[499]);
    }
}
BENCHMARK(BM_EqCacheRefillBusStd)->Unit(benchmark::kMicrosecond);

// The emulations' curves: PULSAR over six sections in series, MACH EQ4's parallel sum.
void BM_EqCacheRefillModel(benchmark::State& state)
{
    BusEq channel(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
    {
        channel.eq->updateResponseCache();
        benchmark::DoNotOptimize(channel.eq->cache[499]);
    }
    state.SetLabel(ae::f_table_ch[state.range(0)].code);
}
BENCHMARK(BM_EqCacheRefillModel)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_EqGraphFromCache(benchmark::State& state)
{
    BusEq bus;
    bus.eq->getResponseCached(0.0f);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int x = 0; x < 1080; ++x) sum += bus.eq->getResponseCached(static_cast<float>(x) / 1080.0f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EqGraphFromCache)->Unit(benchmark::kMicrosecond);

} // namespace
