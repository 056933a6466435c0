// The surface's buttons: strip buttons, mode, bank, page and talkback buttons.
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/midi_remote_mc_model.h"
#include "link/surface_host.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/page.h"

namespace
{

// Number of the mix view page, where the channel page buttons land on their second press and which
// mc_button_push uses for button 51.
constexpr int mixPage = pageNumber(Page::mixView);
// Highest custom-control set number. Sets count from 1, so stepping wraps between 1 and 16 in
// encoderButton.
constexpr int customSets = 16;

// The order must match the positions of the talkback "mode" parameter, because mc_talkbutton_press
// and mc_button_release compare them directly.
enum TalkMode
{
    talkAuto,
    talkPush,
    talkLatch
};

// Pages of the buttons 62..80 outside sends-on-fader mode, by note - 62.
constexpr Page pageOfNote[19] = {Page::input,      Page::gate,       Page::eq,         Page::dynamics,
                                 Page::insert1,    Page::insert2,    Page::mainSends,  Page::sends,
                                 Page::effects,    Page::meters,     Page::monitor,    Page::library,
                                 Page::inputEdit,  Page::sourceEdit, Page::outputEdit, Page::faderAssign,
                                 Page::muteGroups, Page::assignEdit, Page::setup};
// The sends-on-fader destination of the buttons 54..82 in sends-on-fader mode, by note - 54; -1 for
// none.
constexpr int sofOfNote[29] = {8, 9,  10, 11, 12, 13, 14, 15, 0,  1,  2,  3,  4,  5, 6,
                               7, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 23, -1, 27};

// Builds the parameter path for one talkback: k = 0 with "mode" gives "cfg.talk.A.mode", and any
// other k selects B.
juce::String talkPath(int k, const char* name)
{
    return juce::String("cfg.talk.") + (k == 0 ? "A." : "B.") + name;
}

} // namespace

// Sorts a button press by note number. The order of the tests matters: strip, V-pot and encoder
// buttons come first, then the sends-on-fader destinations, and only then the fixed functions, so
// a destination hides the normal function of the same note.
void Tavix::mc_button_push(int note)
{
    // A press from another thread passes itself on as the lambda and stops here, so the code below
    // works on the model from the message thread only. An inactive surface ignores the press.
    if (!onMessageThread([this, note] { mc_button_push(note); }) || !active) return;
    Cmidinode& m = midi();
    // Notes 0..31 are four rows of eight buttons. The low three bits pick the strip and its fader
    // bank channel, and stripButton takes the row from the bits above: note 19 is strip 3 in row
    // 2, mute.
    if (note >= 0 && note < 32)
    {
        stripButton(note, getFaderbankChannel(note & 7));
        return;
    }
    if (note >= 32 && note < 40)
    {
        vpotPush(note - 32);
        return;
    }
    if (note >= 40 && note <= 45)
    {
        encoderButton(note);
        return;
    }
    // Note 70 has table index 16 and selects destination 16. Note 81 holds -1, so it falls through
    // and stays a talkback button even in sends-on-fader mode.
    if (sends2fdr && note >= 54 && note <= 82 && sofOfNote[note - 54] >= 0)
    {
        m.sofmaster->setInt(sofOfNote[note - 54]);
        return;
    }
    switch (note)
    {
    case 46:
        m.channel->step(-bankStep);
        return;
    case 47:
        // Banking up needs a further bank, while banking down is passed on without a check here.
        if (nextBank) m.channel->step(bankStep);
        return;
    case 48:
    case 49:
        CE->selidx->step(note == 48 ? -1 : 1);
        return;
    case 50:
        m.sends2fdr->click();
        return;
    case 51:
    {
        // From the setup page a press leads to the mix view, and from the mix view the next press
        // leads to the channel setup page.
        const int page = tvx::pos(CE->pageidx);
        // The channel pages with their own buttons, and the mix view, go back to the first page.
        const bool back =
            (page >= pageNumber(Page::input) && page <= pageNumber(Page::sends)) || page == mixPage;
        CE->pageidx->setInt(back ? pageNumber(Page::channelSetup) : mixPage);
        return;
    }
    case 52:
        clearAllSolos();
        return;
    case 53:
        mc_recorderswitch();
        return;
    case 81:
    case 83:
        mc_talkbutton_press(note == 81 ? 0 : 1);
        return;
    case 82:
        CE->guiprefs->maincompact->click();
        return;
    case 87:
        // The recorder windows open on the message thread, after this press.
        if (CcontrolEngine::isOnline() && host != nullptr)
            host->invokeCommand(transportSource > 0 ? 0x2022 : 0x2021);
        return;
    case 88:
        tvx::click(tvx::aePar("play.repeat"));
        return;
    case 89:
    case 90:
        tvx::click(tvx::aePar(note == 89 ? "cfg.amix.x" : "cfg.amix.y"));
        return;
    default:
        break;
    }
    // Notes 54..61 get here only outside sends-on-fader mode, since each of them has a destination
    // in sofOfNote. They toggle mute groups 0..7, and a group that does not exist is skipped.
    if (note >= 54 && note <= 61)
    {
        if (ae::Cgroup* group = AE->mgrps[note - 54]) tvx::click(group->mute);
    }
    else if (note >= 62 && note <= 80)
        pageButton(note);
    else if (note >= 91 && note <= 95)
        transportButton(note);
    else if (note == 96 || note == 97 || note == 100)
        navigationButton(note);
}

