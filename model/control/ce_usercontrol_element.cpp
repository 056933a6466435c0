#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_midi_control.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/ce_usercontrol_tables.h"

namespace ce
{

namespace
{
constexpr unsigned updSlot1 = 0x2;
constexpr unsigned updSlot2 = 0x4;
constexpr unsigned updSlot3 = 0x8;

constexpr int encMidiCC = 10;
constexpr int btnPage = 13;
constexpr int btnOther = 16;
constexpr int btnMidiCCT = 21;
constexpr int btnMidiCCP = 22;
constexpr int btnMidiNT = 23;
constexpr int btnMidiNP = 24;

void unused(ncl::Cpar* p)
{
    p->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
}

const char* const* dcaNames()
{
    return ae::Cgroup::groupnames;
}

const char* const* muteGroupNames()
{
    return ae::Cgroup::groupnames + ae::Cgroup::dcaCount;
}

// Slot 1 and 2 of an encoder in mode m.
void defineEncoder(ncl::Cpar** s, int m)
{
    using namespace usertexts;
    switch (m)
    {
    case 1:
    case 2:
        s[0]->defineInt("ch", "CHANNEL", updSlot1, 1, 76);
        break;
    case 3:
        s[0]->defineEnum("dca", "DCA", updSlot1, 16, dcaNames(), false);
        break;
    case 4:
        s[0]->defineEnum("send", "SEND TO ", updSlot2, 28, sendstrings, true);
        break;
    case 5:
        s[0]->defineInt("ch", "CHANNEL", updSlot1, 1, 68);
        s[1]->defineEnum("send", "SEND TO ", updSlot2, 28, sendstrings, true);
        break;
    case 6:
        s[0]->defineEnum("fx", "EFFECT PROCESSOR", updSlot1, 16, fxstrings, true);
        s[1]->defineInt("par", "PARAMETER", updSlot2, 1, 41);
        break;
    case 7:
        s[0]->defineEnum("mcuenc", "DAW V-POT", updSlot1, 25, vpotstrings, true);
        break;
    case 8:
        s[0]->defineEnum("mon", "MONITORS", updSlot1, 3, monstrings, true);
        break;
    case 9:
        s[0]->defineEnum("other", "OTHER", updSlot1, 3, lightstrings, true);
        break;
    case encMidiCC:
        s[0]->defineInt("ch", "MIDI CH", updSlot1, 1, 16);
        s[1]->defineInt("cc", "MIDI CC", updSlot2, 0, 127);
        break;
    case 11:
        s[0]->defineEnum("sdarec", "SD-1 RECORDER", updSlot1, 3, sdencstrings, true);
        break;
    case 12:
        s[0]->defineEnum("sdbrec", "SD-2 RECORDER", updSlot1, 3, sdencstrings, true);
        break;
    default:
        break;
    }
}

// Slot 1 and 2 of a button in mode m; PAGE and OTHER get their second slot from the follow-ups.
void defineButton(ncl::Cpar** s, int m)
{
    using namespace usertexts;
    const bool sd2 = m >= 30;
    switch (m)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 18:
        s[0]->defineInt("ch", "CHANNEL", updSlot1, 1, 76);
        break;
    case 5:
        s[0]->defineEnum("mgrp", "MUTE GROUP", updSlot1, 8, muteGroupNames(), false);
        break;
    case 6:
        s[0]->defineEnum("dca", "DCA", updSlot1, 16, dcaNames(), false);
        break;
    case 8:
        s[0]->defineEnum("area", "AREA", updSlot1, 8, CfaderAreas::areaidxstrings, true);
        s[1]->defineEnum("tgt", "TARGET", updSlot2, 64, spillstrings, false);
        break;
    case 9:
        s[0]->defineEnum("fx", "EFFECT PROCESSOR", updSlot1, 16, fxstrings, true);
        s[1]->defineInt("par", "PARAMETER", updSlot2, 1, 41);
        break;
    case 10:
        s[0]->defineEnum("btn", "DAW BUTTON", updSlot1, CuserControls::dawButtons, dawbuttonstrings, true);
        break;
    case 11:
        s[0]->defineEnum("enc", "DAW V-POT", updSlot1, 49, vpotbuttonstrings, false);
        break;
    case 12:
        s[0]->defineInt("ch", "CHANNEL", updSlot1, 1, 76);
        s[1]->defineEnum("pg", "PAGE", updSlot2, 11, chpagestrings, true);
        break;
    case btnPage:
        s[0]->defineEnum("pg", "PAGE", updSlot1, 16, pagestrings, true);
        break;
    case 14:
    case 15:
        s[0]->defineEnum("area", "AREA", updSlot1, 8, CfaderAreas::areaidxstrings, true);
        s[1]->defineInt("bank", "BANK", updSlot2, 1, 21);
        break;
    case btnOther:
        s[0]->defineEnum("other", "OTHER", updSlot1, 28, otherstrings, true);
        break;
    case 17:
        s[0]->defineEnum("gpio", "GPIO FLAG", updSlot1, 15, gpiostrings, true);
        break;
    case 19:
        s[0]->defineEnum("action", "ACTION", updSlot1, 5, showctlstrings, true);
        break;
    case 20:
        s[0]->defineInt("tag", "SCENE TAG", updSlot1, 1, 128);
        break;
    case btnMidiCCT:
    case btnMidiCCP:
        s[0]->defineInt("ch", "MIDI CH", updSlot1, 1, 16);
        s[1]->defineInt("cc", "MIDI CC", updSlot2, 0, 127);
        break;
    case btnMidiNT:
    case btnMidiNP:
        s[0]->defineInt("ch", "MIDI CH", updSlot1, 1, 16);
        s[1]->defineInt("note", "MIDI NOTE", updSlot2, 0, 127);
        break;
    case 25:
        s[0]->defineInt("ch", "MIDI CH", updSlot1, 1, 16);
        s[1]->defineInt("pgm", "MIDI PROGRAM", updSlot2, 1, 128);
        break;
    case 26:
        s[0]->defineEnum("usbpr", "USB PLAY/REC", updSlot1, 11, usbprstrings, true);
        break;
    case 27:
    case 30:
        s[0]->defineEnum("sdrec", sd2 ? "SD-2 RECORDER" : "SD-1 RECORDER", updSlot1, 14, sdrecstrings, true);
        break;
    case 28:
    case 31:
        s[0]->defineEnum("session", sd2 ? "SD-2 SESSION" : "SD-1 SESSION", updSlot1, 20, sessionstrings,
                         true);
        break;
    case 29:
    case 32:
        s[0]->defineEnum("marker", sd2 ? "SD-2 MARKER" : "SD-1 MARKER", updSlot1, 21, markerstrings, true);
        break;
    default:
        break;
    }
}

Cmidiengine* midiEngine()
{
    return CE != nullptr ? CE->midi : nullptr;
}

uint32_t countOf(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}

uint64_t packed(uint32_t count, uint32_t low)
{
    return (static_cast<uint64_t>(count) << 32) | low;
}
} // namespace

