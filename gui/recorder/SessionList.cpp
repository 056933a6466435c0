/*
 * Keeps a fixed set of row components and refills them from the card's lists as the user scrolls.
 * Entries are counted from 0 by the rows and from 1 by the card's current positions, so
 * comparisons and commands add 1. Scrolling goes through scrollPar: its callback moves
 * shownOffset, then the rows are filled again. A click only sends a request to the card, and the
 * row is marked when the card's position parameter calls back. Listeners are addressed by the Id
 * values, so they must be created in that order.
 */
#include "gui/recorder/SessionList.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/recorder/MarkerField.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/SessionField.h"
#include "gui/recorder/TimeBar.h"
#include "gui/widgets/VexoScrollBar.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/control/ce.h"

using namespace recorder;

namespace
{
// A row of 64 and a gap of 8.
constexpr int rowPitch = 72;
constexpr int ticksPerRefresh = 10;
} // namespace

CardList::CardList(int width, int height, int s, int r) : rows(r), slot(s == 1 ? 1 : 0)
{
    scrollPar = std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 100 - rows);
    bar = std::make_unique<VexoScrollBar>(32, height, scrollPar.get(), 100, 1, rows);
    layout::apply({{"scroll bar", *bar, {width - 40, 0}}});
    addAndMakeVisible(*bar);
    setSize(width, height);
}

CardList::~CardList() = default;

// Row 2, for example, stands at y 8 + 144 = 152. The row is added hidden and appears once a
// refresh finds an entry for it; JUCE takes no ownership here.
void CardList::placeRow(juce::Component& row, int j)
{
    layout::apply({{"row", row, {8, 8 + rowPitch * j}}});
    addChildComponent(row);
}

int CardList::entryAt(int y) const
{
    // Needed because integer division rounds towards zero: y 7 would give -1 / 72 = 0 and hit the
    // first row.
    if (y < 8) return -1;
    // With offset 3, a press at y 160 gives 3 + 152 / 72 = 5, the sixth entry. The gap below a row
    // belongs to that row.
    const int entry = shownOffset + (y - 8) / rowPitch;
    return entry < count ? entry : -1;
}

void CardList::clampScroll()
{
    // With 12 entries and 5 rows the largest offset is 7. With 3 entries the difference is -2, and
    // max turns it into 0.
    if (scrollPar->getPos() > count - rows) scrollPar->setPos(std::max(0, count - rows));
}

void CardList::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[2]));
}

SessionList::SessionList(int width, int height, int s, int r) : CardList(width, height, s, r)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    // The order of these calls must match the Id enum, as setListParam finds each listener by its
    // id. The scroll and clock rate listeners belong to no card and are never reassigned.
    listeners.push_back(std::make_unique<ncl::Clistener>(this, c.stat->sessionlist, listId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, c.stat->sessionpos, currentId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, c.stat->snamelist, namesId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, scrollPar.get(), scrollId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->globals->clkrate, rateId));
    for (int j = 0; j < rows; ++j)
    {
        fields.push_back(std::make_unique<SessionField>(width - 56, 64, slot, j));
        placeRow(*fields.back(), j);
    }
}

SessionList::~SessionList() = default;

void SessionList::parentHierarchyChanged()
{
    // As the reels: the list follows the tick only while its page is in a window.
    tickListener.reassign(getTopLevelComponent()->isOnDesktop() ? CE->tick : nullptr);
}

void SessionList::setListParam(int s)
{
    // Set before the callback below, which looks up the card by slot.
    slot = s == 1 ? 1 : 0;
    const Card c = card(slot);
    listeners[listId]->reassign(c.stat->sessionlist);
    listeners[currentId]->reassign(c.stat->sessionpos);
    listeners[namesId]->reassign(c.stat->snamelist);
    // Reads the new card's count and current session at once, without waiting for a change on that
    // card.
    listener_callback(listId, nullptr);
}

void SessionList::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    switch (id)
    {
    case listId:
    case currentId:
    {
        count = static_cast<int>(c.stat->sessionlist->count());
        current = c.stat->sessionpos->getPos();
        bar->setMaxPosition(count);
        // The bar counts from the other end: with 12 entries and 5 rows, offset 0 is position 7
        // and offset 7 is position 0.
        bar->setBarPosition(count, count - shownOffset - rows);
        const int value = scrollPar->getPos();
        if (value > count - rows)
            scrollPar->setPos(std::max(0, count - rows));
        else if (id == currentId && current >= 1)
        {
            // Scrolls the open session into view.
            if (value >= current)
                scrollPar->setPos(current - 1);
            else if (value + rows < current)
                scrollPar->setPos(current - rows);
        }
        break;
    }
    case scrollId:
    {
        const int value = scrollPar->getPos();
        if (value > count - rows)
            scrollPar->setPos(std::max(0, count - rows));
        else
            bar->setBarPosition(count, count - value - rows);
        // Read again instead of using value, which the correction above may have replaced.
        shownOffset = scrollPar->getPos();
        break;
    }
    case rateId:
        // Only the colours depend on the clock rate, so this returns without refilling the rows.
        for (auto& f : fields) f->checkSampleRate();
        return;
    case tickId:
        // Hidden lists neither refresh nor ask for anything.
        if (!isShowing()) return;
        // Countdown starts at 0, so the first tick while showing acts at once and then every tenth
        // does. While recpopup is not 0 the count goes on, but the requests are left out.
        if (--countdown <= 0)
        {
            countdown = ticksPerRefresh;
            if (CE->recpopup->getPos() == 0)
            {
                c.stat->sessions->notify();
                c.stat->markers->notify();
            }
        }
        return;
    // Changed names need no new count or offset, only the refill below.
    default:
        break;
    }
    refreshRows();
}

