// The solo configuration's evaluation and the monitors' offline level, on a started engine whose DSP
// words go to a recording driver.
#include "core/online_state.h"
#include "engine_dsp.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/dsp_words.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using vexotest::DspWrite;

// A block with a special solo that records when the solo bus is routed through it.
class FakeSpecial : public ae::CspecialSolo
{
public:
    FakeSpecial() : sw(nullptr, "$solo", "SOLO", 0) {}
    ncl::Cpar* soloSwitch() override { return &sw; }
    void routeSolo() override { routed++; }
    ncl::CparBool sw;
    int routed = 0;
};

class Solo : public vexotest::EngineDsp
{
protected:
    ~Solo() override
    {
        for (ae::Cchannel* s : AE->strips)
            for (ae::CspecialSolo*& b : s->specialSolos) b = nullptr;
    }

    ae::Csolocfg* solo() { return AE->cfg->solo; }
    ae::Cchannel* strip(int index) { return AE->strips[index - 1]; }
    int led(int index) { return strip(index)->sololed->getPos(); }
    int dcaLed(int n) { return AE->dcas[n - 1]->sololed->getPos(); }
    int statSolo() { return AE->stat->solo->getPos(); }
    int statSip() { return AE->stat->sip->getPos(); }
};

constexpr int ch1 = 1, ch2 = 2, aux1 = 41, bus2 = 50, main1 = 65, mtx1 = 69;

