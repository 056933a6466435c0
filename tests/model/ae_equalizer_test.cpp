/*
 * Checks equalizer blocks in steps: which slots a block or model defines, which filter sections
 * are designed from the slot values, and what response comes out of the sections. The fixture
 * tests write parameters, wait for the update thread with settle() or wait_idle(), and then
 * compare. Expected sections are designed in the test from the value the slot holds after the
 * write. The cache tests read getResponseCached(), where a position from 0 to 1 stands for a
 * frequency from 20 Hz upward on a logarithmic scale.
 */
#include "core/ncl_listener.h"
#include "core/ncl_test_util.h"
#include "core/online_state.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/equalizer_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{

using vexotest::Equalizer;
using vexotest::isNa;
using vexotest::sameSection;
using vexotest::slot;

TEST(EqualizerBlock, FreshModelBlocksHoldOnlyDisabledSlots)
{
    struct Case
    {
        ae::Ectype kind;
        int slots;
        int soloBands;
    };
    for (const Case& c :
         {Case{ae::CH, 20, 6}, Case{ae::AUX, 20, 6}, Case{ae::BUS, 27, 8}, Case{ae::MTX, 27, 8}})
    {
        SCOPED_TRACE(c.kind);
        ae::Cchannel strip(0, c.kind, "X");
        ae::Cequalizer* eq = strip.eq;
        ASSERT_NE(eq, nullptr);
        EXPECT_STREQ(eq->name, "eq");
        EXPECT_EQ(eq->slotCount, c.slots);
        for (int i = 0; i < c.slots; ++i) EXPECT_TRUE(isNa(eq->slots[i])) << i;
        // Entries past slotCount must be null pointers, unlike the unused slots below it, which
        // exist but are disabled. Code that walks the whole array has to check for null.
        for (int i = c.slots; i < ae::Cequalizer::maxSlots; ++i) EXPECT_EQ(eq->slots[i], nullptr);
        EXPECT_EQ(static_cast<int>(eq->solobd->steps()), c.soloBands);
        EXPECT_EQ(strip.specialSolos[ae::SOLO_EQ], eq);
        EXPECT_EQ(strip.peq != nullptr, c.kind == ae::CH);
    }
}

TEST(EqualizerBlock, FixedBlocksDefineTheirSlots)
{
    ae::Cchannel strip(0, ae::CH, "X");
    ae::Cequalizer* peq = strip.peq;
    EXPECT_STREQ(peq->name, "peq");
    ASSERT_EQ(peq->slotCount, 9);
    EXPECT_EQ(peq->mdl, nullptr);
    EXPECT_STREQ(peq->slots[7]->name, "3f");
    EXPECT_FLOAT_EQ(peq->slots[7]->defaultValue(), 10000.0f);
    EXPECT_EQ(peq->getModelCode(-1), 0);

    // This block has no parent and no model list, so its slots are defined by the constructor, but
    // init_band(-1) is what brings them to the defaults checked below.
    ae::Cequalizer mon(nullptr, ae::EQU_MONITOR, 1);
    ASSERT_EQ(mon.slotCount, 22);
    EXPECT_STREQ(mon.slots[21]->name, "hsf");
    EXPECT_EQ(mon.getModelCode(-1), 0);
    mon.init_band(-1);
    EXPECT_NEAR(mon.slots[1]->value, 60.0f, 0.01f * 60.0f);
    EXPECT_NEAR(mon.slots[3]->value, 130.0f, 0.01f * 130.0f);
    EXPECT_NEAR(mon.slots[4]->value, 1.0f, 0.01f * 1.0f);
    EXPECT_NEAR(mon.slots[21]->value, 12000.0f, 0.01f * 12000.0f);
    // Slot 1 belongs to band 0: resetting band 3 must leave its 500 alone, and resetting band 0
    // brings it back to 100.
    peq->slots[1]->set(500.0f);
    peq->init_band(3);
    EXPECT_NEAR(peq->slots[1]->value, 500.0f, 10.0f);
    peq->init_band(0);
    EXPECT_NEAR(peq->slots[1]->value, 100.0f, 0.01f * 100.0f);
}

