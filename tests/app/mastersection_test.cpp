/*
 * Drives the mixer's master column in a running shell window and checks that its buttons,
 * captions, meters and layout agree with the model. A test sets parameters or clicks a real
 * button, lets the message loop settle, then compares the column with the global control and audio
 * objects. Those globals outlive a test, so a fixture puts the shared ones back after each test,
 * and some tests restore further values themselves. Strip numbers are zero-based over the whole
 * console: in these tests buses start at 48, mains at 64 and matrices at 68.
 */
#include "app/FaderChannelStrip.h"
#include "app/MasterSection.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/RadioButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

namespace
{
using guitest::pump;

// Resets the shared console state after each test and offers helpers that read what the column
// shows. Anything a test changes beyond the parameters listed in TearDown has to be restored by
// that test, or it leaks into the next one.
class MasterSectionTest : public shelltest::ShellTest
{
protected:
    void TearDown() override
    {
        // Without a main window there is no column to reset, as after a set-up that failed early.
        if (shelltest::app().getMainWindow() == nullptr) return;
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        // An editor box left open by a failed expectation would otherwise still be there when the
        // next test counts the boxes.
        for (auto* box : guitest::callOuts()) box->dismiss();
        CE->cfg->sof2solo->setPos(0);
        CE->guiprefs->busbtnnames->setPos(0);
        CE->guiprefs->maincompact->setPos(0);
        CE->guiprefs->vexoModel->setPos(0);
        CCE->cfg->mfdr->setPos(0, true);
        CE->local->busmaster->setPos(MasterSection::mainLR);
        // Some tests set strip solos directly and end with one still on, so they are cleared here
        // rather than in the tests.
        AE->cfg->solo->clearall();
        guitest::settle();
    }

    static MasterSection& master() { return *content().getMasterSection(); }

    // Waits for the click itself: a fixed pause misses it on a busy machine.
    static void click(juce::Button& b) { guitest::clickAndWait(b); }

    // Gives the strip that both the master strip and the master fader show. The two must agree; if
    // they differ, the test is marked as failed here and the fader's index is still returned.
    static int stripsShow()
    {
        EXPECT_EQ(master().getMasterStrip().getStripIndex(), master().getMasterFader().getStripIndex());
        return master().getMasterFader().getStripIndex();
    }

    static int solos()
    {
        int n = 0;
        // A strip may have no solo parameter, hence the null test before its position is read.
        for (auto* strip : AE->strips)
            if (strip->solo != nullptr && strip->solo->getPos() > 0) n++;
        return n;
    }
};
} // namespace

// The target is one number across three button rows: bus button 2 gives 2 and strip 50, main
// button 1 gives 17 and strip 65, matrix button 7 gives 27 and strip 75.
TEST_F(MasterSectionTest, TargetButtonsChooseAndReturnToMainLR)
{
    // Any strip other than the one the column shows will do; it makes an unwanted change of
    // selection visible.
    CE->selidx->setPos(3);
    click(master().getBButton(2));
    EXPECT_EQ(CE->local->busmaster->getPos(), 2);
    EXPECT_EQ(master().getTargetStrip(), 50);
    EXPECT_EQ(stripsShow(), 50);
    EXPECT_TRUE(master().getBButton(2).getToggleState());
    // The strip shown was not the selected one, so the selection stays.
    EXPECT_EQ(CE->selidx->getPos(), 3);

    // The lit B3 clicked again goes back to MAIN LR, whose strips follow the main fader choice.
    click(master().getBButton(2));
    EXPECT_EQ(CE->local->busmaster->getPos(), MasterSection::mainLR);
    EXPECT_TRUE(master().getMainButton().getToggleState());
    EXPECT_EQ(stripsShow(), 64);

    // A main is always selected; once the master strip shows the selection, a bus follows it.
    click(master().getMButton(1));
    EXPECT_EQ(CE->local->busmaster->getPos(), 17);
    EXPECT_EQ(CE->selidx->getPos(), 65);
    click(master().getBButton(4));
    EXPECT_EQ(CE->selidx->getPos(), 52);
    click(master().getMxButton(7));
    EXPECT_EQ(CE->local->busmaster->getPos(), 27);
    EXPECT_EQ(CE->selidx->getPos(), 75);
    EXPECT_EQ(stripsShow(), 75);
}