// Which soloed item is heard: the highest level wins, lower levels show 2.
TEST_F(Solo, LevelsDecideWhatIsHeard)
{
    struct Case
    {
        const char* name;
        int mode;
        std::vector<int> strips;
        std::vector<int> dcas;
        std::vector<int> leds;
        std::vector<int> dcaLeds;
        int solo;
        int sip;
    };
    const Case cases[] = {
        {"one channel", 0, {ch1}, {}, {1}, {}, 1, 0},
        {"channel over bus", 0, {ch1, bus2}, {}, {1, 2}, {}, 1, 0},
        {"aux with a channel", 1, {ch1, aux1}, {}, {1, 1}, {}, 1, 0},
        {"main over matrix", 0, {main1, mtx1}, {}, {1, 2}, {}, 1, 0},
        {"matrix over DCA", 0, {mtx1}, {3}, {1}, {2}, 1, 0},
        {"DCA alone", 1, {}, {3}, {}, {1}, 1, 0},
        {"in place: channel and bus", 2, {ch1, bus2}, {}, {1, 1}, {}, 0, 1},
        {"in place: bus only", 2, {bus2}, {}, {1}, {}, 1, 0},
        {"in place: channel only", 2, {ch2}, {}, {1}, {}, 0, 1},
        {"nothing", 0, {}, {}, {}, {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        solo()->clearall();
        settle();
        solo()->mode->setPos(c.mode);
        for (int s : c.strips) strip(s)->solo->setPos(1);
        for (int d : c.dcas) AE->dcas[d - 1]->solo->setPos(1);
        settle();
        for (size_t i = 0; i < c.strips.size(); ++i) EXPECT_EQ(led(c.strips[i]), c.leds[i]) << c.strips[i];
        for (size_t i = 0; i < c.dcas.size(); ++i) EXPECT_EQ(dcaLed(c.dcas[i]), c.dcaLeds[i]);
        EXPECT_EQ(led(3), 0) << "an item that is not soloed";
        EXPECT_EQ(statSolo(), c.solo);
        EXPECT_EQ(statSip(), c.sip);
    }
}

TEST_F(Solo, ClearingTheHigherLevelLetsTheLowerOneBeHeard)
{
    strip(ch1)->solo->setPos(1);
    strip(bus2)->solo->setPos(1);
    settle();
    ASSERT_EQ(led(bus2), 2);
    strip(ch1)->solo->setPos(0);
    settle();
    EXPECT_EQ(led(ch1), 0);
    EXPECT_EQ(led(bus2), 1);
    EXPECT_EQ(statSolo(), 1);
}

// An EQ band or key solo outranks every soloed strip; only key solos raise the band-solo trim.
TEST_F(Solo, SpecialSolosOutrankTheStripsAndStayExclusive)
{
    FakeSpecial eq, xo, busKey;
    strip(ch2)->specialSolos[ae::SOLO_EQ] = &eq;
    strip(ch2)->specialSolos[ae::SOLO_DYNXO] = &xo;
    strip(bus2)->specialSolos[ae::SOLO_DYNSC] = &busKey;
    strip(ch1)->solo->setPos(1);
    settle();
    ASSERT_EQ(led(ch1), 1);

    const struct
    {
        const char* name;
        FakeSpecial* block;
        bool key;
    } cases[] = {{"EQ band", &eq, true}, {"crossover", &xo, false}, {"bus key", &busKey, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int routed = c.block->routed;
        c.block->sw.setPos(1);
        solo()->specialSolo(&c.block->sw);
        settle();
        EXPECT_EQ(led(ch1), 2);
        EXPECT_EQ(solo()->keySoloActive.load(), c.key);
        EXPECT_TRUE(solo()->pflActive.load());
        EXPECT_EQ(statSolo(), 1);
        EXPECT_GT(c.block->routed, routed);
        for (FakeSpecial* other : {&eq, &xo, &busKey})
            EXPECT_EQ(other->sw.getPos(), other == c.block ? 1 : 0) << "the other switches go off";
    }
    // A switch that went off only asks for an evaluation.
    busKey.sw.setPos(0);
    eq.sw.setPos(0);
    xo.sw.setPos(0);
    strip(ch1)->presolo->setPos(1);
    settle();
    EXPECT_EQ(led(ch1), 2) << "the channel's pre-solo is special";
    EXPECT_FALSE(solo()->keySoloActive.load());
    busKey.sw.setPos(0);
    solo()->specialSolo(&busKey.sw);
    EXPECT_EQ(strip(ch1)->presolo->getPos(), 1) << "a switch turned off turns nothing else off";

    solo()->clearall();
    settle();
    EXPECT_EQ(strip(ch1)->presolo->getPos(), 0);
    EXPECT_EQ(led(ch1), 0);
    EXPECT_EQ(statSolo(), 0);
    EXPECT_FALSE(solo()->pflActive.load());
}

// In LIVE the monitor bus follows what is soloed; the other modes keep the user's choice.
TEST_F(Solo, LiveSoloChoosesTheMonitorBus)
{
    const struct
    {
        int mode;
        std::vector<std::pair<int, int>> soloedWithMon;
        int expected;
    } cases[] = {
        {0, {{ch1, 2}}, 2},
        {0, {{ch1, 1}}, 1},
        {0, {{ch1, 0}, {bus2, 1}}, 2},
        {1, {{ch1, 2}}, 1},
    };
    for (const auto& c : cases)
    {
        solo()->clearall();
        solo()->mon->setPos(1);
        settle();
        solo()->mode->setPos(c.mode);
        for (const auto& [s, m] : c.soloedWithMon)
        {
            strip(s)->mon->setPos(m);
            strip(s)->solo->setPos(1);
        }
        settle();
        EXPECT_EQ(solo()->mon->getPos(), c.expected) << c.mode;
    }
}

TEST_F(Solo, SourceSoloFollowsTheEnabledStrip)
{
    ae::Cchannel* ch39 = strip(39);
    ae::Cchannel* aux7 = strip(47);
    solo()->srcsolo->setPos(2);
    solo()->srcsoloOn->setPos(1);
    settle();
    EXPECT_EQ(aux7->solo->getPos(), 1);
    EXPECT_EQ(ch39->solo->getPos(), 0);
    solo()->srcsolo->setPos(1);
    settle();
    EXPECT_EQ(aux7->solo->getPos(), 0);
    EXPECT_EQ(ch39->solo->getPos(), 1);
    solo()->srcsolo->setPos(0);
    settle();
    EXPECT_EQ(solo()->srcsoloOn->getPos(), 0);
    EXPECT_EQ(ch39->solo->getPos(), 0);
}

// The source solo and the solo of the strip that carries it copy each other. Writes to both sides
// in quick succession, with the update thread held so that it finds them all queued at once: both
// sides end at the last value written, whichever side it was written to.
TEST_F(Solo, SourceSoloAndItsStripEndAtTheLastWrite)
{
    ae::Cchannel* aux7 = strip(47);
    ncl::Cpar* const srcsolo = solo()->srcsolo;
    ncl::Cpar* const source = solo()->srcsoloOn;
    ncl::Cpar* const stripSolo = aux7->solo;
    struct Write
    {
        ncl::Cpar* par;
        int pos;
    };
    struct Case
    {
        const char* name;
        int enableBefore;
        std::vector<Write> writes;
        int expected;
    };
    const Case cases[] = {
        {"strip on and off, then the source on", 2, {{stripSolo, 1}, {stripSolo, 0}, {source, 1}}, 1},
        {"source on and off, then the strip on", 2, {{source, 1}, {source, 0}, {stripSolo, 1}}, 1},
        {"the strip enabled, then its solo on", 1, {{srcsolo, 2}, {stripSolo, 1}}, 1},
        {"source on, then the strip off", 2, {{source, 1}, {stripSolo, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        solo()->clearall();
        srcsolo->setPos(c.enableBefore);
        settle();
        {
            const juce::ScopedLock hold(ncl::eventLock);
            for (const Write& w : c.writes) w.par->setPos(w.pos);
        }
        settle();
        EXPECT_EQ(source->getPos(), c.expected);
        EXPECT_EQ(stripSolo->getPos(), c.expected);
    }
}

// The same with the update thread free to run between the writes, round after round: any round
// could find a copy of the strip's solo still queued from the write before.
TEST_F(Solo, SourceSoloSurvivesAQueuedStripSolo)
{
    ae::Cchannel* aux7 = strip(47);
    solo()->srcsolo->setPos(2);
    settle();
    for (int round = 0; round < 300; ++round)
    {
        aux7->solo->setPos(1);
        aux7->solo->setPos(0);
        solo()->srcsoloOn->setPos(1);
        settle();
        ASSERT_EQ(solo()->srcsoloOn->getPos(), 1) << "round " << round;
        ASSERT_EQ(aux7->solo->getPos(), 1) << "round " << round;
        solo()->srcsoloOn->setPos(0);
        settle();
        ASSERT_EQ(aux7->solo->getPos(), 0) << "round " << round;
    }
}

// The solo mixes as the DSPs receive them: a channel heard before its fader goes through the input
// DSP's solo mix, one after its fader straight to the bus DSP's; a pre-fader tap dims the monitors.
TEST_F(Solo, SoloMixesFollowTheTaps)
{
    constexpr unsigned inputMix = 0xe25c2, busSources = 0x10e13ba;
    constexpr uint32_t nullIn = 0xb36ea, nullBus = 0xb4bf2, fromInputMix = 0xc286e, ch2Post = 0xc22ee + 16;
    const uint32_t ch2Pfl = 0xc0398 + 16 * (8 * 1 + 5);
    struct Case
    {
        const char* name;
        int tap;
        int soloed;
        uint32_t input0;
        uint32_t bus0;
        bool pfl;
    };
    const Case cases[] = {
        {"channel PFL", 0, ch2, ch2Pfl, fromInputMix, true},
        {"channel AFL", 1, ch2, nullIn, ch2Post, false},
        {"bus PFL", 0, bus2, nullIn, 0, true},
        {"bus AFL", 1, bus2, nullIn, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        solo()->clearall();
        solo()->chtap->setPos(c.tap);
        solo()->bustap->setPos(c.tap);
        settle();
        strip(c.soloed)->solo->setPos(1);
        const std::vector<DspWrite> w = settle();
        const std::vector<DspWrite> in = at(w, inputMix), bus = at(w, busSources);
        ASSERT_FALSE(in.empty());
        ASSERT_FALSE(bus.empty());
        EXPECT_EQ(in.back().words.at(0), c.input0);
        EXPECT_EQ(in.back().words.at(1), nullIn);
        if (c.bus0 != 0)
        {
            EXPECT_EQ(bus.back().words.at(0), c.bus0);
        }
        EXPECT_EQ(bus.back().words.at(1), nullBus);
        EXPECT_EQ(solo()->pflActive.load(), c.pfl);
    }
}

// The monitors' offline level: what "$lvlact" shows and what the bus DSP's monitor gains receive.
// Each case gets a fresh engine.
TEST(MonitorLevel, Offline)
{
    ncl::setOnline(false);
    vexotest::ScopedRecordingDriver drv;
    constexpr unsigned monitorGains = 0x10c1100;
    struct Case
    {
        const char* name;
        int monitor;
        std::function<void(ae::Caeconfig&)> setup;
        float lvlact;
        float gain;
    };
    const auto dimmed = [](ae::Caeconfig& c)
    {
        c.mon[0]->lvl->set(-10.0f);
        c.solo->dim->setPos(1);
        c.mon[0]->dim->set(20.0f);
    };
    const Case cases[] = {
        {"dim", 0, dimmed, -30.0f, -30.0f},
        {"dim and talkback", 0,
         [&](ae::Caeconfig& c)
         {
             dimmed(c);
             c.talk->ch[0]->mondim->set(12.0f);
             c.talk->ch[0]->on->setPos(1);
         },
         -42.0f, -42.0f},
        {"studio: speakers off without a solo", 1,
         [](ae::Caeconfig& c)
         {
             c.mon[1]->lvl->set(0.0f);
             c.solo->mode->setPos(ae::Csolocfg::STUDIO);
             c.solo->mon->setPos(0);
         },
         -144.0f, -144.0f},
        {"studio: phones stay", 0,
         [](ae::Caeconfig& c)
         {
             c.mon[0]->lvl->set(-6.0f);
             c.solo->mode->setPos(ae::Csolocfg::STUDIO);
             c.solo->mon->setPos(0);
         },
         -6.0f, -6.0f},
        // The sum is not clamped: a later DCA adds to the muted one's -144, the fader level clamps.
        {"muted DCA then +5 dB DCA", 1,
         [](ae::Caeconfig& c)
         {
             c.mon[1]->lvl->set(0.0f);
             c.mon[1]->tags->setString("#D1,#D2", -1, true, 0, false);
             AE->dcas[0]->mute->setPos(1);
             AE->dcas[1]->fdr->set(5.0f);
         },
         -144.0f, -139.0f},
        {"+5 dB DCA alone", 1,
         [](ae::Caeconfig& c)
         {
             c.mon[1]->lvl->set(-10.0f);
             c.mon[1]->tags->setString("#D2", -1, true, 0, false);
             AE->dcas[1]->fdr->set(5.0f);
         },
         -5.0f, -5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vexotest::ScopedEngine engine{true};
        ae::Caeconfig& cfg = *AE->cfg;
        drv->takeDsp();
        c.setup(cfg);
        AE->wait_idle();
        const std::vector<DspWrite> w = drv->takeDsp();
        EXPECT_NEAR(cfg.mon[c.monitor]->lvlact->value.load(), c.lvlact, 0.01f);
        const DspWrite* gains = nullptr;
        for (const DspWrite& x : w)
            if (x.address == monitorGains + 10 * static_cast<unsigned>(c.monitor)) gains = &x;
        ASSERT_NE(gains, nullptr);
        EXPECT_NEAR(gains->f(0), dsp::lin(c.gain), 1e-6f);
    }
}

TEST_F(Solo, ClearingMonitorTagsLeavesEveryGroup)
{
    ae::Cmoncfg* speakers = AE->cfg->mon[1];
    speakers->tags->setString("#D1,#D16,#M8", -1, true, 0, false);
    settle();
    EXPECT_EQ(AE->groups[0]->monitorMember[1].load(), 1);
    EXPECT_EQ(AE->groups[15]->monitorMember[1].load(), 1);
    EXPECT_EQ(AE->groups[23]->monitorMember[1].load(), 1);
    EXPECT_EQ(AE->groups[1]->monitorMember[1].load(), 0);
    EXPECT_EQ(AE->groups[0]->monitorMember[0].load(), 0) << "the phones are not tagged";
    speakers->tags->setString("", -1, true, 0, false);
    settle();
    for (ae::Cgroup* g : AE->groups) EXPECT_EQ(g->monitorMember[1].load(), 0);
}

// Talkback into the sends: the microphone's strip sends only the talkback, the others are dimmed on
// the talkback's destinations. Words are the bus DSP's send gains (left, right).
TEST_F(Solo, TalkbackSharesAndDimsTheSends)
{
    const auto gainAddress = [](int ch, int send)
    { return 0x10c0150u + 64u * static_cast<unsigned>(ch >> 1) + 2u * (ch & 1) + 4u * send; };
    ae::Ctalkback& talk = *AE->cfg->talk;
    ae::Cchsend* ch1ToBus3 = strip(1)->sends[2];
    ch1ToBus3->on->setPos(1);
    ch1ToBus3->lvl->set(-5.0f);
    ch1ToBus3->pan->set(0.0f);
    talk.assign->setPos(1);
    talk.ch[0]->dest[2]->setPos(1);
    talk.ch[0]->busdim->set(20.0f);
    settle();
    talk.ch[0]->on->setPos(1);
    const std::vector<DspWrite> w = settle();
    const struct
    {
        const char* name;
        int ch;
        int send;
        float level;
    } cases[] = {{"channel 1 to bus 3, dimmed", 0, 2, -25.0f},
                 {"talkback channel to bus 3", 39, 2, 0.0f},
                 {"talkback channel to bus 4", 39, 3, -144.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<DspWrite> g = at(w, gainAddress(c.ch, c.send));
        ASSERT_FALSE(g.empty());
        EXPECT_NEAR(g.back().f(0), dsp::lin(c.level), 1e-6f);
        EXPECT_NEAR(g.back().f(1), dsp::lin(c.level), 1e-6f);
    }
    // Talkback off: the channel's send is back at its own level.
    talk.ch[0]->on->setPos(0);
    const std::vector<DspWrite> back = at(settle(), gainAddress(0, 2));
    ASSERT_FALSE(back.empty());
    EXPECT_NEAR(back.back().f(0), dsp::lin(-5.0f), 1e-6f);
}

} // namespace
