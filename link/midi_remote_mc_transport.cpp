// Transport: the USB player and recorder or the SD recorder of card 1 or 2, its buttons, the jog
// wheel, the transport LEDs and the twelve-digit display.
#include "core/strings.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/midi_remote_mc_model.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"

namespace
{

// The order gives the positions of the card's state and control parameters, which are compared and
// written as plain numbers, so the entries must not be rearranged.
enum SdState
{
    sdStop,
    sdPause,
    sdPlay,
    sdRec
};
enum PlayerState
{
    playerStop,
    playerPlay,
    playerPause,
    playerError
};
enum RecorderState
{
    recorderStop,
    recorderRec,
    recorderPause,
    recorderError
};
// Positions written to the player's action parameter; they are numbered differently from the
// player's states above, so the two must not be mixed.
enum PlayerAction
{
    actionIdle,
    actionStop,
    actionPlay,
    actionPause,
    actionNext,
    actionPrev
};
enum RecorderAction
{
    recActionIdle,
    recActionStop,
    recActionRec,
    recActionPause
};

constexpr int usbReady = 2;
constexpr int sourceUsb = 0;
constexpr int largestNumber = 999;
// The locates a jog leaves owed to the card; its time bars send them on their ticks.
constexpr int jogLocates = 2;

// Indexed by encoderMode. Each text is exactly three characters long, as many as sendDigits is
// told to send.
const char* const modeTexts[6] = {"GN ", "TR ", "PAN", "CC ", "EQ ", "-- "};
const char* const sourceTexts[3] = {"USB", "SD1", "SD2"};

// A parameter of SD card `card` (0, 1): "$stat.<name>" or "$ctl.<name>".
ncl::Cpar* card(int c, const char* name)
{
    // Cards count from 0 in the code but from 1 in the path: card 0's state is
    // "cards.vlive.1.$stat.state".
    return tvx::aePar("cards.vlive." + juce::String(c + 1) + "." + name);
}

ncl::Cpar* player(const char* name)
{
    return tvx::aePar(juce::String("play.") + name);
}

ncl::Cpar* recorder(const char* name)
{
    return tvx::aePar(juce::String("rec.") + name);
}

bool usbUsable()
{
    // A missing state parameter reads as 0 and so counts as not usable.
    return tvx::pos(AE->stat->usbstate) >= usbReady;
}

bool cardPresent(int c)
{
    return tvx::pos(card(c, "$stat.sdstate")) != 0;
}

} // namespace

// Turns a button note into an action for the current source. Cards are driven by writing the
// wanted state to their control; the USB side has separate actions for its player and its
// recorder.
void Tavix::transportButton(int note)
{
    if (!CcontrolEngine::isOnline()) return;
    enum
    {
        // The numbering runs on from 91, so stop is 93, play 94 and rec 95, the same numbers
        // check_playerleds uses for the LEDs.
        rew = 91,
        ff,
        stop,
        play,
        rec
    };
    if (transportSource != sourceUsb)
    {
        // transportSource is 1 or 2 for a card, while the helpers take 0 or 1.
        const int c = transportSource - 1;
        const int st = tvx::pos(card(c, "$stat.state"));
        ncl::Cpar* control = card(c, "$ctl.control");
        // Play toggles between playing and paused, and recording starts only from stop. During a
        // recording play and rec match no branch, so only stop has an effect; rewind and forward
        // do nothing for a card.
        if (note == play && st == sdPlay)
            tvx::setPos(control, sdPause);
        else if (note == play && (st == sdStop || st == sdPause))
            tvx::setPos(control, sdPlay);
        else if (note == rec && st == sdStop)
            tvx::setPos(control, sdRec);
        else if (note == stop)
            tvx::setPos(control, sdStop);
        return;
    }
    if (!usbUsable()) return;
    const int p = tvx::pos(player("$actstate"));
    const int r = tvx::pos(recorder("$actstate"));
    ncl::Cpar* playerAction = player("$action");
    ncl::Cpar* recorderAction = recorder("$action");
    // The order of the tests decides who gets a shared button. Stop goes to the recorder while it
    // is not stopped, and only a further press reaches the player. Rec starts a stopped recorder,
    // pauses a running one and resumes a paused one.
    if (note == ff && p != playerError)
        tvx::setPos(playerAction, actionNext);
    else if (note == rew && p != playerError)
        tvx::setPos(playerAction, actionPrev);
    else if (note == stop && r != recorderStop)
        tvx::setPos(recorderAction, recActionStop);
    else if (note == rec && r == recorderStop)
        tvx::setPos(recorderAction, recActionRec);
    else if (note == rec && r == recorderRec)
        tvx::setPos(recorderAction, recActionPause);
    else if (note == rec && r == recorderPause)
        tvx::setPos(recorderAction, recActionRec);
    else if (note == stop && p != playerStop)
        tvx::setPos(playerAction, actionStop);
    else if (note == play && p == playerPlay)
        tvx::setPos(playerAction, actionPause);
    else if (note == play)
        tvx::setPos(playerAction, actionPlay);
}

