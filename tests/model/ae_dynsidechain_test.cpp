// The side-chain filter and compressor crossover of the strips, on a started engine whose DSP words
// go to a recording driver.
#include "engine_dsp.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using vexotest::DspWrite;

// Fixture that reaches strips by index and judges a filter by its stored coefficients. Most tests
// choose a dynamics model, set the controls, call settle() and then compare three views of the
// same filter: the section in DSP memory, the writes settle() returned and the response the block
// reports.
class SideChain : public vexotest::EngineDsp
{
protected:
    ae::Cchannel* ch(int i) { return AE->strips[i]; }
    ae::Cchannel* aux(int i) { return AE->aux[i]; }
    ae::Cchannel* bus(int g) { return AE->buses[g]; }

    // The stored section the graph reads, as the five floats the console gets.
    static std::vector<float> floats(const Cbiquad& s) { return {s.c, s.c + 5}; }
    // Looks for a write of exactly five words equal to the coefficients stored now. The match is
    // on content alone, so it has to run before the section changes again, and the write's address
    // plays no part.
    static bool posted(const std::vector<DspWrite>& w, const Cbiquad& s)
    {
        for (const DspWrite& x : w)
            if (x.count == 5 && x.floats() == floats(s)) return true;
        return false;
    }
    // A pass-through section may be stored in either coefficient layout, so both forms count as
    // open. The comparison is exact because byp() produces fixed coefficients, with no rounding to
    // allow for.
    static bool passes(const Cbiquad& s)
    {
        Cbiquad b;
        b.byp(BQ_LAYOUT_ALT);
        Cbiquad c;
        c.byp(BQ_LAYOUT);
        return floats(s) == floats(b) || floats(s) == floats(c);
    }
};

