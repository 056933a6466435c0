// The metering pages among the modulation, reverb, pitch and de-esser pages: per meter packet, the
// area each repaints and the message thread's time (the tick and the repaint painted at once) with
// the unit's levels and return values moving on every packet; and the same pages built in
// seventeen containers that are all hidden, where a packet should cost next to nothing.
#include "gui/fx/FxModel.h"
#include "gui/fx_test_env.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace fxpages4bench
{
constexpr int unit = 0;
constexpr int hosts = 17;

// New meter values of a moving signal: levels across the columns' range, return values across the
// lamps' steps.
void newValues(std::mt19937& rng)
{
    std::uniform_int_distribution<int> rtn(0, 1200), level(-40 * 256, 0);
    ae::Cfxunit* u = fxtest::unit(unit);
    for (int i = 0; i < 4; ++i) u->setRtnValue(i, rtn(rng));
    u->setOutLevels(level(rng), level(rng));
}

// One packet: new values, the trigger, and what it leads to.
void packet(std::mt19937& rng)
{
    newValues(rng);
    AE->meterTrigger->notify();
    guibench::dispatchPending();
}

// Packets with the repaint each asks for painted at once: the message thread's time per packet, and
// the meters one packet asks for.
void timePackets(benchmark::State& state, guibench::ScreenWindow& window, std::mt19937& rng)
{
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double cpu0 = guibench::threadCpuSeconds();
        packet(rng);
        window.repaintNow();
        cpu += guibench::threadCpuSeconds() - cpu0;
    }
    state.counters["cpu_us_per_packet"] = 1e6 * cpu / static_cast<double>(state.iterations());
    state.counters["meters_wanted"] = static_cast<double>(guibench::metersWantedByOnePacket().size());
}

bool prepare(benchmark::State& state, int code)
{
    if (fxtest::useModel(unit, code)) return true;
    state.SkipWithError("model not offered");
    return false;
}

// One page on screen in an effect window's container.
void BM_FxPages4MeterPacket(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    if (!prepare(state, code)) return;
    guibench::dispatchPending();
    guibench::ScreenWindow window;
    window.setSize(1096, 336);
    FxModel container(1096, 336, false);
    window.addAndMakeVisible(container);
    CE->fxsel->setPos(unit);
    if (container.setParams(nullptr, unit) == 0)
    {
        state.SkipWithError("no page shown");
        return;
    }
    window.show();
    std::mt19937 rng(7);
    // The area first, from packets the page is not painted for.
    juce::Component* page = container.shownPage();
    auto* recorder = new guibench::AreaRecorder(page->getLocalBounds());
    page->setCachedComponentImage(recorder);
    constexpr int sampled = 200;
    for (int i = 0; i < sampled; ++i) packet(rng);
    const double pixels = recorder->pixels / sampled;
    page->setCachedComponentImage(nullptr);
    timePackets(state, window, rng);
    state.counters["repaint_px_per_packet"] = pixels;
}
BENCHMARK(BM_FxPages4MeterPacket)
    ->ArgName("code")
    ->Arg(17)
    ->Arg(11)
    ->Arg(25)
    ->Arg(29)
    ->Arg(31)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Seventeen containers (the insert page's and sixteen effect windows') on the page of `code`, in a
// host that is not on screen: per packet, the message thread's time and the meters asked for. Not
// every unit offers every model: the containers share the units that offer it. Code 0 builds no
// container, the packet's own cost for reference.
void BM_FxPages4Hidden17(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    const std::vector<int> units = guibench::unitsRunning(code);
    if (code != 0 && units.empty())
    {
        state.SkipWithError("model not offered");
        return;
    }
    guibench::dispatchPending();
    guibench::HiddenContainers built;
    if (!built.build(units, hosts, nullptr))
    {
        state.SkipWithError("no page shown");
        return;
    }
    std::mt19937 rng(7);
    timePackets(state, built.window, rng);
    state.counters["units"] = static_cast<double>(units.size());
    built.containers.clear();
    for (int u : units) fxtest::unit(u)->mdl->setPos(0);
    guibench::dispatchPending();
}
BENCHMARK(BM_FxPages4Hidden17)
    ->ArgName("code")
    ->Arg(0)
    ->Arg(17)
    ->Arg(11)
    ->Arg(25)
    ->Arg(29)
    ->Arg(31)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace fxpages4bench
