// Going online with the editor's state sent to a console whose analyser already measures what the
// editor asks: the console reports nothing, since nothing changes for it, and the analyser still
// shows no warning. The editor's copy of the console's reports is not written to the console.

#include "connect_test_env.h"
#include "gui/base/Page.h"
#include "gui/widgets/RtaGraph.h"
#include "model/audio/ae_config.h"
#include "model/control/ce_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using connecttest::hexDump;
using gui_modules::RtaGraph;

class ConnectAnalyserSync : public connecttest::ConsoleTest
{
protected:
    // The EQ page's analyser on input channel 5 after the EQ, decaying fast.
    static constexpr int strip = 4;
    static constexpr int source = strip + 1;
    static constexpr int postEqTap = 4;
    static constexpr int fastDecay = 2;
    static constexpr int halfDisplay = 3;

    static ae::Crtacfg* analyser() { return AE->cfg->rta; }

    void SetUp() override
    {
        ConsoleTest::SetUp();
        ae::Crtacfg* rta = analyser();
        for (const char* line :
             {"exec cfg.rta.rtasrc=5", "exec cfg.rta.rtatap=POSTEQ", "exec cfg.rta.rtadecay=FAST"})
            ASSERT_EQ(console.cmd(line), "rc=0") << line;
        CE->cfg->rta->eqdisp->setPos(halfDisplay);
        CE->cfg->rta->cheqtap->setPos(1);
        CE->selidx->setPos(strip);
        CE->pageidx->setPos(pages::number(Page::eq));
        rta->rtasrc->setInt(source);
        rta->rtatap->setPos(postEqTap);
        rta->rtadecay->setPos(fastDecay);
        (*engine)->wait_idle();
        graph = std::make_unique<RtaGraph>(840, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol);
        host.add(*graph);
    }

    void TearDown() override
    {
        graph.reset();
        ConsoleTest::TearDown();
    }

    // Waits until the console has read everything the editor sent so far.
    static bool consoleCaughtUp()
    {
        bool done = false;
        ruv::afterConsoleCaughtUp([&done] { done = true; });
        return guitest::pumpUntil([&done] { return done; }, 20000);
    }

    // Whether the console received `packet` (hex) on the parameter channel.
    bool received(const std::string& packet)
    {
        const std::string all = console.cmd("rx1");
        for (size_t at = all.find(packet); at != std::string::npos; at = all.find(packet, at + 1))
            if (at % 2 == 0) return true;
        return false;
    }

    void expectNoWarningAfterSync()
    {
        ASSERT_TRUE(consoleCaughtUp());
        const ae::Crtacfg* rta = analyser();
        EXPECT_EQ(static_cast<int>(rta->src->value.load()), source);
        EXPECT_EQ(rta->tap->getPos(), postEqTap);
        EXPECT_EQ(rta->dec->getPos(), fastDecay);
        EXPECT_EQ(graph->statusText(), "");
        for (ncl::Cpar* reported : {static_cast<ncl::Cpar*>(rta->src), static_cast<ncl::Cpar*>(rta->tap),
                                    static_cast<ncl::Cpar*>(rta->dec)})
            EXPECT_FALSE(received(hexDump(reported))) << treedump::pathOf(reported) << " was sent";
    }

    guitest::Host host{1000, 400};
    std::unique_ptr<RtaGraph> graph;
};

TEST_F(ConnectAnalyserSync, SynchronisingOnConnectLeavesNoWarning)
{
    ASSERT_TRUE(goOnline());
    expectNoWarningAfterSync();
}

TEST_F(ConnectAnalyserSync, PcToMixerAnsweredLeavesNoWarning)
{
    setPrefs(false, 0);
    ui.syncAnswer = ConnectLogic::pcToMixer;
    logic->setActiveConsole(simConsole());
    logic->connect_device();
    ASSERT_TRUE(waitOnline());
    ASSERT_EQ(ui.calls, (std::vector<std::string>{"sync?", "pc->mixer?"}));
    expectNoWarningAfterSync();
}

} // namespace
