/*
 * Draws where an SD card stands in its session, lets a drag move that position and sets the card's
 * play range by presses. Six listeners tie a bar to one card's parameters; listener_callback()
 * refreshes the texts, keeps start and stop in order and repaints. A drag writes the position
 * back, and the release goes through checkPlayMode() before locate() sends the card there. The
 * press turn in setStopFlg lives outside the class, so bars on the same card share it.
 */
#include "gui/recorder/TimeBar.h"

#include "core/colors.h"
#include "core/logging.h"
#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/RecorderLaws.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae_recorder_texts.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"

namespace
{
using namespace recorder;

// Per card: the next A-B press sets the stop.
bool setStopFlg[2] = {false, false};

int cardIndex(int sd)
{
    return sd == 1 ? 1 : 0;
}

// Null when there is no MIDI object or its first entry is empty, so callers test the result before
// use.
TavixStatus* firstSurface()
{
    MidiSurfaces* m = midiCom.load();
    return m != nullptr ? m->tavix[0] : nullptr;
}

bool midiEnabled()
{
    return CE->guiprefs->midiEnabled->getPos() != 0;
}

juce::String timeText(int64_t t)
{
    char text[12];
    // The clamp comes before the cast: a negative time shows as 0 instead of wrapping to a huge
    // unsigned value.
    ae::getTimeString(static_cast<unsigned>(std::clamp<int64_t>(t, 0, UINT_MAX)), text);
    return text;
}

constexpr int locateToTime = 101;
} // namespace

bool nextSetsStop(int sd)
{
    return setStopFlg[cardIndex(sd)];
}

// The first press leaves the position at the range's far end, the second at its start, which is
// where the caller then locates. Example with stop at 40000: a press at 10000 sets start to 10000
// and moves the position to 40000; a second press at 30000 sets stop to 30000 and moves the
// position back to 10000. A press on the other side of the opposite end swaps the roles, so start
// stays at or below stop at each write.
bool checkPlayMode(int sd)
{
    const Card c = card(sd);
    if (c.cfg->playmode->getPos() == modePlay || c.stat->state->getPos() != stateStop) return true;
    bool& setsStop = setStopFlg[cardIndex(sd)];
    const int64_t pos = ms(c.stat->etime);
    const int64_t length = ms(c.stat->sessionlen);
    if (!setsStop)
    {
        const int64_t stop = ms(c.stat->stop);
        int64_t e = stop >= length ? stop - 1 : stop;
        // With stop and length both 0 the line above gives -1, which is no position.
        if (stop == 0) e = 0;
        if (e > pos)
        {
            setMs(c.stat->start, pos, true);
            setMs(c.stat->etime, e, true);
        }
        else
        {
            setMs(c.stat->start, e, true);
            setMs(c.stat->stop, pos, true);
        }
        setsStop = true;
        return false;
    }
    const int64_t s = ms(c.stat->start);
    if (pos > s)
    {
        setMs(c.stat->stop, pos, true);
        setMs(c.stat->etime, s, true);
    }
    else
    {
        setMs(c.stat->stop, s, true);
        setMs(c.stat->start, pos, true);
    }
    setsStop = false;
    if (clog_flags[CLOG_CARDDRV] != 0 && cns != nullptr)
        cns->fmt("SD:%d start:%d stop:%d\n", sd, static_cast<int>(ms(c.stat->start)),
                 static_cast<int>(ms(c.stat->stop)));
    return true;
}

TimeBar::TimeBar(int width, int height, int s) : slot(s < 0 ? 0 : cardIndex(s)), fixed(s >= 0)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    // The index in this list becomes the listener's id, so the order has to match Id, and
    // retarget() has to use the same one.
    ncl::Cnode* nodes[] = {c.stat->etime, c.stat->sessionlen, c.stat->start,
                           c.stat->stop,  c.stat->state,      c.cfg->playmode};
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i] = std::make_unique<ncl::Clistener>(this, nodes[i], static_cast<int>(i));
    position = std::make_unique<gui_modules::TextLabel>(80, 20, 16.0f, col_fixcol[16], "24",
                                                        juce::Justification::centredLeft);
    remaining = std::make_unique<gui_modules::TextLabel>(80, 20, 16.0f, col_greyscale[6], "24",
                                                         juce::Justification::centredLeft);
    layout::apply({{"position", *position, {12, 4}}, {"remaining", *remaining, {width - 88, 4}}});
    addAndMakeVisible(*position);
    addAndMakeVisible(*remaining);
    setSize(width, height);
}

