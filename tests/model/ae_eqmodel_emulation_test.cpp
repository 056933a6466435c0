/*
 * Checks the equalizer models by comparing the biquad sections they design with sections built
 * here from known table entries. The engine tests load a model into a strip, move its controls,
 * let the engine settle and then read the stored sections or the total response. Other tests call
 * the design functions directly with plain values and need no engine. Many expected numbers come
 * from mixing neighbouring table rows and columns, with extra steps when the mix goes beyond 100
 * %. Sections and responses are valid to read only after a settle, so a bare setPos() or a change
 * of mix needs one, or a later named set, before the check.
 */
#include "model/audio/ae_eqmodel.h"
#include "model/audio/ae_eqmodel_even84.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/equalizer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{

using vexotest::Equalizer;
using vexotest::isNa;
using vexotest::nearSection;
using vexotest::sameSection;
using vexotest::slot;

// Row numbers in the model tables, passed to withModel(). These two rows serve channel and bus
// equalizers alike.
constexpr int SOUL = 1, E88 = 2;

// Adds to the base fixture a list of the models to try and a way to find the equalizer and the DSP
// sections for each kind of strip, so that one test body can cover channels, auxes and buses.
class Emulation : public Equalizer
{
protected:
    // The emulations built so far, on every kind of strip that offers them.
    struct Target
    {
        ae::Eeq_usage usage;
        int row;
    };
    std::vector<Target> targets()
    {
        std::vector<Target> out;
        // Row 0 is left out and a row without parameter definitions is skipped. A model that gains
        // its definitions joins the loops of the general tests by itself.
        for (int r = 1; r < ae::nummodels_ch; ++r)
            if (ae::f_table_ch[r].pardef != nullptr) out.push_back({ae::EQU_CHANNEL, r});
        for (int r = 1; r < ae::nummodels_aux; ++r)
            if (ae::f_table_aux[r].pardef != nullptr) out.push_back({ae::EQU_AUX, r});
        for (int r = 1; r < ae::nummodels_bus; ++r)
            if (ae::f_table_bus[r].pardef != nullptr) out.push_back({ae::EQU_BUS, r});
        return out;
    }
    // The strip chosen here and the memory returned by sections() and soloSections() must belong
    // together: strips[40] is the aux whose sections are in aux[0], as channel and bus go with
    // index 0.
    ae::Cequalizer* block(ae::Eeq_usage usage)
    {
        return usage == ae::EQU_BUS ? busEq() : usage == ae::EQU_AUX ? AE->strips[40]->eq : channelEq();
    }
    // Points at the first live section of the strip. A test that writes through it holds the
    // section lock for that usage, because the engine is running.
    Cbiquad* sections(ae::Eeq_usage usage)
    {
        return usage == ae::EQU_BUS   ? AE->dspBus->bus[0]->bq
               : usage == ae::EQU_AUX ? AE->dspBus->aux[0]->bq
                                      : AE->dspInput->ch[0]->bq;
    }
    // The band solo sections sit in the same array as the equalizer's, at an offset that depends
    // on the kind of strip.
    Cbiquad* soloSections(ae::Eeq_usage usage)
    {
        return usage == ae::EQU_BUS   ? AE->dspBus->bus[0]->bq + dsp::Cbus::SEC_BANDSOLO
               : usage == ae::EQU_AUX ? AE->dspBus->aux[0]->bq + dsp::Cauxch::SEC_BANDSOLO
                                      : AE->dspInput->ch[0]->bq + dsp::Cinputch::SEC_BANDSOLO;
    }
    // Every gain-like control of the model set to v (band gains, levels, boosts).
    void setAllGains(ae::Cequalizer* eq, float v)
    {
        for (int i = 0; i < eq->slotCount; ++i)
        {
            ncl::Cpar* p = eq->slots[i];
            // An enabled control whose range goes below zero is taken for a gain. Frequencies,
            // widths, switches and controls that start at zero keep their values.
            if (p->isEnabled() && p->minValue() < 0.0f) p->set(v);
        }
        settle();
    }
    // Designs again with the same controls.
    void redesign(ae::Cequalizer* eq)
    {
        // Moves the mix by one and back, for example 100 to 99 to 100. The settle in between makes
        // the first move take effect by itself, so the return is a change again and the sections
        // are designed once more with the original value.
        const float m = eq->mix->value;
        eq->mix->set(m - 1.0f);
        settle();
        eq->mix->set(m);
        settle();
    }
};

TEST_F(Emulation, EveryModelIsFlatWithItsGainsAtZero)
{
    for (const Target& t : targets())
    {
        SCOPED_TRACE(testing::Message() << "usage " << t.usage << " row " << t.row);
        ae::Cequalizer* eq = withModel(block(t.usage), t.row);
        // The gains first go to 4 and then to 0, so the flat result comes from a design made on
        // the way back and not from sections that were never touched.
        setAllGains(eq, 4.0f);
        setAllGains(eq, 0.0f);
        redesign(eq);
        // MACH EQ4's measured band shapes sum to within half a decibel of flat.
        const float tolerance = eq->getModelCode(-1) == 6 ? 0.5f : 0.05f;
        for (float f : {20.0f, 63.0f, 200.0f, 1000.0f, 4000.0f, 12000.0f, 20000.0f})
            EXPECT_NEAR(eq->getResponse(f), 0.0f, tolerance) << f;
    }
}

// Fills the strip's sections with a wrong value, forces a design and checks that the sections a
// model doesn't use were opened.
TEST_F(Emulation, UnusedSectionsPassAndBusTypeStripsUseTen)
{
    for (const Target& t : targets())
    {
        SCOPED_TRACE(testing::Message() << "usage " << t.usage << " row " << t.row);
        ae::Cequalizer* eq = withModel(block(t.usage), t.row);
        const int count = t.usage == ae::EQU_BUS ? 10 : 6;
        {
            // The lock covers the direct writes alone. Its block closes before redesign(), since
            // the engine has to write the same sections and holding a spin lock across that could
            // stall it.
            const juce::SpinLock::ScopedLockType guard(*ae::eqSectionLock(t.usage, 0));
            // A 3 dB gain in each section makes leftovers obvious: one section not rewritten would
            // show up in the response at 1 kHz and in the comparison below.
            for (int k = 0; k < count; ++k) sections(t.usage)[k].gain(3.0f, BQ_LAYOUT);
        }
        redesign(eq);
        EXPECT_NEAR(eq->getResponse(1000.0f), 0.0f, 0.5f);
        Cbiquad pass{};
        pass.byp(BQ_LAYOUT);
        // Number of sections in use, indexed by model code. Code 4 uses five, so a channel must
        // have section 5 open and a bus sections 5 to 9. Code 7 uses all ten and leaves nothing to
        // check.
        constexpr int usedByCode[8] = {0, 5, 4, 5, 5, 6, 6, 10};
        const int used = usedByCode[eq->getModelCode(-1)];
        for (int k = used; k < count; ++k) EXPECT_TRUE(sameSection(sections(t.usage)[k], pass)) << k;
    }
}

