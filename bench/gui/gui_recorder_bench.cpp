// The SD recorder window on the control engine's 100 ms tick: while it shows, its session lists
// ask every second that the cards' counts refresh, which asks the console for the cards' lists;
// hidden, it asks for nothing. Reports the requests per second of tick time and the cost of a tick
// with the window shown and hidden, both cards holding 20 sessions and 10 markers.

#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/RecorderControl.h"
#include "gui_bench_util.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{

std::atomic<long> requests{0};

void countRequest(ncl::Cnode*)
{
    requests++;
}

void fillCards()
{
    for (int slot : {0, 1})
    {
        const recorder::Card c = recorder::card(slot);
        for (unsigned i = 0; i < 20; ++i)
            c.stat->sessionlist->setString(i,
                                           ("2024-03-07 14:05:" + std::to_string(10 + i) + " +10").c_str());
        c.stat->sessionlist->setCount(20);
        c.stat->snamelist->setCount(20);
        for (unsigned i = 0; i < 10; ++i)
        {
            char text[12];
            ae::getTimeString(1000 * (i + 1) * 30, text);
            c.stat->markerlist->setString(i, text);
        }
        c.stat->markerlist->setCount(10);
        c.stat->sdstate->setPos(recorder::sdReady, true);
        c.stat->sessions->setInt(20, true);
        c.stat->markers->setInt(10, true);
        recorder::setMs(c.stat->sessionlen, 600000, true);
        c.stat->sessionpos->setInt(3, true);
    }
}

// One tick per iteration; argument 1: the window on screen, 0: built and hidden.
void BM_RecorderWindowTick(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    CE->stopTimer();
    fillCards();
    guibench::ScreenWindow window;
    window.setSize(1280, 620);
    auto page = std::make_unique<RecorderControl>(1280, 620);
    window.addAndMakeVisible(*page);
    page->setVisible(shown);
    window.show();
    ruv::setNodeRequestHook(&countRequest);
    requests = 0;
    long ticks = 0;
    const double cpu0 = guibench::threadCpuSeconds();
    for (auto _ : state)
    {
        CE->tick->notify();
        guibench::dispatchPending();
        window.repaintNow();
        ++ticks;
    }
    const double cpu = guibench::threadCpuSeconds() - cpu0;
    ruv::setNodeRequestHook(nullptr);
    const double tickSeconds = static_cast<double>(ticks) * CcontrolEngine::tickMs / 1000.0;
    state.counters["requests_per_s"] = static_cast<double>(requests.load()) / tickSeconds;
    state.counters["cpu_us_per_tick"] = cpu * 1e6 / static_cast<double>(ticks);
    // A refresh comes every tenth tick.
    if (shown && ticks >= 20 && requests.load() == 0)
        state.SkipWithError("the shown window asked for no lists");
    if (!shown && requests.load() != 0) state.SkipWithError("the hidden window asked for lists");
    page.reset();
    guibench::dispatchPending();
    CE->startTimer(CcontrolEngine::tickMs);
}
BENCHMARK(BM_RecorderWindowTick)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
