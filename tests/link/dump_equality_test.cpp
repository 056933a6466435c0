// A synchronisation leaves both sides equal, value for value, whatever models, tool types, delay
// units and settings every strip and effect unit was given at random: the dump of the editor makes
// the console equal to it, and the console's answer to a data request makes the editor equal to the
// console.
#include "core/ncl_par.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/control/ce.h"
#include "sim_console_test.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
using treedump::hexDump;
using treedump::trimmed;

class DumpEquality : public vexotest::SimConsoleTest
{
protected:
    void SetUp() override
    {
        SimConsoleTest::SetUp();
        // Both trees as after their start: every model has defined its slots.
        engine->exec("@");
        engine->wait_idle();
    }

    // Each side is set at random while the other is not connected, so that only the
    // synchronisation can make them equal.
    void offline()
    {
        ruv::disconnectConsole();
        CcontrolEngine::setOnline(false);
        engine->wait_idle();
    }

    void expectSameAsConsole()
    {
        if (sameAsConsole(engine.get())) return;
        ADD_FAILURE() << treedump::firstDifference(trimmed(sim.cmd("bindump")), engine.get());
    }

    static constexpr unsigned seeds[] = {1, 2, 3, 5, 8, 13, 21, 34};
    // Every strip and the effect units.
    static constexpr const char* settings[] = {"ch", "aux", "bus", "main", "mtx", "fx"};
};

TEST_F(DumpEquality, TheEditorsDumpMakesTheConsoleEqual)
{
    for (unsigned seed : seeds)
    {
        SCOPED_TRACE(seed);
        offline();
        std::mt19937 rng(seed);
        for (const char* path : settings) treedump::scramble(engine->seek(path), rng, treedump::Texts::kept);
        engine->wait_idle();
        ASSERT_NE(trimmed(sim.cmd("bindump")), hexDump(engine.get()));
        ASSERT_TRUE(goOnline());
        ruv::dumpAllData();
        expectSameAsConsole();
    }
}

TEST_F(DumpEquality, TheConsolesAnswerMakesTheEditorEqual)
{
    for (unsigned seed : seeds)
    {
        SCOPED_TRACE(seed);
        offline();
        for (const char* path : settings)
            ASSERT_NE(trimmed(sim.cmd("scramble " + std::to_string(seed) + " " + path)), "0");
        ASSERT_NE(trimmed(sim.cmd("bindump")), hexDump(engine.get()));
        ASSERT_TRUE(goOnline());
        ruv::requestData();
        expectSameAsConsole();
    }
}

} // namespace
