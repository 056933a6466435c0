// The SD card's panel fields and its detail page: the digit time, the session rows read from the
// console's entries, the transport row's refusals, the lists' scrolling, and the page following
// the card chosen on its tabs.
#include "gui/dialogs/AlertWin.h"
#include "gui/recorder/BandControl.h"
#include "gui/recorder/MarkerBar.h"
#include "gui/recorder/MarkerField.h"
#include "gui/recorder/PlayerField.h"
#include "gui/recorder/SdRecorder.h"
#include "gui/recorder/SessionField.h"
#include "gui/recorder/SessionList.h"
#include "gui/recorder/Time7seg.h"
#include "gui/recorder/TimeBar.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/RadioSwitch.h"
#include "recorder_test_env.h"

#include <memory>

namespace
{

using namespace rectest;

class RecorderFieldsTest : public RecorderTest
{
};

TEST_F(RecorderFieldsTest, DigitTimeShowsHoursToHundredths)
{
    Time7seg t(247, 40, 8);
    struct Case
    {
        int64_t ms;
        int h, m, s, c;
    };
    // 3723456 ms is 1 h, 2 min, 3 s and 456 ms; the last 6 ms are cut off, not rounded, which
    // leaves 45 hundredths. 359999990 is the largest time that the two hour digits can show, and
    // one step later, at 100 hours, the display reads zeros.
    for (const Case& c : {Case{3723456, 1, 2, 3, 45}, Case{0, 0, 0, 0, 0}, Case{359999990, 99, 59, 59, 99},
                          Case{360000000, 0, 0, 0, 0}, Case{36000000 + 61010, 10, 1, 1, 1}})
    {
        t.setTime(c.ms);
        EXPECT_EQ(t.shown().hours, c.h) << c.ms;
        EXPECT_EQ(t.shown().minutes, c.m) << c.ms;
        EXPECT_EQ(t.shown().seconds, c.s) << c.ms;
        EXPECT_EQ(t.shown().hundredths, c.c) << c.ms;
    }
}

TEST_F(RecorderFieldsTest, SessionRowsReadTheConsolesEntries)
{
    struct Case
    {
        std::string entry, name;
        const char *date, *time, *channels;
        // The link code follows the character after the time: + gives 0, - gives -1, and another
        // character or none gives -2.
        int link;
        bool dimmed;
    };
    // Of the two digits at the end, the first tells the sample rate, which decides the dimming,
    // and the second the channels: 0, 1 and 2 read as 32, 16 and 8. An entry that ends after its
    // sign keeps date and time but has no channel text and is dimmed; one that ends before the
    // time shows question marks for both.
    const std::vector<Case> cases = {
        {"2024-03-07 14:05:09 +10", "", "2024-03-07", "14:05:09", "32-CH", 0, false},
        {"2024-03-07 14:05:09 -01", "", "2024-03-07", "14:05:09", "16-CH", -1, true},
        {"2024-03-07 14:05:09 x12", "HALL", "2024-03-07", "14:05:09", "8-CH", -2, false},
        {"2024-03-07 ", "", "???", "???", "", -2, true},
        {"2024-03-07 14:05:09 +", "", "2024-03-07", "14:05:09", "", 0, true},
    };
    SessionField row(304, 64, 0, 0);
    host.add(row);
    for (const Case& c : cases)
    {
        // The same row is filled again for each case, so leftovers must be overwritten: the name
        // HALL has to disappear with the next entry. The number shown is 5 - 2 = 3, counted back
        // from the length of the list.
        row.setSession(0, 2, 5, c.entry, c.name);
        EXPECT_EQ(row.numberText(), "3") << c.entry;
        EXPECT_EQ(row.dateText(), c.date) << c.entry;
        EXPECT_EQ(row.timeText(), c.time) << c.entry;
        EXPECT_EQ(row.channelText(), c.channels) << c.entry;
        EXPECT_EQ(row.linkCode(), c.link) << c.entry;
        EXPECT_EQ(row.nameShown(), !c.name.empty()) << c.entry;
        EXPECT_EQ(row.dateColour() == juce::Colour(col_greyscale[5]), c.dimmed) << c.entry;
    }
    // At 44.1 kHz the 44.1 kHz sessions are the bright ones.
    AE->globals->clkrate->setPos(1, true);
    // This is the entry ending in -01 that was dimmed in the table above; with the changed clock
    // rate the same text must now be bright.
    row.setSession(0, 0, 1, "2024-03-07 14:05:09 -01", "");
    EXPECT_EQ(row.dateColour(), juce::Colour(col_greyscale[8]));

    MarkerField marker(240, 64, 0, 0);
    marker.setMarker(4, "00:01:02.03");
    EXPECT_EQ(marker.numberText(), "M5");
    EXPECT_EQ(marker.timeText(), "00:01:02.03");
    // The text is one digit short of the full form, and the field then shows question marks
    // instead of part of a time.
    marker.setMarker(0, "00:01:02.0");
    EXPECT_EQ(marker.timeText(), "???");
}

TEST_F(RecorderFieldsTest, PlayRefusesASessionOfAnotherRate)
{
    const Card c = card(0);
    PlayerField player(380, 396, 0, false);
    host.add(player);
    setSessions(0, {"2024-03-07 14:05:09 +00"}, {""});
    c.stat->sessionpos->setInt(1, true);
    // The card's rate now differs from the console's, which this test leaves as it was. That
    // difference is what sets the mismatch, and position 1 clears it further down.
    c.stat->rate->setPos(0, true);
    guitest::pump();
    EXPECT_EQ(player.rateText(), "44.1 kHz");
    EXPECT_TRUE(player.rateMismatch());
    // The session has no name, so the first 20 characters of its entry stand in for it, including
    // the space after the time.
    EXPECT_EQ(player.nameText(), "2024-03-07 14:05:09 ");

    player.transport().pressAt(100);
    guitest::pump();
    // The refusal has two parts: the message box is requested, and the control parameter stays at
    // stop, so the card gets no play command.
    EXPECT_EQ(CE->recpopup->getPos(), 5);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateStop);

