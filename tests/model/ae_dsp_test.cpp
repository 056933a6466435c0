/*
 * Checks which words the engine posts to the DSPs when strip or global parameters change. settle()
 * returns the writes made since the last call, and at() picks those for one address, so a test
 * first settles to drop earlier writes, then changes something and inspects the next batch.
 * Expected addresses are a base plus a stride per strip plus an offset within the block. Offline
 * the engine must post these values; online it must post none.
 */
#include "core/online_state.h"
#include "engine_dsp.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_globals.h"
#include "model/audio/dsp_input.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using vexotest::DspWrite;

// This is sqrt(2) - 1, so 1 + k is the gain of a side when the pan is fully towards it.
constexpr float k = 0.414213562f;

using vexotest::EngineDsp;

unsigned tap(int ch, int t)
{
    // Each channel has eight taps, 16 addresses apart, and both indices start at 0: tap(2, 4) is
    // 0xc0398 + 16 * 20 = 0xc04d8.
    return 0xc0398 + 16 * (8 * ch + t);
}

// Level, pan and width reach each kind's DSP block; a muted strip plays at -oo.
TEST_F(EngineDsp, StripFadersReachTheirBlocks)
{
    // Fader levels as linear gains: 10^(-10 / 20) and 10^(-6 / 20).
    const float g10 = 0.31622776f, g6 = 0.5011872f;
    struct Case
    {
        const char* name;
        int strip;
        std::function<void(ae::Cchannel*)> change;
        unsigned address;
        std::vector<float> words;
    };
    // The cases share one engine and run in order: "channel 1 muted" relies on the width of 100
    // set by the case before it, and its mute overrides the -10 dB fader. Strip indices run
    // through all kinds: channels from 0, auxes from 40, buses from 48, mains from 64 and matrices
    // from 68.
    const Case cases[] = {
        {"channel 1",
         0,
         [](ae::Cchannel* s)
         {
             s->fdr->set(-10.0f);
             s->wid->set(100.0f);
         },
         0xc0080 + 4,
         {1, 1, 0, 0, g10}},
        {"channel 1 muted", 0, [](ae::Cchannel* s) { s->mute->set(1.0f); }, 0xc0080 + 4, {1, 1, 0, 0, 0}},
        // Channels pan in their sends; their own block only spreads by the width.
        {"channel 40 width",
         39,
         [](ae::Cchannel* s)
         {
             s->fdr->set(0.0f);
             s->pan->set(-100.0f);
             // The first two words are (1 + w) / 2 and the last two of the four (1 - w) / 2; w =
             // 0.5 gives 0.75 and 0.25, and w = 0 gives 0.5 throughout.
             s->wid->set(50.0f);
         },
         0xc0080 + 19 * 39 + 4,
         {0.75f, 0.75f, 0.25f, 0.25f, 1}},
        {"aux 3",
         42,
         [](ae::Cchannel* s)
         {
             s->fdr->set(-6.0f);
             s->wid->set(0.0f);
         },
         0x10c00d0 + 32 + 12,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"bus 2 panned right",
         49,
         [](ae::Cchannel* s)
         {
             s->fdr->set(-6.0f);
             // Full right gives 0 and sqrt(2), where the centre gives 1 and 1.
             s->pan->set(100.0f);
             s->wid->set(100.0f);
         },
         0x10c0950 + 12 + 6,
         {0, 1 + k, 0, 0, g6, g6}},
        {"main 1",
         64,
         [](ae::Cchannel* s)
         {
             s->fdr->set(0.0f);
             s->pan->set(0.0f);
             s->wid->set(100.0f);
         },
         0x10c0c10 + 6,
         {1, 1, 0, 0, 1, 1}},
        {"matrix 8 muted",
         75,
         [](ae::Cchannel* s)
         {
             s->fdr->set(0.0f);
             s->pan->set(0.0f);
             s->wid->set(100.0f);
             s->mute->set(1.0f);
         },
         0x10c10a0 + 84 + 6,
         {1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settle();
        c.change(AE->strips[c.strip]);
        // A case sets several parameters and may cause more than one write to the address, so only
        // the last one counts.
        const std::vector<DspWrite> w = at(settle(), c.address);
        // back() on an empty vector is undefined, so the test has to stop here.
        ASSERT_FALSE(w.empty());
        ASSERT_EQ(w.back().count, static_cast<int>(c.words.size()));
        for (size_t i = 0; i < c.words.size(); ++i) EXPECT_FLOAT_EQ(w.back().f(int(i)), c.words[i]) << i;
    }
    // The aux level pair goes beside its pan words.
    AE->strips[42]->fdr->set(-10.0f);
    const std::vector<DspWrite> level = at(settle(), 0x10c00d0 + 32);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.back().floats(), (std::vector<float>{g10, g10}));
}

TEST_F(EngineDsp, TapPointAndImager)
{
    ae::Cchannel* ch3 = AE->strips[2];
    settle();
    ch3->ptap->setPos(4);
    std::vector<DspWrite> w = at(settle(), 0xe259a + 2);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].words, std::vector<uint32_t>{tap(2, 4)});

    ch3->tapwid->set(0.0f);
    // The tap's own width fills the last four of the channel's 19 words, apart from the main width
    // at offset 4.
    w = at(settle(), 0xc0080 + 19 * 2 + 15);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].floats(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
}