TEST_F(Emulation, SoloingAnyBandPlaysTheWholeEqSixDbDown)
{
    // A recognisable bell placed in the three solo sections beforehand. Where it is still found
    // afterwards, the solo did not write.
    Cbiquad marker{};
    marker.peq(500.0f, 4.0f, 2.0f, BQ_LAYOUT);
    Cbiquad down{};
    down.gain(-6.0f, BQ_LAYOUT);
    for (const Target& t : targets())
        for (int band : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << "usage " << t.usage << " row " << t.row << " band " << band);
            ae::Cequalizer* eq = withModel(block(t.usage), t.row);
            {
                const juce::SpinLock::ScopedLockType guard(*ae::eqSectionLock(t.usage, 0));
                for (int k = 0; k < 3; ++k) soloSections(t.usage)[k] = marker;
            }
            eq->solobd->set(static_cast<float>(band));
            eq->solo->setPos(1);
            settle();
            // Solo replaces the first section with a plain -6 dB gain, whichever band was picked.
            // The other two keep the marker.
            EXPECT_TRUE(sameSection(soloSections(t.usage)[0], down));
            EXPECT_TRUE(sameSection(soloSections(t.usage)[1], marker));
            EXPECT_TRUE(sameSection(soloSections(t.usage)[2], marker));
            // Solo goes off before the next round so that the following model starts without it.
            eq->solo->setPos(0);
            settle();
        }
}

TEST_F(Emulation, ABandResetLoadsTheWholeModel)
{
    ae::Cequalizer* eq = withModel(channelEq(), SOUL);
    set(eq, "lmf3", 0.0f);
    set(eq, "lg", 3.0f);
    set(eq, "hf", 1.0f);
    // The controls changed above belong to different bands, yet resetting band 2 must bring all of
    // them back to the model's defaults.
    eq->init_band(2);
    settle();
    EXPECT_EQ(slot(eq, "lmf3")->getPos(), 1);
    EXPECT_FLOAT_EQ(slot(eq, "lg")->value, 0.0f);
    EXPECT_NEAR(slot(eq, "hf")->value, 8.0f, 1e-4f);
    EXPECT_NEAR(slot(eq, "lmq")->value, 5.0f, 1e-4f);

    eq = withModel(channelEq(), E88);
    EXPECT_STREQ(eq->slots[13]->name, "ht");
    EXPECT_EQ(slot(eq, "lq")->getPos(), 0);
    EXPECT_EQ(slot(eq, "lt")->getPos(), 1);
    EXPECT_EQ(slot(eq, "ht")->getPos(), 1);
    EXPECT_NEAR(slot(eq, "hmf")->value, 5.0f, 1e-4f);
    // This model's controls end at slot 13, and the slots after it hold the placeholder for an
    // unused parameter.
    for (int i = 14; i < 20; ++i) EXPECT_TRUE(isNa(eq->slots[i])) << i;
}

// Low band at "lf" 2: row 0 weighs 0.6 and row 1 0.4.
float soulLow(float r0a, float r0b, float r1a, float r1b, float t)
{
    // Mixes along the gain steps with t first and then across the two frequency rows. For the
    // corner with t = 0.5 that is 0.6 x 136.7 + 0.4 x 406.75, about 244.7 Hz.
    return 0.6f * (r0a * (1.0f - t) + r0b * t) + 0.4f * (r1a * (1.0f - t) + r1b * t);
}

// At mix 125 % a gain of 5 becomes 6.25. The part above 5 counts only 0.4, which gives 5 + 0.4 x
// 1.25 = 5.5, so the tables are read half a step beyond full gain.
TEST_F(Emulation, SoulLowBandPastTheLastStep)
{
    ae::Cequalizer* eq = withModel(channelEq(), SOUL);
    eq->mix->set(125.0f);
    set(eq, "lg", 5.0f);
    // G = 6.25 becomes 5.5: halfway between columns 5 and 6.
    const float f = soulLow(168.1f, 105.3f, 442.5f, 371.0f, 0.5f);
    // Both rows hold the same gains here, so the result is simply halfway between 22.8 and 30,
    // that is 26.4 dB.
    const float g = soulLow(22.8f, 30.0f, 22.8f, 30.0f, 0.5f);
    const float q1 = soulLow(11.5f, 13.0f, 7.3527f, 10.0f, 0.5f);
    const float q2 = soulLow(3.1723f, 2.453f, 2.0067f, 1.7999f, 0.5f);
    Cbiquad want{};
    want.ls12q2(f, g, 1.0f / q1, 1.0f / q2, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[0], want));
    // A cut is the boost's inverse shape.
    set(eq, "lg", -5.0f);
    // Negating the gain alone would not mirror the curve: the two Q values also change places.
    want.ls12q2(f, -g, 1.0f / q2, 1.0f / q1, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[0], want));
    // The band has a second, gentler shelf that works against the first. For this cut it is a
    // boost of about 4.6 dB with its corner near 14.5 Hz.
    Cbiquad shelf{};
    shelf.ls6(soulLow(10.0f, 11.3f, 27.6f, 13.1f, 0.5f), -soulLow(-3.3f, -2.8f, -5.8f, -8.1f, 0.5f),
              BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[1], shelf));
}

