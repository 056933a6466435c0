// The channel set-up overview: building it and the sends page, and the dot refresh that the 100 ms
// tick drives with a matrix selected (68 dots), on screen and hidden.

#include "gui/channel/SendView.h"
#include "gui/channel/SetupView.h"
#include "gui_bench_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int setupStrip = 0;
constexpr int matrixStrip = 68;

// Building each page for a selected input channel (0 overview, 1 sends page).
void BM_SetupPagesBuild(benchmark::State& state)
{
    const bool sends = state.range(0) == 1;
    CE->selidx->setPos(setupStrip);
    guibench::dispatchPending();
    for (auto _ : state)
    {
        std::unique_ptr<juce::Component> page;
        if (sends)
            page = std::make_unique<SendView>(1206, 438);
        else
            page = std::make_unique<SetupView>(1206, 438);
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        page.reset();
        guibench::dispatchPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupPagesBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Five ticks, one dot refresh, after every feeding send of matrix 1 was switched: all 68 dots change
// colour. Argument: the overview on screen (1) or hidden (0).
void BM_SetupDotRefreshMatrix(benchmark::State& state)
{
    const bool shown = state.range(0) == 1;
    CE->selidx->setPos(matrixStrip);
    guibench::dispatchPending();
    guibench::ScreenWindow window;
    window.setSize(1206, 438);
    auto view = std::make_unique<SetupView>(1206, 438);
    window.addAndMakeVisible(*view);
    if (shown)
        window.show();
    else
        view->setVisible(false);
    guibench::dispatchPending();
    int on = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        on = 1 - on;
        for (int i = 0; i < 68; i++)
            if (ae::Cchsend* s = CaudioEngine::stripAt(i)->sends[16]) s->on->setPos(on);
        guibench::dispatchPending();
        state.ResumeTiming();
        // Each tick is delivered on its own: notifications of one node coalesce.
        for (int t = 0; t < SetupView::dotRefreshTicks; t++)
        {
            CE->tick->notify();
            guibench::dispatchPending();
        }
        if (shown) window.repaintNow();
    }
    for (int i = 0; i < 68; i++)
        if (ae::Cchsend* s = CaudioEngine::stripAt(i)->sends[16]) s->on->setPos(0);
    view.reset();
    CE->selidx->setPos(setupStrip);
    guibench::dispatchPending();
}
BENCHMARK(BM_SetupDotRefreshMatrix)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