// A new order posts every slot of the channel, and an effect unit inserted here taps its insert's
// new input.
TEST_F(EngineDsp, ProcessingOrderMovesTheInsertSends)
{
    ae::Cchannel* ch5 = AE->strips[4];
    AE->fxInsertState[2] = 5 + 256; // post insert of strip 5
    AE->fxInsertState[3] = 6;       // another strip's
    settle();
    ch5->proc->setPos(8); // "EGDI"
    const std::vector<DspWrite> w = settle();
    const std::vector<DspWrite> gate = at(w, 0xe1e66 + 28 * 4);
    ASSERT_EQ(gate.size(), 1u);
    // The gate is second in "EGDI" and so gets taps 2 and 3, while the EQ, being first, starts at
    // tap 1.
    EXPECT_EQ(gate[0].words.at(1), tap(4, 2));
    EXPECT_EQ(gate[0].words.at(2), tap(4, 3));
    const std::vector<DspWrite> eq = at(w, 0xe1e66 + 28 * 4 + 14);
    ASSERT_EQ(eq.size(), 1u);
    EXPECT_EQ(eq[0].words.at(1), tap(4, 1));
    // Slot positions count from 0, so the third place is 2.
    EXPECT_EQ(AE->dspInput->ch[4]->slot[dsp::Cinputch::SLOT_DYN].position, 2);
    const std::vector<DspWrite> send = at(w, 0xe25d2 + 2);
    ASSERT_EQ(send.size(), 1u);
    EXPECT_EQ(send[0].words, std::vector<uint32_t>{tap(4, 6)});
    // Unit 3 is inserted in strip 6, whose order did not change, so its send must stay as it is.
    EXPECT_TRUE(at(w, 0xe25d2 + 3).empty());
}

// Online the console computes these itself.
TEST_F(EngineDsp, NothingIsPostedOnline)
{
    // Drops the writes still due from offline, which would otherwise be counted below.
    settle();
    ncl::setOnline(true);
    AE->strips[0]->fdr->set(-20.0f);
    AE->strips[0]->proc->setPos(3);
    AE->strips[50]->pan->set(30.0f);
    EXPECT_TRUE(settle().empty());
}

TEST_F(EngineDsp, SampleRateReachesBothEffectDsps)
{
    settle();
    AE->globals->clkrate->setPos(1, false, 0);
    std::vector<DspWrite> w = settle();
    std::vector<DspWrite> dsp0 = at(w, 0x20e08cf), dsp1 = at(w, 0x30e08ce), table = at(w, 0x30c0cba);
    ASSERT_EQ(dsp0.size(), 1u);
    ASSERT_EQ(dsp1.size(), 1u);
    ASSERT_EQ(table.size(), 1u);
    // At position 1 each DSP gets the same base with an offset of its own; position 0, checked
    // below, sends the base alone.
    EXPECT_EQ(dsp0[0].words, std::vector<uint32_t>{0xbb55e + 0x62d});
    EXPECT_EQ(dsp1[0].words, std::vector<uint32_t>{0xbb55e + 0xda});
    AE->globals->clkrate->setPos(0, false, 0);
    w = settle();
    dsp0 = at(w, 0x20e08cf);
    ASSERT_EQ(dsp0.size(), 1u);
    EXPECT_EQ(dsp0[0].words, std::vector<uint32_t>{0xbb55e});
}

} // namespace
