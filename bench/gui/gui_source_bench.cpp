// The source page's connection list on the control engine's tick: every tenth tick scans 48
// strips, 16 effect units and 374 outputs for the edited source, also while the page is hidden.
// One iteration is ten ticks, so one scan with its tile updates; the repaint it asks for comes
// later, on the message loop, and is not counted.
// Needs a display: run under xvfb-run.

#include "gui/routing/SourceControl.h"
#include "gui/routing/SourceEdit.h"
#include "gui_bench_util.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Arg 1: the page on screen; 0: built and hidden. The edited source (LOCAL IN 1) feeds nothing,
// so every scan runs to the last output.
void BM_SourceConnScanTicks(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    guibench::ScreenWindow window;
    window.setSize(1260, 440);
    SourceEdit page;
    page.setBounds(0, 0, 1260, 440);
    window.addChildComponent(page);
    page.setVisible(shown);
    window.show();
    SourceControl& panel = *page.control;
    if (panel.getSrc() == nullptr || panel.isShowing() != shown)
    {
        state.SkipWithError("the panel has no source or is not in the asked state");
        return;
    }
    for (auto _ : state)
    {
        for (int t = 0; t < SourceControl::ticksPerScan; ++t)
            panel.listener_callback(SourceControl::tickId, nullptr);
    }
}
BENCHMARK(BM_SourceConnScanTicks)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace
