// A strip copy made online reaches the simulated console whole.
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "link/sim/sim_process.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_stripcopy.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "sim_console_test.h"
#include "tree_dump.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
using treedump::pathOf;
using treedump::trimmed;

class StripCopyOnline : public vexotest::SimConsoleTest
{
protected:
    // Connected, online and equal to the console, as going online leaves the editor.
    bool goOnlineInStep()
    {
        if (!goOnline()) return false;
        ruv::requestData();
        // This pumps messages until both trees dump alike, so a test that goes on from here starts
        // from equal values.
        return sameAsConsole(engine.get());
    }

    // Equal to the console, or the first place where the two differ.
    ::testing::AssertionResult equalToConsole(ncl::Cnode* node)
    {
        if (sameAsConsole(node)) return ::testing::AssertionSuccess();
        // The console is asked for its dump again after the wait has run out, so the difference
        // shown is the one that remains at the end.
        return ::testing::AssertionFailure()
               << treedump::firstDifference(trimmed(sim.cmd("bindump " + pathOf(node))), node);
    }
};

TEST_F(StripCopyOnline, ACopyOntoEightChannelsReachesTheConsoleWhole)
{
    ASSERT_TRUE(goOnlineInStep());
    ae::Cchannel* s = engine->strips[0];
    s->fdr->set(-12.0f);
    s->pan->set(-30.0f);
    s->namePar->setString("KICK");
    s->eq->on->setPos(1);
    s->eq->slots[0]->set(4.0f);
    s->dyn->mdl->setString("B160");
    s->in->trim->set(3.5f);
    s->sends[5]->lvl->set(-7.0f);
    // The source's own edits must have arrived before the copy starts; otherwise a later mismatch
    // could not be told from a late edit.
    ASSERT_TRUE(equalToConsole(s));

    ae::CstripCopy everything;
    everything.categories.fill(true);
    everything.mainSends.fill(true);
    everything.sends.fill(true);
    // All eight copies are made before the first comparison, so no wait between them spreads out
    // what the link has to carry.
    for (int d = 1; d <= 8; ++d) everything.apply(*s, *engine->strips[d], 0);
    for (int d = 1; d <= 8; ++d)
    {
        ae::Cchannel* strip = engine->strips[d];
        SCOPED_TRACE(pathOf(strip));
        // Checked in the editor first: equality with the console alone would also hold if the copy
        // had changed nothing on either side.
        EXPECT_STREQ(strip->dyn->mdl->getString(false), "B160");
        EXPECT_FLOAT_EQ(strip->fdr->value.load(), -12.0f);
        EXPECT_TRUE(equalToConsole(strip));
    }
}

} // namespace
