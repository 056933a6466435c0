/*
 * Drives the card recorders in slots 0 and 1 by writing control parameters and reading status
 * ones. Functions that take a slot fetch it through slotOf() first and do nothing, or return 0,
 * when it is missing. Session moves end in openSession(), marker moves in gotomarker. Marker
 * numbers start at 1 on the parameters but at 0 in getMarkerTime(), so the callers convert.
 * Playing a marker spans a press and a release, linked by posMarker and a delayed return.
 */
#include "model/audio/ae_sdrecorder.h"

#include "core/logging.h"
#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"

#include <juce_events/juce_events.h>

#include <climits>
#include <cstring>

namespace ae
{

namespace
{
// The values are used as positions of the control and state parameters, so their order is fixed.
enum Control
{
    ctlStop,
    ctlPause,
    ctlPlay,
    ctlRec
};

// Lies above the marker numbers 1 to 100, so it cannot be taken for a marker.
constexpr int sessionStart = 101;
constexpr int returnDelayMs = 500;

// The marker remembered between a press and a release of the marker-play button, for both slots.
std::atomic<int> posMarker{0};

// Both pointers are set or null together: callers test one and then use the other.
struct Slot
{
    Cvexolive_ctl* ctl = nullptr;
    Cvexolive_stat* stat = nullptr;
};

Slot slotOf(int slot)
{
    if (AE == nullptr || AE->cards == nullptr || slot < 0 || slot > 1) return {};
    return {AE->cards->ctl[slot], AE->cards->status[slot]};
}

// Uses stat unchecked, so the caller has to test the slot first.
bool recording(const Slot& s)
{
    return s.stat->state->getPos() == ctlRec;
}

// A decimal field as the standard text-to-integer conversion reads it; false when it holds no
// digits or leaves the integer range.
bool readField(const char* text, int& out)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) text++;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    if (*text < '0' || *text > '9') return false;
    long long v = 0;
    // Stops at the first character that is no digit, so a field can be read straight out of a
    // longer text such as "01:02:03.04".
    for (; *text >= '0' && *text <= '9'; text++)
    {
        v = v * 10 + (*text - '0');
        // Lets one more than INT_MAX pass, as it is valid with a minus sign; the exact check
        // follows below. Leaving early also keeps v from overflowing on long input.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    out = static_cast<int>(v);
    return true;
}

// Writes the last two digits without a terminator: 123 becomes "23".
void twoDigits(char* out, unsigned v)
{
    out[0] = static_cast<char>('0' + v / 10 % 10);
    out[1] = static_cast<char>('0' + v % 10);
}

void returnToMarker(int slot, int marker)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr) return;
    s.ctl->gotomarker->setInt(marker);
    const float t = marker - 1 > 99 ? 0.0f : static_cast<float>(getMarkerTime(slot, marker - 1));
    s.stat->etime->set(t, true);
}

// The framework's timers may fire early by as much as their thread last slept: wait again for what
// is left of the pause.
void returnAfterPause(int slot, int marker, juce::uint32 due)
{
    // The signed cast keeps this right when the millisecond counter wraps: due 5 at a counter of
    // 4294967290 leaves 11 ms.
    const auto left = static_cast<int>(due - juce::Time::getMillisecondCounter());
    if (left > 0)
    {
        // Captures the slot number rather than its pointers, so the slot is looked up again when
        // the timer fires.
        juce::Timer::callAfterDelay(left, [slot, marker, due] { returnAfterPause(slot, marker, due); });
        return;
    }
    returnToMarker(slot, marker);
}
} // namespace

unsigned getTimeFromString(const char* text)
{
    if (text == nullptr || std::strlen(text) != 11) return 0;
    int f[4] = {};
    // Field i starts at 3 * i: "00:01:02.50" gives 60000 + 2000 + 500 = 62500 ms. An unreadable
    // text gives 0, the same as a marker at the very start.
    for (int i = 0; i < 4; i++)
        if (!readField(text + 3 * i, f[i])) return 0;
    return static_cast<unsigned>(f[0]) * 3600000u + static_cast<unsigned>(f[1]) * 60000u +
           static_cast<unsigned>(f[2]) * 1000u + static_cast<unsigned>(f[3]) * 10u;
}

unsigned getMarkerTime(int slot, int i)
{
    if (i < 0 || i >= 100) return 0;
    const Slot s = slotOf(slot);
    if (s.stat == nullptr) return 0;
    return getTimeFromString(s.stat->markerlist->entry(static_cast<unsigned>(i)).c_str());
}

void openSession(int slot, int position)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr) return;
    s.stat->sessionlist->setPos(position);
    s.ctl->control->setPos(ctlStop);
    s.ctl->opensession->setInt(position);
    // slotOf() returned a control, so AE and its cards are known to exist here.
    if (clog_flags[CLOG_CARDDRV] != 0 && cns != nullptr)
        cns->fmt("SD: %d openSession: %d, actlink:%d\n", slot, position,
                 AE->cards->vlivecommon.actlink->getPos());
}

void nextSession(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr || s.stat->sessions->getPos() == 0 || recording(s)) return;
    // Counts down: with 5 sessions and none chosen it opens 5, then 4, and stays at 1. Position 0
    // means none chosen.
    const int p = s.stat->sessionpos->getPos();
    if (p == 0)
        s.stat->sessionpos->setInt(s.stat->sessions->getPos(), true);
    else if (p <= 1)
        return;
    else
        s.stat->sessionpos->step(-1);
    openSession(slot, s.stat->sessionpos->getPos());
}

