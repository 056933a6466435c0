// The sixteen effect-unit windows: opening all of them (time, memory, picture decodes), with every
// unit on one model and with sixteen different models, and the message thread's cost per meter
// packet while all sixteen are open and shown. Memory is measured in a process of its own.
#include "gui/base/Fonts.h"
#include "gui/fx/FxControl.h"
#include "gui/widgets/Pictures.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace fxwindowsbench
{
constexpr int units = CaudioEngine::numFxUnits;
// A model with a full page of pictures (the EVEN 84 EQ emulation).
constexpr int pictureModel = 55;
// Sixteen different models: the seven EQ emulations and nine others.
constexpr std::array<int, units> differentModels = {53, 54, 55, 56, 57, 58, 59, 60,
                                                    1,  28, 29, 30, 31, 32, 33, 34};

class Window : public juce::DocumentWindow
{
public:
    explicit Window(int unit)
        : DocumentWindow("FX" + juce::String(unit + 1), juce::Colours::black, closeButton, true)
    {
        setUsingNativeTitleBar(false);
        setResizable(false, false);
    }
    void closeButtonPressed() override {}
};

// The sixteen windows as the editor opens them: the window, then its content, then shown.
struct OpenWindows
{
    void open()
    {
        for (int u = 0; u < units; ++u)
        {
            const auto i = static_cast<size_t>(u);
            windows[i] = std::make_unique<Window>(u);
            contents[i] = std::make_unique<FxControl>(u, nullptr, windows[i].get());
            windows[i]->setContentNonOwned(contents[i].get(), true);
            windows[i]->setTopLeftPosition(8 * u, 8 * u);
            windows[i]->addToDesktop();
            windows[i]->setVisible(true);
        }
        guibench::dispatchPending();
    }
    ~OpenWindows()
    {
        for (auto& w : windows) w.reset();
        for (auto& c : contents) c.reset();
    }
    std::array<std::unique_ptr<Window>, units> windows;
    std::array<std::unique_ptr<FxControl>, units> contents;
};

void useModels(bool different)
{
    for (int u = 0; u < units; ++u)
        if (!fxtest::useModel(u, different ? differentModels[static_cast<size_t>(u)] : pictureModel))
            std::abort();
    guibench::dispatchPending();
}

// Arg 0: every unit on one model; 1: sixteen different models.
void BM_FxWindowsOpenSixteen(benchmark::State& state)
{
    const bool different = state.range(0) != 0;
    std::map<std::string, double> figures;
    for (auto _ : state)
    {
        useModels(different);
        // What a running editor has done long before: the desktop made and the fonts scanned.
        juce::Desktop::getInstance();
        framework_text::width(fonts::plain(14.0f), "0");
        gui_modules::Pictures::resetDecodeCounts();
        const double before = guibench::residentMiB();
        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        const double cpu0 = guibench::threadCpuSeconds();
        OpenWindows all;
        all.open();
        for (auto& c : all.contents) c->createComponentSnapshot(c->getLocalBounds());
        figures["open_and_paint_ms"] = juce::Time::getMillisecondCounterHiRes() - wall0;
        figures["open_and_paint_cpu_ms"] = 1000.0 * (guibench::threadCpuSeconds() - cpu0);
        figures["rss_MiB"] = guibench::residentMiB() - before;
        int most = 0;
        for (const auto& name : gui_modules::Pictures::decodedNames())
            most = std::max(most, gui_modules::Pictures::decodeCount(name.toRawUTF8()));
        figures["max_decodes_per_picture"] = most;
        figures["pictures_decoded"] = gui_modules::Pictures::decodeCount();
    }
    if (guibench::figureFile() != nullptr)
    {
        guibench::writeFigures(figures);
        return;
    }
    const auto own = guibench::figuresFromOwnProcess("BM_FxWindowsOpenSixteen/different:" +
                                                     std::to_string(state.range(0)));
    if (own.empty()) state.SkipWithError("the figure process failed");
    for (const auto& [key, value] : own) state.counters[key] = value;
}
BENCHMARK(BM_FxWindowsOpenSixteen)
    ->ArgName("different")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Every unit's levels moved, as a console's packets move them.
void newUnitLevels(std::mt19937& rng)
{
    std::uniform_int_distribution<int> level(-64 * 256, 0);
    for (int u = 0; u < units; ++u)
    {
        ae::Cfxunit* unit = AE->fx->units[static_cast<size_t>(u)];
        unit->setInLevels(level(rng), level(rng));
        unit->setOutLevels(level(rng), level(rng));
    }
}

// 50 packets a second for 2 s with all sixteen windows open and shown, each unit on its own model:
// the message thread's processor time over the wall time, and per packet.
void BM_FxWindowsMeterPacketsAllOpen(benchmark::State& state)
{
    useModels(true);
    OpenWindows all;
    all.open();
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(true, 100, newUnitLevels);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
        state.counters["idle_load_pct"] = guibench::messageThreadLoad(false, 100).percent;
    }
}
BENCHMARK(BM_FxWindowsMeterPacketsAllOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace fxwindowsbench
