/*
 * Checks a MainView against a running engine model: what the view shows for the selected strip,
 * and what clicks in it change. The fixture selects ch1 and then builds the view. A test moves
 * CE->selidx or a strip's parameter, lets the message loop run, and then reads the view's widgets
 * or the model. Several tests set the switches they used back to 0 before they end. A table test
 * without a view covers delaytexts, which turns one delay into texts in four units.
 */
#include "gui/channel/DelayTexts.h"
#include "gui/channel/MainStrip.h"
#include "gui/channel/MainView.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_outdly.h"
#include "strip_positions.h"
#include "widget_test_env.h"

namespace
{

TEST(DelayTexts, EveryUnitShowsTheDelayInAllFour)
{
    struct Case
    {
        // 0 is metres, 1 feet, 2 milliseconds and 3 samples; d is given in this unit. With samples
        // the other three texts carry two decimals instead of one.
        int unit;
        double d;
        const char* m;
        const char* ft;
        const char* ms;
        const char* smp;
    };
    const Case cases[] = {
        // 0.1 m is 14 samples, shown as the console's shortest delay.
        {0, 0.1, "0.1 m", "0.3 ft", "0.3 ms", "16"},
        {0, 3.43, "3.4 m", "11.3 ft", "10.0 ms", "480"},
        {1, 10.0, "3.0 m", "10.0 ft", "8.9 ms", "427"},
        // Only metres keep the floor of 16 samples.
        {2, 0.2, "0.1 m", "0.2 ft", "0.2 ms", "10"},
        {3, 48.0, "0.34 m", "1.13 ft", "1.00 ms", "48"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.d);
        // The order of the texts is fixed, whatever unit goes in. At 48000 samples per second 3.43
        // m gives 10.0 ms and so 480 samples; 0.2 ms is 9.6 samples and shows as 10.
        const auto t = delaytexts::inAllUnits(c.unit, c.d, 48000.0);
        EXPECT_EQ(t[0], c.m);
        EXPECT_EQ(t[1], c.ft);
        EXPECT_EQ(t[2], c.ms);
        EXPECT_EQ(t[3], c.smp);
    }
}

class MainViewTest : public widgettest::RunningEngineTest
{
protected:
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        // Selected before the view exists, so the view starts out on ch1 and a later select() has
        // to rebind it.
        CE->selidx->setPos(ch1);
        guitest::pump();
        view = std::make_unique<MainView>(1206, 438);
        view->setVisible(true);
        guitest::pump();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the view goes first, while the engine it was built on still
        // stands.
        view.reset();
        RunningEngineTest::TearDown();
    }
    void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }
    // Labels 5 to 8 hold the delay in metres, feet, milliseconds and samples, so cell 3 is the
    // sample count.
    juce::String auxText(int cell) const { return view->delayUnit->labels[cell + 5]->getText(); }

    std::unique_ptr<MainView> view;
};

