#pragma once

// Helpers of the benchmarks that run a real window under a virtual display.

#include "core/colors.h"
#include "gui/fx/FxModel.h"
#include "gui/fx_test_env.h"
#include "gui/x_display_setup.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>
#include <framework/FrameworkMessages.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace guibench
{

inline void dispatchPending()
{
    while (framework_messages::dispatchNext(true))
    {
    }
}

// CPU time of the calling thread.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A component shown as a window of its own on the display.
class ScreenWindow : public juce::Component
{
public:
    ~ScreenWindow() override
    {
        if (isOnDesktop()) removeFromDesktop();
    }

    // Puts the window on the display and lets it appear and paint.
    void show()
    {
        setOpaque(true);
        addToDesktop(juce::ComponentPeer::windowIsTemporary);
        setVisible(true);
        settle();
    }
    // Paints what is marked dirty, now.
    void repaintNow()
    {
        if (auto* peer = getPeer()) peer->performAnyPendingRepaintsNow();
    }
    void settle()
    {
        for (int i = 0; i < 20; ++i)
        {
            dispatchPending();
            repaintNow();
            juce::Thread::sleep(5);
        }
    }
};

// Paints an area of the window into an image, as the window's repaint does for that area: the
// software renderer, without the copy to the display.
inline void paintArea(juce::Component& window, juce::Image& image, juce::Rectangle<int> area)
{
    juce::Graphics g(image);
    g.reduceClipRegion(area);
    window.paintEntireComponent(g, true);
}

// Adds up the areas a component asks to repaint, and draws nothing itself; a repaint of the whole
// counts as `whole`.
class AreaRecorder : public juce::CachedComponentImage
{
public:
    explicit AreaRecorder(juce::Rectangle<int> all) : whole(all) {}
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        pixels += static_cast<double>(whole.getWidth()) * whole.getHeight();
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        pixels += static_cast<double>(area.getWidth()) * area.getHeight();
        return true;
    }
    void releaseResources() override {}
    const juce::Rectangle<int> whole;
    double pixels = 0.0;
};

// Every unit whose model list offers `code`, switched to it; none for code 0.
inline std::vector<int> unitsRunning(int code)
{
    std::vector<int> units;
    for (int u = 0; code != 0 && u < CaudioEngine::numFxUnits; ++u)
        if (fxtest::useModel(u, code)) units.push_back(u);
    return units;
}

// Effect page containers (the insert page's and the effect windows') built and bound in a window
// on the display, inside a host component that is hidden, so their pages are built but off screen.
struct HiddenContainers
{
    // `count` containers on the given units in turn, each with `ins` as its insert switch; false
    // when a container shows no page.
    bool build(const std::vector<int>& units, int count, ncl::Cpar* ins)
    {
        window.setSize(1206, 420);
        hidden.setSize(1206, 420);
        window.addChildComponent(hidden);
        for (int i = 0; !units.empty() && i < count; ++i)
        {
            containers.push_back(std::make_unique<FxModel>(1096, 336, false));
            if (containers.back()->setParams(ins, units[static_cast<size_t>(i) % units.size()]) == 0)
                return false;
            hidden.addAndMakeVisible(*containers.back());
        }
        window.show();
        return true;
    }
    ScreenWindow window;
    juce::Component hidden;
    std::vector<std::unique_ptr<FxModel>> containers;
};

// Levels of a moving mix: every strip gets a new pair, within the meters' range.
inline void newLevels(std::mt19937& rng)
{
    std::uniform_int_distribution<int> level(-64 * 256, 0);
    for (ae::Cchannel* strip : AE->strips) strip->setChLevels(level(rng), level(rng), false);
}

// Sends one meter packet per tick, as the link posts each received packet to the message thread.
class PacketSource : public juce::Timer
{
public:
    // `moreLevels` moves levels beyond the strips' before each packet.
    explicit PacketSource(bool on, std::function<void(std::mt19937&)> moreLevels = {})
        : packetsOn(on), moreLevels(std::move(moreLevels))
    {
    }
    void timerCallback() override
    {
        if (packetsOn)
        {
            newLevels(rng);
            if (moreLevels) moreLevels(rng);
            AE->meterTrigger->notify();
        }
        ++ticks;
    }
    const bool packetsOn;
    const std::function<void(std::mt19937&)> moreLevels;
    int ticks = 0;
    std::mt19937 rng{11};
};

