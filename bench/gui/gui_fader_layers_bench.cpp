// The fader-layer editor's Init All against the simulated console (run inside scripts/netns): the
// editor goes online through its own connect and synchronisation, as with a real console; then the
// parameter changes Init All makes, the bytes the console receives, the time until the console
// holds all eleven layers as the editor does, and the longest single message-thread stall meanwhile
// (the confirmation's own handling included).
#include "../link_fixture.h"
#include "core/ui_recorder.h"
#include "gui/assign/FaderAssign.h"
#include "gui/setup/ConnectLogic.h"
#include "gui/vedit_layers_env.h"
#include "gui_bench_util.h"
#include "link/vexo_server.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace faderlayersbench
{
using veditlayers::layer;
using veditlayers::scramble;

// Every entry's type, "i" and "dst" of the eleven layers, in order.
std::vector<int> entries()
{
    std::vector<int> out;
    for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
        for (int e = 0; e < layer(l)->count; ++e)
        {
            const ce::Cfader* f = layer(l)->fader(e);
            out.insert(out.end(), {f->type->getPos(), f->i->getPos(), f->dst->getPos()});
        }
    return out;
}

// Runs the message loop until `done` holds or 60 s pass: the longest single dispatch, in ms.
template <typename Done> double dispatchUntil(Done done, bool& reached)
{
    double longest = 0.0;
    const double end = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    reached = false;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        const bool any = framework_messages::dispatchNext(true);
        longest = std::max(longest, juce::Time::getMillisecondCounterHiRes() - t0);
        if (done())
        {
            reached = true;
            break;
        }
        if (!any) juce::Thread::sleep(1);
    }
    return longest;
}

// Answers the connection's questions as a user who sends the editor's state to the console.
class Answers : public vexotest::UiRecorder
{
public:
    void message(Icon, const juce::String&, const juce::String&, const juce::String&,
                 std::function<void()> closed) override
    {
        if (closed) juce::MessageManager::callAsync(closed);
    }
    void askBox(Icon, const juce::String& title, const juce::String&, const juce::StringArray&,
                std::function<void(int)> answer) override
    {
        const int result = title == "Synchronize from PC" ? 1 : 0;
        juce::MessageManager::callAsync([answer, result] { answer(result); });
    }
};

// The simulated console where the editor dials (127.0.0.1:2222) and the editor online with it,
// its own state sent over.
class OnlineEditor
{
public:
    OnlineEditor()
    {
        if (!sim.ok()) return;
        sim.cmd("exec $syscfg.$cnsmdl=vexo-rack");
        AE->start();
        AE->wait_idle();
        CcontrolEngine::setOnline(false);
        ruv::startVexoServer();
        ruv::findDevice("127.0.0.1");
        logic.hasRows = [] { return true; };
        logic.onSynchronised = [this] { synchronised = true; };
        CE->local->setup->network->status->setPos(1);
        CE->guiprefs->autosync->setPos(1);
        CE->guiprefs->syncdir->setPos(1);
        CE->guiprefs->autoconnect->setPos(0);
        logic.setActiveConsole({"vexo-rack", "SIM DESK", "127.0.0.1", "3.3.1-12-release"});
        logic.connect_device();
        bool reached = false;
        dispatchUntil([this] { return synchronised; }, reached);
        online = reached && logic.phase() == ConnectLogic::Phase::online;
    }
    ~OnlineEditor()
    {
        logic.onSynchronised = nullptr;
        if (logic.phase() != ConnectLogic::Phase::offline) logic.gooffline();
        bool reached = false;
        dispatchUntil([this] { return logic.phase() == ConnectLogic::Phase::offline; }, reached);
        ruv::stopVexoServer();
        AE->wait_idle();
        AE->stop();
        // The benchmarks run online, as the editor with a console does.
        CcontrolEngine::setOnline(true);
    }

    long long received()
    {
        long long raw = 0;
        std::sscanf(sim.cmd("rxstat").c_str(), "raw=%lld", &raw);
        return raw;
    }
    bool holdsEditorLayers()
    {
        AE->wait_idle();
        for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
            if (treedump::trimmed(sim.cmd("bindump " + treedump::pathOf(layer(l)))) !=
                treedump::hexDump(layer(l)))
                return false;
        return true;
    }

    vexotest::SimProcess sim{linkbench::consoleExecutable(), 2222};
    Answers answers;
    ConnectLogic logic;
    bool synchronised = false;
    bool online = false;
};

void BM_FaderLayersInitAllOnline(benchmark::State& state)
{
    OnlineEditor editor;
    if (!editor.online)
    {
        state.SkipWithError("the editor did not go online with the simulated console");
        return;
    }
    CE->local->areaid->setPos(ce::CfaderAreas::veditArea);
    guibench::ScreenWindow window;
    FaderAssign page;
    page.setSize(1240, 440);
    window.setSize(1240, 440);
    window.addAndMakeVisible(page);
    window.show();
    page.init(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        scramble();
        bool reached = false;
        dispatchUntil([&] { return editor.holdsEditorLayers(); }, reached);
        if (!reached) state.SkipWithError("the console did not take the scrambled layers");
        const std::vector<int> before = entries();
        const long long bytes0 = editor.received();
        state.ResumeTiming();

        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        const double cpu0 = guibench::threadCpuSeconds();
        page.initAllButton().triggerClick();
        guibench::dispatchPending();
        page.initAllAlert().confirmButton->triggerClick();
        const double confirm0 = juce::Time::getMillisecondCounterHiRes();
        guibench::dispatchPending();
        const double confirmMs = juce::Time::getMillisecondCounterHiRes() - confirm0;
        const double cpuMs = 1000.0 * (guibench::threadCpuSeconds() - cpu0);
        const double stall = dispatchUntil([&] { return editor.holdsEditorLayers(); }, reached);
        const double flushMs = juce::Time::getMillisecondCounterHiRes() - wall0;
        if (!reached) state.SkipWithError("the console never held the initialised layers");

        state.PauseTiming();
        const std::vector<int> after = entries();
        int changes = 0;
        for (size_t k = 0; k < after.size(); ++k) changes += after[k] != before[k] ? 1 : 0;
        state.counters["changes"] = changes;
        state.counters["bytes_to_console"] = static_cast<double>(editor.received() - bytes0);
        state.counters["flush_ms"] = flushMs;
        state.counters["confirm_cpu_ms"] = cpuMs;
        state.counters["longest_stall_ms"] = std::max(stall, confirmMs);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FaderLayersInitAllOnline)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace faderlayersbench