TEST_F(MainViewTest, EachStripKindShowsSendsOrOutputDelay)
{
    struct Case
    {
        int pos;
        const char* label;
        bool delay;
    };
    const Case cases[] = {{ch2, "CHANNEL 2", false},
                          {aux1, "AUX 1", false},
                          {bus3, "BUS 3", false},
                          {main1, "MAIN 1", true},
                          {mtx3, "MATRIX 3", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        select(c.pos);
        ae::Cchannel* s = strip(c.pos);
        EXPECT_EQ(view->channelLabel->getText(), c.label);
        EXPECT_EQ(view->sendsTitle->isVisible(), !c.delay);
        // These widgets switch together with the sends title, so one flag per strip decides which
        // of the two groups shows.
        for (auto* w : std::initializer_list<juce::Component*>{view->delayTitle.get(), view->delayFader.get(),
                                                               view->delayOn.get(), view->delayUnit.get(),
                                                               view->delayScale[5].get()})
            EXPECT_EQ(w->isVisible(), c.delay);
        for (int n = 0; n < 4; n++)
        {
            const MainStrip& m = *view->mains[static_cast<size_t>(n)];
            EXPECT_EQ(m.isVisible(), !c.delay);
            if (!c.delay)
            {
                // Compares pointers, not values: the send must be bound to this strip's own
                // parameter, since two strips can hold equal levels.
                EXPECT_EQ(m.getStrip(), s);
                EXPECT_EQ(m.level->param, s->mains[n]->lvl);
            }
        }
        EXPECT_EQ(view->fader->param, s->fdr);
        if (c.delay)
        {
            EXPECT_EQ(view->delayFader->param, s->dly->dly);
        }
        EXPECT_EQ(view->meterL->index, c.pos);
        EXPECT_EQ(view->meterR->index, c.pos);
    }
}

TEST_F(MainViewTest, ABusDetachesTheDelayListenersOfTheMainBefore)
{
    ae::Coutdly* dly = strip(main1)->dly;
    dly->on->setPos(1);
    select(main1);
    EXPECT_EQ(view->delayFader->fillColour, 0xFFE7E600u);
    // Switched off while the main is still selected, so the fader is grey before the change to the
    // bus.
    dly->on->setPos(0);
    guitest::pump();
    EXPECT_EQ(view->delayFader->fillColour, 0xFF8E8E8Eu);

    select(bus3);
    // A listener left on the main's delay would now turn the fader yellow, although a bus is
    // selected.
    dly->on->setPos(1);
    guitest::pump();
    EXPECT_EQ(view->delayFader->fillColour, 0xFF8E8E8Eu);
    dly->on->setPos(0);
}

TEST_F(MainViewTest, TheUnitSwitchShowsTheDelayInEveryUnitAndRelabelsTheScale)
{
    ae::Coutdly* dly = strip(main1)->dly;
    select(main1);
    dly->mode->setPos(0);
    // The value set next is read in the unit of mode, so the switch to metres must have reached
    // the view first.
    ASSERT_TRUE(guitest::pumpUntil([&] { return view->delayScale[5]->getText() == "0.1 m"; }));
    dly->dly->set(0.1f);
    guitest::pump();
    EXPECT_EQ(auxText(0), "0.1 m");
    EXPECT_EQ(auxText(3), "16");

    dly->mode->setPos(3);
    ASSERT_TRUE(guitest::pumpUntil([&] { return view->delayScale[5]->getText() == "16"; }));
    EXPECT_EQ(view->delayScale[0]->getText(), "500");
    // The fader's range follows the step count of the new unit; 48 is set only once both agree.
    ASSERT_TRUE(guitest::pumpUntil([&] { return view->delayFader->getMaximum() == dly->dly->steps(); }));
    dly->dly->set(48.0f);
    guitest::pump();
    EXPECT_EQ(auxText(0), "0.34 m");
    EXPECT_EQ(auxText(2), "1.00 ms");
    EXPECT_EQ(auxText(3), "48");
    dly->mode->setPos(0);
    guitest::pump();
}

TEST_F(MainViewTest, SendBarsShowOnAndPre)
{
    select(ch2);
    ae::Cchmain* send = strip(ch2)->mains[1];
    const MainStrip& m = *view->mains[1];
    struct Case
    {
        bool on, pre;
        uint32_t bar;
    };
    // The last row keeps pre set while the send is off, so grey shows that off wins over pre.
    const Case cases[] = {
        {true, true, 0xFFF25056}, {true, false, 0xFF4A90E2}, {false, true, col_greyscale[4]}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.on << c.pre);
        send->on->setPos(c.on ? 1 : 0);
        send->pre->setPos(c.pre ? 1 : 0);
        guitest::pump();
        EXPECT_EQ(m.level->fillColour, c.bar);
    }
    send->on->setPos(0);
    send->pre->setPos(0);
}

TEST_F(MainViewTest, SoloAddsUpOrIsExclusive)
{
    for (const bool exclusive : {false, true})
    {
        SCOPED_TRACE(exclusive);
        CE->cfg->soloexcl->setPos(exclusive ? 1 : 0);
        // ch2 is already soloed when ch1's solo is clicked: it stays on in the first round and is
        // cleared in the exclusive one.
        strip(ch2)->solo->setPos(1);
        select(ch1);
        guitest::clickAndWait(*view->solo);
        EXPECT_EQ(strip(ch1)->solo->getPos(), 1);
        EXPECT_EQ(strip(ch2)->solo->getPos(), exclusive ? 0 : 1);
        guitest::clickAndWait(*view->solo);
        EXPECT_EQ(strip(ch1)->solo->getPos(), 0);
        strip(ch2)->solo->setPos(0);
    }
    CE->cfg->soloexcl->setPos(0);
}

TEST_F(MainViewTest, MuteAndSendEditsReachTheSelectedStrip)
{
    select(ch2);
    // A click toggles, so the mute has to start from a known 0.
    strip(ch2)->mute->setPos(0);
    guitest::clickAndWait(*view->mute);
    EXPECT_EQ(strip(ch2)->mute->getPos(), 1);
    // The view was built on ch1, so an edit that went to a stale binding would turn up there.
    EXPECT_EQ(strip(ch1)->mute->getPos(), 0);
    strip(ch2)->mute->setPos(0);

    ae::Cchmain* send = strip(ch2)->mains[2];
    send->on->setPos(0);
    guitest::clickAndWait(*view->mains[2]->on);
    EXPECT_EQ(send->on->getPos(), 1);
    EXPECT_EQ(strip(ch1)->mains[2]->on->getPos(), 0);
    send->on->setPos(0);
}

} // namespace
