// The simulated console as a user meets it: the connection page's own discovery lists it, and
// going online from its row is not refused.
#include "connect_test_env.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "link/sim/sim_udp_console.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class DiscoveryOnLoopback : public connecttest::DiscoverableConsoleTest
{
};

TEST_F(DiscoveryOnLoopback, ThePageListsTheConsoleAndGoesOnlineWithIt)
{
    ConnectPage page;
    connectPage = &page;
    // What the page does when it opens, with the host's interfaces and the link's socket.
    page.findDevices();
    const bool listed = guitest::pumpUntil([&] { return page.getNumRows() > 0; });
    connectPage = nullptr;
    ASSERT_TRUE(listed) << "no reply: scripts/netns keeps the limited broadcast on loopback";
    ASSERT_EQ(page.getNumRows(), 1);
    const ConsoleChoice row{page.rowText(0, 1), page.rowText(0, 2), page.rowText(0, 3), page.rowText(0, 4)};
    EXPECT_EQ(row.model, "vexo-fullsize");
    EXPECT_EQ(row.name, "VEXO-SIM");
    EXPECT_EQ(row.address, "127.0.0.1");
    EXPECT_EQ(row.firmware, vexosim::simFirmware);
    EXPECT_TRUE(ConnectLogic::firmwareAccepted(row.firmware));
    EXPECT_EQ(ConnectPage::firmwareColour(row.firmware), ConnectPage::firmwareColour("3.1.0-7-rc-release"));

    logic->setActiveConsole(row);
    logic->connect_device();
    EXPECT_TRUE(waitOnline());
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "firmware"), 0);
    EXPECT_EQ(logic->phase(), ConnectLogic::Phase::online);
}

} // namespace