TEST_F(Equalizer, FirstModelWriteDefinesTheStandardParametersWithDefaults)
{
    ae::Cequalizer* eq = channelEq();
    // Mix is moved off its default before the first model write, so that finding it at 100 again
    // proves the defaults were loaded.
    eq->mix->set(40.0f);
    eq->mdl->setPos(0);
    AE->wait_idle();
    EXPECT_STREQ(eq->slots[0]->name, "lg");
    EXPECT_STREQ(eq->slots[1]->name, "lf");
    EXPECT_STREQ(eq->slots[19]->name, "heq");
    EXPECT_TRUE(eq->slots[19]->isEnabled());
    EXPECT_NEAR(eq->slots[1]->value, 80.0f, 0.01f * 80.0f);
    EXPECT_NEAR(eq->slots[17]->value, 12000.0f, 0.01f * 12000.0f);
    EXPECT_EQ(eq->slots[3]->getPos(), 1);
    EXPECT_NEAR(eq->mix->value, 100.0f, 0.01f * 100.0f);
    // Input channels offer two low types, aux three, bus-type strips thirteen.
    EXPECT_EQ(eq->slots[3]->steps(), 2);
    EXPECT_EQ(standard(AE->strips[40]->eq)->slots[3]->steps(), 3);
    EXPECT_EQ(standard(busEq())->slots[3]->steps(), 13);
    EXPECT_NEAR(busEq()->slots[1]->value, 60.0f, 0.01f * 60.0f);
}

TEST_F(Equalizer, ASwitchToASmallerModelLeavesTheRestDisabled)
{
    ae::Cequalizer* eq = standard(channelEq());
    // The model at position 3 uses slots 0 to 7. The other twelve must fall back to disabled, or
    // names and ranges of the larger model would stay behind.
    eq->mdl->setPos(3);
    EXPECT_EQ(eq->getModelCode(-1), 3);
    EXPECT_STREQ(eq->slots[7]->name, "hg");
    for (int i = 8; i < 20; ++i) EXPECT_TRUE(isNa(eq->slots[i])) << i;
    eq->mdl->setPos(0);
    EXPECT_STREQ(eq->slots[19]->name, "heq");
}

TEST_F(Equalizer, OnlineASwitchLoadsNoDefaults)
{
    ae::Cequalizer* eq = standard(channelEq());
    eq->mdl->setPos(1);
    // The offline switch has to finish before mix is set, as its defaults could otherwise
    // overwrite the 60 that the online switch is expected to keep.
    AE->wait_idle();
    eq->mix->set(60.0f);
    ncl::setOnline(true);
    eq->mdl->setPos(0);
    AE->wait_idle();
    EXPECT_STREQ(eq->slots[0]->name, "lg");
    EXPECT_NEAR(eq->mix->value, 60.0f, 0.01f * 60.0f);
}

TEST_F(Equalizer, ModelCodes)
{
    // List position and model code are different numbers: position 6 is code 7 on a bus but code 6
    // on a channel. An index past the list and a block without a model list both give 0.
    ae::Cequalizer* bus = busEq(5);
    bus->mdl->setPos(6);
    EXPECT_EQ(bus->getModelCode(-1), 7);
    EXPECT_EQ(bus->getModelCode(6), 7);
    EXPECT_EQ(channelEq()->getModelCode(6), 6);
    EXPECT_EQ(channelEq()->getModelCode(9), 0);
    EXPECT_EQ(AE->strips[0]->peq->getModelCode(-1), 0);
}

TEST_F(Equalizer, CacheReadsThePointsAndInterpolates)
{
    ae::Cequalizer* eq = standard(channelEq());
    set(eq, "lg", 12.0f);
    set(eq, "hg", -9.0f);
    // Builds the frequency of the last cache point. The step is the 500th root of 1000, so point
    // 499 lies near 19.7 kHz at position 499/500 = 0.998, and larger positions stay on that point.
    float f = 20.0f;
    for (int i = 0; i < 499; ++i) f *= 1.0139114f;
    EXPECT_FLOAT_EQ(eq->getResponseCached(0.0f), eq->getResponse(20.0f));
    EXPECT_FLOAT_EQ(eq->getResponseCached(0.998f), eq->getResponse(f));
    EXPECT_FLOAT_EQ(eq->getResponseCached(1.0f), eq->getResponse(f));
    EXPECT_FLOAT_EQ(eq->getResponseCached(2.0f), eq->getResponse(f));
    // Position 0.501 falls on 250.5 in a grid of 500 steps, halfway between two points, so linear
    // interpolation must give their mean.
    const float mid = 0.5f * (eq->cache[250] + eq->cache[251]);
    EXPECT_NEAR(eq->getResponseCached(0.501f), mid, 1e-4f);
    EXPECT_NEAR(eq->getResponseCached(0.0f), 12.0f, 0.5f);
    EXPECT_NEAR(eq->getResponseCached(0.997f), -9.0f, 1.0f);
}