TEST_F(Emulation, SoulMidBandsOverdriveAndSwitch)
{
    ae::Cequalizer* eq = withModel(channelEq(), SOUL);
    eq->mix->set(125.0f);
    set(eq, "lmg", 5.0f);
    // Defaults: "lmf" 6 (0.8 of position 5, 0.2 of 10), "lmq" 5, "lmf3" on; column 5 driven by 1.25.
    Cbiquad want{};
    // The frequency comes to 210.24 + 101.32, about 311.6 Hz. Overdrive scales the gain by 1.25
    // and the Q by its square, 1.5625, which makes the bell both taller and narrower.
    want.hqpeq(0.8f * 262.8f + 0.2f * 506.6f, (0.8f * 21.195f + 0.2f * 21.196f) * 1.25f,
               (0.8f * 1.7931f + 0.2f * 1.782f) * 1.5625f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[2], want));
    eq->mix->set(100.0f);
    set(eq, "lmf3", 0.0f);
    set(eq, "lmg", -2.5f);
    // Off half, columns 2 and 3 mixed half and half.
    const auto mid = [](float a2, float a3, float b2, float b3)
    { return 0.8f * 0.5f * (a2 + a3) + 0.2f * 0.5f * (b2 + b3); };
    // A gain of -2.5 at mix 100 % reads the table at 2.5 and puts the sign back afterwards, giving
    // a cut of about 8.96 dB. With "lmf3" off the frequencies come from another part of the table.
    want.hqpeq(mid(937.6f, 949.1f, 1614.8f, 1660.3f), -mid(7.437f, 10.868f, 6.609f, 9.749f),
               mid(0.6803f, 0.8164f, 0.6309f, 0.7431f), BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[2], want));
    // The high-mid band reads its own table: "hmf" 3, "hmf3" off, "hmq" 5, gain step 1.
    set(eq, "hmg", 1.0f);
    // Position 3 lies 0.6 of the way from 0 to 5, so the frequency is 0.4 x 597.9 + 0.6 x 2814.5,
    // about 1928 Hz. Gain and Q are mixed with the same two weights.
    want.hqpeq(0.4f * 597.9f + 0.6f * 2814.5f, 0.4f * 4.55f + 0.6f * 4.03f, 0.4f * 0.6075f + 0.6f * 0.5894f,
               BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[3], want));
}

TEST_F(Emulation, SoulHighBandLaw)
{
    ae::Cequalizer* eq = withModel(busEq(), SOUL);
    struct Case
    {
        float hg;
        float mix;
        // Table column for the gain, with t as the fraction towards the next one. A gain of 4.5
        // gives 4 + 2 x 0.5 = 5. At -5 and mix 125 % the size is 6.25: it reaches 6 at a gain of
        // 5, and the remaining 1.25 adds 0.5, hence column 6 and t 0.5.
        int s;
        float t;
    };
    // Above 4 the position doubles its pace; above 5 it slows to 0.4.
    for (const Case& c :
         {Case{2.0f, 100.0f, 2, 0.0f}, Case{4.5f, 100.0f, 5, 0.0f}, Case{-5.0f, 125.0f, 6, 0.5f}})
    {
        SCOPED_TRACE(c.hg);
        eq->mix->set(c.mix);
        set(eq, "hg", c.hg);
        // "hf" 8: 0.4 of row 1 and 0.6 of row 2.
        const float HF1[8] = {600, 639, 686.5, 797.8, 970.1, 1196.7, 1820, 2970.3};
        const float HF2[8] = {1400, 1612.5, 1822.3, 1968.1, 2458.3, 2737.2, 4396.7, 5545};
        const float G1[8] = {0, 1.607, 3.42, 5.769, 9.569, 13.004, 19.876, 28.4};
        const float G2[8] = {0, 1.106, 2.213, 3.798, 6.737, 9.774, 17.25, 21.552};
        const float Q11[8] = {1.647, 1.7217, 1.8727, 2.0907, 2.5273, 3.0668, 4.3697, 5.3731};
        const float Q12[8] = {1.677, 1.7291, 1.7933, 1.918, 2.2446, 2.7608, 4.1624, 3.8326};
        const float Q21[8] = {1.647, 1.5756, 1.5456, 1.5307, 1.4764, 1.4593, 1.3994, 1.1242};
        const float Q22[8] = {1.677, 1.6265, 1.6032, 1.5733, 1.5735, 1.551, 1.4688, 1.1429};
        // Reads columns s and s + 1 even when t is 0, so s may be 6 at most in these tables of
        // eight. The columns are mixed first, then the two frequency rows.
        const auto at = [&](const float* a, const float* b)
        {
            const float ra = a[c.s] * (1.0f - c.t) + a[c.s + 1] * c.t;
            const float rb = b[c.s] * (1.0f - c.t) + b[c.s + 1] * c.t;
            return 0.4f * ra + 0.6f * rb;
        };
        Cbiquad want{};
        // The tables describe a boost. A cut uses the same corner with the gain negated and the
        // two Q values exchanged.
        if (c.hg >= 0.0f)
            want.hs12q2(at(HF1, HF2), at(G1, G2), 1.0f / at(Q11, Q12), 1.0f / at(Q21, Q22), BQ_LAYOUT);
        else
            want.hs12q2(at(HF1, HF2), -at(G1, G2), 1.0f / at(Q21, Q22), 1.0f / at(Q11, Q12), BQ_LAYOUT);
        EXPECT_TRUE(nearSection(busSections()[4], want));
    }
}

TEST_F(Emulation, Even88LowShelfAndBell)
{
    ae::Cequalizer* eq = withModel(channelEq(), E88);
    set(eq, "lf", 0.0f);
    Cbiquad want{};
    // With no gain the two Q values are equal and the shelf is flat. The corner still comes from
    // the table, so comparing the section also checks the frequency scaling.
    want.ls12q2(1029.4f * 0.0691f, 0.0f, 1.0f / 1.2636f, 1.0f / 1.2636f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[0], want));
    EXPECT_NEAR(1029.4f * 0.0691f, 71.0f, 0.2f);
    // Overdrive at mix 125 %: last column, gain x 1.25 and the corner lowered by 1.25^-1.4.
    eq->mix->set(125.0f);
    set(eq, "lg", 5.0f);
    // The factor 1.25^-1.4 is about 0.73, which moves the corner from roughly 31.2 Hz down to 22.8
    // Hz. The gain rises to about 26 dB, while the Q values are used as they stand.
    want.ls12q2(451.7f * 0.0691f * std::pow(1.25f, -1.4f), 20.825f * 1.25f, 1.0f / 1.43f, 1.0f / 1.4118f,
                BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[0], want));
    // Bell, HIGH Q, "lf" 5, cut at step 4.8 (G 4.4 doubled past 4).
    eq->mix->set(100.0f);
    // "lt" at 0 selects the bell in place of the shelf and "lq" at 1 its high Q rows. No settle is
    // needed here because the named sets below follow before the section is read.
    slot(eq, "lt")->setPos(0);
    slot(eq, "lq")->setPos(1);
    set(eq, "lf", 5.0f);
    set(eq, "lg", -4.4f);
    // Step 4.8 takes 0.2 of column 4 and 0.8 of column 5, so the cut is 1.76 + 10.13, about 11.9
    // dB, with a Q near 0.98.
    want.hqpeq(147.4f, -(0.2f * 8.7755f + 0.8f * 12.657f), 0.2f * 0.7394f + 0.8f * 1.04f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[0], want));
}