// Chooses a card session with notes 96 and 97 and loads the chosen one with any other note.
// Choosing only moves the editor's own parameter; the card is told on loading.
void Tavix::navigationButton(int note)
{
    if (transportSource == sourceUsb) return;
    const int c = transportSource - 1;
    const int st = tvx::pos(card(c, "$stat.state"));
    // The session can be changed only while the card is stopped or paused.
    if (st != sdStop && st != sdPause) return;
    ncl::Cpar* chosen = ae::parAt(CE, c == 0 ? "user.sessionpos1" : "user.sessionpos2");
    if (chosen == nullptr) return;
    const int sessions = tvx::intValue(card(c, "$stat.sessions"));
    // The choice counts from 0 in the opposite direction to the card's session position. With 5
    // sessions, choice 1 loads position 5 - 1 = 4, which set_transportnumber shows as 5 - 4 + 1 =
    // 2.
    const int x = tvx::pos(chosen);
    if (note == 96 || note == 97)
    {
        // The two limits keep the choice between 0 and sessions - 1, and with no sessions note 97
        // moves nothing.
        if (note == 96 && x != 0) chosen->step(-1);
        if (note == 97 && x < sessions - 1) chosen->step(1);
        // Shows the choice instead of the loaded session, also when the choice was already at its
        // limit.
        set_transportnumber(transportSource, true);
    }
    else if (x < sessions)
        tvx::setPos(card(c, "$stat.sessionpos"), sessions - x);
}

// Moves the play position of a stopped or paused source. A card's position is a time in
// milliseconds and a USB position is in seconds, so the two need different steps and limits.
void Tavix::mc_jogweel(int delta)
{
    if (!CcontrolEngine::isOnline() || delta == 0) return;
    if (transportSource != sourceUsb)
    {
        const int c = transportSource - 1;
        const int st = tvx::pos(card(c, "$stat.state"));
        ncl::Cpar* etime = card(c, "$stat.etime");
        // A session position of 0 means that none is loaded, so there is no time to move. The null
        // check is needed because etime is called directly below.
        if ((st != sdStop && st != sdPause) || tvx::intValue(card(c, "$stat.sessionpos")) <= 0 ||
            etime == nullptr)
            return;
        const int length = static_cast<int>(tvx::floatValue(card(c, "$stat.sessionlen")));
        if (tvx::floatValue(etime) > static_cast<float>(length)) return;
        // One detent is 100 ms, so a delta of 5 moves the time by half a second.
        etime->set(tvx::floatValue(etime) + static_cast<float>(delta * 100), false, 0);
        if (AE->cards != nullptr) AE->cards->status[c]->pendingLocates = jogLocates;
        // The session ends one step before its length.
        if (tvx::floatValue(etime) >= static_cast<float>(length))
            etime->set(static_cast<float>(length - 1), false, 0);
        return;
    }
    const int p = tvx::pos(player("$actstate"));
    ncl::Cpar* position = player("$pos");
    // Jogging needs a usable USB device and a player that is not running, and position is used
    // below without a further null check.
    if (!usbUsable() || (p != playerStop && p != playerPause) || position == nullptr) return;
    const int length = static_cast<int>(tvx::floatValue(player("$total")));
    if (tvx::floatValue(position) > static_cast<float>(length)) return;
    position->step(delta);
    // Unlike a card session, a USB file may be left exactly at its length.
    if (tvx::floatValue(position) >= static_cast<float>(length))
        position->set(static_cast<float>(length), false, 0);
}