TEST_F(Equalizer, AChangeRefillsTheCacheAtTheNextReadOnly)
{
    ae::Cequalizer* eq = standard(channelEq());
    set(eq, "lg", 10.0f);
    EXPECT_NEAR(eq->getResponseCached(0.0f), 10.0f, 0.5f);
    // Sections rewritten behind the block's back are not seen until something changes.
    {
        // The update thread designs into the same sections, so the direct write holds their lock.
        const juce::SpinLock::ScopedLockType guard(AE->dspInput->ch[0]->sectionLock);
        AE->dspInput->ch[0]->bq[0].byp(BQ_LAYOUT);
    }
    EXPECT_NEAR(eq->getResponseCached(0.0f), 10.0f, 0.5f);
    // Writing "on" counts as a change, so the next read refills the cache and finds the bypassed
    // section: 0 dB although "lg" still holds 10.
    eq->on->setPos(1);
    settle();
    EXPECT_NEAR(eq->getResponseCached(0.0f), 0.0f, 0.01f);
}

TEST_F(Equalizer, ReadingTheCacheWhileTheUpdateThreadDesigns)
{
    // One thread keeps redesigning band 3 while this one reads the cache. Afterwards a last change
    // must still show up in the cached response, so a refill that overlaps a design may not leave
    // the cache marked as current.
    ae::Cequalizer* eq = standard(busEq());
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            for (int i = 0; i < 300; ++i) slot(eq, "3g")->set(static_cast<float>(i % 30 - 15));
            done = true;
        });
    float sum = 0.0f;
    while (!done) sum += eq->getResponseCached(0.5f);
    writer.join();
    settle();
    set(eq, "3g", 6.0f);
    EXPECT_NEAR(eq->getResponse(700.0f), 6.0f, 0.1f);
    // Inverts the cache scale: 700 Hz lies at ln(35) / ln(1000), about 0.515.
    EXPECT_NEAR(eq->getResponseCached(std::log(700.0f / 20.0f) / std::log(1000.0f)), 6.0f, 0.1f);
    EXPECT_TRUE(std::isfinite(sum));
}

TEST_F(Equalizer, ChannelShelfCornerIsCappedAndTruncated)
{
    ae::Cequalizer* eq = standard(channelEq());
    struct Case
    {
        float lf;
        bool capped;
    };
    for (const Case& c : {Case{12000.0f, true}, Case{1234.5f, false}, Case{8500.0f, true}})
    {
        SCOPED_TRACE(c.lf);
        set(eq, "lg", 6.0f);
        set(eq, "lf", c.lf);
        const float lf = slot(eq, "lf")->value;
        Cbiquad want{};
        // Corners above 8000 Hz are designed at 8000, so 12000 and 8500 give the same shelf. Lower
        // ones lose their fraction, which is taken from the stored slot value as the parameter may
        // have rounded the 1234.5.
        want.ls12(c.capped ? 8000.0f : std::floor(lf), 6.0f, 0.70710677f, BQ_LAYOUT);
        EXPECT_TRUE(sameSection(channelSections()[0], want));
    }
}