TEST_F(Emulation, Even88MidBands)
{
    ae::Cequalizer* eq = withModel(channelEq(), E88);
    eq->mix->set(125.0f);
    set(eq, "lmg", 5.0f);
    // Defaults "lmf" 3 and "lmq" 5; overdrive 1.25: Q x 1.25^1.5.
    const float m = 1.25f;
    Cbiquad want{};
    // Here overdrive changes gain and Q and leaves the frequency alone, unlike the low shelf. The
    // gain becomes about 23.6 dB and the Q about 2.85.
    want.hqpeq(linmap3(3.0f, 0.0f, 10.0f, 118.6f, 694.1f, 2155.2f), 18.913f * m, 2.0409f * m * std::sqrt(m),
               BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[1], want));
    eq->mix->set(100.0f);
    set(eq, "hmg", 2.0f);
    set(eq, "hmq", 10.0f);
    set(eq, "hmf", 10.0f);
    // Frequency and Q are at the end of their knobs and the gain is on a whole step, so single
    // table entries are expected and nothing is mixed.
    want.hqpeq(8794.9f, 2.866f, 2.7018f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[2], want));
}

TEST_F(Emulation, Even88HighBellReadsItsQAtTheQIndex)
{
    ae::Cequalizer* eq = withModel(busEq(), E88);
    // "ht" at 0 turns the high band into a bell, and "hq" at 1 selects the rows meant by HIGH
    // below.
    slot(eq, "ht")->setPos(0);
    slot(eq, "hq")->setPos(1);
    set(eq, "hf", 7.0f);
    set(eq, "hg", 3.0f);
    // HIGH rows, one fifth of the way from row 0 to row 1, column 3.
    Cbiquad want{};
    // Frequency and Q have separate weights: "hf" 7 lies 0.4 of the way from 5 to 10 and gives
    // about 12850 Hz, while the Q is mixed 0.8 to 0.2. Using the frequency's weights for the Q
    // would fail here.
    want.hqpeq(0.6f * 7042.5f + 0.4f * 21562.3f, 4.997f, 0.8f * 0.6248f + 0.2f * 0.648f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[3], want));
    slot(eq, "hq")->setPos(0);
    settle();
    // Switching "hq" changes the Q alone. Frequency and gain stay as they were, and the settle
    // above is needed because setPos() was called directly on the slot.
    want.hqpeq(0.6f * 7042.5f + 0.4f * 21562.3f, 4.997f, 0.222f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[3], want));
}

TEST_F(Emulation, Even88HighShelfMapsFiveRows)
{
    ae::Cequalizer* eq = withModel(channelEq(), E88);
    set(eq, "hf", 6.0f);
    set(eq, "hg", -1.0f);
    // 0.4 of the way from the row at 5 to the row at 7.5, column 1.
    const auto at = [](float a, float b) { return 0.6f * a + 0.4f * b; };
    Cbiquad want{};
    // The rows are 2.5 apart on the knob, so 6 is 1 / 2.5 = 0.4 past the row at 5. The corner is
    // 0.6 x 3202.6 + 0.4 x 6265, about 4428 Hz, and the table gain is negated for the cut.
    want.hs12q2(at(3202.6f, 6265.0f), -at(1.476f, 1.503f), 1.0f / at(1.2689f, 1.3221f),
                1.0f / at(1.2553f, 1.3103f), BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[3], want));
}

// The next two rows of the model tables, again used with both channel and bus equalizers.
constexpr int E84 = 3, F110 = 4;

// The response of a model with a band at +v and at -v adds up to 0 dB: cuts and boosts mirror.
void expectMirrored(ae::Cequalizer* eq, const char* band, float v, const std::function<void()>& settle)
{
    // This sets the slot directly, so the settle passed in must run before each reading. It
    // arrives as a function because this helper stands outside the fixture.
    slot(eq, band)->set(v);
    settle();
    std::vector<float> up;
    const std::vector<float> fs = {30.0f, 80.0f, 250.0f, 1000.0f, 1600.0f, 3000.0f, 9000.0f, 16000.0f};
    for (float f : fs) up.push_back(eq->getResponse(f));
    slot(eq, band)->set(-v);
    settle();
    float largest = 0.0f;
    for (size_t i = 0; i < fs.size(); ++i)
    {
        EXPECT_NEAR(up[i] + eq->getResponse(fs[i]), 0.0f, 0.05f) << band << " at " << fs[i];
        largest = std::max(largest, std::fabs(up[i]));
    }
    // A band that did nothing would also add up to zero. At least one frequency must therefore
    // move by more than 1 dB.
    EXPECT_GT(largest, 1.0f) << band;
}

// Checks the tables themselves, without an engine, so that a wrong entry is told apart from a
// wrong reading of it.
TEST(Even84Tables, HoldTheKnownEntries)
{
    const ae::Ce84tables& t = ae::e84tables();
    // One row for each gain step. The first four values are a shelf's corner, gain and two Q
    // values, and the last three a bell's frequency, gain and Q. The gains describe a cut: the
    // shelf goes from 0 down to -26 dB, while the bell rises slightly against it.
    const float lf35[7][7] = {
        {42.7f, 0.0f, 3.5152f, 3.5152f, 233.4f, 0.0f, 0.5442f},
        {53.7f, -2.698f, 2.6824f, 2.224f, 257.2f, 0.942f, 0.5861f},
        {50.3f, -5.723f, 2.684f, 1.8916f, 278.7f, 1.648f, 0.5975f},
        {45.6f, -9.041f, 2.8527f, 1.654f, 298.6f, 2.31f, 0.6148f},
        {39.9f, -13.612f, 2.7607f, 1.3882f, 348.0f, 2.401f, 0.6236f},
        {29.1f, -19.606f, 2.9989f, 1.0763f, 399.3f, 2.12f, 0.5786f},
        {26.0f, -26.014f, 2.9312f, 0.8809f, 389.2f, 2.453f, 0.6048f},
    };
    for (int s = 0; s < 7; ++s)
    {
        for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(t.LoShvTab[4][s][k], lf35[s][k]) << s << "," << k;
        for (int r = 0; r < 2; ++r)
        {
            // In both of these rows each step holds the same frequency, no gain and equal Q
            // values, so the band stays flat wherever its gain knob stands.
            EXPECT_FLOAT_EQ(t.Para[r][s][0], 359.5f);
            EXPECT_FLOAT_EQ(t.Para[r][s][1], 0.0f);
            EXPECT_FLOAT_EQ(t.Para[r][s][2], 4.1351f);
            EXPECT_FLOAT_EQ(t.Para[r][s][3], 4.1351f);
        }
        // Combination 0: both shelves and both bells flat.
        EXPECT_EQ(t.LoShvTab[0][s][1], 0.0f);
        EXPECT_EQ(t.LoShvTab[0][s][5], 0.0f);
        EXPECT_EQ(t.LoShvTab[0][s][2], t.LoShvTab[0][s][3]);
        EXPECT_EQ(t.HiShvTab[0][s][1], 0.0f);
        EXPECT_EQ(t.HiShvTab[0][s][5], 0.0f);
        EXPECT_EQ(t.HiShvTab[0][s][2], t.HiShvTab[0][s][3]);
    }
    // The expected values follow 4 x lf + (3 - hf): positions 4 and 0 give 16 + 3 = 19. Positions
    // past the end count as the last one, so 9 and 9 give the same as 4 and 3, which is 16.
    struct Case
    {
        int lf, hf, c;
    };
    for (const Case& c :
         {Case{0, 3, 0}, Case{1, 3, 4}, Case{4, 3, 16}, Case{4, 0, 19}, Case{0, 2, 1}, Case{9, 9, 16}})
        EXPECT_EQ(ae::e84combination(c.lf, c.hf), c.c) << c.lf << "," << c.hf;
}

