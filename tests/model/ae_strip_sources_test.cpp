// Strips and the router's sources in one engine: a linked input strip shows its source's name,
// colour and icon; buses, mains and matrices give their own to the internal sources that carry
// their signal.
#include "ae_instance.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct StripSources : testing::Test
{
    void SetUp() override { ncl::setOnline(false); }

    vexotest::ScopedEngine engine{true};

    ae::Csource* source(int group, int n) { return engine->io->source(ae::Csource::idOf(group, n)); }
    void settle() { engine->wait_idle(); }
};
} // namespace

TEST_F(StripSources, LinkedStripShowsItsActiveSource)
{
    ae::Cchannel* ch = engine->strips[0];
    ae::Csource* vox = source(ae::Csource::groupLocal, 2);
    ae::Csource* spare = source(ae::Csource::groupLocal, 5);
    vox->name->setString("VOX");
    vox->col->setPos(4);
    vox->icon->setPos(9);
    spare->name->setString("SPARE");
    ch->namePar->setString("OWN");
    ch->col->setPos(1);
    ch->icon->setPos(2);
    ch->in->grp->setPos(ae::Csource::groupLocal);
    ch->in->in->setInt(2);
    ch->in->altgrp->setPos(ae::Csource::groupLocal);
    ch->in->altin->setInt(5);
    settle();
    EXPECT_STREQ(ch->actName->getString(false), "OWN") << "not linked: the strip's own";

    ch->clink->setPos(1);
    settle();
    EXPECT_STREQ(ch->actName->getString(false), "VOX");
    EXPECT_EQ(ch->actCol->getPos(), vox->col->getPos());
    EXPECT_EQ(ch->actIcon->getPos(), vox->icon->getPos());

    // The source's own changes and the switch to the alternative input follow.
    vox->name->setString("LEAD");
    settle();
    EXPECT_STREQ(ch->actName->getString(false), "LEAD");
    ch->in->altsrc->setPos(1);
    settle();
    EXPECT_STREQ(ch->actName->getString(false), "SPARE");
    // Now the alternative's changes show, and the main input's no longer do; a second linked strip
    // on the main input follows it alone.
    ae::Cchannel* other = engine->strips[1];
    other->in->grp->setPos(ae::Csource::groupLocal);
    other->in->in->setInt(2);
    other->clink->setPos(1);
    spare->name->setString("SPARE 2");
    spare->col->setPos(7);
    vox->name->setString("LEAD 2");
    settle();
    EXPECT_STREQ(ch->actName->getString(false), "SPARE 2");
    EXPECT_EQ(ch->actCol->getPos(), 7);
    EXPECT_STREQ(other->actName->getString(false), "LEAD 2");

    ch->clink->setPos(0);
    settle();
    EXPECT_STREQ(ch->actName->getString(false), "OWN");
    EXPECT_EQ(ch->actCol->getPos(), ch->col->getPos());
}

TEST_F(StripSources, BusMainAndMatrixNameTheirInternalSources)
{
    const struct Case
    {
        int strip;
        int group;
        int firstNumber;
    } cases[] = {
        {48 + 2, ae::Csource::firstInternalGroup, 5},     // bus 3: sources 5 and 6 of the buses
        {64 + 0, ae::Csource::firstInternalGroup + 1, 1}, // main 1
        {68 + 1, ae::Csource::firstInternalGroup + 2, 3}, // matrix 2
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        ae::Cchannel* strip = engine->strips[c.strip];
        strip->namePar->setString("DRUMS");
        strip->col->setPos(5);
        strip->icon->setPos(7);
        if (strip->busmono != nullptr) strip->busmono->setPos(0);
        settle();
        for (int side = 0; side < 2; side++)
        {
            ae::Csource* s = source(c.group, c.firstNumber + side);
            ASSERT_NE(s, nullptr);
            EXPECT_STREQ(s->name->getString(false), "DRUMS");
            EXPECT_EQ(s->col->value.load(), strip->col->value.load());
            EXPECT_EQ(s->icon->value.load(), strip->icon->value.load());
            EXPECT_EQ(s->mode->getPos(), 1) << "a stereo strip feeds a stereo pair";
        }
        if (strip->busmono != nullptr)
        {
            strip->busmono->setPos(1);
            settle();
            EXPECT_EQ(source(c.group, c.firstNumber)->mode->getPos(), 0);
            EXPECT_EQ(source(c.group, c.firstNumber + 1)->mode->getPos(), 0);
            strip->busmono->setPos(0);
            settle();
        }
    }
    // An input channel has no internal source: the first bus source keeps its name.
    engine->strips[0]->namePar->setString("INPUT");
    settle();
    EXPECT_STRNE(source(ae::Csource::firstInternalGroup, 1)->name->getString(false), "INPUT");
}