TEST_F(Equalizer, BusLowCutTakesThePeakingBandsSections)
{
    ae::Cequalizer* eq = standard(busEq());
    set(eq, "1g", 12.0f);
    set(eq, "2g", 12.0f);
    // Position 12 is a 48 dB cut that needs sections 0 to 3. Bands 1 and 2 lose their sections to
    // it, so their 12 dB boosts must vanish from the response.
    slot(eq, "leq")->setPos(12);
    settle();
    const float lf = slot(eq, "lf")->value;
    const Cxover48 cut(Cxover48::LR48, false, lf, BQ_LAYOUT);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(sameSection(busSections()[k], cut.bq[k])) << k;
    EXPECT_LT(eq->getResponse(130.0f), 1.0f);
    EXPECT_LT(eq->getResponse(300.0f), 1.0f);

    // The solo number counts the low band as 1, so 2 and 3 are peaking bands 1 and 2. With their
    // sections taken, the solo filter is all zeros and passes no signal, while 4 still solos band
    // 3.
    for (int band : {2, 3})
    {
        SCOPED_TRACE(band);
        eq->solobd->set(static_cast<float>(band));
        eq->solo->setPos(1);
        settle();
        const Cbiquad& s = busSections()[dsp::Cbus::SEC_BANDSOLO];
        for (float c : s.c) EXPECT_EQ(c, 0.0f);
    }
    eq->solobd->set(4.0f);
    settle();
    Cbiquad band3{};
    band3.hqbp(slot(eq, "3f")->value, slot(eq, "3q")->value, BQ_LAYOUT);
    EXPECT_TRUE(sameSection(busSections()[dsp::Cbus::SEC_BANDSOLO], band3));
}

TEST_F(Equalizer, BusHighCutOfOneSectionLeavesTheBands)
{
    ae::Cequalizer* eq = standard(busEq());
    set(eq, "6g", 5.0f);
    // Position 3 is a cut of a single section, which fits into section 8 and leaves band 6 in
    // section 7.
    slot(eq, "heq")->setPos(3);
    settle();
    const Cxover48 cut(Cxover48::BW6, true, slot(eq, "hf")->value, BQ_LAYOUT);
    EXPECT_TRUE(sameSection(busSections()[8], cut.bq[0]));
    Cbiquad band6{};
    band6.hqpeq(slot(eq, "6f")->value, 5.0f, slot(eq, "6q")->value, BQ_LAYOUT);
    EXPECT_TRUE(sameSection(busSections()[7], band6));
    // The boost of band 6 stays, the single section cuts only above the corner.
    EXPECT_GT(eq->getResponse(6000.0f), 3.5f);
    EXPECT_LT(eq->getResponse(19000.0f), -2.0f);
}

TEST_F(Equalizer, BusTiltAndMix)
{
    ae::Cequalizer* eq = standard(busEq());
    set(eq, "tilt", 3.0f);
    EXPECT_NEAR(eq->getResponse(20.0f), 3.0f, 0.1f);
    EXPECT_NEAR(eq->getResponse(20000.0f), -3.0f, 0.3f);
    EXPECT_NEAR(eq->getResponse(780.0f), 0.0f, 0.5f);
    set(eq, "tilt", -6.0f);
    EXPECT_NEAR(eq->getResponse(20.0f), -6.0f, 0.2f);
    EXPECT_NEAR(eq->getResponse(20000.0f), 6.0f, 0.5f);

    set(eq, "2g", 10.0f);
    // Mix scales band gains in dB, so 10 dB at 50 % is designed as 5 dB. The tilt section is
    // copied first to show that mix leaves it alone.
    const Cbiquad tilt = busSections()[9];
    eq->mix->set(50.0f);
    settle();
    Cbiquad half{};
    half.hqpeq(slot(eq, "2f")->value, 5.0f, slot(eq, "2q")->value, BQ_LAYOUT);
    EXPECT_TRUE(sameSection(busSections()[3], half));
    EXPECT_TRUE(sameSection(busSections()[9], tilt));
}

// Counts listener callbacks; the counter is atomic so it can be read whichever thread delivers
// them.
class LayoutCounter : public ncl::ClistenCallbackHandler
{
public:
    void listener_callback(int, ncl::Cnode*) override { calls++; }
    std::atomic<int> calls{0};
};

