/*
 * Turns a button event on a bound function into parameter writes or calls to the registered
 * actions. button_pressed passes the control's target, selectors and saved view to
 * button_action_handler, which dispatches on the function type. In latching functions press and
 * toggle flip the target while the force events set a known state; release matters to momentary
 * functions and hold to talkback. Page functions keep their way back in the caller's saved values,
 * whereas talkback holds sit in a file-wide array that the controls share. Tapped tempo takes its
 * own path through button_tap.
 */
#include "link/user_control.h"
#include "link/user_control_targets.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/audio/ae_solocfg.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_daw_control.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_library.h"
#include "model/control/ce_midi_control.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/page.h"

#include <algorithm>
#include <initializer_list>

namespace sfc
{

namespace
{
UserControlActions* registeredActions = nullptr;

// Highest strip index; a larger selector is either ignored or mapped to strip 0, depending on the
// function.
constexpr int lastStrip = 75;
constexpr int on127 = 127;

bool isSet(const ncl::Cpar* p)
{
    return stepIndex(p) != 0;
}

void setPos(ncl::Cpar* p, int v, bool force = false)
{
    if (p != nullptr) p->setPos(v, force);
}

// Toggle counts as a press here but not in isDown, so momentary functions built on isDown and isUp
// do not react to it. Hold belongs to none of the three groups.
bool isPress(int event)
{
    return event == CsfcUserControl::press || event == CsfcUserControl::toggle;
}

bool isDown(int event)
{
    return event == CsfcUserControl::press || event == CsfcUserControl::forceOn;
}

bool isUp(int event)
{
    return event == CsfcUserControl::release || event == CsfcUserControl::forceOff;
}

// Press toggles; force off and on set.
void latch(ncl::Cpar* t, int event)
{
    if (isPress(event))
        setPos(t, isSet(t) ? 0 : 1);
    else if (event == CsfcUserControl::forceOff)
        setPos(t, 0);
    else if (event == CsfcUserControl::forceOn)
        setPos(t, 1);
}

// An index past the last strip falls back to strip 0, unlike in muteAction, which ignores it.
ae::Cchannel* stripOrFirst(int n)
{
    return CaudioEngine::stripAt(n > lastStrip ? 0 : n);
}

void muteAction(int event, int n)
{
    if (n > lastStrip) return;
    ae::Cchannel* s = CaudioEngine::stripAt(n);
    if (s == nullptr) return;
    // With the override preference on and emute above 1, the key works the strip's override
    // instead of its own mute.
    const bool overrides = isSet(CE->cfg->muteovr) && stepIndex(s->emute) > 1;
    if (isPress(event))
    {
        // The order matters: a press sets the override while it applies, then clears one left
        // over, and only with neither does it reach the strip's mute.
        if (overrides)
            setPos(s->muteovr, 1);
        else if (isSet(s->muteovr))
            setPos(s->muteovr, 0);
        else
            s->mute->click();
    }
    else if (event == CsfcUserControl::forceOff)
        setPos(isSet(s->muteovr) ? s->muteovr : s->mute, 0);
    else if (event == CsfcUserControl::forceOn)
        setPos(overrides ? s->muteovr : s->mute, 1);
}

void soloAction(int event, int n)
{
    ae::Cchannel* s = stripOrFirst(n);
    if (s == nullptr) return;
    const auto soloOn = [&]
    {
        // Exclusive solo clears the others before this strip is set; the other way round the new
        // solo would be cleared too.
        if (isSet(CE->cfg->soloexcl)) AE->cfg->solo->clearall();
        setPos(s->solo, 1);
        if (isSet(CE->cfg->selfsolo)) setPos(CE->selidx, n > lastStrip ? 0 : n);
    };
    if (isPress(event))
    {
        if (isSet(s->solo))
            setPos(s->solo, 0);
        else
            soloOn();
    }
    else if (event == CsfcUserControl::forceOff)
        setPos(s->solo, 0);
    else if (event == CsfcUserControl::forceOn)
        soloOn();
}

// Position 0 of the target means no spill, so group s1 is stored as s1 + 1: s1 = 2 writes 3, and a
// second press writes 0.
void spillAction(int event, ncl::Cpar* t, int s0, int s1)
{
    if (isPress(event))
        setPos(t, stepIndex(t) == s1 + 1 ? 0 : s1 + 1);
    else if (event == CsfcUserControl::forceOff)
        setPos(t, 0);
    else if (event == CsfcUserControl::forceOn)
        setPos(t, s1 + 1);
    else
        return;
    // Areas VRT and VEDIT show their spill in the fader view of the section that shows them.
    if (!isSet(t) || s0 > 7 || s0 < 6 || registeredActions == nullptr) return;
    // A section showing nothing reports -1 and cannot match, as s0 is 6 or 7 here. If several
    // sections show the area, the last one stays in CE->area.
    for (int section = 0; section < 3; section++)
        if (registeredActions->sectionArea(section) == s0)
        {
            setPos(CE->pageidx, pageNumber(Page::faderView));
            setPos(CE->area, section);
        }
}

// Talkback channels remember a hold across the press that started it.
bool talkHeld[2] = {};

void talkbackAction(int event, int channel)
{
    ae::Ctalkbackch* ch = AE->cfg->talk->ch[channel];
    constexpr int autoMode = 0;
    constexpr int pushMode = 1;
    const int mode = stepIndex(ch->mode);
    // One flag per channel, not per control, so a hold begun on one key can be ended by the
    // release of another on the same channel.
    bool& held = talkHeld[channel];
    switch (event)
    {
    case CsfcUserControl::forceOff:
        setPos(ch->on, 0);
        break;
    case CsfcUserControl::forceOn:
        setPos(ch->on, 1);
        break;
    case CsfcUserControl::toggle:
        setPos(ch->on, isSet(ch->on) ? 0 : 1);
        break;
    // In auto mode a short press flips the channel and its release does nothing, so it latches. If
    // hold follows, the channel is forced on and the release turns it off, whatever the press had
    // done before.
    case CsfcUserControl::press:
        if (mode == pushMode)
            setPos(ch->on, 1);
        else if (mode != autoMode || !held)
            setPos(ch->on, isSet(ch->on) ? 0 : 1);
        break;
    case CsfcUserControl::hold:
        if (mode == autoMode)
        {
            held = true;
            setPos(ch->on, 1);
        }
        else
            held = false;
        break;
    case CsfcUserControl::release:
        if (mode == autoMode && held)
        {
            setPos(ch->on, 0);
            held = false;
        }
        else if (mode == pushMode)
            setPos(ch->on, 0);
        break;
    default:
        break;
    }
}

void otherAction(int event, ncl::Cpar* t, int s0, int s1, int controlIndex)
{
    if (s0 == 0 || s0 == 1)
        talkbackAction(event, s0);
    else if (s0 >= 4 && s0 <= 6)
    {
        // Keys 4, 5 and 6 choose positions 0, 1 and 2; pressing the lit one again changes nothing.
        if (isPress(event)) setPos(t, s0 - 4);
    }
    else if (s0 >= 11 && s0 <= 13)
    {
        // Momentary: keys 11 to 13 write 1 to 3 while down, and the release writes 0. Force off is
        // not handled here.
        if (isDown(event))
            setPos(CE->user->fixfader, s0 - 10);
        else if (event == CsfcUserControl::release)
            setPos(CE->user->fixfader, 0);
    }
    else if (s0 == 16 || s0 == 17)
    {
        if (isPress(event)) setPos(t, stepIndex(t) + (s0 == 16 ? -1 : 1));
    }
    else if (s0 == 27)
    {
        ncl::Cpar* layer = layerPreference(controlIndex);
        if (!isPress(event) || layer == nullptr) return;
        // s1 0 to 15 picks layer positions 6 to 21 directly; 16 steps one down and 17 one up from
        // the current position.
        if (s1 <= 15)
            setPos(layer, s1 + 6);
        else if (s1 <= 17)
            setPos(layer, stepIndex(layer) + (s1 == 16 ? -1 : 1));
    }
    else
        latch(t, event);
}

// A page key's way back: the saved page, or the first page when that is the page shown.
void restorePage(int savedPage)
{
    // With page 5 saved and page 5 shown, going back would do nothing, so page 0 is shown instead.
    setPos(CE->pageidx, savedPage == stepIndex(CE->pageidx) ? 0 : savedPage);
}

bool isOneOf(int page, std::initializer_list<Page> pages)
{
    return std::any_of(pages.begin(), pages.end(), [page](Page p) { return pageNumber(p) == page; });
}

// The channel pages a strip of kind `kind` has not.
bool refusedChannelPage(int kind, int page)
{
    switch (kind)
    {
    case 1:
        return isOneOf(page, {Page::gate, Page::dynamics, Page::insert2, Page::preEq, Page::filter});
    case 2:
    case 3:
        return isOneOf(page, {Page::gate, Page::preEq, Page::filter});
    case 4:
        return isOneOf(page, {Page::gate, Page::sends, Page::preEq, Page::filter});
    default:
        return false;
    }
}

void channelPageAction(int event, int s0, int s1, int& savedSelection, int& savedPage)
{
    if (s1 > 10) return;
    const int g = channelPageJump(s1);
    const int n = s0 > lastStrip ? 0 : s0;
    ae::Cchannel* strip = CaudioEngine::stripAt(n);
    // -1 marks a page that cannot be shown, because the strip is absent or its kind lacks the
    // page; the jumps below test for it.
    const int h = strip == nullptr || refusedChannelPage(strip->kind, g) ? -1 : g;
    const auto restore = [&]
    {
        setPos(CE->selidx, savedSelection);
        restorePage(savedPage);
    };
    const auto jump = [&]
    {
        // Page and selection are saved before either is written, or the way back would lead to the
        // jump's own target.
        savedPage = stepIndex(CE->pageidx);
        savedSelection = stepIndex(CE->selidx);
        setPos(CE->selidx, n);
        setPos(CE->pageidx, h);
    };
    if (isPress(event))
    {
        if (stepIndex(CE->pageidx) == g && stepIndex(CE->selidx) == s0)
            restore();
        else if (h >= 0)
            jump();
    }
    else if (event == CsfcUserControl::forceOff)
        restore();
    else if (event == CsfcUserControl::forceOn && h >= 0)
        jump();
}

void globalPageAction(int event, int s0, int& savedPage)
{
    if (s0 > 15) return;
    const int page = globalPageJump(s0);
    if (!pageJumpHandled(page)) return;
    const bool shown = stepIndex(CE->pageidx) == page;
    // The page is saved only when it is not yet shown, so a repeated force on cannot replace the
    // way back with the key's own page.
    if ((isPress(event) && !shown) || (event == CsfcUserControl::forceOn && !shown))
    {
        savedPage = stepIndex(CE->pageidx);
        setPos(CE->pageidx, page);
    }
    else if ((isPress(event) && shown) || event == CsfcUserControl::forceOff)
        restorePage(savedPage);
}

void usbAction(int s0)
{
    ae::Caudioplayer* player = AE->player;
    const bool listed = player->actlist->textCopy()[0] != '\0';
    // The selection counts from 0 and actidx from 1: selected 4 is song 5, which is another song
    // while actidx is 3. With an empty list text no other song is offered.
    const int listPos = stepIndex(player->selected) + 1;
    const bool otherSong = listed && listPos != stepIndex(player->actidx);
    constexpr int stop = 1, play = 2, pause = 3, next = 4, prev = 5;
    const bool playing = stepIndex(player->actstate) == 1;
    switch (s0)
    {
    case 0:
        // Stop also moves the active song to the selected one.
        if (otherSong) setPos(player->actidx, listPos, true);
        setPos(player->action, stop);
        break;
    case 1:
        // 0 leaves the song as it is; otherwise the index has to be in place before play is
        // written.
        setPos(player->actionidx, otherSong ? listPos : 0);
        setPos(player->action, play);
        break;
    case 2:
        setPos(player->action, pause);
        break;
    case 3:
        setPos(player->action, playing ? stop : play);
        break;
    case 4:
        setPos(player->action, playing ? pause : play);
        break;
    case 5:
        setPos(player->action, next);
        break;
    case 6:
        setPos(player->action, prev);
        break;
    default:
        // Keys 7 to 10 go to the recorder as actions 1 to 4.
        if (s0 >= 7 && s0 <= 10) setPos(AE->recorder->action, s0 - 6);
        break;
    }
}

// Positions shared by the card's control and its reported state; the comparisons below rely on
// both using the same numbers.
constexpr int sdStop = 0, sdPause = 1, sdPlay = 2, sdRec = 3;

void sdAction(int event, int k, int s0)
{
    ae::Cvexolive_ctl* ctl = AE->cards->ctl[k];
    ae::Cvexolive_stat* stat = AE->cards->status[k];
    const int state = stepIndex(stat->state);
    const int markers = stepIndex(stat->markers);
    const int m = stepIndex(CE->user->markerpos[k]);
    // Only key 9 has a release action, and a running recording is left alone. Marker m counts from
    // 0 while gotomarker counts from 1, hence m + 1.
    if (isUp(event))
    {
        // The marker key plays while held; on release it pauses back at its marker.
        if (s0 != 9 || state == sdRec) return;
        setPos(ctl->control, sdPause);
        if (m < markers) setPos(ctl->gotomarker, m + 1);
        return;
    }
    switch (s0)
    {
    case 0:
        setPos(ctl->control, sdStop);
        break;
    case 1:
        setPos(ctl->control, sdPlay);
        break;
    case 2:
        setPos(ctl->control, sdRec);
        break;
    case 3:
        setPos(ctl->control, sdPause);
        break;
    case 4:
        setPos(ctl->control, state == sdPlay ? sdStop : sdPlay);
        break;
    case 5:
        setPos(ctl->control, state == sdPlay ? sdPause : sdPlay);
        break;
    case 6:
        setPos(ctl->setmarker, 1);
        break;
    case 7:
        ae::prevMarker(k);
        break;
    case 8:
        ae::nextMarker(k);
        break;
    case 9:
    case 10:
        // Without a marker at m, or during recording, nothing is written.
        if (m >= markers || state == sdRec) return;
        setPos(stat->markerpos, m + 1, true);
        // Read back after the write, so the card goes to the position markerpos actually holds.
        // Key 10 stops at locating, key 9 also starts playing.
        setPos(ctl->gotomarker, stepIndex(stat->markerpos));
        if (s0 == 9) setPos(ctl->control, sdPlay);
        break;
    case 11:
    {
        const int sessions = stepIndex(stat->sessions);
        const int sp = stepIndex(CE->user->sessionpos[k]);
        if (sp >= sessions || state == sdRec) return;
        // The list runs opposite to the card's numbering: of 5 sessions, entry 0 is session 5 and
        // entry 4 is session 1. selectSession receives only the card, so the position is written
        // before it.
        setPos(stat->sessionpos, sessions - sp, true);
        ae::selectSession(k);
        break;
    }
    case 12:
        ae::prevSession(k);
        break;
    case 13:
        ae::nextSession(k);
        break;
    default:
        break;
    }
}

void sessionAction(int k, int s0)
{
    ae::Cvexolive_stat* stat = AE->cards->status[k];
    const int n = stepIndex(stat->sessions);
    // Valid entries are 0 to n - 1, so an empty card refuses every key with s0 from 0 up.
    if (s0 >= n || stepIndex(stat->state) == sdRec) return;
    setPos(stat->sessionpos, n - s0, true);
    ae::selectSession(k);
}

void markerAction(int k, int s0)
{
    ae::Cvexolive_ctl* ctl = AE->cards->ctl[k];
    ae::Cvexolive_stat* stat = AE->cards->status[k];
    // Equality is allowed, because s0 = 0 is the start and markers count from 1: with 3 markers, 0
    // to 3 are valid.
    if (s0 > stepIndex(stat->markers) || stepIndex(stat->state) == sdRec) return;
    if (s0 > 0)
    {
        setPos(stat->markerpos, s0, true);
        setPos(ctl->gotomarker, stepIndex(stat->markerpos));
        return;
    }
    // Marker 0 is the session's start: locate to the start time.
    constexpr int locateToStartTime = 101;
    setPos(stat->markerpos, 0, true);
    // The start time must be set before the locate command that uses it.
    ctl->stime->set(0.0f);
    setPos(ctl->gotomarker, locateToStartTime);
}

void showAction(int s0)
{
    // Maps the key to the action option, which has no 1: key 0 is GO, key 1 is PREV (2) and key 4
    // is GONEXT (5).
    static constexpr int options[5] = {0, 2, 3, 4, 5};
    if (s0 < 0 || s0 > 4 || registeredActions == nullptr) return;
    // A media switch other than 0 means the editor's own library; at 0 the console's library is
    // worked.
    if (ce::Clibrary::mediaswitch()->getPos() != 0)
        registeredActions->sceneGo(options[s0]);
    else
        registeredActions->sceneGoMixer(options[s0]);
}

void sceneAction(int s0)
{
    constexpr int goTag = 6;
    const int tag = s0 + 1;
    if (ce::Clibrary::mediaswitch()->getPos() != 0)
    {
        // Quiet is true unless the library page is the one shown.
        if (registeredActions != nullptr)
            registeredActions->sceneGoTag(tag, stepIndex(CE->pageidx) != pageNumber(Page::library));
        return;
    }
    // The tag is written before the action, since the action alone does not say which scene is
    // meant.
    setPos(CCE->lib->actionidx, tag);
    setPos(CCE->lib->action, goTag);
}

} // namespace

void setUserControlActions(UserControlActions* actions)
{
    // Only the pointer is kept, so the owner must register null before it destroys the object.
    registeredActions = actions;
}

// Static, with the saved view passed by reference, so that a caller can use it without a control
// object. Event types a function does not handle fall through without a write.
void CsfcUserControl::button_action_handler(int event, ncl::Cpar* t, ncl::Cpar** sel, int type,
                                            int& savedSelection, int& savedPage, int controlIndex)
{
    const int s0 = stepIndex(sel[0]);
    const int s1 = stepIndex(sel[1]);
    switch (type)
    {
    case 1:
        muteAction(event, s0);
        break;
    case 2:
        soloAction(event, s0);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case muteGroup:
        latch(t, event);
        break;
    case 7:
        // Position 1 is the resting state and s0 is stored as s0 + 2: s0 = 3 writes 5, and a
        // second press returns to 1.
        if (isPress(event))
            setPos(t, stepIndex(t) == s0 + 2 ? 1 : s0 + 2);
        else if (event == forceOff)
            setPos(t, 1);
        else if (event == forceOn)
            setPos(t, s0 + 2);
        break;
    case 8:
        spillAction(event, t, s0, s1);
        break;
    case 9:
        if (t == nullptr) break;
        // Press is handled ahead of the tap test, so a two-step tap parameter still flips. The
        // remaining events stop at that test, as its value is set through button_tap.
        if (event == press && t->steps() == 2) setPos(t, isSet(t) ? 0 : 1);
        if (isTapParameter(t)) break;
        if (event == forceOff)
            setPos(t, 0);
        else if (event == forceOn)
            setPos(t, 1);
        else if (event == toggle)
            setPos(t, isSet(t) ? 0 : 1);
        break;
    case 10:
        // Sends the two edges of the key; hold and toggle send nothing.
        if (isDown(event) || isUp(event)) ce::CuserControls::send_daw_button(s0, isDown(event));
        break;
    case 11:
        if (s0 <= 23 && (isDown(event) || isUp(event))) CE->daw->channels[s0]->tx_button(4, isDown(event));
        break;
    case 12:
        channelPageAction(event, s0, s1, savedSelection, savedPage);
        break;
    case 13:
        globalPageAction(event, s0, savedPage);
        break;
    case 16:
        otherAction(event, t, s0, s1, controlIndex);
        break;
    case 17:
        // Three behaviours by range: 0 to 3 latch, 4 to 7 are on while down, and 8 to 14 flip on a
        // press but ignore the force events.
        if (s0 <= 3)
            latch(t, event);
        else if (s0 <= 7)
        {
            if (isDown(event))
                setPos(t, 1);
            else if (isUp(event))
                setPos(t, 0);
        }
        else if (s0 <= 14 && isPress(event))
            setPos(t, isSet(t) ? 0 : 1);
        break;
    case 19:
        if (isDown(event)) showAction(s0);
        break;
    case 20:
        if (isDown(event)) sceneAction(s0);
        break;
    case 21:
    case 23:
        // Types 21 and 23 latch between 0 and 127, while 22 and 24 below send 127 only while down.
        if (isPress(event))
            setPos(t, isSet(t) ? 0 : on127);
        else if (event == forceOff)
            setPos(t, 0);
        else if (event == forceOn)
            setPos(t, on127);
        break;
    case 22:
    case 24:
        if (isDown(event))
            setPos(t, on127);
        else if (isUp(event))
            setPos(t, 0);
        break;
    case 25:
        if (isDown(event)) CCE->midi->send_pgmchg(s0, s1);
        break;
    case 26:
        if (isDown(event) || event == toggle) usbAction(s0);
        break;
    case 27:
    case 30:
        // sdAction takes whatever is not a release as a press, so hold has to be filtered out here
        // or it would repeat the command.
        if (isDown(event) || event == toggle || isUp(event)) sdAction(event, type == 27 ? 0 : 1, s0);
        break;
    case 28:
    case 31:
        if (isDown(event) || event == toggle) sessionAction(type == 28 ? 0 : 1, s0);
        break;
    case 29:
    case 32:
        if (isDown(event) || event == toggle) markerAction(type == 29 ? 0 : 1, s0);
        break;
    default:
        break;
    }
}

void CsfcUserControl::button_pressed(int event)
{
    if (target == nullptr || isEncoder) return;
    button_action_handler(event, target, selectors, functionType, savedSelection, savedPage, controlIndex);
    // True for press, hold and force on; false for release, force off and toggle.
    button_handler(event > 0 || event == forceOn);
}

bool CsfcUserControl::button_tap(unsigned ms)
{
    // Refuses a zero interval, which is what an unfinished tap series yields and which would
    // divide by zero for a rate.
    if (target == nullptr || isEncoder || ms == 0 || functionType != 9 || !target->isEnabled() ||
        !isTapParameter(target))
        return false;
    // A time takes the interval itself and a rate its inverse: 500 ms sets 500 or 2 Hz.
    if (target->getUnit() == ncl::U_MS)
        target->set(static_cast<float>(ms));
    else if (target->getUnit() == ncl::U_HZ)
        target->set(static_cast<float>(1000.0 / ms));
    return true;
}

} // namespace sfc