// With the preference on, choosing a target replaces the solos by that target's own. Channel 3
// starts soloed, matrix 1 takes over as strip 69, and MAIN LR leaves none.
TEST_F(MasterSectionTest, SendsOnFadersToSoloFollowTheTarget)
{
    CE->cfg->sof2solo->setPos(1);
    AE->strips[3]->solo->setPos(1);
    click(master().getMxButton(1));
    EXPECT_EQ(CE->local->busmaster->getPos(), 21);
    EXPECT_EQ(AE->strips[3]->solo->getPos(), 0);
    EXPECT_EQ(AE->strips[69]->solo->getPos(), 1);
    // The count catches a solo on a strip that the two checks above do not look at.
    EXPECT_EQ(solos(), 1);

    click(master().getMainButton());
    EXPECT_EQ(CE->local->busmaster->getPos(), MasterSection::mainLR);
    EXPECT_EQ(solos(), 0);

    // Without the preference solos are left alone.
    CE->cfg->sof2solo->setPos(0);
    AE->strips[3]->solo->setPos(1);
    click(master().getBButton(0));
    EXPECT_EQ(AE->strips[3]->solo->getPos(), 1);
    EXPECT_EQ(AE->strips[48]->solo->getPos(), 0);
}

// One number selects the main fader across several kinds of strip. In the cases 4 gives 63 + 4 =
// strip 67 and 6 gives strip 69, while channels, auxes and buses lie 29 below their number: 33
// gives strip 4, 70 gives 41 and 92 gives 63. Both 0 and 1 mean the first main.
TEST_F(MasterSectionTest, MainFaderChoiceNamesMainLRAndPointsTheStrips)
{
    // These names should appear only in the cases with names switched on; the others must keep the
    // numbered captions although a name exists.
    AE->dcas[2]->namePar->setString("DRUMS");
    AE->strips[4]->actName->setString("KICK");
    struct Case
    {
        int mfdr;
        bool names;
        const char* caption;
        int strip; // -1: a DCA
        int dca;
    };
    const Case cases[] = {
        {0, false, "MAIN.1", 64, -1},  {1, false, "MAIN.1", 64, -1}, {4, false, "MAIN.4", 67, -1},
        {6, false, "MTX.2", 69, -1},   {15, false, "DCA.3", -1, 2},  {15, true, "DRUMS", -1, 2},
        {33, false, "CH.5", 4, -1},    {33, true, "KICK", 4, -1},    {70, false, "AUX.2", 41, -1},
        {92, false, "BUS.16", 63, -1},
    };
    // The strips follow the main fader choice only while MAIN LR is the target, so it is chosen
    // before the loop.
    click(master().getMainButton());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mfdr);
        CE->guiprefs->busbtnnames->setPos(c.names);
        CCE->cfg->mfdr->setPos(c.mfdr, true);
        guitest::settle();
        EXPECT_EQ(master().getMainButton().caption, c.caption);
        // A DCA has no strip index, so its case is checked through the fader's DCA index instead.
        if (c.strip >= 0)
            EXPECT_EQ(stripsShow(), c.strip);
        else
            EXPECT_EQ(master().getMasterFader().getDcaIndex(), c.dca);
    }
    AE->dcas[2]->namePar->setString("");
}

// A lit solo overrides the chosen source, as the third case shows: monitor B stays selected but
// the label reads SOLO. Source 14 follows the selected strip, which is why the selection is set to
// 5 and index 5 is expected.
TEST_F(MasterSectionTest, MeterLabelNamesTheMeteredSource)
{
    struct Case
    {
        int source;
        int pos;
        bool solo;
        const char* label;
        int meterSource;
        // The value -2 means that the index is not checked for this case.
        int index;
    };
    auto* mtr = AE->cfg->mtr;
    // Read before any source changes, as the reference that the later cases must still match.
    const int ladder = master().getMeter(0).type;
    CE->selidx->setPos(5);
    const Case cases[] = {
        {13, 0, false, "MON.B", 6, 1}, {12, 0, false, "MON.A", 6, 0}, {13, 0, true, "SOLO", 12, -2},
        {0, 2, false, nullptr, 1, 64}, {0, 1, false, nullptr, 0, 64}, {14, 2, false, nullptr, 1, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.source) + "/" + juce::String(c.pos) + (c.solo ? " solo" : ""));
        AE->stat->solo->setPos(c.solo, true);
        mtr->mainmtr->setPos(c.source);
        mtr->mainpos->setPos(c.pos);
        guitest::settle();
        if (c.label != nullptr)
        {
            EXPECT_EQ(master().getMeterLabel().getText(), c.label);
        }
        for (int k = 0; k < 2; k++)
        {
            // The meters read the chosen source and keep their LED ladder.
            EXPECT_EQ(master().getMeter(k).source, c.meterSource);
            EXPECT_EQ(master().getMeter(k).type, ladder);
            if (c.index != -2)
            {
                EXPECT_EQ(master().getMeter(k).index, c.index);
            }
        }
        // Cases without a fixed label still have to show some text.
        EXPECT_NE(master().getMeterLabel().getText(), "");
    }
    // The fixture's TearDown does not touch these three, so they go back to 0 here.
    AE->stat->solo->setPos(0, true);
    mtr->mainmtr->setPos(0);
    mtr->mainpos->setPos(0);
}