TEST_F(Emulation, Even84ReadsTheCombinationOfItsSwitches)
{
    ae::Cequalizer* eq = withModel(channelEq(), E84);
    EXPECT_STREQ(eq->slots[7]->name, "hg");
    for (int i = 8; i < 20; ++i) EXPECT_TRUE(isNa(eq->slots[i])) << i;
    EXPECT_EQ(slot(eq, "lf")->getPos(), 1);
    EXPECT_EQ(slot(eq, "mf")->getPos(), 3);
    EXPECT_EQ(slot(eq, "hf")->getPos(), 2);
    // High switch 3 is off and low switch 4 is the last corner, which selects combination 16. The
    // gain of -2 then reads step 2.
    slot(eq, "hf")->setPos(3);
    slot(eq, "lf")->setPos(4);
    set(eq, "lg", -2.0f);
    const float* e = ae::e84tables().LoShvTab[16][2];
    Cbiquad want{};
    // One table row feeds two sections: the shelf goes to section 0 and its companion bell to
    // section 1. The row already describes a cut, so its gains are used with their own sign.
    want.ls12q2(e[0], e[1], 1.0f / e[2], 1.0f / e[3], BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[0], want));
    want.peq(e[4], e[5], e[6], BQ_LAYOUT);
    EXPECT_TRUE(nearSection(channelSections()[1], want));
    // The 220 Hz shelf cuts below its corner, the high band is off.
    EXPECT_LT(eq->getResponse(40.0f), -3.0f);
    EXPECT_NEAR(eq->getResponse(15000.0f), 0.0f, 0.2f);
}

TEST_F(Emulation, Even84OffSwitchesAreFlatAndGainTrimsAll)
{
    ae::Cequalizer* eq = withModel(busEq(), E84);
    // The off position differs between the switches: 0 for the low and mid bands, but 3 for the
    // high band. The gains set afterwards must then have no effect.
    slot(eq, "lf")->setPos(0);
    slot(eq, "hf")->setPos(3);
    slot(eq, "mf")->setPos(0);
    set(eq, "lg", 5.0f);
    set(eq, "hg", -5.0f);
    set(eq, "mg", 4.0f);
    for (float f : {30.0f, 300.0f, 3000.0f, 15000.0f}) EXPECT_NEAR(eq->getResponse(f), 0.0f, 0.05f) << f;
    struct Case
    {
        float mix, dB;
    };
    // The mix scales the output gain in decibels: 6 dB at 50 % comes out as 3 dB. With the bands
    // off the same value is expected at all three frequencies.
    for (const Case& c : {Case{100.0f, 6.0f}, Case{50.0f, 3.0f}})
    {
        eq->mix->set(c.mix);
        set(eq, "g", 6.0f);
        for (float f : {30.0f, 1000.0f, 15000.0f}) EXPECT_NEAR(eq->getResponse(f), c.dB, 0.05f) << f;
    }
}

TEST_F(Emulation, Even84BoostsMirrorCuts)
{
    ae::Cequalizer* eq = withModel(channelEq(), E84);
    slot(eq, "mq")->setPos(1);
    for (const char* band : {"lg", "mg", "hg"})
    {
        // The helper leaves the band at -3, so it goes back to zero before the next one is
        // measured. Otherwise two bands would add up in the response.
        expectMirrored(eq, band, 3.0f, [this] { settle(); });
        set(eq, band, 0.0f);
    }
}