// Valid only for notes 62..80, since the note indexes pageOfNote without a check.
void Tavix::pageButton(int note)
{
    const int page = pageNumber(pageOfNote[note - 62]);
    // The channel pages toggle with the mix view.
    const bool toggles = note <= 69;
    CE->pageidx->setInt(toggles && tvx::pos(CE->pageidx) == page ? mixPage : page);
}

// The caller passes the channel h because it depends on the current fader bank, while s is the
// physical strip whose bindings and hold counters are used.
void Tavix::stripButton(int note, int h)
{
    const int s = note & 7;
    switch (note >> 3)
    {
    case 0:
        recAction(s, h);
        break;
    case 1:
        soloAction(h);
        break;
    case 2:
        muteAction(s, h);
        break;
    default:
        selectAction(h);
        break;
    }
}

void Tavix::recAction(int s, int h)
{
    if (sends2fdr || encoderMode <= modePan)
    {
        // On an input the press only arms a hold of 24 ticks, about 1.2 seconds at 50 ms. When
        // tick() counts it down to zero, phantom power toggles; mc_button_release clears the
        // counter first if the button is let go early. Other strips click their bound parameter at
        // once.
        if (h >= 0 && h <= tvx::lastInput)
            strips[s].recHold = 24;
        else
            tvx::click(static_cast<ncl::Cpar*>(rows[s]->rec.get_par()));
        return;
    }
    if (encoderMode != modeCustom || userControls == nullptr) return;
    // Eight buttons share four elements: strips 0..3 are button 1 of elements 0..3, and strips
    // 4..7 are button 2 of the same elements. Strip 5 is therefore element 1, button 2.
    SurfaceUserControl* c = userControls->getControl(s & 3, s < 4 ? 1 : 2);
    if (c == nullptr || c->getMode() == 0) return;
    c->button_pressed(1);
    tapStep(s, c);
}

// Times a press for tap tempo. The LED flash count restarts only if the press yields a nonzero
// time and the control accepts it; a zero result changes nothing.
void Tavix::tapStep(int s, SurfaceUserControl* control)
{
    sfc::TapTempo& tap = strips[s].tap;
    const unsigned ms = tap.press(clock->now());
    if (ms != 0 && control->button_tap(ms))
        tap.flashCount = sfc::TapTempo::flashCountOf(tvx::pos(CE->globals->tapflash));
}

// Toggles a solo, with exclusive solo clearing the others first. The old state is read before
// clearAllSolos(), because afterwards a lit solo would look unlit and the press would switch it on
// again instead of off.
void Tavix::soloAction(int h)
{
    const bool exclusive = tvx::on(CE->cfg->soloexcl);
    if (h >= tvx::firstDca && h <= tvx::lastDca)
    {
        ae::Cgroup* dca = CaudioEngine::dcaAt(h - tvx::firstDca);
        const bool was = tvx::on(dca->solo);
        if (exclusive) clearAllSolos();
        tvx::setPos(dca->solo, was ? 0 : 1);
        return;
    }
    if (h < 0 || h > tvx::lastStrip) return;
    ae::Cchannel* ch = CaudioEngine::stripAt(h);
    const bool was = tvx::on(ch->solo);
    if (exclusive) clearAllSolos();
    const int assign = tvx::pos(tvx::aePar("cfg.talk.assign"));
    // The strip that talkback is assigned to, 39 or 47, or -1 for none. A solo press on that strip
    // can only switch its solo off.
    const int talkStrip = assign == 1 ? 39 : assign == 2 ? 47 : -1;
    if (h == talkStrip || was)
        tvx::setPos(ch->solo, 0);
    else
    {
        tvx::setPos(ch->solo, 1);
        if (tvx::on(CE->cfg->selfsolo)) CE->selidx->setPos(h);
    }
}

// Presses on a strip bound to a send's on switch click that switch. Otherwise DCAs toggle their
// mute, and channels go through the mute override below.
void Tavix::muteAction(int s, int h)
{
    auto* bound = static_cast<ncl::Cpar*>(rows[s]->mute.get_par());
    if (strips[s].invertedMute && bound != nullptr)
    {
        bound->click();
        return;
    }
    if (h < 0 || h > tvx::lastDca) return;
    if (h >= tvx::firstDca)
    {
        tvx::click(CaudioEngine::dcaAt(h - tvx::firstDca)->mute);
        return;
    }
    ae::Cchannel* ch = CaudioEngine::stripAt(h);
    // With override enabled and emute at 2, the press sets the override and leaves the channel's
    // own mute alone. The next press that fails this test clears the override, and only without
    // one does the press toggle the mute itself.
    if (tvx::on(CCE->cfg->muteovr) && tvx::pos(ch->emute) == 2)
        tvx::setPos(ch->muteovr, 1);
    else if (tvx::on(ch->muteovr))
        tvx::setPos(ch->muteovr, 0);
    else
        tvx::click(ch->mute);
}