// Model 1 moves the talk buttons, narrows the monitor buttons and shows the speaker level; compact
// mode shrinks the column from 196 to 74 and hides what no longer fits. Models 0 and 2 share one
// layout.
TEST_F(MasterSectionTest, ModelAndCompactModeLayTheColumnOut)
{
    struct Case
    {
        int model;
        bool compact;
        int width;
        juce::Point<int> talkA, talkB;
        int monitorWidth;
        const char* phones;
        bool speaker;
    };
    const Case cases[] = {
        {0, false, 196, {22, 330}, {72, 330}, 112, "PHONES", false},
        {1, false, 196, {82, 236}, {82, 280}, 68, "P", true},
        {2, false, 196, {22, 330}, {72, 330}, 112, "PHONES", false},
        {1, true, 74, {82, 236}, {82, 280}, 68, "P", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.model) + (c.compact ? " compact" : ""));
        CE->guiprefs->vexoModel->setPos(c.model);
        CE->guiprefs->maincompact->setPos(c.compact);
        guitest::settle();
        MasterSection& m = master();
        EXPECT_EQ(m.getBounds().getWidth(), c.width);
        EXPECT_EQ(m.getHeight(), 1000);
        EXPECT_EQ(m.getTalkButton(0).getPosition(), c.talkA);
        EXPECT_EQ(m.getTalkButton(1).getPosition(), c.talkB);
        EXPECT_EQ(m.getMonitorButton(0).getWidth(), c.monitorWidth);
        EXPECT_EQ(m.getMonitorButton(0).nameLabel.getText(), c.phones);
        EXPECT_EQ(m.getSpeakerLevel().isVisible(), c.speaker);
        EXPECT_EQ(m.getMainButton().isVisible(), !c.compact);
        EXPECT_EQ(m.getMuteButton(7).isVisible(), !c.compact);
        EXPECT_TRUE(m.getResizeButton().isVisible());
        // The right-hand parts keep their distance from the right edge, so the width alone places
        // them: the resize button sits at 196 - 66 = 130 in the full column and at 74 - 66 = 8 in
        // the compact one.
        EXPECT_EQ(m.getResizeButton().getPosition(), juce::Point<int>(c.width - 66, 10));
        EXPECT_EQ(m.getMasterStrip().getPosition(), juce::Point<int>(c.width - 68, 52));
        EXPECT_EQ(m.getMasterFader().getPosition(), juce::Point<int>(c.width - 68, 492));
        // Every visible child stays inside the column.
        for (auto* child : m.getChildren())
            if (child->isVisible())
            {
                EXPECT_TRUE(m.getLocalBounds().contains(child->getBounds())) << child->getName();
            }
    }
}

// A plain click toggles the mute and opens nothing; a click with the right button held opens the
// editor and must leave the mute as it was.
TEST_F(MasterSectionTest, MuteGroupButtonMutesOrOpensItsEditor)
{
    ncl::CparBool* mute = AE->mgrps[2]->mute;
    mute->setPos(0);
    click(master().getMuteButton(2));
    EXPECT_EQ(mute->getPos(), 1);
    EXPECT_TRUE(master().getMuteButton(2).getToggleState());
    EXPECT_TRUE(guitest::callOuts().empty());

    // The click is handed over at once: an asynchronous one would read the modifiers only after the
    // window system's next events, which may set them back.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    static_cast<juce::Button::Listener&>(master()).buttonClicked(&master().getMuteButton(2));
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    // The box is looked at before anything else runs: the framework dismisses a box within 200 ms
    // when the keyboard focus is elsewhere, as it may be on a display other tests share.
    EXPECT_EQ(mute->getPos(), 1);
    ASSERT_EQ(guitest::callOuts().size(), 1u);
    EXPECT_NE(dynamic_cast<SetupIconColName*>(guitest::callOuts()[0]->getChildComponent(0)), nullptr);
    guitest::callOuts()[0]->dismiss();
    // Dismissal finishes through the message loop, so the test waits until the box is really gone.
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    mute->setPos(0);
}

namespace
{

// The talk buttons are the talkback channels' own: a PUSH press talks until the release.
TEST_F(MasterSectionTest, TalkButtonsSwitchTheirTalkbackChannel)
{
    for (int k = 0; k < 2; k++)
    {
        SCOPED_TRACE(k);
        // Taken by reference, so that the address comparison below proves the button is tied to
        // this very channel and not to the other one.
        ae::Ctalkbackch& ch = *AE->cfg->talk->ch[k];
        TalkButton& b = master().getTalkButton(k);
        EXPECT_EQ(b.channel(), &ch);
        EXPECT_EQ(b.onColor, 0xFFFAC536u);
        EXPECT_EQ(b.offColor, 0xFF8E8E8Eu);
        // Mode 1 is the PUSH mode; the mode goes back to 0 at the end of the pass.
        ch.mode->setPos(1);
        guitest::press(b);
        EXPECT_TRUE(ch.on->nonZero.load());
        guitest::release(b);
        EXPECT_FALSE(ch.on->nonZero.load());
        ch.mode->setPos(0);
    }
}

} // namespace
