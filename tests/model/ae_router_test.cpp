/*
 * Checks how router slots, head-amp words and channel input parameters follow changes to sources,
 * connections, mutes and console state. A typical case sets parameters, waits for the update
 * thread to go idle, then compares router slots or the words the driver recorded. Taking the
 * recorded words empties the record, so a comparison covers only what changed since the one
 * before. Some cases read a value straight after a set, which ties that update to the calling
 * thread. Steps within a case often build on the state left by earlier ones, so their order
 * matters.
 */
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_osccfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_tagging.h"
#include "model/engine_dsp.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using vexotest::HeadAmpWrite;

namespace
{
using Routes = std::vector<std::pair<int, int>>;

// A started offline engine whose router and head-amp hand-overs are recorded.
class AeRouter : public vexotest::EngineDsp
{
protected:
    // Brings the router to its resting state, then discards the words this produced, so a test
    // sees only those its own changes cause. The wait must come before the two takes, or late
    // words from the update thread would land in the first comparison.
    AeRouter()
    {
        // The connection page applies the console model; until then the off source is at 15.
        AE->io->setAllAvailFlags(true);
        AE->io->setAllRtrIdxs(true);
        AE->io->updateIORouter();
        AE->wait_idle();
        drv->takeRoutes();
        drv->takeHeadAmps();
    }

    ae::Cio* io() const { return AE->io; }
    ae::Csource* src(int id) const { return AE->io->source(id); }
    ae::Cchinput* input(int channel) const { return AE->strips[channel]->in; }
    std::pair<int, int> slots(int first) const
    {
        return {io()->router[static_cast<size_t>(first)], io()->router[static_cast<size_t>(first) + 1]};
    }
    Routes routes()
    {
        AE->wait_idle();
        return drv->takeRoutes();
    }
    std::vector<HeadAmpWrite> headAmps()
    {
        AE->wait_idle();
        return drv->takeHeadAmps();
    }
};

// Shares a word with the router input number, so 496 | pol is input 496 with its polarity flipped.
constexpr int pol = ae::Cio::polarityBit;
} // namespace

TEST_F(AeRouter, ChannelSlotsFollowTheActiveConnection)
{
    ae::Cchinput* ch1 = input(0);
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::pair<int, int> slots;
    };
    // Each row starts from the state the rows above left. Source 2 in mono gives 497 to both
    // sides; paired with source 1 it gives 496 left and 497 right, and each side carries its own
    // polarity. The main source stays muted from "own mute" on, so 16 can only come from the
    // alternative, source 33.
    const Step steps[] = {
        {"no source", [] {}, {0, 0}},
        {"mono local 2", [&] { ch1->link[0]->assign_provider(src(2)); }, {497, 497}},
        {"stereo pair", [&] { src(2)->mode->setPos(1); }, {496, 497}},
        {"left polarity", [&] { src(1)->pol->setPos(1); }, {496 | pol, 497}},
        {"right polarity", [&] { src(2)->pol->setPos(1); }, {496 | pol, 497 | pol}},
        {"own mute", [&] { src(2)->mute->setPos(1); }, {0, 0}},
        {"alternative kept apart", [&] { ch1->link[1]->assign_provider(src(33)); }, {0, 0}},
        {"alternative selected", [&] { ch1->altsrc->setPos(1); }, {16, 16}},
        {"alternative gone", [&] { ch1->link[1]->assign_provider(nullptr); }, {0, 0}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.act();
        AE->wait_idle();
        EXPECT_EQ(slots(352), s.slots);
    }
    EXPECT_EQ(io()->router[511], 0);
}

TEST_F(AeRouter, StereoPartnerFirstTakesTheSettingsOffline)
{
    ae::Csource* s = src(2);
    s->col->set(7.0f);
    s->icon->set(12.0f);
    s->g->set(20.0f);
    s->vph->setPos(1);
    s->name->setString("OVERHEAD");
    s->tags->setString("#M1");
    // Source 1 has not been written up to here, so whatever it holds after the pairing was copied
    // from source 2.
    s->mode->setPos(1);
    AE->wait_idle();
    ae::Csource* p = src(1);
    EXPECT_EQ(p->mode->getPos(), 1);
    EXPECT_EQ(p->col->getPos(), s->col->getPos());
    EXPECT_EQ(p->icon->value.load(), 12.0f);
    EXPECT_EQ(p->g->value.load(), 20.0f);
    EXPECT_TRUE(p->vph->nonZero);
    EXPECT_EQ(p->name->textCopy(), "OVERHEAD");
    EXPECT_EQ(p->tags->textCopy(), "#M1");
    for (ae::Csource* x : {p, s})
    {
        EXPECT_EQ(x->rtrInL, 496);
        EXPECT_EQ(x->rtrInR, 497);
    }
    // Once paired, a change follows into the partner on the update thread.
    s->mute->setPos(1);
    AE->wait_idle();
    EXPECT_TRUE(p->mute->nonZero);
}