// Calls the mid band calculation directly. It turns gain, Q knob, mix and switch into a level in
// dB and a Q, and the mix is a factor here, not a percentage.
TEST(Fortissimo110, MidBandCircuit)
{
    struct Case
    {
        float gain, q, mix;
        bool on;
        float dB, Q;
    };
    for (const Case& c :
         {Case{5.0f, 5.0f, 1.0f, true, 16.9f, 2.21f}, Case{-5.0f, 5.0f, 1.0f, true, -16.9f, 2.21f},
          Case{0.0f, 5.0f, 1.0f, true, 0.0f, -1.0f}, Case{5.0f, 5.0f, 1.0f, false, 0.0f, -1.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.gain << " on " << c.on);
        const ae::Cmidband b = ae::zav110_midband(c.gain, c.q, c.mix, c.on);
        EXPECT_NEAR(b.dB, c.dB, 0.05f);
        // A negative expected Q means it isn't checked. With no gain or with the band off the
        // level is 0 dB, and the Q of a flat bell makes no difference.
        if (c.Q > 0.0f)
        {
            EXPECT_NEAR(b.Q, c.Q, 0.01f);
        }
    }
    // Overdrive: gain x sqrt(1.25) and Q x 1.25 at full boost and mix 125 %.
    const ae::Cmidband full = ae::zav110_midband(5.0f, 5.0f, 1.0f, true);
    const ae::Cmidband over = ae::zav110_midband(5.0f, 5.0f, 1.25f, true);
    // The level grows by the root of the overdrive, about 1.118, so 16.9 dB becomes 18.9 dB. The Q
    // takes the full factor, from 2.21 to about 2.76.
    EXPECT_NEAR(over.dB, full.dB * std::sqrt(1.25f), 0.01f);
    EXPECT_NEAR(over.Q, full.Q * 1.25f, 0.01f);
    // More Q knob, narrower band.
    EXPECT_GT(ae::zav110_midband(3.0f, 10.0f, 1.0f, true).Q, ae::zav110_midband(3.0f, 0.0f, 1.0f, true).Q);
}

TEST_F(Emulation, Fortissimo110ShelvesOffKeepTheGain)
{
    // Both groups are switched off while their gains are turned up, so only the output gain "g"
    // may remain in the response.
    ae::Cequalizer* eq = withModel(channelEq(), F110);
    EXPECT_EQ(slot(eq, "lf")->getPos(), 1);
    EXPECT_EQ(slot(eq, "hf")->getPos(), 3);
    set(eq, "shv", 0.0f);
    set(eq, "peq", 0.0f);
    set(eq, "lg", 5.0f);
    set(eq, "hg", -5.0f);
    set(eq, "lmg", 5.0f);
    set(eq, "hmg", -4.0f);
    set(eq, "g", 6.0f);
    for (float f : {30.0f, 300.0f, 3000.0f, 15000.0f}) EXPECT_NEAR(eq->getResponse(f), 6.0f, 0.05f) << f;
    set(eq, "peq", 1.0f);
    // With "peq" on, the low-mid bell at gain 5 adds about 16.9 dB to the 6 dB of output gain,
    // some 22.9 dB at its centre. The frequency is the one for the knob's default of 7, and the
    // shelves are still off.
    EXPECT_GT(eq->getResponse(linmap5(7.0f, 0.0f, 10.0f, 37.0f, 86.4f, 119.5f, 174.5f, 410.2f)), 20.0f);
}

TEST_F(Emulation, Fortissimo110HighShelfPosition)
{
    ae::Cequalizer* eq = withModel(busEq(), F110);
    // "hf" 10k: row 3. Full boost reads column 7; mix 125 % halfway to column 8.
    const float f[9] = {1089.7, 1167.9, 1293.8, 1479.9, 1754.3, 2160.4, 2738.6, 3243.4, 3597.1};
    const float g[9] = {0, 1.885, 3.811, 6.021, 8.62, 11.872, 15.453, 18.46, 21.538};
    const float qa[9] = {1.9404, 1.9959, 2.0373, 2.1028, 2.1838, 2.3974, 2.6254, 3.0445, 3.8502};
    const float qb[9] = {1.9404, 1.86, 1.7624, 1.6565, 1.5515, 1.4584, 1.3659, 1.3386, 1.3428};
    set(eq, "hg", 5.0f);
    Cbiquad want{};
    // Full boost at mix 100 % lands on column 7 exactly: a corner of 3243.4 Hz and 18.46 dB, with
    // no mixing.
    want.hs12q2(f[7], g[7], 1.0f / qa[7], 1.0f / qb[7], BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[2], want));
    eq->mix->set(125.0f);
    set(eq, "hg", -5.0f);
    const auto half = [](const float* a) { return 0.5f * (a[7] + a[8]); };
    // The halves give about 3420 Hz and 20 dB. As this is a cut, the gain is negated and the two Q
    // tables trade places.
    want.hs12q2(half(f), -half(g), 1.0f / half(qb), 1.0f / half(qa), BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[2], want));
}

TEST_F(Emulation, Fortissimo110MidFrequencyRanges)
{
    ae::Cequalizer* eq = withModel(channelEq(), F110);
    set(eq, "lmg", 3.0f);
    set(eq, "hmg", 3.0f);
    // Each case is a knob position with the range switch off or on. Switching it on raises the
    // low-mid top from 410.2 to 1308 Hz and the high-mid middle from 1770.5 to 5525.1 Hz, a little
    // over three times in both cases.
    struct Case
    {
        const char* freq;
        const char* x3;
        float x3on;
        float knob;
        int section;
        float hz;
    };
    for (const Case& c :
         {Case{"lmf", "lmf3", 0.0f, 10.0f, 3, 410.2f}, Case{"lmf", "lmf3", 1.0f, 10.0f, 3, 1308.0f},
          Case{"lmf", "lmf3", 1.0f, 0.0f, 3, 117.8f}, Case{"hmf", "hmf3", 0.0f, 5.0f, 4, 1770.5f},
          Case{"hmf", "hmf3", 1.0f, 5.0f, 4, 5525.1f}})
    {
        SCOPED_TRACE(c.freq);
        set(eq, c.x3, c.x3on);
        set(eq, c.freq, c.knob);
        // Gain and Q are the same in each case, and both bands use this one calculation. A
        // mismatch in the section therefore points to the frequency.
        const ae::Cmidband b = ae::zav110_midband(3.0f, 5.0f, 1.0f, true);
        Cbiquad want{};
        want.hqpeq(c.hz, b.dB, b.Q, BQ_LAYOUT);
        EXPECT_TRUE(nearSection(channelSections()[c.section], want));
    }
}

TEST_F(Emulation, Fortissimo110BoostsMirrorCuts)
{
    ae::Cequalizer* eq = withModel(channelEq(), F110);
    expectMirrored(eq, "lg", 3.0f, [this] { settle(); });
}

// MACH4 and PIA share number 6 because the tables differ by strip: row 6 is loaded as MACH4 on a
// channel and as PIA on a bus.
constexpr int PULSAR = 5, MACH4 = 6, PIA = 6;

// The PULSAR defaults as plain slot values, for designs without a tree.
struct PulsarValues
{
    // The order must match the enumerators below, which index this array. For example, HATTF1 is
    // index 8 with the value 2 and MF5 is index 13 with the value 4, the same defaults the engine
    // test reads from the slots.
    float v[16] = {1, 0, 0, 1, 5, 0, 4, 0, 2, 1, 0, 1, 0, 4, 0, 2};
    enum
    {
        EQ1,
        LB1,
        LATT1,
        LF1,
        HW1,
        HB1,
        HF1,
        HATT1,
        HATTF1,
        EQ5,
        LB5,
        LF5,
        MD5,
        MF5,
        HB5,
        HF5
    };
};

