// The SD card's time and marker bars: the A-B range set by presses, seeking by drag, the places of
// the marker tags, and times beyond 32-bit products.
#include "gui/recorder/MarkerBar.h"
#include "gui/recorder/TimeBar.h"
#include "recorder_test_env.h"

namespace
{

using namespace rectest;
using recorder::ms;

class RecorderBarsTest : public RecorderTest
{
protected:
    // Card `slot` stopped in an open session of `length` ms.
    static void openSession(int slot, int64_t length)
    {
        const Card c = card(slot);
        setMs(c.stat->sessionlen, length);
        c.stat->sessionpos->setInt(1, true);
        guitest::pump();
    }
    // A press released at time t: the card's position moved there first.
    static void releaseAt(TimeBar& bar, int slot, int64_t t)
    {
        setMs(card(slot).stat->etime, t);
        guitest::pump();
        bar.mouseUp(widgettest::dragEvent(bar, {10, 10}, {10, 10}));
        guitest::pump();
    }
};

// Follows one full A-B cycle. The first release sets start and moves the position to stop; the
// second sets stop, returns the position to start and sends the locate.
TEST_F(RecorderBarsTest, AtoBPressesSetStartThenStopAndLocateOnlyOnTheSecond)
{
    const Card c = card(0);
    TimeBar bar(612, 64, 0);
    host.add(bar);
    openSession(0, 60000);
    c.cfg->playmode->setPos(recorder::modeAtoB, true);
    // A stop already in place makes the first press set the start. The next test leaves the stop
    // at 0 and gets the other behaviour.
    setMs(c.stat->stop, 30000);
    guitest::pump();

    releaseAt(bar, 0, 10000);
    EXPECT_EQ(ms(c.stat->start), 10000);
    EXPECT_EQ(ms(c.stat->stop), 30000);
    // The position jumps from 10000 to the existing stop at 30000, from where the second point can
    // be chosen.
    EXPECT_EQ(ms(c.stat->etime), 30000);
    EXPECT_EQ(bar.positionText(), "00:00:30.00");
    EXPECT_EQ(c.ctl->gotomarker->getPos(), 0) << "the first press does not locate";

    releaseAt(bar, 0, 25000);
    EXPECT_EQ(ms(c.stat->start), 10000);
    EXPECT_EQ(ms(c.stat->stop), 25000);
    EXPECT_EQ(ms(c.stat->etime), 10000);
    EXPECT_EQ(bar.positionText(), "00:00:10.00");
    // The locate target is the start of the range, 10000, and not the 25000 at which the press was
    // released.
    EXPECT_EQ(ms(c.ctl->stime), 10000);
    EXPECT_EQ(c.ctl->gotomarker->getPos(), 101);
}

TEST_F(RecorderBarsTest, AtoBWithoutAStopTakesTheRangeFromTheStart)
{
    const Card c = card(0);
    TimeBar bar(612, 64, 0);
    host.add(bar);
    openSession(0, 60000);
    c.cfg->playmode->setPos(recorder::modeLoop, true);
    guitest::pump();
    // With no stop set, the first press writes the stop and leaves the start at 0. The second
    // replaces that stop, 20000 by 5000, and locates to 0.
    releaseAt(bar, 0, 20000);
    EXPECT_EQ(ms(c.stat->start), 0);
    EXPECT_EQ(ms(c.stat->stop), 20000);
    EXPECT_EQ(c.ctl->gotomarker->getPos(), 0);
    releaseAt(bar, 0, 5000);
    EXPECT_EQ(ms(c.stat->stop), 5000);
    EXPECT_EQ(ms(c.stat->etime), 0);
    EXPECT_EQ(c.ctl->gotomarker->getPos(), 101);
}

// The releases alternate between the cards, so the memory of which press comes next must be kept
// apart for them. If it were shared, card 2's release at 20000 would count as a second press and
// set a stop instead of a start.
TEST_F(RecorderBarsTest, EachCardKeepsItsOwnRangeWhenSetInTurn)
{
    TimeBar first(612, 64, 0);
    TimeBar second(612, 64, 1);
    host.add(first);
    host.add(second, 0, 100);
    for (int slot : {0, 1})
    {
        openSession(slot, 60000);
        card(slot).cfg->playmode->setPos(recorder::modeAtoB, true);
        // Both cards get a stop beforehand, since without one the first press would set the stop
        // and not the start.
        setMs(card(slot).stat->stop, 50000);
    }
    guitest::pump();
    releaseAt(first, 0, 10000);
    releaseAt(second, 1, 20000);
    releaseAt(first, 0, 30000);
    releaseAt(second, 1, 40000);
    EXPECT_EQ(ms(card(0).stat->start), 10000);
    EXPECT_EQ(ms(card(0).stat->stop), 30000);
    EXPECT_EQ(ms(card(1).stat->start), 20000);
    EXPECT_EQ(ms(card(1).stat->stop), 40000);
}

TEST_F(RecorderBarsTest, PlayModeLocatesAtOnceAndRangesFollowTheSession)
{
    const Card c = card(0);
    TimeBar bar(612, 64, 0);
    host.add(bar);
    openSession(0, 60000);
    // No play mode has been set here, and one release is enough to locate, unlike the two needed
    // in the A-B and loop modes.
    releaseAt(bar, 0, 12340);
    EXPECT_EQ(ms(c.ctl->stime), 12340);
    EXPECT_EQ(c.ctl->gotomarker->getPos(), 101);

    // The console's start above its stop is pulled down; a stop at the end one step before it.
    setMs(c.stat->stop, 20000);
    guitest::pump();
    setMs(c.stat->start, 40000);
    guitest::pump();
    EXPECT_EQ(ms(c.stat->start), 20000);
    setMs(c.stat->stop, 60000);
    guitest::pump();
    EXPECT_LT(ms(c.stat->stop), 60000);
    EXPECT_GE(ms(c.stat->stop), 59990);

    // A play-mode change while the card plays stops it.
    c.stat->state->setPos(recorder::statePlay, true);
    c.cfg->playmode->setPos(recorder::modeLoop, true);
    guitest::pump();
    EXPECT_EQ(c.ctl->control->getPos(), recorder::stateStop);
}

TEST_F(RecorderBarsTest, DragsMoveOnlyAStandingCardAndStopBeforeTheEnd)
{
    const Card c = card(0);
    TimeBar bar(592, 64, 0);
    host.add(bar);
    openSession(0, 60000);
    setMs(c.stat->etime, 30000);
    c.stat->state->setPos(recorder::statePlay, true);
    guitest::pump();
    // Uses the same kind of drag that moves a paused card below, so the unchanged 30000 comes from
    // the playing state.
    widgettest::dragBy(bar, 100, 0);
    EXPECT_EQ(ms(c.stat->etime), 30000) << "a playing card is not moved";

    c.stat->state->setPos(recorder::statePause, true);
    guitest::pump();
    // 2000 px is far more than the 592 px bar and would carry the position past 60000. It must end
    // within the last 10 ms step, from 59990 up to but not including 60000.
    widgettest::dragBy(bar, 2000, 0);
    EXPECT_LT(ms(c.stat->etime), 60000);
    EXPECT_GE(ms(c.stat->etime), 59990);
    EXPECT_EQ(c.ctl->gotomarker->getPos(), 101) << "the release locates";
}

TEST_F(RecorderBarsTest, TenHourSessionsPlaceAndDragExactly)
{
    const Card c = card(0);
    // The value itself fits in 32 bits, but 100 px times 36000000 is 3600000000, above the
    // 2147483647 of a signed int, so the products have to be formed in 64 bits.
    const int64_t tenHours = 36000000;
    TimeBar bar(592, 64, 0);
    MarkerBar markers(592, 32, 0, 10);
    host.add(bar);
    host.add(markers, 0, 100);
    openSession(0, tenHours);
    setMarkers(0, {tenHours / 2, tenHours - 10});
    guitest::pump();
    // Centres at 286 and 571 of the 572 px scale, 10 px in.
    EXPECT_EQ(markers.tag(0).getX(), 10 + 286 - 9);
    EXPECT_EQ(markers.tag(1).getX(), 10 + 571 - 9);

    // Worked through: 100 x 36000000 / 5880 is 612244 after truncation, and times 10 gives 6122440
    // ms. The division must come before the last multiplication, otherwise the result is not a
    // whole number of 10 ms steps.
    widgettest::dragBy(bar, 100, 0);
    // 100 px of (10 x 592 - 40) tenths of the session, in whole 10 ms steps.
    EXPECT_EQ(ms(c.stat->etime), 100 * tenHours / 5880 * 10);
}

TEST_F(RecorderBarsTest, MarkerTagsSitAtTheirTimesAndLightTheCurrentOne)
{
    const Card c = card(0);
    MarkerBar bar(592, 32, 0, 10);
    host.add(bar);
    openSession(0, 60000);
    std::vector<int64_t> times;
    // The times run 1000, 6000, 11000 and so on. The one at index 6 is moved from 31000 to 30000,
    // exactly half of the session, so that its tag has a place that is easy to work out.
    for (int j = 0; j < 10; ++j) times.push_back(j == 6 ? 30000 : 1000 + 5000 * j);
    setMarkers(0, times);
    guitest::pump();
    EXPECT_EQ(bar.tag(6).getX(), 287);
    for (int j = 0; j < MarkerBar::maxTags; ++j) EXPECT_EQ(bar.tag(j).isVisible(), j < 10) << j;

    // The marker position counts from 1 and the tags from 0, so position 7 lights tag 6.
    c.stat->markerpos->setInt(7, true);
    guitest::pump();
    for (int j = 0; j < 10; ++j) EXPECT_EQ(bar.tag(j).isActive(), j == 6) << j;

    // Without a session no tag shows.
    setMs(c.stat->sessionlen, 0);
    guitest::pump();
    for (int j = 0; j < 10; ++j) EXPECT_FALSE(bar.tag(j).isVisible()) << j;
}

TEST_F(RecorderBarsTest, PositionsBeyondTheEndShowNoTimeLeft)
{
    const Card c = card(0);
    // Slot -1 makes a bar with no fixed card; setSdSlot then tells it which card to follow, here
    // slot 1, which is card 2.
    TimeBar bar(612, 64, -1);
    host.add(bar);
    openSession(1, 60000);
    bar.setSdSlot(1);
    // 75000 lies 15 s past the end, and the time left is held at zero instead of running negative.
    // At 45000 the same bar shows the 15 s that really remain.
    setMs(card(1).stat->etime, 75000);
    guitest::pump();
    EXPECT_EQ(bar.remainingText(), "-00:00:00.00");
    setMs(card(1).stat->etime, 45000);
    guitest::pump();
    EXPECT_EQ(bar.remainingText(), "-00:00:15.00");
    EXPECT_EQ(bar.positionText(), "00:00:45.00");
    // The bar that follows card 2 leaves card 1 alone.
    EXPECT_EQ(ms(c.stat->etime), 0);
}

} // namespace