// Memory figures are taken in a process of their own: what other benchmarks left in the heap of a
// shared process would count too. The parent runs this program again with only the benchmark
// `name`; in that process `figureFile()` names the file where the benchmark writes its figures, one
// "name value" a line, which the parent reads back. Empty when a figure process could not run.
inline const char* figureFile()
{
    return std::getenv("VEXO_BENCH_FIGURE_FILE");
}

inline void writeFigures(const std::map<std::string, double>& figures)
{
    std::ofstream out(figureFile());
    for (const auto& [key, value] : figures) out << key << ' ' << value << '\n';
}

inline std::map<std::string, double> figuresFromOwnProcess(const std::string& name)
{
    const juce::File file = juce::File::createTempFile(".figures");
    const juce::String self =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    const std::string command = "VEXO_BENCH_FIGURE_FILE='" + file.getFullPathName().toStdString() + "' '" +
                                self.toStdString() + "' --benchmark_filter='^" + name +
                                "(/|$)' >/dev/null 2>&1";
    std::map<std::string, double> figures;
    if (std::system(command.c_str()) == 0)
    {
        std::ifstream in(file.getFullPathName().toStdString());
        std::string key;
        double value = 0;
        while (in >> key >> value) figures[key] = value;
    }
    file.deleteFile();
    return figures;
}

// The first paint of `c`, drawn as its window would draw it: wall and CPU ms, into `figures`.
inline void firstPaint(juce::Component& c, std::map<std::string, double>& figures)
{
    const double wall0 = juce::Time::getMillisecondCounterHiRes();
    const double cpu0 = threadCpuSeconds();
    c.createComponentSnapshot(c.getLocalBounds());
    figures["first_paint_ms"] = juce::Time::getMillisecondCounterHiRes() - wall0;
    figures["first_paint_cpu_ms"] = 1000.0 * (threadCpuSeconds() - cpu0);
}

// The resident memory of this process.
inline double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The meters (group, index) that one meter packet makes the pages on show ask for.
inline std::set<std::pair<int, int>> metersWantedByOnePacket()
{
    static std::set<std::pair<int, int>> wanted;
    wanted.clear();
    ruv::setMeterRequestHook([](int group, int index, bool) { wanted.emplace(group, index); });
    AE->meterTrigger->notify();
    dispatchPending();
    ruv::setMeterRequestHook(nullptr);
    return wanted;
}

struct Load
{
    double percent;
    double cpuMsPerPacket;
};

// Runs the framework's message loop (which also paints the windows) for `packets` ticks of 20 ms,
// with a meter packet on every tick or with none (the loop's own cost): the message thread's CPU
// time over the wall time.
inline Load messageThreadLoad(bool packetsOn, int packets, std::function<void(std::mt19937&)> moreLevels = {})
{
    PacketSource source(packetsOn, std::move(moreLevels));
    const double cpu0 = threadCpuSeconds();
    const double wall0 = juce::Time::getMillisecondCounterHiRes();
    source.startTimer(20);
    while (source.ticks < packets) framework_messages::dispatchNext(false);
    source.stopTimer();
    const double cpu = threadCpuSeconds() - cpu0;
    const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
    return {100.0 * cpu / wall, 1000.0 * cpu / packets};
}

// Runs the benchmarks named on the command line with the framework's GUI up on this thread and a
// model online (meters show live values only online); `prepare` sets the model up first.
inline int runWithGui(int argc, char** argv, const std::function<void()>& prepare = {})
{
    guitest::createWindowManagerAtoms();
    guitest::tolerateXErrors();
    juce::ScopedJuceInitialiser_GUI gui;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    color_setColors(1.0f);
    vexotest::ScopedEngine engine;
    CE->setOnline(true);
    if (prepare) prepare();
    benchmark::Initialize(&argc, argv);
    const bool badArguments = benchmark::ReportUnrecognizedArguments(argc, argv);
    if (!badArguments) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CE->setOnline(false);
    return badArguments ? 1 : 0;
}

} // namespace guibench
