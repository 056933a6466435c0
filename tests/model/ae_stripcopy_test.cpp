// Copying settings from one strip onto another, across strip kinds.
#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_stripcopy.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"
#include "model/fx/ae_fx.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ae_stripcopy_test
{
using ae::Cchannel;
using ae::CstripCopy;

// Strip positions by kind.
constexpr int ch1 = 0, ch2 = 1, aux1 = 40, bus1 = 48, bus3 = 50, main1 = 64, main2 = 65, mtx1 = 68, mtx2 = 69;

// Takes the zero-based positions above, so main1 is 64. It goes through the global AE, so call it
// while a fixture's engine is alive.
Cchannel* strip(int pos)
{
    return AE->strips[pos];
}

std::string text(ncl::Cpar* p)
{
    return p->getString(false);
}

// A failed ASSERT leaves just this helper, not the calling test: the case runs on with the old
// text, and later checks may fail because of it.
void setText(ncl::Cpar* p, const char* t)
{
    ASSERT_TRUE(p->setString(t)) << t;
}

// Starts from an empty selection and raises one flag, so whatever changes on the destination can
// be put down to that category.
CstripCopy only(CstripCopy::Category c)
{
    CstripCopy copy;
    copy.categories[(size_t)c] = true;
    return copy;
}

// One copy between two strip positions. Both callbacks get the source first and the destination
// second. Some lambdas capture locals of the test by reference, so a table of cases must not
// outlive the test body that builds it.
struct Case
{
    const char* name;
    int from, to;
    std::function<void(Cchannel& s, Cchannel& d)> prepare;
    std::function<void(Cchannel& s, Cchannel& d)> check;
};

// Gives each test an engine of its own. Within a test that engine lives on from case to case, so a
// strip keeps what an earlier case left on it, and a case must set whatever its checks depend on.
class StripCopy : public testing::Test
{
protected:
    StripCopy()
    {
        ncl::setOnline(false);
        // Every block at its defaults, its model's parameters defined, as after start-up.
        engine->exec("@");
        // The command's updates have to be finished before a test writes its own values, or a
        // default applied late could overwrite them.
        engine->wait_idle();
    }

    // Returns once the engine has settled, because the checks read the destination right
    // afterwards. The offset concerns connection numbers; the other tests leave it at 0.
    void copy(const CstripCopy& what, int from, int to, int offset = 0)
    {
        what.apply(*strip(from), *strip(to), offset);
        AE->wait_idle();
    }

    // Each case prepares the two strips, copies one category and checks the destination.
    void run(CstripCopy::Category category, const Case& c)
    {
        SCOPED_TRACE(c.name);
        c.prepare(*strip(c.from), *strip(c.to));
        // Values written by prepare may set off updates of their own. They must finish first, so
        // that the copy reads settled strips and nothing late lands on top of its result.
        AE->wait_idle();
        copy(only(category), c.from, c.to);
        c.check(*strip(c.from), *strip(c.to));
    }

    // Members are built in this order and destroyed in reverse, so the driver is in place before
    // the engine starts and outlives it.
    vexotest::ScopedRecordingDriver drv;
    vexotest::ScopedEngine engine{true};
};

// Slots of the standard EQ: input strips lg lf lq leq 1g.. 4q hg hf hq heq; output strips add bands
// 5 and 6 and the tilt.
constexpr int lg = 0, leq = 3, g1 = 4, g2 = 7, g3 = 10, g4 = 13, inHg = 16, inHeq = 19;
// The two layouts agree up to slot 13 (band 4) and part from 16 on: 16 is the high gain on an
// input strip but band 5 on an output strip, where the high gain sits at 22. An index must match
// the kind of strip it is used on.
constexpr int outG3 = 10, outG4 = 13, outG5 = 16, outG6 = 19, outHg = 22, outHeq = 25, tilt = 26;

float value(ncl::Cpar* p)
{
    return p->value.load();
}

TEST_F(StripCopy, EqualiserConvertsBetweenStripKinds)
{
    const auto slot = [](Cchannel& c, int i) { return c.eq->slots[i]; };
    const Case cases[] = {
        {"standard channel onto a bus: bands move up, bands 2 and 5 and the tilt flat", ch1, bus1,
         [&](Cchannel& s, Cchannel& d)
         {
             s.eq->on->setPos(1);
             slot(s, lg)->set(6.0f);
             slot(s, leq)->setPos(1);
             slot(s, g1)->set(3.0f);
             slot(s, g2)->set(-4.0f);
             slot(s, g3)->set(2.5f);
             slot(s, g4)->set(5.0f);
             slot(s, inHg)->set(-2.0f);
             setText(d.eq->mdl, "SOUL");
             setText(d.eq->mdl, "STD");
             // Nothing from the channel lands in band 2, band 5 or the tilt. They get non-zero
             // values while the bus runs STD, so leftovers would show as 7, 7 and 3 in the check.
             // The switch to E84 afterwards makes the copy change the model as well.
             slot(d, g2)->set(7.0f);
             slot(d, outG5)->set(7.0f);
             slot(d, tilt)->set(3.0f);
             setText(d.eq->mdl, "E84");
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.eq->mdl), "STD");
             EXPECT_EQ(d.eq->on->getPos(), 1);
             EXPECT_FLOAT_EQ(value(slot(d, lg)), 6.0f);
             EXPECT_EQ(text(slot(d, leq)), "SHV");
             EXPECT_FLOAT_EQ(value(slot(d, g1)), 3.0f);
             // The channel's four bands land on bands 1, 3, 4 and 6 of the bus: -4 goes from slot
             // 7 to 10, 2.5 from 10 to 13 and 5 from 13 to 19.
             EXPECT_FLOAT_EQ(value(slot(d, outG3)), -4.0f);
             EXPECT_FLOAT_EQ(value(slot(d, outG4)), 2.5f);
             EXPECT_FLOAT_EQ(value(slot(d, outG6)), 5.0f);
             EXPECT_FLOAT_EQ(value(slot(d, outHg)), -2.0f);
             EXPECT_FLOAT_EQ(value(slot(d, g2)), 0.0f);
             EXPECT_FLOAT_EQ(value(slot(d, outG5)), 0.0f);
             EXPECT_FLOAT_EQ(value(slot(d, tilt)), 0.0f);
         }},
        {"a cut becomes a 12 dB Butterworth on the bus", aux1, bus3,
         [&](Cchannel& s, Cchannel&)
         {
             setText(slot(s, leq), "CUT");
             setText(slot(s, inHeq), "CUT");
         },
         [&](Cchannel&, Cchannel& d)
         {
             // Types are compared as texts, because the strip kinds offer different choices and a
             // position need not mean the same on both.
             EXPECT_EQ(text(slot(d, leq)), "BW12");
             EXPECT_EQ(text(slot(d, outHeq)), "BW12");
         }},
        {"an aux's cut the channel cannot make becomes a flat band", aux1, ch2,
         [&](Cchannel& s, Cchannel& d)
         {
             setText(slot(s, leq), "CUT");
             slot(s, lg)->set(4.0f);
             setText(slot(s, inHeq), "SHV");
             slot(s, inHg)->set(-3.0f);
             // Starts the channel's low band away from the expected PEQ, so that the result has to
             // come from the copy.
             slot(d, leq)->setPos(1);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(slot(d, leq)), "PEQ");
             // The gain of 4 must go along with the cut: on a band turned into a PEQ it would
             // boost where the aux was cutting. The high shelf exists on both kinds and keeps its
             // -3.
             EXPECT_FLOAT_EQ(value(slot(d, lg)), 0.0f);
             EXPECT_EQ(text(slot(d, inHeq)), "SHV");
             EXPECT_FLOAT_EQ(value(slot(d, inHg)), -3.0f);
         }},
        {"the standard model from a channel onto an aux, by position", ch1, aux1,
         [&](Cchannel& s, Cchannel& d)
         {
             slot(s, leq)->setPos(1);
             // Channel and aux share one slot layout, so slot 10 goes to slot 10 with no band
             // moved.
             slot(s, g3)->set(-6.5f);
             setText(d.eq->mdl, "E88");
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.eq->mdl), "STD");
             EXPECT_EQ(text(slot(d, leq)), "SHV");
             EXPECT_FLOAT_EQ(value(slot(d, g3)), -6.5f);
         }},
        {"a channel-only model resets the aux's EQ", ch1, aux1,
         [&](Cchannel& s, Cchannel& d)
         {
             setText(s.eq->mdl, "MACH4");
             setText(d.eq->mdl, "SOUL");
             // The aux's EQ is on and runs another model beforehand, so finding STD and off shows
             // a reset and not a copy left undone.
             d.eq->on->setPos(1);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.eq->mdl), "STD");
             EXPECT_EQ(d.eq->on->getPos(), 0);
         }},
        {"a channel-only model resets the bus's EQ", ch1, bus1,
         [&](Cchannel& s, Cchannel& d)
         {
             setText(s.eq->mdl, "MACH4");
             setText(d.eq->mdl, "PIA");
             d.eq->on->setPos(1);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.eq->mdl), "STD");
             EXPECT_EQ(d.eq->on->getPos(), 0);
         }},
        {"an emulation keeps its model across kinds", aux1, bus1,
         [&](Cchannel& s, Cchannel&)
         {
             setText(s.eq->mdl, "PULSAR");
             s.eq->mix->set(80.0f);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.eq->mdl), "PULSAR");
             EXPECT_FLOAT_EQ(value(d.eq->mix), 80.0f);
         }},
        {"a bus-only model between output strips", bus1, mtx1,
         [&](Cchannel& s, Cchannel&) { setText(s.eq->mdl, "PIA"); },
         [&](Cchannel&, Cchannel& d) { EXPECT_EQ(text(d.eq->mdl), "PIA"); }},
        {"channel to channel takes the pre-EQ too", ch1, ch2,
         [&](Cchannel& s, Cchannel&) { s.peq->slots[0]->set(4.5f); },
         [&](Cchannel&, Cchannel& d) { EXPECT_FLOAT_EQ(value(d.peq->slots[0]), 4.5f); }},
    };
    // The order decides what a strip starts with: bus1 enters the PIA case still on PULSAR, and
    // ch1 enters the last case still on MACH4.
    for (const Case& c : cases) run(CstripCopy::EQ, c);
}

