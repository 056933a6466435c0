/*
 * Translates the surface's buttons, encoders and wheel into MCU or HUI messages and keeps the
 * state belonging to the DAW connection. The words leave through midi_tx, which picks the cable
 * and drops what the connection cannot carry. userpage selects four strips at a time, or the extra
 * HUI page 6, and so decides what the user controls act on. Changed settings reach update_direct,
 * which resets the state before it limits configuration and page. Encoder movement collects in
 * accu until it is enough for a tick.
 */
#include "model/control/ce_daw_control.h"

#include "model/audio/aedrv_dummy.h"
#include "model/control/midi_words.h"

#include <cstring>

namespace ce
{

// Two texts for each position of config, the longer set in the second half. From 1 up the position
// is also the number of units, which units() relies on.
const char* const Cdawengine::configstrings_mcu[8] = {
    "CC",         "MSTR",           "MSTR1EXT",         "MSTR2EXT", "CUSTOM CONTROLS ONLY",
    "SINGLE MCU", "MCU + EXTENDER", "MCU + 2x EXTENDER"};
const char* const Cdawengine::configstrings_hui[8] = {"CC",
                                                      "MSTR",
                                                      "MSTR1EXT",
                                                      "MSTR2EXT",
                                                      "CUSTOM CONTROLS ONLY",
                                                      "SINGLE HUI",
                                                      "HUI + HUI EXTENDER",
                                                      "HUI + 2x HUI EXTENDER"};
// DIN carries a single unit, so these tables stop at position 1.
const char* const Cdawengine::configstrings_mcu_d[4] = {"CC", "MSTR", "USER BUTTONS ONLY",
                                                        "BUTTONS + 8 FADERS"};
const char* const Cdawengine::configstrings_hui_d[4] = {"CC", "MSTR", "USER BUTTONS ONLY",
                                                        "BUTTONS + 8 FADERS"};
const char* const Cdawengine::presetstrings[16] = {
    "-", "cubase", "live", "logicx",  "nuendo", "protools",  "reaper", "studioone",
    "-", "CUBASE", "LIVE", "LOGIC X", "NUENDO", "PRO TOOLS", "REAPER", "STUDIO ONE"};

namespace
{
// on, conn and emul carry both bits, config and ccup only updConfig, so a new configuration does
// not wipe the displays.
constexpr unsigned updReset = 0x4;
constexpr unsigned updConfig = 0x1;
// Layout of accu: 0 is the wheel, 1..24 the strip encoders, 25..29 the encoders of the extra page.
// Each keeps its own remainder.
constexpr int jogAccu = 0;
constexpr int firstStripAccu = 1;
constexpr int firstExtraAccu = 25;
constexpr int extraPage = 6;
// The PLAY button's entry of the button-state table in each emulation.
constexpr int mcuPlayEntry = 54;
constexpr int huiPlayEntry = 52;
constexpr int mcuNavNote = 0x60;
constexpr int huiNavIds[4] = {108, 104, 105, 107};
constexpr int mcuAreaNotes[10] = {0x34, 0x32, 0x2a, 0x29, 0x2c, 0x2b, 0x2e, 0x2f, 0x30, 0x31};
constexpr int mcuAreaNoteOtherGroups = 0x28;
constexpr int huiAreaIds[10] = {0x5a, 0x5f, 0x5e, 0x5d, 0x5c, 0x5b, 0x51, 0x53, 0x50, 0x52};
// Added to the button number itself: buttons 6..9 give ids 226..229.
constexpr int huiExtraPushId = 220;
constexpr int huiExtraButtonId = 224;
// Buttons of Cdawchannel::tx_button.
constexpr int txRecordReady = 3;
constexpr int txVpotPress = 4;

unsigned noteOn(int note, bool pressed)
{
    return midiWord(9, 0x90, static_cast<unsigned>(note), pressed ? 0x7f : 0);
}
} // namespace

Cdawengine::Cdawengine(ncl::Cnode* parent) : Cnode(parent, "daw", "DAW CONTROL", 0)
{
    static const char* const connstrings[2] = {"DIN", "USB"};
    static const char* const emulstrings[2] = {"MCU", "HUI"};
    on = boolPar(this, "on", "DAW ENABLE", updReset | updConfig);
    conn = enumPar(this, "conn", "CONNECTION", updReset | updConfig, 2, connstrings, false);
    emul = enumPar(this, "emul", "EMULATION", updReset | updConfig, 2, emulstrings, false);
    config = enumPar(this, "config", "CONFIGURATION", updConfig, 4, configstrings_mcu, true);
    ccup = boolPar(this, "ccup", "USE UPPER CC FOR DAW", updConfig);
    disjog = boolPar(this, "disjog", "DISABLE WHEEL DURING PLAY", 0);
    preset = enumPar(this, "preset", "LAST LOADED PRESET", 0, 8, presetstrings, true);
    dawon = boolPar(this, "$on", "DAW ON", 0x2);
    bpage = intPar(this, "$bpage", "BUTTON PAGE", 0, 0, 4);
    btntouch = boolPar(this, "$btntouch", "BTNSEL FADER TOUCH", 0);
    btnvpot = boolPar(this, "$btnvpot", "BTNSEL V-POT", 0);
    btnrecrdy = boolPar(this, "$btnrecrdy", "BTNSEL RECRDY", 0);
    btnauto = boolPar(this, "$btnauto", "BTNSEL AUTO", 0);
    btnvsel = boolPar(this, "$btnvsel", "BTNSEL V-SEL", 0);
    btninsert = boolPar(this, "$btninsert", "BTNSEL INSERT", 0);

    userpage = intPar(nullptr, "", nullptr, 0, 0, 6);
    timedisp = strPar(nullptr, "", nullptr, 0, 12);
    assigndisp = strPar(nullptr, "", nullptr, 0, 4);
    freeint24 = intPar(nullptr, "", nullptr, 0, 0, 24);
    freeint2 = intPar(nullptr, "", nullptr, 0, 0, 2);
    for (ncl::CparStr*& z : huizones) z = strPar(nullptr, "", nullptr, 0, 10);
    for (ncl::CparInt*& r : extraring) r = intPar(nullptr, "", nullptr, 0, 0, 127);
    buttonnode = own(new ncl::Cnode(nullptr, "", nullptr, 0));
    for (int i = 0; i < buttonStates; i++)
    {
        // Ids start at 1, so table entry 54 is child 55 of buttonnode.
        buttons[i] = own(new ncl::CparVar(buttonnode, i + 1));
        buttons[i]->defineInt(nullptr, nullptr, 0, 0, 2);
    }
    for (int s = 0; s < strips; s++) channels[s] = std::make_unique<Cdawchannel>(this, s);
    std::memset(display, ' ', sizeof display);
    std::memset(segment, ' ', sizeof segment);
}

// Position 0 still counts as one unit, which keeps unit 0 reachable over USB.
int Cdawengine::units() const
{
    const int c = config->getPos();
    return c < 1 ? 1 : c;
}

// Over USB unit n travels on cable n + 1: with config at 2, units 0 and 1 use cables 1 and 2 and
// unit 2 is dropped. Over DIN only unit 0 passes, on cable 0. Words are dropped silently, so
// callers need not check the unit first.
void Cdawengine::midi_tx(int unit, unsigned word)
{
    if (!on->nonZero.load() || unit < 0 || AEDRV == nullptr) return;
    unsigned cable;
    if (conn->getPos() == 0)
    {
        if (unit != 0) return;
        cable = 0;
    }
    else
    {
        if (unit >= units()) return;
        cable = static_cast<unsigned>(unit) + 1;
    }
    AEDRV->send_midi(withCable(cable, word));
}

void Cdawengine::update_direct(unsigned bits)
{
    // Has to come before the updConfig part: it redefines the choices of config, and the position
    // is limited afterwards.
    if (bits & updReset)
    {
        const bool enabled = on->nonZero.load();
        dawon->readonly(!enabled);
        // Goes back to 0 even if DAW control stays enabled; it is read-only while DAW control is
        // off.
        dawon->setPos(0, true);
        for (ncl::CparBool* b : {btntouch, btnvpot, btnrecrdy, btnauto, btnvsel, btninsert}) b->setPos(0);
        freeint24->setPos(0);
        timedisp->setString("", -1, true);
        assigndisp->setString("DAW", -1, true);
        bpage->setPos(1);
        for (ncl::CparStr* z : huizones) z->setString("", -1, true);
        for (ncl::CparInt* r : extraring) r->setPos(0);
        for (const auto& c : channels) c->init();
        for (ncl::Cpar* b : buttons) b->setPos(0);
        {
            // mcuDisplay and segmentDisplay copy under the same lock, so they cannot return a
            // half-cleared buffer.
            const juce::SpinLock::ScopedLockType lock(displayLock);
            std::memset(display, ' ', sizeof display);
            std::memset(segment, ' ', sizeof segment);
        }
        const bool usb = conn->getPos() == 1;
        const bool hui = isHui();
        if (usb)
            config->defineEnum(config->name, config->longName, config->getUpdateCode(), 4,
                               hui ? configstrings_hui : configstrings_mcu, true);
        else
            config->defineEnum(config->name, config->longName, config->getUpdateCode(), 2,
                               hui ? configstrings_hui_d : configstrings_mcu_d, true);
    }
    if (bits & updConfig)
    {
        if (conn->getPos() == 0 && config->getPos() > 1) config->setPos(1);
        const int c = config->getPos();
        // With config at 3 pages up to 4 are kept, at 2 up to 2, otherwise only page 0. A later
        // page, the extra page 6 included, returns to 0.
        const int lastPage = c == 3 ? 4 : (c == 2 ? 2 : 0);
        if (userpage->getPos() > lastPage) userpage->setPos(0);
    }
}

void Cdawengine::tx_mcu_button(int note, bool pressed)
{
    if (isHui() || note < 0 || note > 0x7f) return;
    midi_tx(0, noteOn(note, pressed));
}

// An id is zone * 8 + port. Id 0x5a is zone 11, port 2: the zone word 0x0f, 11 must go first, then
// 0x2f with 0x42 for a press or 0x02 for a release.
void Cdawengine::tx_hui_button(int id, bool pressed)
{
    if (!isHui() || id < 0) return;
    const int port = id % 8;
    midi_tx(0, midiWord(0xb, 0xb0, 0x0f, static_cast<unsigned>(id / 8)));
    midi_tx(0, midiWord(0xb, 0xb0, 0x2f, static_cast<unsigned>(pressed ? port + 0x40 : port)));
}

void Cdawengine::tx_nav_button(int direction, bool pressed)
{
    if (direction < 0) return;
    if (!isHui())
    {
        // MCU accepts directions up to 31, where the note reaches 0x7f; HUI has ids for 0..3 only.
        if (mcuNavNote + direction <= 0x7f) midi_tx(0, noteOn(mcuNavNote + direction, pressed));
        return;
    }
    if (direction < 4) tx_hui_button(huiNavIds[direction], pressed);
}

void Cdawengine::area_button(int button, bool pressed)
{
    if (button < 0 || button > 29) return;
    const int k = button % 10;
    if (isHui())
    {
        tx_hui_button(huiAreaIds[k], pressed);
        return;
    }
    // Three groups of ten share their codes except for the second button under MCU: button 1 sends
    // 0x32, buttons 11 and 21 send 0x28.
    const int note = k == 1 && button >= 10 ? mcuAreaNoteOtherGroups : mcuAreaNotes[k];
    midi_tx(0, noteOn(note, pressed));
}

// Each tick needs more than 8 units; the remainder stays for the next turn.
void Cdawengine::tick(int a, int delta, int unit, unsigned cw, unsigned ccw)
{
    // From 0, a delta of 20 sends two words and keeps 4, while a delta of 8 sends nothing yet.
    // Turning back first uses up the remainder.
    accu[a] += delta;
    while (accu[a] > 8)
    {
        accu[a] -= 8;
        midi_tx(unit, cw);
    }
    while (accu[a] < -8)
    {
        accu[a] += 8;
        midi_tx(unit, ccw);
    }
}

void Cdawengine::rotary(int encoder, int delta)
{
    if (encoder < -1 || encoder > 23) return;
    const bool hui = isHui();
    if (encoder < 0)
    {
        const int play = hui ? huiPlayEntry : mcuPlayEntry;
        // The wheel is blocked only at state 1 of PLAY, not at 2.
        if (disjog->nonZero.load() && buttons[play]->getPos() == 1) return;
        // userrotary calls back only with an encoder of 0 or more, which skips this branch, so the
        // two methods cannot call each other endlessly.
        if (hui && jogToEncoder)
        {
            userrotary(4, delta);
            return;
        }
        if (hui)
            tick(jogAccu, delta, 0, midiWord(0xb, 0xb0, 0x0d, 0x41), midiWord(0xb, 0xb0, 0x0d, 0x01));
        else
            tick(jogAccu, delta, 0, midiWord(0xb, 0xb0, 0x3c, 0x01), midiWord(0xb, 0xb0, 0x3c, 0x41));
        return;
    }
    // Encoder 10 is place 2 of unit 1 and uses accu entry 11; its controller is 0x42 under HUI and
    // 0x12 under MCU. The direction values are swapped: a positive turn sends 0x41 under HUI but
    // 0x01 under MCU.
    const unsigned s = static_cast<unsigned>(encoder % 8);
    if (hui)
        tick(firstStripAccu + encoder, delta, encoder / 8, midiWord(0xb, 0xb0, 0x40 + s, 0x41),
             midiWord(0xb, 0xb0, 0x40 + s, 0x01));
    else
        tick(firstStripAccu + encoder, delta, encoder / 8, midiWord(0xb, 0xb0, 0x10 + s, 0x01),
             midiWord(0xb, 0xb0, 0x10 + s, 0x41));
}

void Cdawengine::userrotary(int encoder, int delta)
{
    if (encoder < 0 || encoder > 4) return;
    const int page = userpage->getPos();
    // Clears the redirection once the extra page has been left, so a release of button 13 on
    // another page cannot leave the wheel redirected.
    if (page != extraPage) jogToEncoder = false;
    // Encoder 2 on page 3 becomes strip encoder 14. Results above 23, such as encoder 4 on page 5,
    // are ignored by rotary.
    if (!isHui() || page < extraPage)
    {
        rotary(encoder + 4 * page, delta);
        return;
    }
    const unsigned id = 0x48 + static_cast<unsigned>(encoder);
    tick(firstExtraAccu + encoder, delta, 0, midiWord(0xb, 0xb0, id, 0x41), midiWord(0xb, 0xb0, id, 0x01));
}

void Cdawengine::stepPage(int delta)
{
    userpage->setPos(userpage->getPos() + delta);
}

void Cdawengine::userbutton(int button, bool pressed)
{
    if (button < 0 || button > 13) return;
    const int page = userpage->getPos();
    const bool hui = isHui();
    if (page != extraPage) jogToEncoder = false;
    if (button == 0)
    {
        if (hui) userpage->setPos(extraPage);
        return;
    }
    // Button 1 steps forward and 2 back; from the extra page both lead to page 0. Releases match
    // none of the tests below.
    if ((button == 1 || button == 2) && pressed)
    {
        if (page == extraPage)
            userpage->setPos(0);
        else if (button == 2)
            stepPage(page > 0 ? -1 : 0);
        else
        {
            const int c = config->getPos();
            // A step is allowed from lastStart itself, so the last page is one further: page 5
            // with three units, strips 20..23, page 3 with two and page 1 with one.
            const int lastStart = c == 3 ? 4 : (c == 2 ? 2 : 0);
            if (page <= lastStart) stepPage(1);
        }
        return;
    }
    // Button 8 on page 3 presses the V-pot of strip 14.
    if (button >= 6 && button <= 9)
    {
        if (page < extraPage)
        {
            const int s = button - 6 + 4 * page;
            if (s < strips) channels[s]->tx_button(txVpotPress, pressed);
        }
        else if (hui)
            tx_hui_button(huiExtraPushId + button, pressed);
        return;
    }
    // On the HUI extra page button 10 sends its own id, 13 redirects the wheel while it is held,
    // and 11 and 12 do nothing.
    if (button >= 10)
    {
        if (page < extraPage)
        {
            const int s = button - 10 + 4 * page;
            if (s < strips) channels[s]->tx_button(txRecordReady, pressed);
        }
        else if (hui && button == 10)
            tx_hui_button(huiExtraButtonId, pressed);
        else if (hui && button == 13)
            jogToEncoder = pressed;
    }
}

// A unit outside 0..2 gives an empty string. Otherwise the explicit length makes the copy exactly
// displaySize characters, without needing a terminator in the buffer.
std::string Cdawengine::mcuDisplay(int unit) const
{
    if (unit < 0 || unit > 2) return {};
    const juce::SpinLock::ScopedLockType lock(displayLock);
    return std::string(display[unit], displaySize);
}

std::string Cdawengine::segmentDisplay() const
{
    const juce::SpinLock::ScopedLockType lock(displayLock);
    return std::string(segment, segments);
}

} // namespace ce