bool CuserControlElement::isControlChange() const
{
    const int m = mode->getPos();
    return encoder ? m == encMidiCC : (m == btnMidiCCT || m == btnMidiCCP);
}

bool CuserControlElement::isNote() const
{
    const int m = mode->getPos();
    return !encoder && (m == btnMidiNT || m == btnMidiNP);
}

void CuserControlElement::defineSlots()
{
    ncl::Cpar* s[3] = {slot[0], slot[1], slot[2]};
    for (ncl::Cpar* p : s) unused(p);
    const int m = mode->getPos();
    if (encoder)
        defineEncoder(s, m);
    else
        defineButton(s, m);
    if (isControlChange() || isNote()) s[2]->defineInt("val", "MIDI CC VALUE", updSlot3, 0, 127);
}

void CuserControlElement::update_direct(unsigned bits)
{
    if (bits & updMode) defineSlots();
    // Only a mode or first-selector change: the update thread's function text write notifies
    // with no bits, and redefining the second selector from there would race with its writers.
    if (!encoder && (bits & (updMode | updSlot1)) != 0)
    {
        if (mode->getPos() == btnPage) pageFollowUp();
        if (mode->getPos() == btnOther) otherFollowUp();
    }
    if ((bits & (updMode | updSlot1 | updSlot2)) != 0) joinController();
}