TEST_F(StripCopy, DynamicsKeepTheirModelAcrossKinds)
{
    const Case cases[] = {
        {"aux onto a channel: the aux's model, mix and gain; no key filter, no crossover", aux1, ch2,
         [](Cchannel& s, Cchannel& d)
         {
             setText(s.dyn->mdl, "COMP");
             s.dyn->mix->set(60.0f);
             s.dyn->gain->set(3.0f);
             s.dyn->on->setPos(1);
             // The channel's key filter and crossover start at non-zero positions. The aux
             // supplies neither, so the zeros in the check mean they were reset and not kept.
             d.dynsc->type->setPos(2);
             d.dynsc->src->setPos(3);
             d.dynxo->type->setPos(2);
         },
         [](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.dyn->mdl), "COMP");
             EXPECT_FLOAT_EQ(value(d.dyn->mix), 60.0f);
             EXPECT_FLOAT_EQ(value(d.dyn->gain), 3.0f);
             EXPECT_EQ(d.dyn->on->getPos(), 1);
             EXPECT_EQ(d.dynsc->type->getPos(), 0);
             EXPECT_EQ(d.dynsc->src->getPos(), 0);
             EXPECT_EQ(d.dynxo->type->getPos(), 0);
         }},
        {"aux onto a matrix", aux1, mtx2, [](Cchannel& s, Cchannel&) { setText(s.dyn->mdl, "LA"); },
         [](Cchannel&, Cchannel& d) { EXPECT_EQ(text(d.dyn->mdl), "LA"); }},
        {"channel onto a bus: the key filter is not taken, the crossover is", ch1, bus1,
         [](Cchannel& s, Cchannel& d)
         {
             setText(s.dyn->mdl, "DEQ");
             s.dynsc->type->setPos(2);
             s.dynxo->type->setPos(3);
             // The bus's key filter starts at 1 and the channel's is 2. The expected 0 is neither,
             // so it has to be reset, not copied and not left alone.
             d.dynsc->type->setPos(1);
         },
         [](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.dyn->mdl), "DEQ");
             EXPECT_EQ(d.dynsc->type->getPos(), 0);
             EXPECT_EQ(d.dynxo->type->getPos(), 3);
         }},
        {"channel onto channel takes the key filter", ch1, ch2,
         [](Cchannel& s, Cchannel&)
         {
             setText(s.dyn->mdl, "B160");
             s.dynsc->type->setPos(2);
         },
         [](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(text(d.dyn->mdl), "B160");
             EXPECT_EQ(d.dynsc->type->getPos(), 2);
         }},
    };
    for (const Case& c : cases) run(CstripCopy::DYN, c);
}

