// The effect page containers: the first show of a page (time and memory), seventeen containers (the
// insert page's and sixteen effect windows') showing the same model and showing different models,
// a model switch, and the message thread's cost per meter packet with seventeen containers built
// and one on show. Memory is measured in a process of its own.
#include "gui/base/Fonts.h"
#include "gui/fx/FxModel.h"
#include "gui/fx_test_env.h"
#include "gui/widgets/Pictures.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace fxmodelbench
{
constexpr int hosts = 17;
// A model with a full page of pictures (the EVEN 84 EQ emulation).
constexpr int pictureModel = 55;

void useModel(int u, int code)
{
    if (!fxtest::useModel(u, code)) std::abort();
    guibench::dispatchPending();
}

// The insert page's framed container and an effect window's container per unit.
std::unique_ptr<FxModel> makeHost(int i)
{
    return i == 0 ? std::make_unique<FxModel>(1206, 380, true) : std::make_unique<FxModel>(1184, 416, false);
}

// Container i shows unit i - 1 (the insert page's shows unit 0); true when it shows a page.
bool showIn(FxModel& m, int i)
{
    const int u = i == 0 ? 0 : i - 1;
    CE->fxsel->setPos(u);
    return m.setParams(nullptr, u) > 0;
}

// One container and its first page, then seventeen on one model, then seventeen on different ones.
void BM_FxModelFirstShowAndSeventeen(benchmark::State& state)
{
    gui_modules::Pictures::resetDecodeCounts();
    std::map<std::string, double> figures;
    for (auto _ : state)
    {
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) useModel(u, pictureModel);
        // What a running editor has done long before: the desktop made (which asks the system for
        // its dark mode through a child process) and the fonts scanned.
        juce::Desktop::getInstance();
        framework_text::width(fonts::plain(14.0f), "0");
        const double before = guibench::residentMiB();
        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        const double cpu0 = guibench::threadCpuSeconds();
        std::vector<std::unique_ptr<FxModel>> containers;
        containers.push_back(makeHost(0));
        if (!showIn(*containers[0], 0)) state.SkipWithError("no page shown");
        figures["first_show_ms"] = juce::Time::getMillisecondCounterHiRes() - wall0;
        figures["first_show_cpu_ms"] = 1000.0 * (guibench::threadCpuSeconds() - cpu0);
        figures["rss_one_MiB"] = guibench::residentMiB() - before;
        guibench::firstPaint(*containers[0], figures);
        for (int i = 1; i < hosts; ++i)
        {
            const double wall1 = juce::Time::getMillisecondCounterHiRes();
            const double cpu1 = guibench::threadCpuSeconds();
            containers.push_back(makeHost(i));
            showIn(*containers.back(), i);
            // The same page in a second editor: its pictures are decoded already.
            if (i == 1)
            {
                figures["second_show_ms"] = juce::Time::getMillisecondCounterHiRes() - wall1;
                figures["second_show_cpu_ms"] = 1000.0 * (guibench::threadCpuSeconds() - cpu1);
            }
        }
        figures["rss_17_same_MiB"] = guibench::residentMiB() - before;
        // Each unit on a model of its own: the seven EQ emulations and ten others.
        const int codes[CaudioEngine::numFxUnits] = {53, 54, 55, 56, 57, 58, 59, 60,
                                                     1,  28, 29, 30, 31, 32, 33, 34};
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) useModel(u, codes[u]);
        const double beforeDifferent = guibench::residentMiB();
        for (int i = 0; i < hosts; ++i) showIn(*containers[static_cast<size_t>(i)], i);
        figures["rss_17_different_MiB"] = guibench::residentMiB() - before;
        figures["rss_switch_to_different_MiB"] = guibench::residentMiB() - beforeDifferent;
        int most = 0;
        for (const auto& name : gui_modules::Pictures::decodedNames())
            most = std::max(most, gui_modules::Pictures::decodeCount(name.toRawUTF8()));
        figures["max_decodes_per_picture"] = most;
    }
    if (guibench::figureFile() != nullptr)
    {
        guibench::writeFigures(figures);
        return;
    }
    const auto own = guibench::figuresFromOwnProcess("BM_FxModelFirstShowAndSeventeen");
    for (const auto& [key, value] : own) state.counters[key] = value;
    if (own.count("rss_one_MiB") != 0 && own.at("rss_one_MiB") > 0.0)
        state.counters["rss_17_same_over_one"] = own.at("rss_17_same_MiB") / own.at("rss_one_MiB");
}
BENCHMARK(BM_FxModelFirstShowAndSeventeen)->Unit(benchmark::kMillisecond)->Iterations(1);

// A model switch as a host sees it: "mdl" changes, the host calls setParams.
void BM_FxModelSwitch(benchmark::State& state)
{
    FxModel container(1206, 380, true);
    CE->fxsel->setPos(2);
    const int codes[] = {pictureModel, 59, 18, 2};
    size_t i = 0;
    for (auto _ : state)
    {
        const int code = codes[i++ % std::size(codes)];
        useModel(2, code);
        if (container.setParams(nullptr, 2) == 0) state.SkipWithError("no page shown");
    }
}
BENCHMARK(BM_FxModelSwitch)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// 50 packets a second for 2 s with seventeen containers built, every one of them having shown a page,
// and only the insert page's on screen; the meters one packet asks for.
void BM_FxModelMeterPackets17Containers(benchmark::State& state)
{
    for (int u = 0; u < CaudioEngine::numFxUnits; ++u) useModel(u, u % 2 == 0 ? pictureModel : 37);
    guibench::ScreenWindow window;
    window.setSize(1206, 400);
    std::vector<std::unique_ptr<FxModel>> containers;
    juce::Component hidden;
    for (int i = 0; i < hosts; ++i)
    {
        containers.push_back(makeHost(i));
        showIn(*containers.back(), i);
        if (i == 0)
            window.addAndMakeVisible(*containers.back());
        else
            hidden.addAndMakeVisible(*containers.back());
    }
    CE->fxsel->setPos(0);
    window.show();
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(true, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
        const guibench::Load idle = guibench::messageThreadLoad(false, 100);
        state.counters["idle_load_pct"] = idle.percent;
    }
    state.counters["meters_wanted"] = static_cast<double>(guibench::metersWantedByOnePacket().size());
}
BENCHMARK(BM_FxModelMeterPackets17Containers)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace fxmodelbench
