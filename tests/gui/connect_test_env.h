#pragma once

// Shared set-up of the connection tests: an engine with the link objects, a user interface that
// answers from a script and records what was asked, the simulated console on 127.0.0.1:2222 (the
// port the editor dials), and a probe of the message thread's response time.

#include "core/binarystream.h"
#include "core/ui_recorder.h"
#include "gui/setup/ConnectLogic.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "gui_test_util.h"
#include "link/sim/sim_hex.h"
#include "link/sim/sim_process.h"
#include "link/tree_dump.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/ae_instance.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace connecttest
{

// Whether every interface that is up is a loopback one: the page's discovery then cannot leave
// the machine, whatever addresses it asks.
inline bool onlyLoopbackUp()
{
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return false;
    bool loopbackOnly = true;
    for (const ifaddrs* i = all; i != nullptr; i = i->ifa_next)
        if ((i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0) loopbackOnly = false;
    freeifaddrs(all);
    return loopbackOnly;
}

// The connection's questions and messages, told apart by their titles; each question answers from
// the script, through the message loop as the framework's boxes do.
class ScriptedUi : public vexotest::UiRecorder
{
public:
    void message(Icon icon, const juce::String& title, const juce::String& text, const juce::String& button,
                 std::function<void()> closed) override
    {
        UiRecorder::message(icon, title, text, button, nullptr);
        if (title == "Incompatible Mixer Firmware!")
            calls.push_back("firmware");
        else if (title == "No connection")
            calls.push_back("failed");
        else if (title == "    Lost connection!")
        {
            calls.push_back("lost, auto");
            reasons.push_back(reasonIn(text));
            if (holdLossMessage)
            {
                heldLossClosed = closed;
                return;
            }
        }
        else
            calls.push_back("? " + title.toStdString());
        if (closed) juce::MessageManager::callAsync(closed);
    }
    void askBox(Icon icon, const juce::String& title, const juce::String& text,
                const juce::StringArray& buttons, std::function<void(int)> answer) override
    {
        UiRecorder::askBox(icon, title, text, buttons, answer);
        int result = 0;
        if (title == "Synchronize (recommended)")
        {
            calls.push_back("sync?");
            if (holdSyncQuestion)
            {
                heldSyncAnswer = answer;
                return;
            }
            result = syncAnswer;
        }
        else if (title == "Synchronize from PC")
        {
            calls.push_back("pc->mixer?");
            result = confirm ? 1 : 0;
        }
        else if (title == "       Lost connection!")
        {
            calls.push_back("lost, reconnect?");
            reasons.push_back(reasonIn(text));
            if (holdReconnectQuestion)
            {
                heldReconnectAnswer = answer;
                return;
            }
            result = reconnect ? 1 : 0;
        }
        else if (title.startsWith("Connect to "))
        {
            // Stays open, as the framework's box does, until the test answers it.
            calls.push_back("connect?");
            heldConnectAnswer = answer;
            return;
        }
        else
            calls.push_back("? " + title.toStdString());
        juce::MessageManager::callAsync([answer, result] { answer(result); });
    }

    // Forgets what was asked and shown, and goes back to the script's first answers.
    void restart()
    {
        busy.clear();
        boxes.clear();
        messages.clear();
        calls.clear();
        reasons.clear();
        shown.clear();
        notice::clearAll();
        syncAnswer = ConnectLogic::noSync;
        holdSyncQuestion = false;
        heldSyncAnswer = nullptr;
        confirm = true;
        reconnect = true;
        holdReconnectQuestion = false;
        heldReconnectAnswer = nullptr;
        heldConnectAnswer = nullptr;
        holdLossMessage = false;
        heldLossClosed = nullptr;
    }

    ConnectLogic::SyncAnswer syncAnswer = ConnectLogic::noSync;
    // Keeps the sync question open until the test answers through heldSyncAnswer.
    bool holdSyncQuestion = false;
    std::function<void(int)> heldSyncAnswer;
    bool confirm = true;
    bool reconnect = true;
    // Keeps the question after a loss open until the test answers through heldReconnectAnswer.
    bool holdReconnectQuestion = false;
    std::function<void(int)> heldReconnectAnswer;
    // Keeps the message after a loss with automatic reconnection open until the test closes it
    // through heldLossClosed, as a user who has not clicked OK yet.
    bool holdLossMessage = false;
    std::function<void()> heldLossClosed;
    // The page's last "Connect to" question: 1 connects.
    std::function<void(int)> heldConnectAnswer;
    // The reasons the boxes about a loss gave, empty where the console went by itself.
    std::vector<std::string> reasons;
    std::vector<std::string> calls;

private:
    // The reason sits on a line of its own above the box's message.
    static std::string reasonIn(const juce::String& text)
    {
        return text.containsChar('\n') ? text.upToLastOccurrenceOf("\n", false, false).toStdString()
                                       : std::string();
    }
};

// Milliseconds that thread `tid` of this process has spent runnable but waiting for a processor;
// 0 where the kernel does not tell.
inline double runQueueWaitMs(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    unsigned long long running = 0, waiting = 0;
    if (!(in >> running >> waiting)) return 0.0;
    return static_cast<double>(waiting) / 1e6;
}

inline pid_t threadId()
{
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

// Runs fn and returns how long, in milliseconds, it held the calling thread, less the time the
// thread stood waiting for a processor.
template <typename F> double heldMs(F&& fn)
{
    const double queued = runQueueWaitMs(threadId());
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    fn();
    return juce::Time::getMillisecondCounterHiRes() - t0 - (runQueueWaitMs(threadId()) - queued);
}

// Posts a message every 2 ms from its own thread and keeps the longest time one waited for the
// message thread, less the time the two threads stood waiting for a processor: on a loaded
// machine that is the scheduler's delay, not the message thread being held by our code.
class MessageThreadProbe
{
public:
    MessageThreadProbe()
        : messageThread(threadId()),
          thread(
              [this]
              {
                  const pid_t self = threadId();
                  while (!stop)
                  {
                      struct Round
                      {
                          std::atomic<bool> done{false};
                          double at = 0, queued = 0;
                      };
                      auto round = std::make_shared<Round>();
                      const double ownQueued0 = runQueueWaitMs(self);
                      const double queued0 = runQueueWaitMs(messageThread);
                      const double t0 = juce::Time::getMillisecondCounterHiRes();
                      juce::MessageManager::callAsync(
                          [round, tid = messageThread]
                          {
                              round->at = juce::Time::getMillisecondCounterHiRes();
                              round->queued = runQueueWaitMs(tid);
                              round->done.store(true);
                          });
                      const double ownQueued = runQueueWaitMs(self) - ownQueued0;
                      while (!stop && !round->done.load())
                          std::this_thread::sleep_for(std::chrono::microseconds(200));
                      if (round->done.load())
                          latest =
                              std::max(latest.load(), round->at - t0 - (round->queued - queued0) - ownQueued);
                      std::this_thread::sleep_for(std::chrono::milliseconds(2));
                  }
              })
    {
    }
    ~MessageThreadProbe() { finish(); }

    // The longest wait in milliseconds.
    double finish()
    {
        stop = true;
        if (thread.joinable()) thread.join();
        return latest.load();
    }

private:
    const pid_t messageThread;
    std::atomic<double> latest{0.0};
    std::atomic<bool> stop{false};
    std::thread thread;
};

using treedump::hexDump;
using treedump::trimmed;

// The values that the console keeps to itself, in the order the editor asks for them.
inline std::vector<ncl::Cpar*> consoleOnlyValues(CaudioEngine* ae)
{
    const ae::Caudioplayer* play = ae->player;
    const ae::Caudiorecorder* rec = ae->recorder;
    std::vector<ncl::Cpar*> pars{play->pos,     play->total,    play->actlist,         play->actidx,
                                 play->format,  play->channels, play->resolution,      play->rate,
                                 play->song_,   play->actfile,  play->actstate,        rec->time,
                                 rec->actstate, rec->actfile,   ae->syscfg->usbspd_act};
    for (ae::Ciostat* port : ae->stat->ports)
    {
        pars.push_back(port->stat);
        pars.push_back(port->dev);
    }
    pars.push_back(ae->stat->lk_stat);
    pars.push_back(ae->stat->lk_devices);
    return pars;
}

// The simulated console in its own process, listening where the editor dials: 127.0.0.1:2222.
// With `discoverable` its UDP side takes port 2222 too, where the editor's discovery asks.
class Console
{
public:
    explicit Console(bool discoverable = false) : udpPort(discoverable ? editorPort : 0)
    {
        // A parallel run in the same namespace may hold the port for a while.
        for (int i = 0; i < 100 && !listening(); i++)
        {
            if (i > 0) juce::Thread::sleep(100);
            sim.reset();
            sim = std::make_unique<vexotest::SimProcess>(executable(), editorPort, udpPort);
        }
    }

    bool ok() const { return listening() && sim->ok(); }

    // One control command; its answer without the closing ".".
    std::string cmd(const std::string& line) { return trimmed(sim->cmd(line)); }

    // Freezes or thaws the whole console: no TCP and no meter packets while frozen.
    void freeze(bool on) { sim->freeze(on); }

    void stop() { sim->stop(); }

private:
    static constexpr int editorPort = 2222;

    static juce::String executable()
    {
#ifdef VEXO_SIM_CONSOLE
        return VEXO_SIM_CONSOLE;
#else
        return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
            .getSiblingFile("vexo_link_tests")
            .getFullPathName();
#endif
    }

    bool listening() const
    {
        return sim != nullptr && sim->tcpPort == editorPort && (udpPort == 0 || sim->udpPort == udpPort);
    }

    int udpPort;
    std::unique_ptr<vexotest::SimProcess> sim;
};

// A fresh engine with the link objects and one connection logic per test; the discovery list is
// taken as having rows (status 1), as after a console's reply.
class ConnectTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        engine = std::make_unique<vexotest::ScopedEngine>();
        addNodes(engine->get());
        (*engine)->start();
        (*engine)->wait_idle();
        ruv::startVexoServer();
        // The page aims the link's UDP socket at the chosen console.
        ruv::findDevice("127.0.0.1");
        logic = std::make_unique<ConnectLogic>();
        logic->hasRows = [] { return true; };
        logic->onSynchronised = [this] { synchronised++; };
        network()->status->setPos(1);
        guitest::pump(20);
    }

    void TearDown() override
    {
        logic->onPhaseChanged = nullptr;
        logic->onSynchronised = nullptr;
        if (logic->phase() != ConnectLogic::Phase::offline) logic->gooffline();
        guitest::pumpUntil([this] { return logic->phase() == ConnectLogic::Phase::offline; }, 30000);
        logic.reset();
        guitest::pump(20);
        ruv::stopVexoServer();
        CcontrolEngine::setOnline(false);
        (*engine)->wait_idle();
        engine.reset();
    }

    // Nodes a test adds to the tree before it starts, so that they get their hashes.
    virtual void addNodes(ncl::Cnode*) {}

    static Csetnetwork* network() { return CE->local->setup->network; }
    static Clocalprefs* prefs() { return CE->guiprefs; }

    static ConsoleChoice simConsole(const char* firmware = "3.3.1-12-release")
    {
        return {"vexo-rack", "SIM DESK", "127.0.0.1", firmware};
    }

    void setPrefs(bool autosync, int syncdir, bool autoconnect = false, bool showdisconnect = true)
    {
        prefs()->autosync->setPos(autosync ? 1 : 0);
        prefs()->syncdir->setPos(syncdir);
        prefs()->autoconnect->setPos(autoconnect ? 1 : 0);
        prefs()->showdisconnect->setPos(showdisconnect ? 1 : 0);
    }

    bool waitOnline(int timeoutMs = 15000)
    {
        return guitest::pumpUntil([this] { return synchronised > 0; }, timeoutMs);
    }

    std::unique_ptr<vexotest::ScopedEngine> engine;
    ScriptedUi ui;
    std::unique_ptr<ConnectLogic> logic;
    int synchronised = 0;
};

// A connection test with the simulated console running from the start.
class ConsoleTest : public ConnectTest
{
protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        ASSERT_TRUE(console.ok()) << "no simulated console on 127.0.0.1:2222";
        // Its own model text agrees with the model it is chosen as (simConsole): a dump that
        // arrives late says what the choice said.
        ASSERT_EQ(console.cmd("exec $syscfg.$cnsmdl=vexo-rack"), "rc=0");
    }
    void TearDown() override
    {
        ConnectTest::TearDown();
        console.stop();
    }

    // Goes online with the editor's state sent to the console.
    bool goOnline()
    {
        setPrefs(true, 1);
        logic->setActiveConsole(simConsole());
        logic->connect_device();
        return waitOnline() && logic->phase() == ConnectLogic::Phase::online;
    }

    Console console;
};