TEST_F(Equalizer, ATypeChangeMarksTheBandAndFiresTheLayoutTrigger)
{
    ncltest::becomeMessageThread();
    ae::Cequalizer* eq = standard(channelEq());
    ncltest::pump(50);
    LayoutCounter counter;
    ncl::Clistener listener(&counter, eq->layout, 1);
    // Notifications from the set-up are delivered before the count is cleared, otherwise they
    // would be taken for the type change.
    ncltest::pump(50);
    counter.calls = 0;
    // Bits 8 to 11 of a slot's flags carry the type of its band.
    const auto typeBits = [&](const char* n) { return (slot(eq, n)->flags.load() >> 8) & 0xfu; };
    EXPECT_EQ(typeBits("lg"), 1u);
    slot(eq, "leq")->setPos(0);
    settle();
    ncltest::pump(100);
    for (const char* n : {"lg", "lf", "lq"}) EXPECT_EQ(typeBits(n), 0u) << n;
    EXPECT_EQ(typeBits("hg"), 1u);
    // Three slots were marked, yet the trigger fires once. The gain change below must not fire it
    // at all.
    EXPECT_EQ(counter.calls, 1);
    set(eq, "lg", 4.0f);
    ncltest::pump(100);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(Equalizer, BandResetOfTheBusModel)
{
    ae::Cequalizer* eq = standard(busEq());
    set(eq, "3g", 7.0f);
    set(eq, "4g", 7.0f);
    set(eq, "tilt", 2.0f);
    slot(eq, "heq")->setPos(5);
    // Band 3 is reset alone. Band 7 is the high band and gets its type back too, but tilt belongs
    // to no band and returns only with -1.
    eq->init_band(3);
    EXPECT_FLOAT_EQ(slot(eq, "3g")->value, 0.0f);
    EXPECT_NEAR(slot(eq, "3f")->value, 700.0f, 0.01f * 700.0f);
    EXPECT_FLOAT_EQ(slot(eq, "4g")->value, 7.0f);
    eq->init_band(7);
    EXPECT_EQ(slot(eq, "heq")->getPos(), 1);
    EXPECT_FLOAT_EQ(slot(eq, "tilt")->value, 2.0f);
    eq->init_band(-1);
    EXPECT_FLOAT_EQ(slot(eq, "tilt")->value, 0.0f);
    EXPECT_EQ(eq->on->getPos(), 0);
}

} // namespace

namespace
{

TEST_F(Equalizer, MonitorEqSitsInTheMonitorConfigurationAndPostsItsSections)
{
    for (int m = 0; m < 2; ++m)
    {
        SCOPED_TRACE(m);
        ae::Cmoncfg* mon = AE->cfg->mon[m];
        ASSERT_NE(mon->eq, nullptr);
        EXPECT_EQ(mon->find("eq"), mon->eq);
        EXPECT_EQ(mon->eq->slotCount, 22);
        mon->eq->init_band(-1);
        mon->eq->on->setPos(1);
        settle();
        mon->eq->slots[5]->set(6.0f);
        mon->eq->slots[6]->set(300.0f);
        // Each monitor has its own set of 40 words, so the second starts 40 words further on. The
        // last write counts, since several changes may post several sets.
        const auto writes = at(settle(), 0x10e2d76 + 40u * static_cast<unsigned>(m));
        ASSERT_FALSE(writes.empty());
        const vexotest::DspWrite& w = writes.back();
        ASSERT_EQ(w.words.size(), 40u);
        Cbiquad want{};
        want.hqpeq(mon->eq->slots[6]->value, 6.0f, mon->eq->slots[7]->value, BQ_LAYOUT);
        Cbiquad sent{};
        // With five words per section, words 10 to 14 are the third section, the band that slots 5
        // to 7 control.
        for (int k = 0; k < 5; ++k) sent.c[k] = w.f(10 + k);
        EXPECT_TRUE(sameSection(sent, want));
        EXPECT_NEAR(mon->eq->getResponse(300.0f), 6.0f, 0.1f);
        // Off posts the bypass set.
        mon->eq->on->setPos(0);
        const auto off = at(settle(), 0x10e2d76 + 40u * static_cast<unsigned>(m));
        ASSERT_FALSE(off.empty());
        // In a bypassed section the coefficient at index 1 is the unity one.
        EXPECT_FLOAT_EQ(off.back().f(10 + 1), 1.0f);
    }
}

} // namespace