// Largest boost and deepest cut of one section over the audio band.
std::pair<float, float> extremes(const Cbiquad& s)
{
    // The start values lie outside any response expected here, so the first sample replaces both.
    // Steps of 1 % give close to 700 points from 20 Hz to 20 kHz, fine enough to catch the tip of
    // a bell.
    float hi = -100.0f, lo = 100.0f;
    for (float f = 20.0f; f < 20000.0f; f *= 1.01f)
    {
        const float r = bq_ser_response(f, &s, 1, BQ_LAYOUT);
        hi = std::max(hi, r);
        lo = std::min(lo, r);
    }
    return {hi, lo};
}

TEST_F(Emulation, PulsarHighAttenuationByRate)
{
    ae::Cequalizer* eq = withModel(busEq(), PULSAR);
    EXPECT_EQ(slot(eq, "1hattf")->getPos(), 2);
    EXPECT_EQ(slot(eq, "5mf")->getPos(), 4);
    // Frequency step 0 together with full attenuation at mix 100 % reads one table entry, which
    // gives the plain reference used again after the rate changes.
    slot(eq, "1hattf")->setPos(0);
    set(eq, "1hatt", 10.0f);
    Cbiquad want{};
    want.hs6(8694.1f, -21.28f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[4], want));
    eq->mix->set(125.0f);
    settle();
    // Overdrive lands halfway between two table columns, at about 17794 Hz and -34.5 dB.
    want.hs6(0.5f * (16819.6f + 18768.5f), 0.5f * (-32.744f - 36.26f), BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[4], want));
    // 46 kHz and below read the 44.1 kHz table, designed at the new rate.
    for (float rate : {46000.0f, 44100.0f})
    {
        // The rate changes first and the mix returns from 125 to 100 afterwards, so a design runs
        // at the new rate. The end of the loop moves the mix away again to make the next return a
        // real change. The expected section is built after the clock change as well.
        drv->set_system_clock(rate, AESYNC_INT);
        eq->mix->set(100.0f);
        settle();
        want.hs6(8532.7f, -21.162f, BQ_LAYOUT);
        EXPECT_TRUE(nearSection(busSections()[4], want)) << rate;
        eq->mix->set(125.0f);
        settle();
    }
    // Just above the limit, the first table applies again with its 8694.1 Hz, so 46 kHz itself
    // still belongs to the lower group.
    drv->set_system_clock(46100.0f, AESYNC_INT);
    eq->mix->set(100.0f);
    settle();
    want.hs6(8694.1f, -21.28f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[4], want));
    // At 0 the shelf is flat whatever its frequency step.
    set(eq, "1hatt", 0.0f);
    want.hs6(5867.0f, 0.0f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[4], want));
}

TEST(Pulsar, SwitchesOffFlattenTheirBands)
{
    PulsarValues p;
    using P = PulsarValues;
    // Turns up the boosts, cuts and the dip in both halves, so that each of the six sections has
    // something to flatten.
    for (int k : {P::LB1, P::LATT1, P::HB1, P::HATT1, P::LB5, P::MD5, P::HB5}) p.v[k] = 7.0f;
    Cbiquad bq[6];
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, bq);
    // Confirms that the bands really work before they are switched off.
    EXPECT_GT(std::fabs(bq_ser_response(60.0f, bq, 6, BQ_LAYOUT)), 3.0f);
    p.v[P::EQ5] = 0.0f;
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, bq);
    // EQ5 governs sections 0 to 2, and each must be flat by itself. Checking the sum alone could
    // hide a boost in one that cancels a cut in another.
    for (int k = 0; k < 3; ++k)
    {
        const auto [hi, lo] = extremes(bq[k]);
        EXPECT_NEAR(hi, 0.0f, 0.01f) << k;
        EXPECT_NEAR(lo, 0.0f, 0.01f) << k;
    }
    p.v[P::EQ1] = 0.0f;
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, bq);
    for (float f : {20.0f, 100.0f, 1000.0f, 10000.0f, 20000.0f})
        EXPECT_NEAR(bq_ser_response(f, bq, 6, BQ_LAYOUT), 0.0f, 0.1f) << f;
}

TEST(Pulsar, OverdriveAndTheMidDipScale)
{
    PulsarValues p;
    using P = PulsarValues;
    Cbiquad full[6], over[6];
    p.v[P::LB5] = 10.0f;
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, full);
    ae::pultec_duo_design(p.v, 1.25f, ae::EQU_CHANNEL, over);
    EXPECT_GT(extremes(full[0]).first, 3.0f);
    // The peak of the whole section is compared, because the design may also move the frequency
    // where it occurs. Mix 1.25 must raise the peak in dB by the same factor.
    EXPECT_NEAR(extremes(over[0]).first, 1.25f * extremes(full[0]).first, 0.05f);

    struct Case
    {
        // The low boost and how many times deeper it makes the mid dip.
        float boost, scale;
    };
    p.v[P::MD5] = 2.0f;
    p.v[P::LB5] = 0.0f;
    // The reference dip is measured with no low boost. A boost of 8 then makes it four times as
    // deep, while 1.5 and 2 leave it as it is. The tolerance grows with the expected depth.
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, full);
    const float dip = extremes(full[1]).second;
    EXPECT_LT(dip, -0.5f);
    for (const Case& c : {Case{8.0f, 4.0f}, Case{1.5f, 1.0f}, Case{2.0f, 1.0f}})
    {
        p.v[P::LB5] = c.boost;
        ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, over);
        EXPECT_NEAR(extremes(over[1]).second, c.scale * dip, 0.05f * c.scale) << c.boost;
    }
}

TEST(Pulsar, TheNarrowestWidthIsFixed)
{
    PulsarValues p;
    using P = PulsarValues;
    p.v[P::HB1] = 6.0f;
    Cbiquad a[6], b[6], c[6];
    p.v[P::HW1] = 0.0f;
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, a);
    p.v[P::HW1] = 0.01f;
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, b);
    p.v[P::HW1] = 5.0f;
    ae::pultec_duo_design(p.v, 1.0f, ae::EQU_CHANNEL, c);
    // Width 0 gives exactly the same section as 0.01, while width 5 gives another, so the knob
    // does work away from its end.
    EXPECT_TRUE(sameSection(a[5], b[5]));
    EXPECT_FALSE(sameSection(a[5], c[5]));
    // The high boost must be audible, or equal sections would only mean that both were flat.
    EXPECT_GT(extremes(a[5]).first, 3.0f);
}