TEST_F(AeRouter, LinkSourcesFollowTheStreamRouting)
{
    // Character n, counting from 0, names the stream for source 177 + n. Both results fit 335 plus
    // the stream number with 'A' as 10: '3' gives 338 and 'A' gives 345.
    AE->stat->lk_uprout->setString("3A");
    AE->wait_idle();
    EXPECT_EQ(src(177)->rtrIn, 338);
    EXPECT_EQ(src(178)->rtrIn, 345);
    // The string has only two characters, so the third source has no stream.
    EXPECT_EQ(src(179)->rtrIn, io()->offIndex());
    src(177)->mode->setPos(1);
    AE->wait_idle();
    for (int id : {177, 178})
    {
        EXPECT_EQ(src(id)->rtrInL, 338);
        EXPECT_EQ(src(id)->rtrInR, 345);
    }
    // A character outside the digits and 'A'-'W' carries no stream.
    AE->stat->lk_uprout->setString("1Z");
    AE->wait_idle();
    EXPECT_EQ(src(178)->rtrIn, io()->offIndex());
}

TEST_F(AeRouter, OutputsStopWithShutdownWhileHeadAmpsLast)
{
    ae::Ciooutnode* o = io()->output(0); // local out 1 at slot 480
    o->in->set(2.0f);
    o->grp->setPos(1);
    EXPECT_EQ(routes(), (Routes{{480, 497}}));
    src(2)->pol->setPos(1);
    EXPECT_EQ(routes(), (Routes{{480, 497 | pol}}));

    // Position 1 cuts the output route but keeps head amps running: the phantom change below still
    // produces a word.
    AE->shutdown->setPos(1);
    io()->updateIORouter();
    EXPECT_EQ(routes(), (Routes{{480, 0}}));
    src(1)->vph->setPos(1);
    // Local input 1 is type 3: 0 dB is position 1 of 20.
    EXPECT_EQ(headAmps(), (std::vector<HeadAmpWrite>{{496, 1, true, 3}}));

    AE->shutdown->setPos(2);
    io()->updateGains();
    EXPECT_EQ(headAmps(), (std::vector<HeadAmpWrite>{{496, 0, false, 0}}));
    // Going back to 0 restores both from settings that were kept: the route with its polarity bit,
    // and the head amp's gain position and phantom.
    AE->shutdown->setPos(0);
    io()->updateIORouter();
    EXPECT_EQ(routes(), (Routes{{480, 497 | pol}}));
    EXPECT_EQ(headAmps(), (std::vector<HeadAmpWrite>{{496, 1, true, 3}}));
}

