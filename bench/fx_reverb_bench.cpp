// Reverb models: one full ZRV3 coefficient update, the update thread's CPU share while a decay
// knob sweeps at 100 Hz, and the switch to each reverb model.

#include "fx_bench_tree.h"

#include "core/ncl_par.h"
#include "model/fx/fx_reverbs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

namespace
{
// A do-nothing driver of its own, in place while the unit lives.
struct OwnDriver
{
    OwnDriver() : previous(AEDRV) { AEDRV = &driver; }
    ~OwnDriver() { AEDRV = previous; }
    OwnDriver(const OwnDriver&) = delete;
    OwnDriver& operator=(const OwnDriver&) = delete;

    CdummyAudioEngine driver;
    CdummyAudioEngine* previous;
};

// One full effect unit in a started tree over the do-nothing driver.
struct Unit : OwnDriver, FxBenchTree
{
    Unit() : FxBenchTree({0}), unit(units[0].get()) { start(); }

    void choose(const char* code)
    {
        unit->mdl->setString(code);
        root->wait_idle();
    }
    ncl::Cpar* slot(const char* key) const
    {
        for (ncl::Cpar* s : unit->slots)
            if (std::strcmp(s->name, key) == 0) return s;
        return nullptr;
    }

    ae::Cfxunit* unit;
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Early reflections and tail, with the pointer bits: everything a ZRV3 unit computes.
void BM_Zrv3FullParchg(benchmark::State& state)
{
    Unit u;
    u.choose("ZRV3");
    ae::Cfxunit& x = *u.unit;
    for (auto _ : state)
    {
        const juce::ScopedLock guard(x.modelLock);
        ae::fx_parchg_zrv3_reverb(0, x.slots, 0xb0, x.cf, x.cd, x.tbl);
        benchmark::DoNotOptimize(x.cf[140]);
    }
}
BENCHMARK(BM_Zrv3FullParchg)->Unit(benchmark::kMicrosecond);

// A writer moves ZRV3's decay 100 times a second; the process's CPU time over the wall time is
// what the update (and change) threads spend, the writer sleeping in between.
void BM_Zrv3DecaySweepCpuShare(benchmark::State& state)
{
    Unit u;
    u.choose("ZRV3");
    ncl::Cpar* dcy = u.slot("dcy");
    constexpr int steps = 50;
    double cpu = 0, wall = 0;
    for (auto _ : state)
    {
        const double c0 = processCpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i)
        {
            dcy->setPos(20 + (i % 2) * 100 + i, false, 0);
            std::this_thread::sleep_until(w0 + std::chrono::milliseconds(10 * (i + 1)));
        }
        u.root->wait_idle();
        cpu += processCpuSeconds() - c0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    }
    state.counters["cpu_share_pct"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
}
BENCHMARK(BM_Zrv3DecaySweepCpuShare)->Iterations(4)->Unit(benchmark::kMillisecond);

const char* const reverbs[] = {"HALL",    "ROOM",  "CHAMBER", "PLATE",   "CONCERT", "AMBI", "V-ROOM", "V-REV",
                               "V-PLATE", "GATED", "REVERSE", "SHIMMER", "SPRING",  "ZRV3", "BPLATE"};

// A switch from no model to the reverb and its defaults, until the update thread is idle.
void BM_ReverbModelSwitch(benchmark::State& state)
{
    Unit u;
    const char* code = reverbs[state.range(0)];
    state.SetLabel(code);
    for (auto _ : state)
    {
        state.PauseTiming();
        u.choose("NONE");
        state.ResumeTiming();
        u.choose(code);
    }
}
BENCHMARK(BM_ReverbModelSwitch)->DenseRange(0, 14)->Unit(benchmark::kMicrosecond);

} // namespace