// A connection test with the simulated console answering the page's discovery on loopback, which
// only a private network namespace keeps on the machine.
class DiscoverableConsoleTest : public ConnectTest
{
protected:
    void SetUp() override
    {
        if (!onlyLoopbackUp()) GTEST_SKIP() << "the page's discovery broadcasts: run inside scripts/netns";
        console = std::make_unique<Console>(true);
        ConnectTest::SetUp();
        ASSERT_TRUE(console->ok()) << "no simulated console on port 2222";
    }

    void TearDown() override
    {
        if (console == nullptr) return;
        ConnectTest::TearDown();
        console->stop();
    }

    std::unique_ptr<Console> console;
};

// While it lives the page's discovery asks nobody: a console that was lost is not listed again.
class Unheard
{
public:
    Unheard()
    {
        ConnectPage::broadcaster = [](const char*) {};
    }
    ~Unheard() { ConnectPage::broadcaster = asking; }
    Unheard(const Unheard&) = delete;
    Unheard& operator=(const Unheard&) = delete;

private:
    ConnectPage::Broadcaster asking = ConnectPage::broadcaster;
};

// The connection page, as a user opens it, over a full-size simulated console that its discovery
// finds.
class ConsolePageTest : public DiscoverableConsoleTest
{
protected:
    void SetUp() override
    {
        DiscoverableConsoleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(console->cmd("exec $syscfg.$cnsmdl=vexo-fullsize"), "rc=0");
        page = std::make_unique<ConnectPage>();
        connectPage = page.get();
        page->logic->onSynchronised = [this] { synchronised++; };
    }

    void TearDown() override
    {
        if (console == nullptr) return;
        if (page != nullptr)
        {
            page->gooffline();
            connectPage = nullptr;
            page.reset();
        }
        DiscoverableConsoleTest::TearDown();
    }

    ConnectLogic& pageLogic() { return *page->logic; }

    std::unique_ptr<ConnectPage> page;
};

} // namespace connecttest