void prevSession(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr || s.stat->sessions->getPos() == 0 || recording(s)) return;
    // The reverse of nextSession(): starts at 1 when none is chosen and stops at the session
    // count.
    const int p = s.stat->sessionpos->getPos();
    if (p == 0)
        s.stat->sessionpos->setInt(1, true);
    else if (p >= s.stat->sessions->getPos())
        return;
    else
        s.stat->sessionpos->step(1);
    openSession(slot, s.stat->sessionpos->getPos());
}

void selectSession(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr) return;
    if (s.stat->sessionpos->getPos() <= s.stat->sessions->getPos() && !recording(s))
        openSession(slot, s.stat->sessionpos->getPos());
}

void prevMarker(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr || s.stat->sessionpos->getPos() == 0 || recording(s)) return;
    // A marker must lie further back than this many ms, so that repeated presses during playback
    // do not keep finding the same one. Playing at 10000 ms, a marker at 9000 is skipped and one
    // at 7000 is taken.
    const int threshold = s.stat->state->getPos() == ctlPlay ? 2000 : 500;
    const float etime = s.stat->etime->value.load();
    int target = -1;
    for (int i = s.stat->markers->getPos() - 1; i >= 0; i--)
        if (static_cast<int>(etime - static_cast<float>(getMarkerTime(slot, i))) > threshold)
        {
            target = i;
            break;
        }
    // With no marker far enough back, or sdstate at 0, the code below goes to the start of the
    // session instead.
    if (target >= 0 && s.stat->sdstate->getPos() != 0)
    {
        s.ctl->gotomarker->setInt(target + 1);
        s.stat->markerpos->setInt(target + 1, true);
        return;
    }
    s.stat->markerpos->setInt(0, true);
    s.ctl->stime->set(0.0f);
    s.ctl->gotomarker->setInt(sessionStart);
}

void nextMarker(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr) return;
    // The extra 50 ms pass over a marker that is just being reached: at 9980 ms t is 10030, so a
    // marker at 10000 no longer counts as next.
    const auto t = static_cast<unsigned>(static_cast<int>(s.stat->etime->value.load() + 50.0f));
    if (s.stat->sessionpos->getPos() == 0 || recording(s)) return;
    const int markers = s.stat->markers->getPos();
    // Takes the first later marker in list order, which is the nearest one only if the list is
    // sorted by time. Unreadable entries have time 0 and are never chosen.
    for (int i = 0; i < markers; i++)
        if (getMarkerTime(slot, i) > t)
        {
            if (s.stat->sdstate->getPos() == 0) return;
            s.ctl->gotomarker->setInt(i + 1);
            s.stat->markerpos->setInt(i + 1, true);
            return;
        }
}

void editMarker(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr || recording(s) || s.stat->markers->getPos() == 0 || s.stat->markerpos->getPos() < 1)
        return;
    // The time goes into stime first, so that it is in place when editmarker names the marker.
    s.ctl->stime->set(s.stat->etime->value.load());
    s.ctl->editmarker->setInt(s.stat->markerpos->getPos());
}

void addMarker(int slot)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr) return;
    s.ctl->stime->set(s.stat->etime->value.load());
    s.ctl->setmarker->setInt(1);
}

void playMarker(int slot, bool released)
{
    const Slot s = slotOf(slot);
    if (s.ctl == nullptr) return;
    if (!released)
    {
        const int m = s.stat->markerpos->getPos();
        // Stored even if nothing starts playing, because the release looks at it. Both slots share
        // it, so a press on one replaces what the other remembered.
        posMarker = m;
        const int state = s.stat->state->getPos();
        if (m != 0 && (state == ctlStop || state == ctlPause))
        {
            s.ctl->gotomarker->setInt(m);
            s.ctl->control->setPos(ctlPlay);
        }
        return;
    }
    // Reads and clears in one step, so one press serves one release only.
    const int m = posMarker.exchange(0);
    if (m == 0)
    {
        // With nothing remembered, this release keeps the current marker for the next one and
        // leaves playback as it is.
        posMarker = s.stat->markerpos->getPos();
        return;
    }
    s.ctl->control->setPos(ctlPause);
    // The marker travels with the timer by value, so a new press during the pause does not change
    // where this return goes.
    returnAfterPause(slot, m, juce::Time::getMillisecondCounter() + returnDelayMs);
}

// out needs 12 bytes. 3723450 ms gives "01:02:03.45"; hours wrap at 100.
void getTimeString(unsigned ms, char* out)
{
    twoDigits(out, ms / 3600000u % 100u);
    out[2] = ':';
    twoDigits(out + 3, ms / 60000u % 60u);
    out[5] = ':';
    twoDigits(out + 6, ms / 1000u % 60u);
    out[8] = '.';
    twoDigits(out + 9, ms / 10u % 100u);
    out[11] = '\0';
}

// out needs 9 bytes, as there are no hundredths.
void getTimeStringSeconds(unsigned s, char* out)
{
    twoDigits(out, s / 3600u % 100u);
    out[2] = ':';
    twoDigits(out + 3, s / 60u % 60u);
    out[5] = ':';
    twoDigits(out + 6, s % 60u);
    out[8] = '\0';
}

void getRemainingTime(unsigned ms, char* out)
{
    if (ms == 0)
    {
        std::strcpy(out, "-");
        return;
    }
    // Copies 12 bytes, terminator included, and the digits then replace the zeros: 3723000 ms
    // gives "01h 02m 03s". Less than a second shows as all zeros, while exactly 0 shows as "-".
    std::memcpy(out, "00h 00m 00s", 12);
    twoDigits(out, ms / 3600000u % 100u);
    twoDigits(out + 4, ms / 60000u % 60u);
    twoDigits(out + 8, ms / 1000u % 60u);
}

} // namespace ae
