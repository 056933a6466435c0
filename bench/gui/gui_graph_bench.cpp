// Repaint time of the EQ graph at the editor's two widths: the curve alone (cached response) and
// after a change, when the first paint refills the EQ's response table. The analyser graph's
// repaint for one meter packet with every band moving. The dynamics graph's whole repaint, and per
// meter packet its key tracking with the repaint of the key stretch alone, or the tracking alone
// (a graph that is not on screen still asks for its key level). The dynamic-EQ graph of the speaker
// processor, ten sections per column for each of its two curves, per meter tick.
// Needs a display: run under xvfb-run.

#include "core/online_state.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/DynGraph.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/RtaGraph.h"
#include "gui_bench_util.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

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
    EqGraph graph(width, 364, eq, gui_modules::EqGraph::Style::editor, &select);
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

void BM_RtaGraphPaintPerPacket(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    gui_modules::RtaGraph graph(width, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol);
    juce::Image canvas(juce::Image::ARGB, width, 364, true);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> level(0, 4096);
    for (auto _ : state)
    {
        for (int16_t& v : AE->fx->rta) v = static_cast<int16_t>(level(rng));
        juce::Graphics g(canvas);
        graph.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_RtaGraphPaintPerPacket)->Arg(840)->Unit(benchmark::kMicrosecond);

// Arg 0 a compressor, 1 the gate.
ae::Cdynamics* dynUnit(const benchmark::State& state)
{
    return state.range(0) == 1 ? AE->strips[0]->gate : AE->strips[0]->dyn;
}

void BM_DynGraphPaint(benchmark::State& state)
{
    gui_modules::DynGraph graph(404, 376, dynUnit(state));
    juce::Image canvas(juce::Image::ARGB, 404, 376, true);
    for (auto _ : state)
    {
        juce::Graphics g(canvas);
        graph.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_DynGraphPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A key level wandering over 30 dB, as a live signal moves the stretch.
void dynPackets(benchmark::State& state, bool paint)
{
    ncl::setOnline(true);
    ae::Cdynamics* unit = dynUnit(state);
    gui_modules::DynGraph graph(404, 376, unit);
    juce::Image canvas(juce::Image::ARGB, 404, 376, true);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> level(-40 * 256, -10 * 256);
    for (auto _ : state)
    {
        unit->setKeyLevel(level(rng));
        graph.listener_callback(1, nullptr);
        if (paint) guibench::paintArea(graph, canvas, graph.keyRepaint());
    }
    ncl::setOnline(false);
}

void BM_DynGraphPerPacket(benchmark::State& state)
{
    dynPackets(state, true);
}
BENCHMARK(BM_DynGraphPerPacket)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DynGraphHiddenPerPacket(benchmark::State& state)
{
    dynPackets(state, false);
}
BENCHMARK(BM_DynGraphHiddenPerPacket)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DynEqGraphTenSections(benchmark::State& state)
{
    gui_modules::DynEqGraph graph(408, 220);
    graph.grid = true;
    graph.setSpkPro(AE->fx->units[0]->slots, 0);
    juce::Image canvas(juce::Image::ARGB, 408, 220, true);
    for (auto _ : state)
    {
        graph.updateCurve();
        juce::Graphics g(canvas);
        graph.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_DynEqGraphTenSections)->Unit(benchmark::kMicrosecond);

} // namespace