// Checks the wiring between strips, side chains, crossovers and the solo table. The pointers must
// name one and the same object, since a strip, its dynamics block and its solo slot all reach the
// side chain on their own path.
TEST_F(SideChain, BlocksHangInTheStripsAndBelongToTheirDynamics)
{
    struct Case
    {
        ae::Cchannel* strip;
        int usage;
        bool crossover;
        int sources;
        const char* lastSource;
        int taps;
        const char* lastTapLong;
    };
    // Entry 0 of each source list is SELF, so the last of n sources sits at n - 1: a channel has
    // 41 entries and CH.40 is at position 40. Buses and auxes end at AUX.8, at position 36 of 37.
    // Three buses from different parts of the range must agree.
    const Case cases[] = {
        {ch(0), 1, true, 41, "CH.40", 8, "POST PROC"},   {aux(7), 3, false, 37, "AUX.8", 6, "POST INS2"},
        {bus(0), 2, true, 37, "AUX.8", 6, "POST INS2"},  {bus(19), 2, true, 37, "AUX.8", 6, "POST INS2"},
        {bus(27), 2, true, 37, "AUX.8", 6, "POST INS2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip->stripPos);
        ae::Cdynsidechain* sc = c.strip->dynsc;
        ASSERT_NE(sc, nullptr);
        EXPECT_STREQ(sc->name, "dynsc");
        EXPECT_STREQ(sc->longName, "DYN SIDE CHAIN");
        EXPECT_EQ(sc->usage, c.usage);
        EXPECT_EQ(sc->dspIndex, c.strip->busIndex);
        EXPECT_EQ(c.strip->dyn->sidechain, sc);
        EXPECT_EQ(c.strip->sidechains[1], sc);
        EXPECT_EQ(c.strip->specialSolos[ae::SOLO_DYNSC], sc);
        EXPECT_EQ(sc->src->steps(), c.sources);
        EXPECT_STREQ(sc->src->getEnum(c.sources - 1, true), c.lastSource);
        EXPECT_STREQ(sc->src->getEnum(0, true), "SELF");
        EXPECT_EQ(sc->tap->steps(), c.taps);
        EXPECT_STREQ(sc->tap->getEnum(c.taps - 1, false), c.lastTapLong);
        // An aux strip has no crossover. The two comparisons after this one still hold for it,
        // because the block's pointer and the solo slot must then be null as well.
        ASSERT_EQ(c.strip->dynxo != nullptr, c.crossover);
        EXPECT_EQ(c.strip->dyn->crossover, c.strip->dynxo);
        EXPECT_EQ(c.strip->specialSolos[ae::SOLO_DYNXO], c.strip->dynxo);
        if (c.crossover)
        {
            EXPECT_STREQ(c.strip->dynxo->name, "dynxo");
            EXPECT_EQ(c.strip->dynxo->usage, c.usage);
        }
    }
    // The gate's side chain has usage 0 and exists on channel strips, not on the aux and bus tried
    // below. The gate offers no crossover, even on a channel whose compressor has one.
    ae::Cdynsidechain* gatesc = ch(5)->gatesc;
    ASSERT_NE(gatesc, nullptr);
    EXPECT_STREQ(gatesc->longName, "GATE SIDE CHAIN");
    EXPECT_EQ(gatesc->usage, 0);
    EXPECT_EQ(ch(5)->gate->sidechain, gatesc);
    EXPECT_EQ(ch(5)->gate->crossover, nullptr);
    EXPECT_EQ(ch(5)->specialSolos[ae::SOLO_GATESC], gatesc);
    EXPECT_EQ(aux(0)->gatesc, nullptr);
    EXPECT_EQ(bus(3)->gatesc, nullptr);
}

// The same notch is dialled in under models with and without a key filter. The controls accept the
// settings either way, and the model decides whether they reach the section.
TEST_F(SideChain, KeyFilterIsStoredAndPostedOnlyUnderAModelWithOne)
{
    struct Case
    {
        const char* name;
        ae::Cdynamics* block;
        const Cbiquad* section;
        const char* model;
        bool filtered;
    };
    // Filtered and unfiltered cases use different strips, so no case inherits a section that
    // another one designed. Each section pointer leads straight into the DSP-side storage of the
    // strip whose block is named beside it.
    const Case cases[] = {
        {"gate", ch(3)->gate, &AE->dspInput->ch[3]->bq[dsp::Cinputch::SEC_GATESC], "GATE", true},
        {"dyn", ch(3)->dyn, &AE->dspInput->ch[3]->bq[dsp::Cinputch::SEC_DYNSC], "COMP", true},
        {"bus", bus(20)->dyn, &AE->dspBus->bus[20]->bq[dsp::Cbus::SEC_SIDECHAIN], "COMP", true},
        {"aux", aux(2)->dyn, &AE->dspBus->aux[2]->bq[dsp::Cauxch::SEC_SIDECHAIN], "COMP", true},
        {"gate DS902", ch(4)->gate, &AE->dspInput->ch[4]->bq[dsp::Cinputch::SEC_GATESC], "DS902", false},
        {"dyn WARM", ch(4)->dyn, &AE->dspInput->ch[4]->bq[dsp::Cinputch::SEC_DYNSC], "WARM", false},
        {"bus DS902", bus(2)->dyn, &AE->dspBus->bus[2]->bq[dsp::Cbus::SEC_SIDECHAIN], "DS902", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ae::Cdynsidechain* sc = c.block->sidechain;
        c.block->mdl->setString(c.model);
        sc->f->set(1000.0f);
        sc->q->set(2.0f);
        sc->type->setString("NOTCH");
        const std::vector<DspWrite> w = settle();
        if (c.filtered)
        {
            // The notch has a finite depth of 30 dB at its centre. At 20 Hz, far below the centre,
            // the response must be back near 0 dB, which tells a notch from a plain gain drop.
            EXPECT_NEAR(sc->getResponse(1000.0f), -30.0f, 0.05f);
            EXPECT_NEAR(sc->getResponse(20.0f), 0.0f, 0.5f);
            EXPECT_TRUE(posted(w, *c.section));
        }
        else
        {
            // Under a model without a key filter the stored section must pass the signal and the
            // reported response must be exactly flat, at the notch frequency and away from it.
            EXPECT_TRUE(passes(*c.section));
            EXPECT_FLOAT_EQ(sc->getResponse(1000.0f), 0.0f);
            EXPECT_FLOAT_EQ(sc->getResponse(50.0f), 0.0f);
        }
        // The remaining filter types follow the same rule: the section differs from a pass-through
        // exactly when the model has a key filter.
        for (const char* type : {"LP12", "HP12", "BP"})
        {
            SCOPED_TRACE(type);
            sc->type->setString(type);
            settle();
            EXPECT_EQ(passes(*c.section), !c.filtered);
        }
        // OFF opens the section under the filtering models too, so type and model can each switch
        // the filter out.
        sc->type->setString("OFF");
        settle();
        EXPECT_TRUE(passes(*c.section));
    }
}

// Follows one channel through two model changes, watching the filter settings and the solo buttons
// together.
TEST_F(SideChain, ModelSwitchRefiltersTheKeyAndEndsBothSolos)
{
    ae::Cchannel* s = ch(6);
    s->dyn->mdl->setString("COMP");
    s->dynsc->f->set(1000.0f);
    s->dynsc->q->set(2.0f);
    s->dynsc->type->setString("NOTCH");
    settle();
    // The notch must be in place first, otherwise the flat response expected after the model
    // change would prove nothing.
    ASSERT_NEAR(s->dynsc->getResponse(1000.0f), -30.0f, 0.05f);
    s->dynsc->solo->setPos(1);
    settle();
    s->dynxo->solo->setPos(1);
    settle();
    ASSERT_EQ(s->dynxo->solo->getPos(), 1);
    // The solos are exclusive: the crossover's took over from the key's.
    EXPECT_EQ(s->dynsc->solo->getPos(), 0);
    // Taking the solo back checks the exclusion in the other direction, and leaves the key's solo
    // on for the model change that follows.
    s->dynsc->solo->setPos(1);
    settle();
    EXPECT_EQ(s->dynxo->solo->getPos(), 0);

    // DS902 has no key filter, so the response goes flat and the key's solo, still on at this
    // point, has to drop out.
    s->dyn->mdl->setString("DS902");
    settle();
    EXPECT_FLOAT_EQ(s->dynsc->getResponse(1000.0f), 0.0f);
    EXPECT_EQ(s->dynsc->solo->getPos(), 0);
    // The notch comes back without its controls being touched again: the model change had put the
    // filter out of use but kept its settings.
    s->dyn->mdl->setString("COMP");
    settle();
    EXPECT_NEAR(s->dynsc->getResponse(1000.0f), -30.0f, 0.05f);
}

// The list position is one more than the source index because SELF takes position 0. SELF
// therefore maps to index -1, which ends up as a zero key word in the slot.
TEST_F(SideChain, KeySourceGoesOutAsTheSourceIndexSelfAsMinusOne)
{
    dsp::Cinputch& in = *AE->dspInput->ch[8];
    ae::Cdynsidechain* sc = ch(8)->dynsc;
    sc->src->setString("CH.3");
    sc->tap->setString("PFL");
    settle();
    // CH.3 is list position 3, hence source index 2, and PFL is tap point 5.
    EXPECT_EQ(in.slot[dsp::Cinputch::SLOT_DYN].sidechain, dsp::Cinputch::tap(2, 5));
    sc->src->setString("SELF");
    settle();
    EXPECT_EQ(in.slot[dsp::Cinputch::SLOT_DYN].sidechain, 0u);

    ae::Cdynsidechain* gatesc = ch(8)->gatesc;
    gatesc->src->setString("CH.40");
    gatesc->tap->setPos(0);
    settle();
    // The last channel at the first tap: position 40 becomes index 39 and tap position 0 stays 0.
    // The gate has its own slot, separate from the compressor's.
    EXPECT_EQ(in.slot[dsp::Cinputch::SLOT_GATE].sidechain, dsp::Cinputch::tap(39, 0));

    dsp::Cbus& b = *AE->dspBus->bus[1];
    bus(1)->dynsc->src->setString("MAIN.1");
    settle();
    // For buses and auxes the exact word is left open. It must be nonzero with a source chosen, so
    // that the zero seen after SELF is a real change and not the starting value.
    EXPECT_NE(b.key, 0u);
    bus(1)->dynsc->src->setString("SELF");
    settle();
    EXPECT_EQ(b.key, 0u);
    dsp::Cauxch& a = *AE->dspBus->aux[1];
    aux(1)->dynsc->src->setString("AUX.8");
    settle();
    EXPECT_NE(a.key, 0u);
    aux(1)->dynsc->src->setString("SELF");
    settle();
    EXPECT_EQ(a.key, 0u);
}

// Samples the response far below, at and far above the corner, which is enough to tell the
// crossover shapes apart and to see which side the sign of the depth cuts.
TEST_F(SideChain, CrossoverShapesTheBandItsDepthAsks)
{
    struct Case
    {
        const char* type;
        float depth;
        float atLow;
        float atF;
        float atHigh;
    };
    // Shelves: only their two ends are fixed.
    constexpr float shelf = 1.0f;
    // A negative depth lowers the low side of a shelf and a positive one the high side, in both
    // cases as a cut. PEAK at -6 keeps the centre at 0 dB and lowers the ends, while +6 lowers the
    // centre. LO and HI are 3 dB down at the corner, and OFF stays flat even with a depth of 12.
    const Case cases[] = {
        {"S6", -6.0f, -6.0f, shelf, 0.0f},   {"S6", 6.0f, 0.0f, shelf, -6.0f},
        {"S12", -6.0f, -6.0f, shelf, 0.0f},  {"S12", 6.0f, 0.0f, shelf, -6.0f},
        {"PEAK", -6.0f, -6.0f, 0.0f, -6.0f}, {"PEAK", 6.0f, 0.0f, -6.0f, 0.0f},
        {"LO", 0.0f, 0.0f, -3.0f, -200.0f},  {"HI", 0.0f, -200.0f, -3.0f, 0.0f},
        {"OFF", 12.0f, 0.0f, 0.0f, 0.0f},
    };
    // One channel and one bus, because their crossover sections live in different DSP structures.
    // The indexes 9 and 10 come back where the stored section is looked up.
    for (ae::Cchannel* s : {ch(9), bus(10)})
    {
        s->dyn->mdl->setString("COMP");
        ae::Ccompxover* xo = s->dynxo;
        xo->f->set(1000.0f);
        xo->q->set(0.4f);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.depth) + " strip " +
                         std::to_string(s->stripPos));
            xo->depth->set(c.depth);
            xo->type->setString(c.type);
            const std::vector<DspWrite> w = settle();
            const float low = xo->getResponse(20.0f), high = xo->getResponse(20000.0f);
            // An expected value below -100 marks a stop band. Its exact depth depends on the
            // slope, so the check asks for less than -40 dB only.
            if (c.atLow < -100.0f)
                EXPECT_LT(low, -40.0f);
            else
                EXPECT_NEAR(low, c.atLow, 0.3f);
            if (c.atHigh < -100.0f)
                EXPECT_LT(high, -40.0f);
            else
                EXPECT_NEAR(high, c.atHigh, 0.3f);
            const float atF = xo->getResponse(1000.0f);
            // The exact float comparison works because the table holds this very constant, and no
            // expected response here is positive. A shelf must be partway through its 6 dB at the
            // corner, between -1 and -5 dB.
            if (c.atF == shelf)
            {
                EXPECT_LT(atF, -1.0f);
                EXPECT_GT(atF, -5.0f);
            }
            else
                EXPECT_NEAR(atF, c.atF, 0.3f);
            const Cbiquad& stored = s->kind == ae::CH ? AE->dspInput->ch[9]->bq[dsp::Cinputch::SEC_XOVER]
                                                      : AE->dspBus->bus[10]->bq[dsp::Cbus::SEC_XOVER];
            EXPECT_TRUE(posted(w, stored));
        }
    }
}