// Defined here because the header only forward-declares TextLabel, and unique_ptr needs the full
// type to delete it.
TimeBar::~TimeBar() = default;

void TimeBar::setSdSlot(int s)
{
    slot = cardIndex(s);
    retarget();
    // Called by hand after the listeners have moved, so that the texts and the picture come from
    // the new card at once.
    listener_callback(etimeId, nullptr);
}

void TimeBar::retarget()
{
    const Card c = card(slot);
    ncl::Cnode* nodes[] = {c.stat->etime, c.stat->sessionlen, c.stat->start,
                           c.stat->stop,  c.stat->state,      c.cfg->playmode};
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->reassign(nodes[i]);
}

// With the cards linked and card 2 recording too, the card with less room decides: 50000 free on
// card 1 and 30000 on card 2 give 30000.
int64_t TimeBar::recordTimeLeft() const
{
    const Card c = card(slot);
    int64_t left = ms(c.stat->sdfree);
    const Card second = card(1);
    if (slot == 0 && shared().sdlink->getPos() == 1 && second.stat->state->getPos() == stateRec &&
        left > ms(second.stat->sdfree))
        left = ms(second.stat->sdfree);
    return left;
}

// While recording, free time plus recorded time is the scale: 50000 free and 10000 recorded give
// 60000. If linked card 2 has less room, both of its own values are used, so the sum stays that of
// one card.
int64_t TimeBar::scaleLength() const
{
    const Card c = card(slot);
    if (c.stat->state->getPos() != stateRec) return ms(c.stat->sessionlen);
    const Card second = card(1);
    if (slot == 0 && shared().sdlink->getPos() == 1 && second.stat->state->getPos() == stateRec &&
        ms(c.stat->sdfree) > ms(second.stat->sdfree))
        return ms(second.stat->sdfree) + ms(second.stat->etime);
    return ms(c.stat->sdfree) + ms(c.stat->etime);
}

void TimeBar::locate() const
{
    const Card c = card(slot);
    // The time is written before gotomarker, so that it is in place when the locate is requested.
    setMs(c.ctl->stime, ms(c.stat->etime), false);
    c.ctl->gotomarker->setInt(locateToTime);
}

void TimeBar::followTick()
{
    const bool owed = fixed && midiEnabled() && card(slot).stat->pendingLocates > 0;
    tickListener.reassign(owed ? CE->tick : nullptr);
}

// One owed locate is taken per tick, so three of them need three ticks. The count also drops when
// the card can't locate, otherwise the bar would stay on the tick. With MIDI off the count is kept
// and followTick() lets go of the tick.
void TimeBar::sendPendingLocate()
{
    int& pending = card(slot).stat->pendingLocates;
    if (midiEnabled() && pending > 0)
    {
        pending--;
        if (standsInSession()) locate();
    }
    followTick();
}

bool TimeBar::standsInSession() const
{
    const Card c = card(slot);
    const int state = c.stat->state->getPos();
    return (state == stateStop || state == statePause) && c.stat->sessionpos->getPos() >= 1;
}

void TimeBar::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (id == tickId)
    {
        sendPendingLocate();
        return;
    }
    const Card c = card(slot);
    switch (id)
    {
    case etimeId:
    case lengthId:
    {
        if (id == etimeId)
        {
            // A moved position is when the bar looks for newly owed locates; a changed length
            // doesn't concern them.
            followTick();
            if (midiEnabled())
                if (TavixStatus* t = firstSurface()) t->check_player(slot + 1);
        }
        const int64_t etime = ms(c.stat->etime);
        position->setText(timeText(etime), juce::dontSendNotification);
        const int64_t left = c.stat->state->getPos() == stateRec
                                 ? recordTimeLeft()
                                 : ae::timeLeft(ms(c.stat->sessionlen), etime);
        remaining->setText("-" + timeText(left), juce::dontSendNotification);
        break;
    }
    case startId:
    {
        const int64_t start = ms(c.stat->start);
        const int64_t stop = ms(c.stat->stop);
        const int64_t length = ms(c.stat->sessionlen);
        // Here start gives way, under stopId stop does, so the end that was just changed is the
        // one corrected. The test for a length above 0 keeps an empty session from setting -1.
        if (start > stop)
            setMs(c.stat->start, stop, true);
        else if (start >= length && length > 0)
            setMs(c.stat->start, length - 1, true);
        break;
    }
    case stopId:
    {
        const int64_t start = ms(c.stat->start);
        const int64_t stop = ms(c.stat->stop);
        const int64_t length = ms(c.stat->sessionlen);
        if (start > stop)
            setMs(c.stat->stop, start, true);
        else if (stop >= length && length > 0)
            setMs(c.stat->stop, length - 1, true);
        break;
    }
    case stateId:
        if (TavixStatus* t = firstSurface()) t->check_playerleds(slot + 1);
        break;
    case playmodeId:
        // A running card is asked to stop when its mode changes; on a stopped one the next press
        // sets the start again.
        if (c.stat->state->getPos() != stateStop)
            c.ctl->control->setPos(stateStop);
        else
            setStopFlg[slot] = false;
        break;
    default:
        break;
    }
    repaint();
}

