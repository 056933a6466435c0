// The message thread's load with the simulated console's meter packets, 50 a second over loopback
// UDP with new levels in each, as the user has the editor: the whole main window on the display at its
// first-start size, showing the mix view, the meter page or the first strip's dynamics page, painted by the
// window as the running editor paints it. scripts/live-bench measures the same views from outside the editor.
// Runs in a process of its own (the editor is started once in it), under a virtual display.

#include "app/shell_fixture.h"
#include "gui/base/Page.h"
#include "gui_console_meters.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

// The page is opened before the console connects, so that the first subscription is the page's.
void pageMeterLoad(benchmark::State& state, Page page)
{
    CE->pageidx->setPos(pages::number(page));
    guibench::dispatchPending();
    guibench::ConsoleMeters console(20, true);
    console.measure(state);
    const auto area = shelltest::app().getMainWindow()->getBounds();
    state.counters["window_width"] = area.getWidth();
    state.counters["window_height"] = area.getHeight();
}

void BM_MainWindowMixViewMeters50Hz(benchmark::State& state)
{
    pageMeterLoad(state, Page::mixView);
}
BENCHMARK(BM_MainWindowMixViewMeters50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWindowMeterPageMeters50Hz(benchmark::State& state)
{
    pageMeterLoad(state, Page::meters);
}
BENCHMARK(BM_MainWindowMeterPageMeters50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWindowDynamicsPageMeters50Hz(benchmark::State& state)
{
    pageMeterLoad(state, Page::dynamics);
}
BENCHMARK(BM_MainWindowDynamicsPageMeters50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Found before the editor makes its library folder the working folder.
    setenv("VEXO_SIM_CONSOLE", linkbench::consoleExecutable().toRawUTF8(), 0);
    shelltest::app();
    benchmark::Initialize(&argc, argv);
    const bool badArguments = benchmark::ReportUnrecognizedArguments(argc, argv);
    if (!badArguments) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shelltest::startedApp()->shutdown();
    return badArguments ? 1 : 0;
}