// A model of the full effect list that units 9..16 cannot run.
int premiumModel()
{
    // Asks the first unit about one position after another and stops at the first premium model.
    // Position 0 is passed over, so a valid result is above zero.
    for (int i = 1; i < ae::Cfxunit::nummodels_full; ++i)
        if (AE->fx->units[0]->isPremium(i)) return i;
    // No premium model was found. The caller asserts a positive result before it uses the number
    // as a position.
    return -1;
}

TEST_F(StripCopy, InsertsKeepTheDestinationsOwnUnit)
{
    const int premium = premiumModel();
    ASSERT_GT(premium, 0);
    // A model both lists offer, at another place in the shorter list of units 9..16.
    const char* plain = ae::Cfxunit::mdlstrings_lite[ae::Cfxunit::nummodels_lite / 2];
    // An insert counts units from 1, with 0 for none, while this array counts from 0: insert
    // position 12 is units[11].
    ae::Cfxunit** units = AE->fx->units;
    const Case cases[] = {
        {"a premium model onto unit 12 clears the insert", ch1, bus1,
         [&](Cchannel& s, Cchannel& d)
         {
             s.preins->ins->setPos(1);
             units[0]->mdl->setPos(premium);
             // Unit 12 is among those with the shorter list, so the source's model cannot run
             // there. The insert is cleared, as keeping it would leave a different effect in the
             // path.
             d.preins->ins->setPos(12);
             d.preins->on->setPos(1);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(d.preins->ins->getPos(), 0);
             EXPECT_EQ(d.preins->on->getPos(), 0);
         }},
        {"a premium model onto unit 5 is copied", ch1, bus1,
         [&](Cchannel& s, Cchannel& d)
         {
             s.preins->ins->setPos(1);
             units[0]->mdl->setPos(premium);
             d.preins->ins->setPos(5);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(d.preins->ins->getPos(), 5);
             // Unit 5 takes over the model of unit 1, while the bus stays on unit 5 and does not
             // move to the source's unit.
             EXPECT_EQ(text(units[4]->mdl), text(units[0]->mdl));
         }},
        {"onto a strip without an effect: it stays without one and is switched off", ch1, ch2,
         [&](Cchannel& s, Cchannel& d)
         {
             s.preins->ins->setPos(2);
             // The source is on as well, so the "off" in the check comes from the destination
             // having no unit, not from the source's switch.
             s.preins->on->setPos(1);
             d.preins->on->setPos(1);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(d.preins->ins->getPos(), 0);
             EXPECT_EQ(d.preins->on->getPos(), 0);
         }},
        {"the source's unit settings go to the destination's unit, not its assignment", ch1, bus3,
         [&](Cchannel& s, Cchannel& d)
         {
             s.preins->ins->setPos(1);
             s.preins->on->setPos(1);
             // Set and compared by text, because the model sits at different positions in the
             // lists of units 1 and 11. Carrying over the bare position would select another
             // effect.
             setText(units[0]->mdl, plain);
             units[0]->fxmix->set(40.0f);
             d.preins->ins->setPos(11);
         },
         [&](Cchannel&, Cchannel& d)
         {
             EXPECT_EQ(d.preins->ins->getPos(), 11);
             EXPECT_EQ(d.preins->on->getPos(), 1);
             EXPECT_EQ(text(units[10]->mdl), plain);
             EXPECT_FLOAT_EQ(value(units[10]->fxmix), 40.0f);
             // The unit notes its strip's position plus one: bus3 at 50 reads 51 and ch1 at 0
             // reads 1. Both units still belong to their own strips after the copy.
             EXPECT_EQ(units[10]->a_chn->getPos(), bus3 + 1);
             EXPECT_EQ(units[0]->a_chn->getPos(), ch1 + 1);
         }},
    };
    for (const Case& c : cases) run(CstripCopy::PRE, c);

    SCOPED_TRACE("no effect onto an automix insert: the automix mode is dropped");
    strip(bus1)->postins->ins->setPos(0);
    strip(ch2)->postins->ins->setPos(4);
    // Mode and w are made non-zero, so the zeros checked after the copy show that both were
    // dropped together with the insert.
    strip(ch2)->postins->mode->setPos(1);
    strip(ch2)->postins->w->set(3.0f);
    copy(only(CstripCopy::POST), bus1, ch2);
    EXPECT_EQ(strip(ch2)->postins->ins->getPos(), 0);
    EXPECT_EQ(strip(ch2)->postins->mode->getPos(), 0);
    EXPECT_FLOAT_EQ(value(strip(ch2)->postins->w), 0.0f);
}