// Compares a bus under a model without a crossover with the channel of the same number, which has
// one running.
TEST_F(SideChain, BypassedCrossoverIsFlatAndSendsNothing)
{
    ae::Cchannel* b = bus(5);
    ae::Cchannel* c = ch(5);
    c->dyn->mdl->setString("COMP");
    c->dynxo->f->set(1000.0f);
    b->dynxo->f->set(1000.0f);
    c->dynxo->depth->set(-6.0f);
    c->dynxo->type->setString("S6");
    settle();
    // A copy of the channel's section, taken before the bus is changed. It is compared again
    // afterwards to show that work on bus 5 leaves channel 5 alone.
    const std::vector<float> channelSection = floats(AE->dspInput->ch[5]->bq[dsp::Cinputch::SEC_XOVER]);
    ASSERT_NEAR(c->dynxo->getResponse(20.0f), -6.0f, 0.3f);

    // "GATE" offers no crossover.
    b->dyn->mdl->setString("GATE");
    b->dynxo->depth->set(-6.0f);
    b->dynxo->type->setString("PEAK");
    const std::vector<DspWrite> w = settle();
    const Cbiquad& stored = AE->dspBus->bus[5]->bq[dsp::Cbus::SEC_XOVER];
    // The section is a pass-through even though a PEAK with depth is set, and no write carrying
    // those coefficients went out.
    EXPECT_TRUE(passes(stored));
    EXPECT_FALSE(posted(w, stored));
    EXPECT_FLOAT_EQ(b->dynxo->getResponse(20.0f), 0.0f);
    EXPECT_EQ(floats(AE->dspInput->ch[5]->bq[dsp::Cinputch::SEC_XOVER]), channelSection);

    // The switch to a model with one designs the section the settings ask for.
    b->dyn->mdl->setString("COMP");
    settle();
    // PEAK at -6 keeps its centre at 0 dB and lowers the ends, so 20 Hz reads -6 dB. The values
    // were set while the crossover was bypassed and survived until it was needed.
    EXPECT_NEAR(b->dynxo->getResponse(1000.0f), 0.0f, 0.3f);
    EXPECT_NEAR(b->dynxo->getResponse(20.0f), -6.0f, 0.3f);
}

