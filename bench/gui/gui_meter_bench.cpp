// Level-meter cost on the message thread: the repaint of one meter update, the update step of a
// meter packet for 96 meters, and a mix view of 96 strip meters fed 50 meter packets a second
// through a real window.
// Needs a display: run under xvfb-run.

#include "core/colors.h"
#include "gui/widgets/Meter.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace
{
// Xvfb runs no window manager, so the window-manager atoms the framework only looks up are missing;
// intern them on a connection kept open (the server forgets atoms when its last client leaves).
void internWindowManagerAtoms()
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr) return;
    using OpenDisplay = void* (*)(const char*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    void* display = open != nullptr && intern != nullptr ? open(nullptr) : nullptr;
    if (display == nullptr) return;
    for (const char* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
          "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
          "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS",
          "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_NORMAL"})
        intern(display, name, 0);
}

void dispatchPending()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A window on the display with `count` type-0 strip meters side by side (the fader section's).
struct MeterWindow
{
    explicit MeterWindow(int count)
    {
        window.setSize(count * 14, 280);
        window.setOpaque(true);
        for (int i = 0; i < count; ++i)
        {
            meters.push_back(std::make_unique<gui_modules::Meter>(12, 260, 0, 0, false));
            meters.back()->index = i % CaudioEngine::numStrips;
            meters.back()->setTopLeftPosition(i * 14, 10);
            window.addAndMakeVisible(*meters.back());
        }
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        settle();
    }
    ~MeterWindow() { window.removeFromDesktop(); }

    void repaintNow()
    {
        if (auto* peer = window.getPeer()) peer->performAnyPendingRepaintsNow();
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

    juce::Component window;
    std::vector<std::unique_ptr<gui_modules::Meter>> meters;
};

// Levels of a moving mix: every strip gets a new pair, within the meters' range.
void newLevels(std::mt19937& rng)
{
    std::uniform_int_distribution<int> level(-64 * 256, 0);
    for (ae::Cchannel* strip : AE->strips) strip->setChLevels(level(rng), level(rng), false);
}

// Paints what one level update marks dirty into an image, as the window's repaint does: the band of
// LEDs that changed state, clipped, over the meter's parents.
void paintArea(juce::Component& window, juce::Image& image, juce::Rectangle<int> area)
{
    juce::Graphics g(image);
    g.reduceClipRegion(area);
    window.paintEntireComponent(g, true);
}

// One meter in its window, with a level that alternates between about -6 dB and -30 dB (10 LEDs
// change each time), and an image to paint the window into.
struct AlternatingMeter
{
    MeterWindow w{1};
    gui_modules::Meter& m = *w.meters[0];
    juce::Image image{juce::Image::ARGB, w.window.getWidth(), w.window.getHeight(), true};
    int k = 0;

    void nextLevel()
    {
        static constexpr int levels[2] = {-6 * 256, -30 * 256};
        m.set_ledlvl(levels[k ^= 1], false);
    }
    void paint(juce::Rectangle<int> area) { paintArea(w.window, image, area); }
};

void BM_MeterOneUpdateRepaint(benchmark::State& state)
{
    AlternatingMeter a;
    for (auto _ : state)
    {
        const int old = a.m.lit;
        a.nextLevel();
        const int lo = std::min(old, a.m.lit);
        const int hi = std::max(old, a.m.lit);
        a.paint(a.m.ledRect(lo).getUnion(a.m.ledRect(hi - 1)) + a.m.getPosition());
    }
}
BENCHMARK(BM_MeterOneUpdateRepaint)->Unit(benchmark::kMicrosecond);

// For comparison: the same update with the whole meter repainted.
void BM_MeterOneUpdateFullRepaint(benchmark::State& state)
{
    AlternatingMeter a;
    for (auto _ : state)
    {
        a.nextLevel();
        a.paint(a.m.getBounds());
    }
}
BENCHMARK(BM_MeterOneUpdateFullRepaint)->Unit(benchmark::kMicrosecond);

// The update step of one meter packet for 96 visible meters: the 96 callbacks that the trigger's
// change message runs, with their reads, LED updates and repaint requests (paints not included).
void BM_96MetersOnePacketUpdate(benchmark::State& state)
{
    MeterWindow w(96);
    std::mt19937 rng(7);
    for (auto _ : state)
    {
        state.PauseTiming();
        newLevels(rng);
        state.ResumeTiming();
        for (auto& m : w.meters) m->listener_callback(1, AE->meterTrigger);
    }
}
BENCHMARK(BM_96MetersOnePacketUpdate)->Unit(benchmark::kMicrosecond);

// Sends one meter packet per tick, as the link posts each received packet to the message thread.
class PacketSource : public juce::Timer
{
public:
    explicit PacketSource(bool on) : packetsOn(on) {}
    void timerCallback() override
    {
        if (packetsOn)
        {
            newLevels(rng);
            AE->meterTrigger->notify();
        }
        ++ticks;
    }
    const bool packetsOn;
    int ticks = 0;
    std::mt19937 rng{11};
};

// 96 meters for 2 s in the framework's message loop (which also paints the window), with 50 packets
// a second or with none (the loop's own cost): the message thread's CPU time over the wall time.
void BM_96Meters50HzLoad(benchmark::State& state)
{
    MeterWindow w(96);
    constexpr int packets = 100;
    for (auto _ : state)
    {
        PacketSource source(state.range(0) != 0);
        const double cpu0 = threadCpuSeconds();
        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        source.startTimer(20);
        while (source.ticks < packets) juce::dispatchNextMessageOnSystemQueue(false);
        source.stopTimer();
        const double cpu = threadCpuSeconds() - cpu0;
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
        state.counters["msg_thread_load_pct"] = 100.0 * cpu / wall;
        state.counters["cpu_ms_per_packet"] = 1000.0 * cpu / packets;
    }
}
BENCHMARK(BM_96Meters50HzLoad)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    internWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI gui;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    color_setColors(1.0f);
    CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    std::unique_ptr<CaudioEngine> engine(AE);
    CE->setOnline(true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CE->setOnline(false);
    return 0;
}
