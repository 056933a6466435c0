#pragma once

#include "core/ncl_test_util.h"
#include "link/sim/sim_process.h"
#include "link/vexo_server.h"
#include "model/ae_instance.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "tree_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vexotest
{
// A test against the simulated console, a process of its own on loopback: the editor's engine and
// its link's server run for each test, and the console must end cleanly after it.
class SimConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ncltest::becomeMessageThread();
        ASSERT_TRUE(sim.ok());
        ruv::startVexoServer();
    }

    void TearDown() override
    {
        ruv::stopVexoServer();
        CcontrolEngine::setOnline(false);
        engine->wait_idle();
        EXPECT_EQ(sim.stop(), 0) << "the simulated console did not end cleanly";
    }

    int consoleConnections()
    {
        int connections = 0;
        std::sscanf(sim.cmd("stats").c_str(), "raw=%*d connections=%d", &connections);
        return connections;
    }

    // Connects and waits until the console has taken the new connection.
    bool connect()
    {
        const int before = consoleConnections();
        if (!ruv::svr->handler.connectToSocket("127.0.0.1", sim.tcpPort, 500)) return false;
        return ncltest::pumpUntil([&] { return consoleConnections() > before; }, 30000);
    }

    // Connects and takes the editor online, synchronised, as the connection page leaves it.
    bool goOnline()
    {
        if (!connect()) return false;
        CcontrolEngine::setOnline(true);
        CE->local->setup->network->sync->setPos(1, true, 0);
        CE->local->setup->network->status->setPos(2, true, 0);
        return true;
    }

    // Waits, pumping the message thread, until the console's stored values equal the editor's. The
    // deadline only guards a hang: a whole tree sent back and forth several times takes seconds
    // here and many times that on a machine that is busy.
    bool sameAsConsole(const std::string& path, ncl::Cnode* node, int timeoutMs = 60000)
    {
        return ncltest::pumpUntil(
            [&]
            {
                engine->wait_idle();
                return treedump::trimmed(sim.cmd("bindump " + path)) == treedump::hexDump(node);
            },
            timeoutMs);
    }

    bool sameAsConsole(ncl::Cnode* node, int timeoutMs = 60000)
    {
        return sameAsConsole(treedump::pathOf(node), node, timeoutMs);
    }

    ScopedEngine engine{true};
    SimProcess sim;
};
} // namespace vexotest
