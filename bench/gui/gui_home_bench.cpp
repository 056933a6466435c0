// The channel home area: building each channel page on its first visit, a channel change with every
// page built, and the 100 ms tick with every page built and hidden. The EQ page with its analyser on
// screen for 2 s of meter packets at 50 a second, or none: the message thread's cost per packet.

#include "gui/channel/EqView.h"
#include "gui/channel/HomeView.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/fx/ae_fx.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int pageCount = 14;
// A page of another section: the home area shows nothing new for it.
constexpr int otherPage = 24;

std::unique_ptr<HomeView> makeArea()
{
    CE->pageidx->setPos(otherPage);
    CE->selidx->setPos(0);
    guibench::dispatchPending();
    auto home = std::make_unique<HomeView>(nullptr);
    home->setBounds(0, 0, 1230, 440);
    return home;
}

void buildAll(HomeView& home)
{
    for (int p = 0; p < pageCount; p++) home.showPage(p);
    guibench::dispatchPending();
}

// Showing page p of a new area, which builds its view; the area itself is built outside the clock.
void BM_HomePageFirstVisit(benchmark::State& state)
{
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        auto home = makeArea();
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        home->showPage(page);
        state.SetIterationTime((juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0);
        benchmark::DoNotOptimize(home->pageView(page));
        home.reset();
        guibench::dispatchPending();
    }
}
BENCHMARK(BM_HomePageFirstVisit)
    ->DenseRange(0, pageCount - 1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// A change of the selected channel, delivered to every listener, with all fourteen pages built.
void BM_HomeChannelChangeAllPagesBuilt(benchmark::State& state)
{
    auto home = makeArea();
    buildAll(*home);
    CE->pageidx->setPos(1);
    guibench::dispatchPending();
    int sel = 0;
    for (auto _ : state)
    {
        sel = sel == 0 ? 1 : 0;
        CE->selidx->setPos(sel);
        guibench::dispatchPending();
    }
    CE->selidx->setPos(0);
    guibench::dispatchPending();
}
BENCHMARK(BM_HomeChannelChangeAllPagesBuilt)->Unit(benchmark::kMicrosecond);

// The 100 ms tick with all pages built and the area on a page of another section.
void BM_HomeTickAllPagesBuiltHidden(benchmark::State& state)
{
    auto home = makeArea();
    buildAll(*home);
    home->setVisible(false);
    CE->pageidx->setPos(otherPage);
    guibench::dispatchPending();
    for (auto _ : state)
    {
        CE->tick->notify();
        guibench::dispatchPending();
    }
}
BENCHMARK(BM_HomeTickAllPagesBuiltHidden)->Unit(benchmark::kMicrosecond);

void BM_EqPageAnalyser50HzLoad(benchmark::State& state)
{
    CE->pageidx->setPos(4);
    CE->selidx->setPos(0);
    CE->cfg->rta->eqdisp->setPos(3);
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> level(0, 4096);
    for (int16_t& v : AE->fx->rta) v = static_cast<int16_t>(level(rng));
    guibench::ScreenWindow window;
    window.setSize(1206, 438);
    EqView page(1206, 438);
    window.addAndMakeVisible(page);
    window.show();
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(state.range(0) != 0, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
    }
    CE->cfg->rta->eqdisp->setPos(0);
    guibench::dispatchPending();
}
BENCHMARK(BM_EqPageAnalyser50HzLoad)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
