// The channel-strip and mastering effect pages: the first show of each (time, and decodes per
// picture), the cost of each metered section against the simulated console at 50 packets a second
// with the area each paint covers, and the message thread's idle cost with the mastering page built
// and hidden while offline with the tape on.
#include "gui/base/Fonts.h"
#include "gui/fx/FxMastering.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxStripPages.h"
#include "gui/fx_test_env.h"
#include "gui/widgets/Pictures.h"
#include "gui_bench_util.h"
#include "gui_console_meters.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace fxstripbench
{
constexpr int benchUnit = 2;

void useModel(int u, int code)
{
    if (!fxtest::useModel(u, code)) std::abort();
    guibench::dispatchPending();
}

// First show of the page of `code` in an effect window's container, in a process of its own so
// that no picture is decoded already: wall and CPU time of the build and of the first paint, the
// most decodes any one picture had, and
// the slowest first switch to another section (which makes that section's widgets and pictures).
void BM_FxStripFirstShow(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    std::map<std::string, double> figures;
    useModel(benchUnit, code);
    for (auto _ : state)
    {
        if (guibench::figureFile() == nullptr) continue;
        {
            // What a running editor has done already: a container and a page shown, a picture
            // decoded, the fonts loaded.
            useModel(benchUnit + 1, 2);
            FxModel warm(1184, 416, false);
            warm.setParams(nullptr, benchUnit + 1);
            gui_modules::Pictures::get("fxpreviewV48RGB_png");
            framework_text::width(fonts::plain(14.0f), "0");
            useModel(benchUnit + 1, 0);
        }
        gui_modules::Pictures::resetDecodeCounts();
        FxModel container(1184, 416, false);
        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        const double cpu0 = guibench::threadCpuSeconds();
        if (container.setParams(nullptr, benchUnit) == 0) state.SkipWithError("no page shown");
        figures["first_show_ms"] = juce::Time::getMillisecondCounterHiRes() - wall0;
        figures["first_show_cpu_ms"] = 1000.0 * (guibench::threadCpuSeconds() - cpu0);
        guibench::firstPaint(container, figures);
        auto* page = dynamic_cast<FxStripPage*>(container.shownPage());
        double slowest = 0.0;
        for (int s = 0; page != nullptr && s < page->tabCount(); ++s)
        {
            const double t0 = juce::Time::getMillisecondCounterHiRes();
            page->sectionParam().setPos(s);
            guibench::dispatchPending();
            slowest = std::max(slowest, juce::Time::getMillisecondCounterHiRes() - t0);
        }
        figures["first_section_switch_max_ms"] = slowest;
        // The same page in a second window: its pictures are decoded already.
        FxModel second(1184, 416, false);
        second.setParams(nullptr, benchUnit);
        int most = 0;
        for (const auto& name : gui_modules::Pictures::decodedNames())
            most = std::max(most, gui_modules::Pictures::decodeCount(name.toRawUTF8()));
        figures["max_decodes_per_picture"] = most;
    }
    useModel(benchUnit, 0);
    if (guibench::figureFile() != nullptr)
    {
        guibench::writeFigures(figures);
        return;
    }
    for (const auto& [key, value] :
         guibench::figuresFromOwnProcess("BM_FxStripFirstShow/" + std::to_string(code)))
        state.counters[key] = value;
}
BENCHMARK(BM_FxStripFirstShow)
    ->Arg(60)
    ->Arg(61)
    ->Arg(62)
    ->Arg(63)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A page that adds up what each of its paints covers and costs.
template <class Page> class Measured : public Page
{
public:
    void paint(juce::Graphics& g) override
    {
        const juce::Rectangle<int> clip = g.getClipBounds();
        const double cpu0 = guibench::threadCpuSeconds();
        Page::paint(g);
        cpuSeconds += guibench::threadCpuSeconds() - cpu0;
        pixels += static_cast<double>(clip.getWidth()) * clip.getHeight();
        ++paints;
    }
    double pixels = 0.0, cpuSeconds = 0.0;
    int paints = 0;
};

// The page of `code` alone on screen, on section `section`, bound to the bench unit, fed by the
// simulated console at 50 packets a second.
template <class Page> void consoleMeters(benchmark::State& state, int code, int section)
{
    guibench::ConsoleMeters console(20);
    useModel(benchUnit, code);
    CE->fxsel->setPos(benchUnit);
    // The mastering page turns its reels on the packets with the tape on.
    if (code == 64) fxtest::unit(benchUnit)->slots[FxMastering::tapeOnSlot]->setPos(1);
    guibench::ScreenWindow window;
    window.setSize(1096, 408);
    Measured<Page> page;
    page.setParams(nullptr, fxtest::unit(benchUnit)->slots);
    page.sectionParam().setPos(section);
    window.addAndMakeVisible(page);
    window.show();
    page.pixels = page.cpuSeconds = 0.0;
    page.paints = 0;
    console.measure(state);
    const double paints = std::max(page.paints, 1);
    state.counters["paints"] = page.paints;
    state.counters["paint_px_avg"] = page.pixels / paints;
    state.counters["paint_us_avg"] = 1e6 * page.cpuSeconds / paints;
    state.counters["page_px"] = 1096.0 * 408.0;
    window.removeChildComponent(&page);
    useModel(benchUnit, 0);
}

#define FXSTRIP_CONSOLE_BENCH(Page, code, section)                                                           \
    void BM_FxStripConsoleMeters_##code##_##section(benchmark::State& state)                                 \
    {                                                                                                        \
        consoleMeters<Page>(state, code, section);                                                           \
    }                                                                                                        \
    BENCHMARK(BM_FxStripConsoleMeters_##code##_##section)->Iterations(1)->Unit(benchmark::kMillisecond)

FXSTRIP_CONSOLE_BENCH(FxEvenChannel, 60, 0);
FXSTRIP_CONSOLE_BENCH(FxEvenChannel, 60, 2);
FXSTRIP_CONSOLE_BENCH(FxSoulChannel, 61, 0);
FXSTRIP_CONSOLE_BENCH(FxSoulChannel, 61, 2);
FXSTRIP_CONSOLE_BENCH(FxVintageChannel, 62, 0);
FXSTRIP_CONSOLE_BENCH(FxVintageChannel, 62, 2);
FXSTRIP_CONSOLE_BENCH(FxBusChannel, 63, 2);
FXSTRIP_CONSOLE_BENCH(FxMastering, 64, 0);
FXSTRIP_CONSOLE_BENCH(FxMastering, 64, 2);
FXSTRIP_CONSOLE_BENCH(FxMastering, 64, 3);

// Offline with the tape on: the message thread's load over 2 s with the mastering page built in an
// effect window's container and then hidden, beside the loop's load with it on show.
void BM_FxMasteringIdleOffline(benchmark::State& state)
{
    CcontrolEngine::setOnline(false);
    useModel(benchUnit, 64);
    fxtest::unit(benchUnit)->slots[FxMastering::tapeOnSlot]->setPos(1);
    guibench::ScreenWindow window;
    window.setSize(1184, 416);
    FxModel container(1184, 416, false);
    window.addAndMakeVisible(container);
    container.setParams(nullptr, benchUnit);
    window.show();
    for (auto _ : state)
    {
        const guibench::Load shown = guibench::messageThreadLoad(false, 100);
        state.counters["shown_load_pct"] = shown.percent;
        container.clear();
        guibench::dispatchPending();
        const guibench::Load hidden = guibench::messageThreadLoad(false, 100);
        state.counters["hidden_load_pct"] = hidden.percent;
        state.counters["hidden_cpu_ms_per_20ms"] = hidden.cpuMsPerPacket;
    }
    window.removeChildComponent(&container);
    useModel(benchUnit, 0);
    CcontrolEngine::setOnline(true);
}
BENCHMARK(BM_FxMasteringIdleOffline)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace fxstripbench
