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

// An unstarted root whose first bus has the standard EQ with every band in use.
struct BusEq
{
    BusEq()
    {
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        root.reset(AE);
        eq = root->buses[0]->eq;
        eq->mdl->setPos(0);
        for (int i = 0; i < eq->slotCount; ++i)
            if (std::strcmp(eq->slots[i]->name + 1, "g") == 0) eq->slots[i]->set(6.0f);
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