void Tavix::selectAction(int h)
{
    if (h < 0 || h > tvx::lastStrip) return;
    // Selecting also solos the strip, but only while a solo or SIP is already active, so a
    // selection never starts soloing by itself.
    if (tvx::on(CE->cfg->solofsel) && (tvx::on(AE->stat->solo) || tvx::on(AE->stat->sip)))
        tvx::setPos(CaudioEngine::stripAt(h)->solo, 1);
    CE->selidx->setPos(h);
}

// Switches the encoder mode. Notes 40..42 choose modes 0..2 directly, 44 toggles EQ, and 43 and 45
// enter custom mode or, when already in it, step the set down or up.
void Tavix::encoderButton(int note)
{
    Cmidinode& m = midi();
    m.sends2fdr->setInt(0);
    if (note <= 42)
        m.encoder->setInt(note - 40);
    else if (note == 44)
    {
        if (encoderMode == modeEq)
            m.encoder->setInt(savedMode);
        else
        {
            // Only the modes up to pan are remembered. Going from custom to EQ therefore keeps the
            // earlier basic mode, and leaving EQ returns to that one.
            if (encoderMode <= modePan) savedMode = encoderMode;
            m.encoder->setInt(modeEq);
        }
    }
    else if (encoderMode == modeCustom)
    {
        ncl::Cpar* set = CE->guiprefs->customcontrol[4 + index];
        const int v = tvx::intValue(set);
        int next = note == 43 ? v - 1 : v + 1;
        // Wraps at both ends: down from set 1 gives 0 and becomes 16, up from 16 gives 17 and
        // becomes 1.
        if (next < 1) next = customSets;
        if (next > customSets) next = 1;
        set->set(static_cast<float>(next), false, 0);
        // The mode value stays the same when only the set changes, so its listeners are notified
        // by hand to make bindCustomControls() load the new set.
        m.encoder->notify();
    }
    else
    {
        if (encoderMode <= modePan) savedMode = encoderMode;
        m.encoder->setInt(modeCustom);
    }
    modeDisplay = true;
    // Timer 10 ends the mode display after 1.2 seconds, see timerCallback().
    clock->startTimer(10, 1200);
}

void Tavix::mc_talkbutton_press(int k)
{
    ncl::Cpar* on = tvx::aePar(talkPath(k, "$on"));
    switch (tvx::pos(tvx::aePar(talkPath(k, "mode"))))
    {
    case talkAuto:
        tvx::click(on);
        // Timers 8 and 9 measure the press for talkback A and B. Their expiry has no action of its
        // own; the release only asks whether the timer is still running.
        clock->startTimer(8 + k, 750);
        break;
    case talkPush:
        tvx::setPos(on, 1);
        break;
    default:
        tvx::click(on);
        break;
    }
}

// Ends what the press began: a hold, a custom button or a talkback.
void Tavix::mc_button_release(int note)
{
    if (note >= 0 && note < stripCount)
    {
        // Cleared before the mode test, so a hold armed in another mode cannot run on after the
        // button is up.
        strips[note].recHold = 0;
        if (sends2fdr || encoderMode != modeCustom || userControls == nullptr) return;
        SurfaceUserControl* c = userControls->getControl(note & 3, note < 4 ? 1 : 2);
        if (c != nullptr && c->getMode() != 0) c->button_pressed(0);
    }
    else if (note >= 32 && note < 40)
        vpotRelease(note - 32);
    else if (note == 81 || note == 83)
    {
        const int k = note == 81 ? 0 : 1;
        if (clock->isTimerRunning(8 + k))
        {
            // A short AUTO press stays latched.
            clock->stopTimer(8 + k);
            return;
        }
        const int mode = tvx::pos(tvx::aePar(talkPath(k, "mode")));
        // An AUTO press held past 750 ms acts like push-to-talk and goes off here, as PUSH does on
        // release. Latch mode ignores the release.
        if (mode == talkAuto || mode == talkPush) tvx::setPos(tvx::aePar(talkPath(k, "$on")), 0);
    }
}

// These LEDs share notes 62..80 with the sends-on-fader destinations, so listener_callback() calls
// this only outside that mode.
void Tavix::updatePagebuttonLeds()
{
    const int page = tvx::pos(CE->pageidx);
    sendLed(51, page == mixPage ? 127 : 0);
    for (int n = 0; n < 19; n++) sendLed(62 + n, page == pageNumber(pageOfNote[n]) ? 127 : 0);
}