// Only a real change counts: a write that notifies without changing (the first write after a
// redefinition) must not forget the value, or it would go out twice.
void CuserControlElement::joinController()
{
    const auto key = static_cast<uint32_t>(mode->getPos()) << 24 |
                     static_cast<uint32_t>(slot[0]->getPos() & 0xfff) << 12 |
                     static_cast<uint32_t>(slot[1]->getPos() & 0xfff);
    uint64_t seen = controller.load();
    do
        if (static_cast<uint32_t>(seen) == key) return;
    while (!controller.compare_exchange_weak(seen, packed(countOf(seen) + 1, key)));
    if (!isControlChange() && !isNote()) return;
    {
        // Set here rather than on the update thread, so that a write made before the update
        // thread gets to the change still goes out when it equals the value the slot holds.
        const juce::SpinLock::ScopedLockType lock(ncl::processLock);
        slot[2]->flags.fetch_or(ncl::F_FIRSTSEND, std::memory_order_relaxed);
    }
    if (isControlChange()) takeOverMidiValue();
}

// The sends view takes a send target as second selector; it keeps its step through the change.
void CuserControlElement::pageFollowUp()
{
    const int previous = slot[1]->getPos();
    if (!usertexts::showsSends(slot[0]->getPos()))
    {
        unused(slot[1]);
        return;
    }
    slot[1]->defineInt("send", "SEND", updSlot2, 1, 28);
    if (slot[1]->getPos() != previous) slot[1]->setPos(previous);
}

void CuserControlElement::otherFollowUp()
{
    if (slot[0]->getPos() == otherCCBank)
        slot[1]->defineEnum("CCBK", "CC BANK", updSlot2, 18, usertexts::ccbankstrings, false);
    else
        unused(slot[1]);
}

// A control joining a controller takes over the value that the controller's other users hold; as
// the value is new to this controller's memory, it goes out once.
void CuserControlElement::takeOverMidiValue()
{
    Cmidiengine* midi = midiEngine();
    if (midi == nullptr) return;
    const int v = midi->find_cc_cc(layer, block, kind, slot[0]->getPos(), slot[1]->getPos());
    if (v >= 0) slot[2]->setPos(v);
}

int CuserControlElement::lastMidi() const
{
    const uint64_t m = midiMemory.load();
    return countOf(m) == countOf(controller.load()) ? static_cast<int32_t>(m) : -1;
}

// The count is read before the selectors: a change in between leaves the value forgotten.
void CuserControlElement::mirrorMidi(bool controlChange, int ch, int number, int value)
{
    const uint32_t count = countOf(controller.load());
    if (!(controlChange ? isControlChange() : isNote()) || !matches(ch, number)) return;
    midiMemory.store(packed(count, static_cast<uint32_t>(value)));
    slot[2]->setPos(value);
}

void CuserControlElement::update(unsigned bits)
{
    Cstr<16> text;
    functionText(text);
    fname->setString(text.c_str(), text.len(), true);
    if (isControlChange() || isNote()) sendMidi(bits);
}

// The count is read before the selectors, so a controller change in between makes the value go out
// again rather than be lost.
void CuserControlElement::sendMidi(unsigned bits)
{
    if ((bits & updSlot3) == 0) return;
    const uint32_t count = countOf(controller.load());
    const int v = slot[2]->getPos();
    const uint64_t m = packed(count, static_cast<uint32_t>(v));
    if (midiMemory.exchange(m) == m) return;
    Cmidiengine* midi = midiEngine();
    if (midi == nullptr) return;
    if (isNote())
        midi->send_note(slot[0]->getPos(), slot[1]->getPos(), v);
    else
        midi->send_cc(slot[0]->getPos(), slot[1]->getPos(), v);
}

} // namespace ce