    // The box is closed by hand here, so the 0 expected at the end shows that the second press did
    // not open it again.
    CE->recpopup->setPos(0);
    c.stat->rate->setPos(1, true);
    guitest::pump();
    EXPECT_FALSE(player.rateMismatch());
    player.transport().pressAt(100);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::statePlay);
    EXPECT_EQ(CE->recpopup->getPos(), 0);
}

TEST_F(RecorderFieldsTest, TransportRowActsByTheCardsState)
{
    // In this test control carries what the row asks for, and state what the card reports. The
    // test plays the card's part by writing state itself, and the boxes opened by a request close
    // once that report has arrived.
    const Card c = card(0);
    BandControl row(360, 64, 0, 0);
    host.add(row);
    // No session: play does nothing; record starts a session while the card is ready.
    row.pressAt(100);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateStop);
    row.pressAt(300);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateRec);
    EXPECT_EQ(CE->recpopup->getPos(), 3);
    // The card reports that it records: the box ends; stop finalises.
    c.stat->state->setPos(recorder::stateRec, true);
    guitest::pump();
    EXPECT_EQ(CE->recpopup->getPos(), 0);
    // The row reacts by place and state: x 300 started the recording, while x 250 is ignored
    // during it and x 50 stops it.
    row.pressAt(250);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateRec) << "the middle of a recording row does nothing";
    row.pressAt(50);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateStop);
    EXPECT_EQ(CE->recpopup->getPos(), 4);
    c.stat->state->setPos(recorder::stateStop, true);
    guitest::pump();
    EXPECT_EQ(CE->recpopup->getPos(), 0);
    // A card that is not ready does not record.
    c.stat->sdstate->setPos(recorder::sdProtect, true);
    row.pressAt(300);
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateStop);
}

TEST_F(RecorderFieldsTest, SessionListScrollsTheOpenSessionIntoView)
{
    const Card c = card(0);
    SessionList list(360, 512, 0, 7);
    host.add(list);
    std::vector<std::string> entries;
    for (int i = 0; i < 20; ++i)
        entries.push_back("2024-03-07 14:05:" + juce::String(i).paddedLeft('0', 2).toStdString() + " +10");
    setSessions(0, entries);
    guitest::pump();
    EXPECT_EQ(list.offset(), 0);
    c.stat->sessionpos->setInt(12, true);
    guitest::pump();
    // Position 12 is the entry at index 11. The list scrolls just far enough to bring it into the
    // last of the seven rows: 11 - 6 = 5.
    EXPECT_EQ(list.offset(), 5);
    EXPECT_TRUE(list.row(6).selected);
    // The numbers count back from the length of the list, so index 11 of 20 entries reads 20 - 11
    // = 9.
    EXPECT_EQ(list.row(6).numberText(), "9");
    c.stat->sessionpos->setInt(3, true);
    guitest::pump();
    // Index 2 lies above the visible part that starts at 5, so the list scrolls back until that
    // entry is in the first row.
    EXPECT_EQ(list.offset(), 2);
    EXPECT_TRUE(list.row(0).selected);

    // A list of 3 hides the rest of its rows and stays at the top.
    setSessions(0, {entries[0], entries[1], entries[2]});
    c.stat->sessionpos->setInt(0, true);
    guitest::pump();
    EXPECT_EQ(list.offset(), 0);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(list.row(j).isVisible(), j < 3) << j;

    // A click opens a session only while the card stands.
    c.stat->state->setPos(recorder::statePlay, true);
    // The y value is a margin of 8, one row pitch of 72 and 10 px more, which falls in the second
    // row. With the offset at 0 that is session 2, the number expected once the card has stopped.
    list.mouseDown(guitest::mouseEvent(list, 20, 8 + 72 + 10));
    EXPECT_EQ(c.ctl->opensession->getPos(), 0);
    c.stat->state->setPos(recorder::stateStop, true);
    list.mouseDown(guitest::mouseEvent(list, 20, 8 + 72 + 10));
    EXPECT_EQ(c.ctl->opensession->getPos(), 2);
}