TEST(Mach4, WeightsFollowTheLevelTable)
{
    // "sub", "40", "160", "650", "2k5", "air", "airm", "again".
    float v[8] = {0, 0, 0, 0, 0, 0, 5, 0};
    float w[6];
    ae::maag4_weights(v, 1.0f, w);
    // Linear weights for the six parallel bands with the levels at zero and "airm" at 5. The
    // first, 0.0826, is about -21.66 dB, the base value used again in the last case below.
    const float neutral[6] = {0.0826f, 0.0836f, 0.0793f, 0.0748f, 0.0764f, 0.0111f};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(w[k], neutral[k], 0.0001f) << k;
    // With AUTO on the neutral setting keeps its weights, with or without air.
    v[7] = 1.0f;
    float wa[6];
    ae::maag4_weights(v, 1.0f, wa);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(wa[k], w[k], 1e-5f) << k;
    // With "airm" at 0 the air band gets a weight of exactly zero and the other five keep theirs,
    // even with AUTO on.
    v[6] = 0.0f;
    ae::maag4_weights(v, 1.0f, wa);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(wa[k], w[k], 1e-5f) << k;
    EXPECT_EQ(wa[5], 0.0f);
    // "sub" at +5 and -5, AUTO off.
    v[6] = 5.0f;
    v[7] = 0.0f;
    // Below full mix the weight doesn't change: level 5 gives 2.04 dB at 0.5 as well as at 1.
    // Above it the level is scaled, so 4 x 1.25 matches a level of 5. Past 5 the rise slows: the
    // 23.7 dB span grows by 1.1, not 1.25, and gives 4.41 dB.
    struct Case
    {
        float level, mix, dB;
    };
    for (const Case& c : {Case{5.0f, 1.0f, 2.04f}, Case{-5.0f, 1.0f, -37.86f}, Case{5.0f, 0.5f, 2.04f},
                          Case{4.0f, 1.25f, 2.04f}, Case{5.0f, 1.25f, -21.66f + 23.7f * 1.1f}})
    {
        v[0] = c.level;
        ae::maag4_weights(v, c.mix, w);
        EXPECT_NEAR(20.0f * std::log10(w[0]), c.dB, 0.01f) << c.level << " mix " << c.mix;
    }
}

TEST_F(Emulation, Mach4RunsInParallelWithADryShare)
{
    ae::Cequalizer* eq = withModel(channelEq(), MACH4);
    EXPECT_EQ(slot(eq, "airm")->getPos(), 5);
    EXPECT_EQ(slot(eq, "again")->getPos(), 1);
    // Copies of the sections at full mix. They must be taken before the mix moves, because
    // channelSections() shows the live memory that the next design overwrites.
    const Cbiquad full[6] = {channelSections()[0], channelSections()[1], channelSections()[2],
                             channelSections()[3], channelSections()[4], channelSections()[5]};
    eq->mix->set(50.0f);
    settle();
    // Half of each section and a twelfth of the dry signal through each.
    for (int k = 0; k < 6; ++k)
    {
        const Cbiquad& s = channelSections()[k];
        // Half of the signal stays dry and is shared by six parallel sections, so each carries 0.5
        // / 6 = 1/12.
        const float D = 1.0f / 12.0f;
        Cbiquad want{};
        // The dry share is brought over the section's own denominator so that one biquad can hold
        // both paths. The stored A1 and A2 have the opposite sign of the denominator terms, hence
        // the subtraction, and they stay unchanged themselves.
        want.set(0.5f * full[k].get(Cbiquad::B0, BQ_LAYOUT) + D,
                 0.5f * full[k].get(Cbiquad::B1, BQ_LAYOUT) - full[k].get(Cbiquad::A1, BQ_LAYOUT) * D,
                 0.5f * full[k].get(Cbiquad::B2, BQ_LAYOUT) - full[k].get(Cbiquad::A2, BQ_LAYOUT) * D,
                 full[k].get(Cbiquad::A1, BQ_LAYOUT), full[k].get(Cbiquad::A2, BQ_LAYOUT), BQ_LAYOUT);
        EXPECT_TRUE(nearSection(s, want)) << k;
    }
    set(eq, "sub", 5.0f);
    eq->mix->set(100.0f);
    settle();
    // The sections are summed and not chained, so the total must match the parallel response. A
    // series calculation would give a different curve.
    EXPECT_NEAR(eq->getResponse(1000.0f), bq_par_response(1000.0f, channelSections(), 6, BQ_LAYOUT), 1e-4f);
    EXPECT_GT(eq->getResponse(30.0f), 6.0f);
}

TEST_F(Emulation, Pia560BandsAndGain)
{
    ae::Cequalizer* eq = withModel(busEq(), PIA);
    EXPECT_STREQ(eq->slots[10]->name, "16k");
    struct Case
    {
        float level, mix, f, g, q;
    };
    // Level, mix and the expected frequency, gain and Q of the "1k" band. The cut at -12 mirrors
    // the boost. Overdrive raises both gain and Q, and a small level of 3 uses a slightly lower
    // frequency and a much wider bell, so the shape follows the level.
    for (const Case& c :
         {Case{12.0f, 100.0f, 1012.1f, 11.818f, 1.4301f}, Case{-12.0f, 100.0f, 1012.1f, -11.818f, 1.4301f},
          Case{12.0f, 125.0f, 1012.1f, 14.831f, 1.9314f}, Case{3.0f, 100.0f, 989.0f, 2.715f, 0.2629f}})
    {
        eq->mix->set(c.mix);
        set(eq, "1k", c.level);
        Cbiquad want{};
        want.hqpeq(c.f, c.g, c.q, BQ_LAYOUT);
        EXPECT_TRUE(nearSection(busSections()[5], want)) << c.level << " mix " << c.mix;
    }
    // The mix returns to 100 % and the "1k" band to zero, so that the checks below see only the
    // control they set.
    eq->mix->set(100.0f);
    set(eq, "1k", 0.0f);
    set(eq, "8k", -6.0f);
    Cbiquad want{};
    // The "8k" band is a high shelf with two Q values, not a bell, and sits in section 8.
    want.hs12q2(7606.0f, -4.203f, 1.0f / 3.0713f, 1.0f / 2.0157f, BQ_LAYOUT);
    EXPECT_TRUE(nearSection(busSections()[8], want));
    set(eq, "8k", 0.0f);
    set(eq, "g", 4.0f);
    for (float f : {30.0f, 1000.0f, 16000.0f}) EXPECT_NEAR(eq->getResponse(f), 4.0f, 0.05f) << f;
    eq->mix->set(50.0f);
    settle();
    // The output gain follows the mix in decibels, so 4 dB at 50 % leaves 2 dB.
    EXPECT_NEAR(eq->getResponse(1000.0f), 2.0f, 0.05f);
}

} // namespace