TEST_F(AeRouter, HeadAmpWordsByType)
{
    // The expected word holds slot, gain position, phantom and type, in that order. For type 3 the
    // position is (gain + 2.5) / 2.5, so 45 dB gives 19 and 0 dB gives 1.
    struct Case
    {
        int id;
        int type;
        float gain;
        bool phantom;
        HeadAmpWrite word;
    };
    const Case cases[] = {
        {33, 1, 10.0f, true, {16, 0, true, 1}},    // AES50 A1: no gain code
        {1, 3, 45.0f, false, {496, 19, false, 3}}, // top of 20 positions
        {2, 5, 55.0f, true, {497, 65, true, 5}},   // a type the console reports
        {3, 4, -3.0f, false, {498, 0, false, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ae::Csource* s = src(c.id);
        // The type settles before phantom and gain are set, so both are handled under the new
        // type.
        s->ha->setPos(c.type);
        AE->wait_idle();
        s->vph->setPos(c.phantom ? 1 : 0);
        s->g->set(c.gain);
        AE->wait_idle();
        const std::vector<HeadAmpWrite> words = headAmps();
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.back(), c.word);
        EXPECT_EQ(s->g->value.load(), c.gain);
    }
}

TEST_F(AeRouter, MutingSeveralSourcesHandsOverOnlyTheChangedSlots)
{
    // Channel c owns slots 352 + 2c and 353 + 2c, and a mono source fills both: c = 2 puts 498
    // into 356 and 357.
    for (int c = 0; c < 3; c++) input(c)->link[0]->assign_provider(src(c + 1));
    EXPECT_EQ(routes(), (Routes{{352, 496}, {353, 496}, {354, 497}, {355, 497}, {356, 498}, {357, 498}}));
    {
        // One batch: the update thread waits until all three are muted.
        const juce::ScopedLock hold(ncl::eventLock);
        src(1)->mute->setPos(1);
        src(3)->mute->setPos(1);
    }
    // Source 2 was not muted, so its slots 354 and 355 are absent instead of being handed over
    // again.
    EXPECT_EQ(routes(), (Routes{{352, 0}, {353, 0}, {356, 0}, {357, 0}}));
    EXPECT_EQ(src(1)->smute->getPos(), 1);
}

TEST_F(AeRouter, UsageMarksEverySourceThatFeedsSomething)
{
    input(0)->link[0]->assign_provider(src(2));
    // A connection counts as use even while it is not the active one.
    input(0)->link[1]->assign_provider(src(33));
    AE->aux[0]->in->link[0]->assign_provider(src(209));
    input(1)->link[0]->assign_provider(src(9)); // local input 9: router input 0 on the full-size console
    // Group 3 starts at source 33, so input 8 is source 40.
    io()->output(20)->in->set(8.0f);
    io()->output(20)->grp->setPos(3);
    AE->fx->units[0]->esrc->setPos(25);
    AE->wait_idle();
    for (int id : {2, 33, 209, 40, 25}) EXPECT_TRUE(src(id)->usage->nonZero) << id;
    // Source 9 is connected but has no router input here, so it stays unmarked and channel 2 stays
    // at 0. Sources 1 and 34 show that a mono source does not mark its neighbour.
    for (int id : {1, 9, 34}) EXPECT_FALSE(src(id)->usage->nonZero) << id;
    EXPECT_EQ(slots(354), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(slots(448), (std::pair<int, int>{504, 504}));
    EXPECT_EQ(slots(432), (std::pair<int, int>{224, 224}));

    input(0)->link[1]->assign_provider(nullptr);
    AE->wait_idle();
    EXPECT_FALSE(src(33)->usage->nonZero);
}

TEST_F(AeRouter, MainConnectionMirrorsTheSourceOffline)
{
    ae::Cchinput* ch = input(0);
    ch->link[0]->assign_provider(src(1)); // local input 1, type 3
    EXPECT_EQ(ch->g->minValue(), -2.5f);
    EXPECT_EQ(ch->g->value.load(), 0.0f);
    // No wait follows these sets: offline, the channel is updated within the set call itself.
    src(1)->g->set(12.5f);
    src(1)->vph->setPos(1);
    EXPECT_EQ(ch->g->value.load(), 12.5f);
    EXPECT_TRUE(ch->vph->nonZero);
    src(1)->mode->setPos(1);
    EXPECT_EQ(ch->mode->getPos(), 1);

    // The alternative connection is not active: its source's mode does not reach "$mode".
    ch->link[1]->assign_provider(src(33));
    src(33)->mode->setPos(2);
    EXPECT_EQ(ch->mode->getPos(), 1);

    ch->link[0]->assign_provider(src(449)); // bus 1: stereo, no head amp
    EXPECT_EQ(ch->mode->getPos(), 1);
    EXPECT_FALSE(ch->g->isEnabled());
    EXPECT_FALSE(ch->vph->isEnabled());
    ch->link[0]->assign_provider(src(2));
    EXPECT_TRUE(ch->g->isEnabled());
    // With nothing connected the channel returns to mono, a minimum of -3 dB and a gain of 0 dB.
    ch->link[0]->assign_provider(nullptr);
    EXPECT_EQ(ch->mode->getPos(), 0);
    EXPECT_EQ(ch->g->minValue(), -3.0f);
    EXPECT_EQ(ch->g->value.load(), 0.0f);
    // Detached consumers leave the source's list.
    EXPECT_EQ(src(1)->consumers, nullptr);
    EXPECT_EQ(src(33)->consumers, ch->link[1].get());
}

TEST_F(AeRouter, UserSignalReturnsRouteTheirInputs)
{
    ae::Csource* a = src(391 + 24); // user signal 25
    ae::Csource* b = src(391 + 25);
    ASSERT_NE(a->user, nullptr);
    EXPECT_EQ(a->user->tap, nullptr);
    EXPECT_NE(src(391)->user->tap, nullptr);
    // Input n of group 3 is router input 15 + n, so 1 gives 16 and 4 gives 19.
    for (auto [s, in] : {std::pair{a, 1.0f}, std::pair{b, 4.0f}})
    {
        s->user->grp->setPos(3);
        s->user->in->set(in);
    }
    AE->wait_idle();
    EXPECT_EQ(a->rtrIn, 16);
    EXPECT_EQ(b->rtrIn, 19);
    // The pair keeps each partner's own input instead of taking two neighbouring ones.
    a->mode->setPos(1);
    AE->wait_idle();
    for (ae::Csource* s : {a, b})
    {
        EXPECT_EQ(s->rtrInL, 16);
        EXPECT_EQ(s->rtrInR, 19);
    }
    // An input the group does not have, or one the console lacks, names no signal.
    a->user->grp->setPos(11);
    a->user->in->set(3.0f);
    AE->wait_idle();
    EXPECT_EQ(a->rtrIn, io()->offIndex());
    // The local group does reach input 12, but this console has no router input for it.
    a->user->grp->setPos(1);
    a->user->in->set(12.0f);
    AE->wait_idle();
    EXPECT_EQ(a->rtrIn, io()->offIndex());
}

TEST_F(AeRouter, MuteGroupTagsMuteTheSource)
{
    ae::Csource* s = src(40);
    input(0)->link[0]->assign_provider(s);
    s->tags->setString("#M3");
    AE->wait_idle();
    // Tags count groups from 1 and the list from 0, so #M3 is entry 2. Membership is indexed by
    // source id.
    EXPECT_EQ(AE->mgrps[2]->sourceMember[40], 1);
    EXPECT_EQ(AE->mgrps[1]->sourceMember[40], 0);
    struct Step
    {
        ncl::Cpar* par;
        // A negative position means that the parameter's text is cleared instead.
        int pos;
        // 0 is unmuted, 1 the source's own mute and 2 a mute through a group; the own mute wins
        // when both apply.
        int smute;
        std::pair<int, int> slots;
    };
    // The last row clears the tag while the group is still muted: the source leaves the group and
    // returns at 16 + (40 - 33) = 23.
    const Step steps[] = {
        {AE->mgrps[2]->mute, 1, 2, {0, 0}}, {s->mute, 1, 1, {0, 0}},
        {AE->mgrps[2]->mute, 0, 1, {0, 0}}, {s->mute, 0, 0, {23, 23}},
        {AE->mgrps[2]->mute, 1, 2, {0, 0}}, {s->tags, -1, 0, {23, 23}},
    };
    for (const Step& st : steps)
    {
        if (st.pos < 0)
            static_cast<ncl::Cpar*>(st.par)->setString("");
        else
            st.par->setPos(st.pos);
        AE->wait_idle();
        EXPECT_EQ(s->smute->getPos(), st.smute);
        EXPECT_EQ(slots(352), st.slots);
    }
    EXPECT_EQ(AE->mgrps[2]->sourceMember[40], 0);
}

TEST_F(AeRouter, OscillatorSettingsReachTheMixingDsp)
{
    ae::Csource* osc2 = src(448);
    ASSERT_NE(osc2->osc, nullptr);
    EXPECT_EQ(osc2->osc->index, 1);
    osc2->osc->lvl->set(-20.0f);
    // The level arrives as a linear gain: -20 dB is 10^(-20/20) = 0.1.
    const auto w = at(settle(), 0x10c11d6 + 2);
    ASSERT_FALSE(w.empty());
    EXPECT_NEAR(w.back().f(0), 0.1f, 1e-5f);
}

TEST_F(AeRouter, InputSelectionNamesTheSource)
{
    ae::Cchinput* ch = input(0);
    struct Case
    {
        int group, in, id;
    };
    // The id is the group's first source plus input - 1, so group 3, input 1 is 33. An input past
    // the group's end gives 0, and so does group 0.
    const Case cases[] = {
        {1, 24, 24},   // the last local input
        {1, 25, 0},    // past the local group: no source
        {3, 1, 33},    // AES50 A1
        {16, 16, 504}, // the last matrix
        {0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ch->in->set(static_cast<float>(c.in));
        ch->grp->setPos(c.group);
        EXPECT_EQ(ch->id[0]->getPos(), c.id);
        EXPECT_EQ(ch->link[0]->provider, src(c.id));
        ch->altin->set(static_cast<float>(c.in));
        ch->altgrp->setPos(c.group);
        EXPECT_EQ(ch->id[1]->getPos(), c.id);
        EXPECT_EQ(ch->link[1]->provider, src(c.id));
    }
}

TEST_F(AeRouter, SourceSoloChannelFollowsTheSoloConfiguration)
{
    ae::Cchinput* ch39 = input(38);
    ch39->in->set(5.0f);
    ch39->grp->setPos(1);
    EXPECT_EQ(ch39->id[0]->getPos(), 5);
    // Group 3, input 2 is source 34. It takes effect only once both switches below are on: the
    // first alone leaves channel 39 without a source, not with its own input 5.
    static_cast<ncl::Cpar*>(AE->seek("cfg.solo.$srcsgrp"))->set(3.0f);
    static_cast<ncl::Cpar*>(AE->seek("cfg.solo.$srcsin"))->set(2.0f);
    static_cast<ncl::Cpar*>(AE->seek("cfg.solo.srcsolo"))->setPos(1);
    AE->wait_idle();
    EXPECT_EQ(ch39->id[0]->getPos(), 0);
    static_cast<ncl::Cpar*>(AE->seek("cfg.solo.$srcsolo"))->setPos(1);
    AE->wait_idle();
    EXPECT_EQ(ch39->id[0]->getPos(), 34);
    EXPECT_EQ(ch39->link[0]->provider, src(34));
    // Its own selection has no effect meanwhile.
    ch39->in->set(6.0f);
    EXPECT_EQ(ch39->id[0]->getPos(), 34);
}

TEST_F(AeRouter, AutomaticAlternativeFollowsTheGlobalSwitch)
{
    ae::Cchinput* ch = input(3);
    io()->altsw->setPos(1);
    // Automatic selection makes the alternative switch read-only and lets it copy the global
    // switch, which is already on here.
    ch->srcauto->setPos(1);
    EXPECT_TRUE(ch->altsrc->isRO());
    EXPECT_TRUE(ch->altsrc->nonZero);
    io()->altsw->setPos(0);
    AE->wait_idle();
    EXPECT_FALSE(ch->altsrc->nonZero);
    // The override lifts the read-only state although automatic selection is still on.
    io()->autoaltovr->setPos(1);
    AE->wait_idle();
    EXPECT_FALSE(ch->altsrc->isRO());
    ch->srcauto->setPos(0);
    io()->autoaltovr->setPos(0);
    io()->altsw->setPos(1);
    AE->wait_idle();
    EXPECT_FALSE(ch->altsrc->isRO());
    EXPECT_FALSE(ch->altsrc->nonZero);
}

TEST_F(AeRouter, GainAndPhantomWriteThroughToTheSourceOffline)
{
    ae::Cchinput* ch = input(0);
    ch->in->set(1.0f);
    ch->grp->setPos(1);
    ch->g->set(12.5f);
    ch->vph->setPos(1);
    EXPECT_EQ(src(1)->g->value.load(), 12.5f);
    EXPECT_TRUE(src(1)->vph->nonZero);
    EXPECT_EQ(headAmps().back(), (HeadAmpWrite{496, 6, true, 3}));

    // Online, the channel's gain and phantom must not be written into the source. Offline is
    // restored here because the fixture shown does not do it.
    ncl::setOnline(true);
    ch->g->set(20.0f);
    ch->vph->setPos(0);
    ncl::setOnline(false);
    EXPECT_EQ(src(1)->g->value.load(), 12.5f);
    EXPECT_TRUE(src(1)->vph->nonZero);
}

TEST_F(AeRouter, SelectingTheAlternativeTakesItsModeAndRoute)
{
    ae::Cchinput* ch = input(0);
    ch->in->set(1.0f);
    ch->grp->setPos(1);
    // Set on source 34, the mode also pairs source 33, so input 1 of group 3 below is a stereo
    // source.
    src(34)->mode->setPos(1); // A1/A2 stereo
    ch->altin->set(1.0f);
    ch->altgrp->setPos(3);
    AE->wait_idle();
    // The alternative is connected but not selected, so the main source's mono mode stands.
    EXPECT_EQ(ch->mode->getPos(), 0);
    ch->altsrc->setPos(1);
    AE->wait_idle();
    EXPECT_EQ(ch->mode->getPos(), 1);
    EXPECT_EQ(slots(352), (std::pair<int, int>{16, 17}));
    ch->altsrc->setPos(0);
    AE->wait_idle();
    EXPECT_EQ(ch->mode->getPos(), 0);
    EXPECT_EQ(slots(352), (std::pair<int, int>{496, 496}));
}