// Calls the block's own init() and reads the attached side chain and crossover afterwards. The aux
// block keeps its side chain settings, unlike the gate, channel and bus blocks.
TEST_F(SideChain, DynamicsInitResetsTheSideChainAndCrossover)
{
    struct Case
    {
        ae::Cdynamics* block;
        bool resets;
    };
    const Case cases[] = {
        {ch(11)->gate, true}, {ch(11)->dyn, true}, {bus(11)->dyn, true}, {aux(3)->dyn, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block->usage);
        ae::Cdynsidechain* sc = c.block->sidechain;
        // Each value differs from its default, so a reset is visible in every control: type 0,
        // 1000 Hz, Q 1.5, source 0 and tap 1.
        sc->type->setString("BP");
        sc->f->set(200.0f);
        sc->q->set(5.0f);
        sc->src->setPos(3);
        sc->tap->setPos(4);
        // The gate and the aux block have a null crossover and skip this part.
        if (ae::Ccompxover* xo = c.block->crossover)
        {
            xo->depth->set(4.0f);
            xo->type->setString("HI");
            xo->f->set(300.0f);
        }
        c.block->init();
        settle();
        if (c.resets)
        {
            EXPECT_EQ(sc->type->getPos(), 0);
            EXPECT_NEAR(sc->f->value, 1000.0f, 5.0f);
            EXPECT_NEAR(sc->q->value, 1.5f, 0.02f);
            EXPECT_EQ(sc->src->getPos(), 0);
            EXPECT_EQ(sc->tap->getPos(), 1);
        }
        else
        {
            // BP is position 3 of the type list. Both values are still the ones set before init().
            EXPECT_EQ(sc->type->getPos(), 3);
            EXPECT_EQ(sc->tap->getPos(), 4);
        }
        if (ae::Ccompxover* xo = c.block->crossover)
        {
            EXPECT_FLOAT_EQ(xo->depth->value, 0.0f);
            EXPECT_EQ(xo->type->getPos(), 0);
            EXPECT_NEAR(xo->f->value, 1000.0f, 5.0f);
        }
    }
}

} // namespace