void SessionList::refreshRows()
{
    const Card c = card(slot);
    for (int j = 0; j < rows; ++j)
    {
        SessionField& f = row(j);
        // Position 0 matches no row, so nothing is marked then.
        f.select(shownOffset + j + 1 == current);
        const int i = shownOffset + j;
        // Rows past the last entry are hidden, and the lists are not read for them.
        if (i < count)
        {
            f.setSession(slot, i, count, c.stat->sessionlist->entry(static_cast<unsigned>(i)),
                         c.stat->snamelist->entry(static_cast<unsigned>(i)));
            f.setVisible(true);
        }
        else
            f.setVisible(false);
        f.repaint();
    }
    repaint();
}

void SessionList::mouseDown(const juce::MouseEvent& e)
{
    const Card c = card(slot);
    const int state = c.stat->state->getPos();
    // A session can be opened only while the card is stopped or paused; presses in other states
    // are dropped.
    if (state != stateStop && state != statePause) return;
    const int entry = entryAt(e.y);
    if (entry >= 0) ae::openSession(slot, entry + 1);
}

SdMarkerList::SdMarkerList(int width, int height, int s, int r) : CardList(width, height, s, r)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    // The same rule of order as in SessionList, but this Id enum puts the session before the
    // scroll offset.
    listeners.push_back(std::make_unique<ncl::Clistener>(this, c.stat->markerlist, listId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, c.stat->markerpos, currentId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, c.stat->sessionpos, sessionId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, scrollPar.get(), scrollId));
    for (int j = 0; j < rows; ++j)
    {
        fields.push_back(std::make_unique<MarkerField>(width - 56, 64, slot, j));
        placeRow(*fields.back(), j);
    }
}

SdMarkerList::~SdMarkerList() = default;

void SdMarkerList::setListParam(int s)
{
    slot = s == 1 ? 1 : 0;
    const Card c = card(slot);
    listeners[listId]->reassign(c.stat->markerlist);
    listeners[currentId]->reassign(c.stat->markerpos);
    listeners[sessionId]->reassign(c.stat->sessionpos);
    listener_callback(listId, nullptr);
}

void SdMarkerList::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    switch (id)
    {
    case listId:
        count = static_cast<int>(c.stat->markerlist->count());
        bar->setMaxPosition(count);
        bar->setBarPosition(count, count - shownOffset - rows);
        clampScroll();
        break;
    case sessionId:
        // Another session's markers start from the top. The offset is set here directly because
        // the rows are filled further down in this same call.
        shownOffset = 0;
        scrollPar->setPos(0);
        break;
    case scrollId:
        shownOffset = scrollPar->getPos();
        bar->setBarPosition(count, count - shownOffset - rows);
        break;
    // A new current marker is marked below but, unlike a session, not scrolled into view.
    default:
        break;
    }
    // Read for every id, so the marked row is right whatever caused the call.
    current = c.stat->markerpos->getPos();
    for (int j = 0; j < rows; ++j)
    {
        MarkerField& f = row(j);
        f.select(shownOffset + j + 1 == current);
        const int i = shownOffset + j;
        if (i < count)
        {
            f.setMarker(i, c.stat->markerlist->entry(static_cast<unsigned>(i)));
            f.setVisible(true);
        }
        else
            f.setVisible(false);
        f.repaint();
    }
    repaint();
}

void SdMarkerList::mouseDown(const juce::MouseEvent& e)
{
    const Card c = card(slot);
    // Unlike the session list, this one also takes presses during playback; only recording blocks
    // them.
    if (c.stat->state->getPos() == stateRec) return;
    const int entry = entryAt(e.y);
    if (entry < 0) return;
    c.stat->markerpos->setInt(entry + 1, true);
    // getMarkerTime takes the entry counted from 0, the two parameters count from 1: for the third
    // marker that is 2 here and 3 there.
    setMs(c.stat->etime, ae::getMarkerTime(slot, entry), true);
    // The marker and the shown time change in any case, but the card is told to go there only if
    // checkPlayMode agrees.
    if (checkPlayMode(slot)) c.ctl->gotomarker->setInt(entry + 1);
}