TEST_F(StripCopy, DelayKeepsItsValueBetweenInputAndOutputStrips)
{
    const Case cases[] = {
        // Each mode has its own range, and the copy takes the mode first: 400 ft was out of the
        // output's first range (0..100 m).
        {"input onto output, beyond the output's first range", ch1, bus1,
         [](Cchannel& s, Cchannel&)
         {
             setText(s.in->dlymode, "FT");
             // The mode has to be set before the value: 400 ft is about 122 m, which fits the
             // range in feet but not one of 0 to 100 m.
             s.in->dly->set(400.0f);
             s.in->dlyon->setPos(1);
         },
         [](Cchannel&, Cchannel& d)
         {
             EXPECT_FLOAT_EQ(value(d.dly->dly), 400.0f);
             EXPECT_EQ(d.dly->on->getPos(), 1);
             EXPECT_EQ(text(d.dly->mode), "FT");
         }},
        {"output onto input", main1, aux1,
         [](Cchannel& s, Cchannel&)
         {
             // An output strip holds its delay in a block of its own and an input strip within its
             // input block, so both value and mode have to cross between differently named
             // parameters.
             setText(s.dly->mode, "SMP");
             s.dly->dly->set(50.0f);
         },
         [](Cchannel&, Cchannel& d)
         {
             EXPECT_FLOAT_EQ(value(d.in->dly), 50.0f);
             EXPECT_EQ(text(d.in->dlymode), "SMP");
         }},
        {"output onto output", bus1, mtx1,
         [](Cchannel& s, Cchannel&)
         {
             setText(s.dly->mode, "M");
             s.dly->dly->set(33.3f);
         },
         [](Cchannel&, Cchannel& d) { EXPECT_NEAR(value(d.dly->dly), 33.3f, 1e-4); }},
        {"input onto input", ch1, aux1, [](Cchannel& s, Cchannel&) { s.in->dly->set(140.0f); },
         [](Cchannel&, Cchannel& d) { EXPECT_FLOAT_EQ(value(d.in->dly), 140.0f); }},
    };
    // In the last case ch1 is still in FT from the first case and aux1 in SMP from the second, so
    // the 140 goes to a strip that starts in another mode.
    for (const Case& c : cases) run(CstripCopy::DELAY, c);
}

