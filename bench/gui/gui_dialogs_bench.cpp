// The channel multi-select grid: building and first paint of the whole grid, and the repaint
// after one strip's membership in the edited group changed.
// Needs a display: run under xvfb-run.

#include "gui/dialogs/ChannelSelect.h"
#include "gui_bench_util.h"
#include "model/audio/ae_groups.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{

void BM_ChannelSelectOpen(benchmark::State& state)
{
    juce::Image canvas(juce::Image::ARGB, ChannelSelect::width, 960, true);
    for (auto _ : state)
    {
        auto grid = std::make_unique<ChannelSelect>(AE->groups[0], 0);
        guibench::paintArea(*grid, canvas, grid->getLocalBounds());
        benchmark::DoNotOptimize(grid.get());
    }
}
BENCHMARK(BM_ChannelSelectOpen)->Unit(benchmark::kMillisecond);

void BM_ChannelSelectMembershipRepaint(benchmark::State& state)
{
    ChannelSelect grid(AE->groups[0], 0);
    juce::Image canvas(juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true);
    int strip = 0;
    for (auto _ : state)
    {
        // A click on a tile toggles the strip's membership and marks the grid for a repaint, which the
        // software renderer then paints.
        auto& tile = *grid.tiles[static_cast<size_t>(strip)];
        const juce::Point<float> at(10.0f, 10.0f);
        const auto now = juce::Time::getCurrentTime();
        tile.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                        juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                        &tile, &tile, now, at, now, 1, false));
        strip = (strip + 1) % 76;
        guibench::paintArea(grid, canvas, grid.getLocalBounds());
    }
}
BENCHMARK(BM_ChannelSelectMembershipRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
