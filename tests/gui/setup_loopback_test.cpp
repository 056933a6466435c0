#include "setup_test_env.h"

#include "gui/setup/Setup.h"
#include "link/UdpConnection.h"
#include "link/sim/sim_process.h"
#include "link/sim/sim_udp_console.h"
#include "link/vexo_server.h"

namespace
{

// A simulated console answers a scan of the loopback address through the link's own socket.
class DiscoveryLoopback : public setuptest::SetupTest
{
};

TEST_F(DiscoveryLoopback, ScannedConsoleBecomesARow)
{
    const juce::File console =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("vexo_link_tests");
    if (!console.existsAsFile()) GTEST_SKIP() << "vexo_link_tests is not built";
    vexotest::SimProcess sim(console.getFullPathName());
    ASSERT_TRUE(sim.ok());
    ASSERT_GT(sim.udpPort, 0);

    ruv::startVexoServer();
    // The link's socket aims at the console's port on loopback; only loopback datagrams go out.
    ruv::udp->disconnect();
    ruv::udp->initialiseSocket("127.0.0.1", sim.udpPort);
    ConnectPage::broadcaster = [](const char* ip)
    {
        if (juce::String(ip) == "127.0.0.1") ruv::broadcastDevice(ip);
    };
    {
        ConnectPage page;
        connectPage = &page;
        quiet(page);
        page.addressField().setText("127.0.0.1", false);
        page.scanButton->triggerClick();
        EXPECT_TRUE(guitest::pumpUntil([&] { return page.getNumRows() > 0; }));
        ASSERT_EQ(page.getNumRows(), 1);
        EXPECT_EQ(page.rowText(0, 3), "127.0.0.1");
        EXPECT_EQ(page.rowText(0, 2), "VEXO-SIM");
        EXPECT_EQ(page.rowText(0, 1), "vexo-fullsize");
        EXPECT_EQ(page.rowText(0, 4), vexosim::simFirmware);

        // A second answer of the same console keeps one row.
        page.scanButton->triggerClick();
        guitest::settle();
        EXPECT_EQ(page.getNumRows(), 1);
        connectPage = nullptr;
    }
    ruv::stopVexoServer();
    EXPECT_EQ(sim.stop(), 0);
}

} // namespace