TEST_F(StripCopy, ConnectionOffsetsOnlyConnectedInputsAndStopsAt64)
{
    // A row gives the main and the alternative input the same number. The expected number is for
    // the main input; the one for the alternative is worked out in the check.
    struct Conn
    {
        const char* name;
        const char* grp;
        int in;
        int offset;
        int expectIn;
    };
    const Conn cases[] = {
        {"offset added", "LCL", 5, 2, 7},
        {"clamped at 64", "LCL", 62, 5, 64},
        {"group off: the number is taken as it is", "OFF", 5, 3, 5},
    };
    for (const Conn& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cchannel& s = *strip(ch1);
        setText(s.in->grp, c.grp);
        // The parameter's position counts from 0 and the input number from 1, so input 5 is
        // position 4.
        s.in->in->setPos(c.in - 1);
        // The alternative is on a connected group in each row, so the offset applies to it even
        // where the main group is off.
        setText(s.in->altgrp, "AUX");
        s.in->altin->setPos(c.in - 1);
        copy(only(CstripCopy::CONN), ch1, aux1, c.offset);
        Cchannel& d = *strip(aux1);
        EXPECT_EQ(text(d.in->grp), c.grp);
        EXPECT_EQ(d.in->in->getPos() + 1, c.expectIn);
        EXPECT_EQ(text(d.in->altgrp), "AUX");
        // The rows give 7, 64 (67 limited) and 8. In the last row the main input stays at 5 while
        // the alternative moves on by 3.
        EXPECT_EQ(d.in->altin->getPos() + 1, std::min(c.in + c.offset, 64));
    }
    SCOPED_TRACE("no connection onto output strips");
    copy(only(CstripCopy::CONN), ch1, bus1, 1);
    // The bus strip has an input block but no connection in it, so the copy has nothing to write
    // to there and must pass over it.
    EXPECT_EQ(strip(bus1)->in->conn, nullptr);
}

