// Connecting without a console: the firmware rule, the refusals and a connection that fails.
#include "connect_test_env.h"

#include <gtest/gtest.h>

namespace
{
using connecttest::ConnectTest;
using Phase = ConnectLogic::Phase;

// Checks what ConnectLogic does when no connection comes about. The firmware rule is a static
// function tried on a table of strings; the other tests call connect_device() and read the outcome
// from the phase, the network parameters and the recorded user-interface calls. Refusals are
// decided before connect_device() returns and are checked at once, while a failing attempt ends
// later and needs the message loop pumped.
TEST(ConnectFirmware, RuleComparesCharacters)
{
    // "10.0" is refused because its first character is below '3', although ten is more than three.
    // "9" passes on its first character alone, whereas a leading '3' needs more after it: "3" and
    // "3." fail, "3.0.9" fails on the '0' and "3.10.2" passes on the '1'.
    const struct
    {
        const char* firmware;
        bool accepted;
    } cases[] = {
        {"3.1", true},    {"3.10.2", true}, {"4.0", true},       {"3.3.1-12-release", true},
        {"3.0.9", false}, {"2.9", false},   {"", false},         {"10.0", false},
        {"3", false},     {"3.", false},    {"3.1-dirty", true}, {"9", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firmware);
        EXPECT_EQ(ConnectLogic::firmwareAccepted(juce::String(c.firmware)), c.accepted);
    }
}

class ConnectRefusal : public ConnectTest
{
};

TEST_F(ConnectRefusal, RefusedFirmwareShowsItsMessageAndStaysOffline)
{
    // Set beforehand so that the 0 expected below shows the refusal clearing the flag.
    CE->local->tryreconnect->setPos(1);
    logic->setActiveConsole(simConsole("3.0.9-1-release"));
    logic->connect_device();
    EXPECT_EQ(ui.calls, std::vector<std::string>{"firmware"});
    EXPECT_EQ(logic->phase(), Phase::offline);
    EXPECT_FALSE(CcontrolEngine::isOnline());
    EXPECT_EQ(network()->connect->getPos(), 0);
    EXPECT_EQ(network()->status->getPos(), 1);
    EXPECT_EQ(CE->local->tryreconnect->getPos(), 0);
    EXPECT_EQ(ui.busyShown(), 0) << "no connection is tried";
    // The chosen console is shown in the status texts, but not remembered.
    EXPECT_STREQ(network()->version->getString(false), "3.0.9-1-release");
    EXPECT_STRNE(prefs()->ipname->getString(false), "SIM DESK");
}

TEST_F(ConnectRefusal, NothingHappensWithoutAListedConsole)
{
    network()->status->setPos(0);
    CE->local->tryreconnect->setPos(1);
    logic->setActiveConsole(simConsole());
    logic->connect_device();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(logic->phase(), Phase::offline);
    EXPECT_EQ(network()->connect->getPos(), 0);
    EXPECT_EQ(CE->local->tryreconnect->getPos(), 0);
}

TEST_F(ConnectRefusal, ConsoleThatDoesNotAnswerLeavesTheEditorOffline)
{
    // Nothing listens on 127.0.0.1:2222 here.
    setPrefs(true, 1);
    logic->setActiveConsole(simConsole());
    bool everOnline = false;
    // Remembers an online phase however short, which polling phase() between two pumps could miss.
    logic->onPhaseChanged = [&](Phase p) { everOnline = everOnline || p == Phase::online; };
    connecttest::MessageThreadProbe probe;
    logic->connect_device();
    EXPECT_EQ(logic->phase(), Phase::connecting);
    ASSERT_TRUE(guitest::pumpUntil([&] { return logic->phase() == Phase::offline; }, 30000));
    const double stall = probe.finish();
    EXPECT_FALSE(everOnline);
    EXPECT_FALSE(CcontrolEngine::isOnline());
    EXPECT_EQ(ui.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(network()->status->getPos(), 1);
    EXPECT_EQ(network()->connect->getPos(), 0);
    EXPECT_EQ(network()->sync->getPos(), 0);
    EXPECT_EQ(synchronised, 0);
    EXPECT_FALSE(ui.busyNow());
    std::printf("[ connect ] failed connect: longest message-thread wait %.1f ms\n", stall);
}

} // namespace