void TimeBar::paint(juce::Graphics& g)
{
    const Card c = card(slot);
    const int w = getWidth();
    const int h = getHeight();
    const int W = w - 4;
    g.fillAll(juce::Colour(col_greyscale[1]));
    const int64_t length = scaleLength();
    const int state = c.stat->state->getPos();
    const int mode = c.cfg->playmode->getPos();
    if (length > 0)
    {
        const int p = laws::barOffset(ms(c.stat->etime), length, W);
        const int a = laws::barOffset(ms(c.stat->start), length, W);
        const int b = laws::barOffset(ms(c.stat->stop), length, W);
        const bool ranged = state != stateRec && (mode == modeAtoB || mode == modeLoop);
        if (ranged)
        {
            const juce::Colour range(mode == modeLoop ? col_fixcol[13] : col_fixcol[14]);
            // A stopped card shows its whole range with the position on it; otherwise the shading
            // grows from start to the position and two marks show the ends. The position may lie
            // before start, so the width is held at 0 or more.
            if (state == stateStop)
            {
                g.setColour(range.withAlpha(0.25f));
                g.fillRect(a + 2, 2, b - a, h - 4);
                g.setColour(juce::Colour(col_greyscale[8]));
                g.fillRect(p + 1, 2, 3, h - 4);
            }
            else
            {
                g.setColour(range.withAlpha(0.25f));
                g.fillRect(a + 2, 2, std::max(0, p - a), h - 4);
                g.setColour(juce::Colour(col_fixcol[13]));
                g.fillRect(a + 2, 2, 2, h - 4);
                g.setColour(juce::Colour(col_fixcol[12]));
                g.fillRect(b + 2, 2, 2, h - 4);
            }
        }
        else
        {
            g.setColour(juce::Colour(col_fixcol[16]).withAlpha(0.5f));
            g.fillRect(2, 2, p, h - 4);
        }
        g.setColour(juce::Colour(col_greyscale[1]));
        g.fillRect(2, 31, w - 4, 2);
        // The stopped range has already drawn its own position mark.
        if (!(ranged && state == stateStop))
        {
            g.setColour(juce::Colour(state == stateRec ? col_fixcol[12] : col_fixcol[16]));
            g.fillRect(p + 1, 2, 3, h - 4);
        }
    }
    // Backing for the two texts: it covers the bar, and the labels appear over it because child
    // components are painted after their parent.
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRoundedRectangle(8.0f, 6.0f, 84.0f, 16.0f, 3.0f);
    g.fillRoundedRectangle(static_cast<float>(w - 92), 6.0f, 84.0f, 16.0f, 3.0f);
}

void TimeBar::mouseDown(const juce::MouseEvent&)
{
    lastDrag = 0;
}

void TimeBar::mouseDrag(const juce::MouseEvent& e)
{
    const int d = e.getDistanceFromDragStartX();
    const int delta = d - lastDrag;
    // Updated before the checks below, so that movement made while the card can't follow isn't
    // added up and applied later as a jump. Distances of 12 and then 15 give a step of 3.
    lastDrag = d;
    const Card c = card(slot);
    const int64_t length = ms(c.stat->sessionlen);
    if (!standsInSession() || ms(c.stat->etime) > length || delta == 0) return;
    const int64_t n = laws::dragSteps(delta, length, getWidth());
    const int64_t target = ms(c.stat->etime) + n * 10;
    // The session ends one step before its length.
    setMs(c.stat->etime, std::clamp<int64_t>(target, 0, std::max<int64_t>(0, length - 1)), true);
}

void TimeBar::mouseUp(const juce::MouseEvent&)
{
    // The order matters: checkPlayMode() changes the range, so it may only run when the card
    // stands in a session. A click without a drag counts as a press too.
    if (standsInSession() && checkPlayMode(slot)) locate();
    repaint();
}

juce::String TimeBar::positionText() const
{
    return position->getText();
}

juce::String TimeBar::remainingText() const
{
    return remaining->getText();
}
