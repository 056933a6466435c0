// Repaint time of the EQ graph at the editor's two widths: the curve alone (cached response) and
// after a change, when the first paint refills the EQ's response table.
// Needs a display: run under xvfb-run.

#include "gui/widgets/EqGraph.h"
#include "gui_bench_util.h"
#include "model/audio/ae_equalizer.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using gui_modules::EqGraph;

void paintGraph(benchmark::State& state, bool changed)
{
    const int width = static_cast<int>(state.range(0));
    ae::Cequalizer* eq = AE->strips[0]->eq;
    ncl::CparInt select(nullptr, "sel", nullptr, 0, 0, 7);
    EqGraph graph(width, 364, eq, 1, &select);
    graph.setNumBands(6);
    juce::Image canvas(juce::Image::ARGB, width, 364, true);
    for (auto _ : state)
    {
        if (changed) eq->responseDirty = true;
        juce::Graphics g(canvas);
        graph.paintEntireComponent(g, true);
    }
}

void BM_EqGraphPaint(benchmark::State& state)
{
    paintGraph(state, false);
}
BENCHMARK(BM_EqGraphPaint)->Arg(840)->Arg(1080)->Unit(benchmark::kMicrosecond);

void BM_EqGraphPaintAfterChange(benchmark::State& state)
{
    paintGraph(state, true);
}
BENCHMARK(BM_EqGraphPaintAfterChange)->Arg(840)->Arg(1080)->Unit(benchmark::kMicrosecond);

} // namespace