// Steps to the next source that is present. With both cards the cycle is USB, SD1, SD2 and back to
// USB; with one card it alternates between USB and that card. Offline it falls back to USB.
void Tavix::mc_recorderswitch()
{
    if (!CcontrolEngine::isOnline())
        transportSource = sourceUsb;
    else
    {
        const bool first = cardPresent(0);
        const bool second = cardPresent(1);
        // If the selected card 1 has gone, the other branch goes on to card 2 if that is present,
        // or else to USB.
        if (first)
            transportSource = transportSource == 0 ? 1 : transportSource == 1 && second ? 2 : 0;
        else
            transportSource = second && transportSource != 2 ? 2 : 0;
    }
    // Must be set before update_7seg, which then shows the source's name in place of the session
    // or track number.
    sourceDisplay = true;
    clock->startTimer(10, 1200);
    update_7seg();
    sendLed(113, transportSource != sourceUsb ? 127 : 0);
    sendLed(114, transportSource == sourceUsb ? 127 : 0);
    check_playerleds(transportSource);
}

// Fills the first three digits with the highest-ranking text and the other nine with the time.
// Sends-on-fader outranks the encoder mode, which outranks the source name; the number shows when
// none of them applies.
void Tavix::update_7seg()
{
    if (sends2fdr)
        sendDigits(0, "SOF", 3);
    else if (modeDisplay && encoderMode == modeCustom)
    {
        const int set = juce::jlimit(1, 16, tvx::intValue(CE->guiprefs->customcontrol[4 + index]));
        // Drops one C from set 10 on to stay within three digits: set 9 reads CC9 and set 16 reads
        // C16.
        Cstr<8> text(set < 10 ? "CC%d" : "C%d", set);
        sendDigits(0, text.c_str(), 3);
    }
    else if (modeDisplay)
        sendDigits(0, modeTexts[juce::jlimit(0, 5, encoderMode)], 3);
    else if (sourceDisplay)
        sendDigits(0, sourceTexts[transportSource], 3);
    else
        set_transportnumber(transportSource, false);

    // Nine blanks, which are sent unchanged when the editor is offline or the USB device is not
    // usable.
    char time[10] = "         ";
    if (CcontrolEngine::isOnline())
    {
        // Hours of -1 mean that there is no time to show, and hundredths of -1 leave their two
        // digits blank.
        int hours = -1, minutes = 0, seconds = 0, hundredths = -1;
        if (transportSource != sourceUsb)
        {
            // The card's time is in milliseconds: 3725450 gives 1 hour, 2 minutes, 5 seconds and
            // 45 hundredths.
            const auto t = static_cast<long long>(tvx::floatValue(card(transportSource - 1, "$stat.etime")));
            hours = static_cast<int>(t / 3600000 % 100);
            minutes = static_cast<int>(t / 60000 % 60);
            seconds = static_cast<int>(t / 1000 % 60);
            hundredths = static_cast<int>(t / 10 % 100);
        }
        else if (usbUsable())
        {
            const auto t = static_cast<long long>(tvx::floatValue(player("$pos")));
            hours = static_cast<int>(t / 3600 % 100);
            minutes = static_cast<int>(t / 60 % 60);
            seconds = static_cast<int>(t % 60);
        }
        if (hours >= 0)
        {
            // The format yields exactly six characters for these ranges, with a blank before a
            // one-digit hour. Only those six are copied, so the terminator does not cut off the
            // rest of the array.
            Cstr<16> digits("%2d%02d%02d", hours, minutes, seconds);
            std::memcpy(time, digits.c_str(), 6);
            if (hundredths >= 0)
            {
                time[6] = static_cast<char>('0' + hundredths / 10);
                time[7] = static_cast<char>('0' + hundredths % 10);
            }
        }
    }
    sendDigits(3, time, 9);
}

