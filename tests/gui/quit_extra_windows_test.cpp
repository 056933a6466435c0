// Quitting with every effect unit's window and every virtual surface open while the console keeps
// switching the units' models: the windows and their contents go in the order the editor's quit
// deletes them, and no listener stays behind on a deleted page, nor does a callback posted before
// the deletion reach one.

#include "gui/assign/VexoSurface.h"
#include "gui/fx/FxControl.h"
#include "gui/fx/FxModelBase.h"
#include "link/sim/sim_process.h"
#include "link/tree_dump.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Listeners registered anywhere below n, n included.
int listenersUnder(ncl::Cnode* n)
{
    int sum = n->listenerCount();
    if (ncl::Cnode* first = n->firstChild)
    {
        ncl::Cnode* c = first;
        do
        {
            sum += listenersUnder(c);
            c = c->next;
        } while (c != first);
    }
    return sum;
}

int allListeners()
{
    return listenersUnder(AE) + listenersUnder(CE);
}

class Shell : public juce::DocumentWindow
{
public:
    explicit Shell(const juce::String& title) : DocumentWindow(title, juce::Colours::black, closeButton, true)
    {
        setUsingNativeTitleBar(false);
        setResizable(false, false);
    }
    void closeButtonPressed() override {}
};

// The simulated console on a port of its own, its changes reaching the editor over loopback TCP.
class QuitExtraWindows : public widgettest::RunningEngineTest
{
protected:
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        const juce::File exe = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                   .getSiblingFile("vexo_link_tests");
        if (!exe.existsAsFile()) GTEST_SKIP() << "vexo_link_tests is not built";
        console = std::make_unique<vexotest::SimProcess>(exe.getFullPathName());
        ASSERT_TRUE(console->ok());
        ruv::startVexoServer();
        ASSERT_TRUE(ruv::svr->handler.connectToSocket("127.0.0.1", console->tcpPort, 2000));
        CcontrolEngine::setOnline(true);
    }
    void TearDown() override
    {
        stopSending();
        quit();
        if (console != nullptr)
        {
            ruv::stopVexoServer();
            CcontrolEngine::setOnline(false);
            console->stop();
        }
        vexotest::settleTree(AE);
        guitest::settle();
        RunningEngineTest::TearDown();
    }

    void openAll()
    {
        for (int k = 0; k < 16; ++k)
        {
            const auto i = static_cast<size_t>(k);
            effectWindows[i] = std::make_unique<Shell>("FX" + juce::String(k + 1));
            effects[i] = std::make_unique<FxControl>(k, nullptr, effectWindows[i].get());
            show(*effectWindows[i], *effects[i]);
        }
        for (int k = 0; k < 7; ++k)
        {
            const auto i = static_cast<size_t>(k);
            surfaceWindows[i] = std::make_unique<Shell>("SURFACE " + juce::String(k + 1));
            surfaces[i] = std::make_unique<VexoSurface>(k, nullptr);
            show(*surfaceWindows[i], *surfaces[i]);
        }
        guitest::settle();
    }

    // The editor's quit: the windows first, then the contents they showed.
    void quit()
    {
        for (auto& w : surfaceWindows) w.reset();
        for (auto& w : effectWindows) w.reset();
        for (auto& c : effects) c.reset();
        for (auto& c : surfaces) c.reset();
    }

    // Switches the effect units' models and rewrites a fader area's layers on the console, over
    // and over, until stopSending.
    void startSending()
    {
        std::vector<std::string> areas;
        for (int a = 0; a < 7; ++a) areas.push_back(treedump::pathOf(CCE->faderareas[a]));
        sender = std::thread(
            [this, areas]
            {
                for (int seed = 1; !stop; ++seed)
                {
                    console->cmd("scramble " + std::to_string(seed) + " " +
                                 areas[static_cast<size_t>(seed % 7)]);
                    replies += treedump::trimmed(console->cmd(
                                   "models " + std::to_string(seed) +
                                   " 8 0 fx1 fx2 fx3 fx4 fx5 fx6 fx7 fx8 fx9 fx10 fx11 fx12 fx13 "
                                   "fx14 fx15 fx16")) == "8"
                                   ? 1
                                   : 0;
                }
            });
    }
    void stopSending()
    {
        stop = true;
        if (sender.joinable()) sender.join();
    }

    // The model codes the editor's mirror shows for the units, which change as switches arrive.
    static std::string modelsShown()
    {
        std::string codes;
        for (int u = 0; u < 16; ++u) codes += std::to_string(FxModelBase::unitAt(u)->mdl->getPos()) + ",";
        return codes;
    }

    std::array<std::unique_ptr<Shell>, 16> effectWindows;
    std::array<std::unique_ptr<FxControl>, 16> effects;
    std::array<std::unique_ptr<Shell>, 7> surfaceWindows;
    std::array<std::unique_ptr<VexoSurface>, 7> surfaces;
    std::unique_ptr<vexotest::SimProcess> console;
    std::thread sender;
    std::atomic<bool> stop{false};
    std::atomic<int> replies{0};

private:
    static void show(Shell& shell, juce::Component& content)
    {
        shell.setContentNonOwned(&content, true);
        shell.addToDesktop();
        shell.setVisible(true);
    }
};

TEST_F(QuitExtraWindows, QuitWithEveryWindowOpenLeavesNoListenerBehind)
{
    guitest::settle();
    const int before = allListeners();

    openAll();
    EXPECT_GT(allListeners(), before);
    const std::string models0 = modelsShown();
    startSending();
    // The pages take the switches for a while, so that their callbacks are on the way at the quit.
    ASSERT_TRUE(guitest::pumpUntil([&] { return replies.load() >= 2 && modelsShown() != models0; }, 60000));

    quit();
    EXPECT_EQ(allListeners(), before);
    // What the console sends after the quit, and the callbacks posted before it, reach nothing deleted.
    const int sent = replies.load();
    EXPECT_TRUE(guitest::pumpUntil([&] { return replies.load() >= sent + 2; }, 60000));
    stopSending();
    guitest::settle();
    EXPECT_EQ(allListeners(), before);
}

} // namespace