TEST_F(StripCopy, ConfigurationAndSendsAsTheStripsHaveThem)
{
    // Starts at 1 so that the 0 below shows a reset: passing over a setting the source lacks would
    // leave the 1 in place.
    strip(ch2)->solosafe->setPos(1);
    strip(bus1)->mon->setPos(2);
    copy(only(CstripCopy::CONFIG), bus1, ch2);
    EXPECT_EQ(strip(ch2)->solosafe->getPos(), 0) << "a bus has no solo safe";
    EXPECT_EQ(strip(ch2)->mon->getPos(), 2);

    // Sends are picked one by one by their index, not through a category, so no category flag is
    // raised here.
    CstripCopy sends;
    sends.mainSends[1] = true;
    sends.sends[3] = true;
    sends.sends[17] = true;
    strip(ch1)->mains[1]->lvl->set(-6.0f);
    // This main send and send 4 get telltale levels but are not selected. Finding -7 or -9 on the
    // aux would mean the copy also took the neighbours of the chosen sends.
    strip(ch1)->mains[2]->lvl->set(-7.0f);
    strip(ch1)->sends[3]->lvl->set(-8.0f);
    strip(ch1)->sends[4]->lvl->set(-9.0f);
    strip(ch1)->sends[17]->lvl->set(-10.0f);
    copy(sends, ch1, aux1);
    EXPECT_FLOAT_EQ(value(strip(aux1)->mains[1]->lvl), -6.0f);
    EXPECT_NE(value(strip(aux1)->mains[2]->lvl), -7.0f);
    EXPECT_FLOAT_EQ(value(strip(aux1)->sends[3]->lvl), -8.0f);
    EXPECT_NE(value(strip(aux1)->sends[4]->lvl), -9.0f);
    EXPECT_FLOAT_EQ(value(strip(aux1)->sends[17]->lvl), -10.0f);
}

TEST_F(StripCopy, FeedsCopyWhatTheFeedingStripsSend)
{
    // A feed copy works on a third strip, the feeder: its level towards the source is written to
    // its level towards the destination.
    struct Feed
    {
        const char* name;
        int from, to;
        int feeder;
        bool viaMain;
    };
    const Feed cases[] = {
        {"channel feeding a bus", bus1, bus3, ch2, false},
        {"aux feeding a matrix, from a bus", bus1, mtx2, aux1, false},
        {"main feeding a matrix", mtx1, mtx2, main2, false},
        {"channel feeding a main", main1, main2, ch2, true},
    };
    for (const Feed& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cchannel& f = *strip(c.feeder);
        Cchannel& s = *strip(c.from);
        Cchannel& d = *strip(c.to);
        // A main is reached through the feeder's main sends by kind index, a bus or matrix through
        // its sends by send slot, so the flag has to match the kind of both strips copied.
        ncl::Cpar* from = c.viaMain ? f.mains[s.kindIndex]->lvl : f.sends[s.sendSlot]->lvl;
        ncl::Cpar* to = c.viaMain ? f.mains[d.kindIndex]->lvl : f.sends[d.sendSlot]->lvl;
        // Strip ch1 is not the chosen feeder in any row, which makes its level towards the
        // destination the control value.
        ncl::Cpar* other =
            c.viaMain ? strip(ch1)->mains[d.kindIndex]->lvl : strip(ch1)->sends[d.sendSlot]->lvl;
        // In the first row ch2 sends -12.5 to bus1 and 0 to bus3, and ch1 sends -20 to bus1. After
        // the copy ch2 must send -12.5 to bus3; a -20 in ch1's send to bus3 would mean that an
        // unselected feeder was copied too.
        from->set(-12.5f);
        to->set(0.0f);
        other->set(0.0f);
        strip(ch1)->sends[s.sendSlot]->lvl->set(-20.0f);
        if (c.viaMain) strip(ch1)->mains[s.kindIndex]->lvl->set(-20.0f);
        CstripCopy feeds;
        // Feeds are indexed by the feeder's strip position, so aux1 is entry 40.
        feeds.feeds[(size_t)c.feeder] = true;
        copy(feeds, c.from, c.to);
        EXPECT_FLOAT_EQ(value(to), -12.5f);
        EXPECT_FLOAT_EQ(value(other), 0.0f) << "an unselected feeder keeps its send";
    }
}

TEST_F(StripCopy, NothingSelectedCopiesNothing)
{
    strip(ch1)->fdr->set(-30.0f);
    strip(ch2)->fdr->set(0.0f);
    // A selection as constructed has nothing raised, which the helper for single categories relies
    // on too.
    CstripCopy none;
    copy(none, ch1, ch2);
    EXPECT_FLOAT_EQ(value(strip(ch2)->fdr), 0.0f);
    // With the fader selected, the same pair does go from 0 to -30. This shows that the empty
    // selection, and not some other obstacle, held back the first copy.
    copy(only(CstripCopy::FDR), ch1, ch2);
    EXPECT_FLOAT_EQ(value(strip(ch2)->fdr), -30.0f);
}

} // namespace ae_stripcopy_test