// Shows the session or track number in the first three digits; with selection set it shows the
// session chosen but not necessarily loaded. The key differs for each pair of arguments: source 2
// gives 4 without selection and 5 with it.
void Tavix::set_transportnumber(int src, bool selection)
{
    if (!onMessageThread([this, src, selection] { set_transportnumber(src, selection); },
                         refreshKey(refreshTransportNumber, src * 2 + (selection ? 1 : 0))) ||
        !active)
        return;
    // The call may run later than it was made, and the source may have been switched since.
    if (src != transportSource) return;
    int x = -1;
    if (CcontrolEngine::isOnline() && src != sourceUsb)
    {
        const int c = src - 1;
        const int sessions = tvx::intValue(card(c, "$stat.sessions"));
        const int at = tvx::intValue(card(c, "$stat.sessionpos"));
        // Turns the card's position round so that the highest one shows as 1: with 7 sessions,
        // position 7 gives 1 and position 1 gives 7.
        const int current = sessions - at + 1;
        if (selection)
        {
            ncl::Cpar* chosen = ae::parAt(CE, c == 0 ? "user.sessionpos1" : "user.sessionpos2");
            x = chosen != nullptr ? tvx::pos(chosen) + 1 : -1;
        }
        else if (at != 0)
            x = current;
        // The LED is on while the number shown is a choice that differs from the loaded session.
        // With nothing loaded, current is one above the session count, so a choice within the list
        // still differs.
        sendLed(100, selection && x != current ? 1 : 0);
    }
    else if (CcontrolEngine::isOnline() && usbUsable() && !selection)
    {
        x = tvx::intValue(player("$actidx"));
        sendLed(100, 0);
    }
    char text[4] = "-- ";
    if (x >= 0)
    {
        // A number wider than the three digits shows as the largest that fits.
        x = std::min(x, largestNumber);
        // Numbers up to 99 leave the third digit blank, so 7 reads " 7 " and 100 fills all three.
        Cstr<8> digits(x > 99 ? "%3d" : "%2d ", x);
        std::memcpy(text, digits.c_str(), 3);
    }
    sendDigits(0, text, 3);
}

void Tavix::check_player(int src)
{
    if (!onMessageThread([this, src] { check_player(src); }, refreshKey(refreshPlayer, src)) || !active)
        return;
    if (src == transportSource) update_7seg();
}

// Sets the LEDs of the five transport buttons from the state of the source, ignoring a call for a
// source that is no longer selected.
void Tavix::check_playerleds(int src)
{
    if (!onMessageThread([this, src] { check_playerleds(src); }, refreshKey(refreshPlayerLeds, src)) ||
        !active)
        return;
    if (src != transportSource) return;
    if (src != sourceUsb)
    {
        const int c = src - 1;
        const int markerpos = tvx::intValue(card(c, "$stat.markerpos"));
        const int st = tvx::pos(card(c, "$stat.state"));
        // Rewind is lit when there is a marker before the current one and forward when there is
        // one after it: at marker 1 of 3 only forward is lit.
        sendLed(91, markerpos > 1 ? 2 : 0);
        sendLed(92, markerpos < tvx::intValue(card(c, "$stat.markers")) ? 2 : 0);
        sendLed(93, st == sdStop ? 2 : 0);
        sendLed(94, st == sdPlay ? 2 : st == sdPause ? 1 : 0);
        sendLed(95, st == sdRec ? 2 : 0);
        return;
    }
    if (!usbUsable()) return;
    const int p = tvx::pos(player("$actstate"));
    const int r = tvx::pos(recorder("$actstate"));
    sendLed(91, 0);
    sendLed(92, 0);
    sendLed(93, p == playerStop ? 2 : 0);
    sendLed(94, p == playerPlay ? 2 : p == playerPause ? 1 : 0);
    sendLed(95, r == recorderRec ? 2 : r == recorderPause ? 1 : 0);
}

// These three LEDs do not depend on the transport source, so there is no source argument to check.
void Tavix::set_transportleds()
{
    if (!onMessageThread([this] { set_transportleds(); }, refreshKey(refreshTransportLeds)) || !active)
        return;
    sendLed(88, tvx::on(player("repeat")) ? 2 : 0);
    sendLed(89, tvx::on(tvx::aePar("cfg.amix.x")) ? 2 : 0);
    sendLed(90, tvx::on(tvx::aePar("cfg.amix.y")) ? 2 : 0);
}