TEST_F(RecorderFieldsTest, TheCardTabRebindsThePageWithoutWritingTheOtherCard)
{
    const Card first = card(0);
    const Card second = card(1);
    SdRecorder page(1280, 620);
    host.add(page);
    SdRecorder::sdCardId().setPos(0);
    guitest::pump();
    // Card 1 gets values that card 2 does not share: it plays, has track setting 1 and is in A-B
    // mode. A page that carried old values over while changing cards, or took the change of card
    // for a change of play mode, would alter one of the values checked below.
    first.stat->state->setPos(recorder::statePlay, true);
    first.cfg->rectracks->setPos(1, true);
    first.cfg->playmode->setPos(recorder::modeAtoB, true);
    setSessions(1, {"2024-03-07 14:05:09 +10", "2024-03-08 10:00:00 +12"});
    second.stat->sessionpos->setInt(2, true);
    guitest::pump();
    EXPECT_TRUE(page.sessionName().isVisible() == false) << "card 1 has no open session";

    SdRecorder::sdCardId().setPos(1);
    guitest::pump();
    EXPECT_EQ(page.shownSlot(), 1);
    EXPECT_TRUE(page.sessionName().isVisible());
    EXPECT_EQ(page.sessions().entryCount(), 2);
    EXPECT_TRUE(page.sessions().row(1).selected);
    // The channel switches and MODE now write card 2.
    page.tracksSwitch(2).triggerClick();
    guitest::pump();
    EXPECT_EQ(second.cfg->rectracks->getPos(), 2);
    EXPECT_EQ(first.cfg->rectracks->getPos(), 1);
    EXPECT_EQ(page.modeButton().value, second.cfg->playmode->getString(false));
    EXPECT_EQ(first.stat->state->getPos(), recorder::statePlay);
    // Changing the play mode of a playing card sends a stop, so the state and mode checks around
    // this line matter as well: control alone would read stop in either case.
    EXPECT_EQ(first.ctl->control->getPos(), recorder::stateStop);
    EXPECT_EQ(first.cfg->playmode->getPos(), recorder::modeAtoB);

    // A card that is not ready shows no player; recording hides the marker bar.
    second.stat->sdstate->setPos(recorder::sdError, true);
    guitest::pump();
    EXPECT_FALSE(page.player().isVisible());
    second.stat->sdstate->setPos(recorder::sdReady, true);
    second.stat->state->setPos(recorder::stateRec, true);
    guitest::pump();
    EXPECT_TRUE(page.player().isVisible());
    EXPECT_FALSE(page.markerBar().isVisible());
    second.stat->state->setPos(recorder::stateStop, true);
    // The chosen card is reached through a static function and not through the page, so it is set
    // back to the first card before the page goes away.
    SdRecorder::sdCardId().setPos(0);
    guitest::pump();
}

TEST_F(RecorderFieldsTest, DeletingASessionAsksFirst)
{
    const Card c = card(0);
    SdRecorder page(1280, 620);
    host.add(page);
    SdRecorder::sdCardId().setPos(0);
    setSessions(0, {"2024-03-07 14:05:09 +10", "2024-03-08 10:00:00 +12"});
    c.stat->sessionpos->setInt(2, true);
    guitest::pump();
    page.sessionDelete().triggerClick();
    guitest::pump();
    ASSERT_TRUE(page.alert().isVisible());
    // Cancelling must close the box and leave deletesession at 0. It comes before the confirmed
    // run because that one changes the parameter.
    page.alert().cancelButton->triggerClick();
    guitest::pump();
    EXPECT_FALSE(page.alert().isVisible());
    EXPECT_EQ(c.ctl->deletesession->getPos(), 0);
    page.sessionDelete().triggerClick();
    guitest::pump();
    page.alert().confirmButton->triggerClick();
    guitest::pump();
    // The value written is the number of the open session, 2, counted from 1 like sessionpos. The
    // request is followed by a message box of its own.
    EXPECT_EQ(c.ctl->deletesession->getPos(), 2);
    EXPECT_EQ(CE->recpopup->getPos(), 9);
}

} // namespace
