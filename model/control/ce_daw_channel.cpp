/*
 * Turns the button and fader moves of one strip into MCU or HUI messages and holds the strip's
 * fader, button, text, ring and meter state. Sending needs the engine's dawon and goes through
 * Cdawengine::midi_tx, which can still drop the word. The strip index gives the unit (index / 8),
 * the place in it (index % 8) and the user page (index / 4).
 */
#include "model/control/ce_daw_control.h"
#include "model/control/midi_words.h"

namespace ce
{

namespace
{
// Both button tables are indexed by button + 1, since -1 is a valid button. This one ends at
// button 4, so tx_button must drop 5 and 6 under MCU.
constexpr int mcuButtonBase[6] = {0x68, 0x18, 0x08, 0x10, 0x00, 0x20};
constexpr int huiButtonPort[8] = {0, 1, 3, 2, 7, 4, 5, 6};
constexpr int lastHostPage = 5;
// LED patterns of the meter levels 0..15.
constexpr uint8_t meterPatterns[16] = {0, 2, 2, 2, 6, 6, 6, 14, 14, 30, 30, 62, 62, 62, 126, 0};
constexpr int meterHold = 7;
} // namespace

Cdawchannel::Cdawchannel(Cdawengine* owner, int stripIndex) : engine(owner), index(stripIndex)
{
    fader = intPar(nullptr, "", nullptr, 0, 0, 4095);
    for (ncl::CparInt*& b : buttons) b = intPar(nullptr, "", nullptr, 0, 0, 2);
    text1 = strPar(nullptr, "", nullptr, 0, 7);
    text2 = strPar(nullptr, "", nullptr, 0, 7);
    ring = intPar(nullptr, "", nullptr, 0, 0, 127);
    ringdot = intPar(nullptr, "", nullptr, 0, 0, 2);
}

void Cdawchannel::init()
{
    fader->setPos(0);
    for (ncl::CparInt* b : buttons) b->setPos(0);
    ring->setPos(0);
    ringdot->setPos(0);
    text1->setString("", -1, true);
    text2->setString("", -1, true);
}

// Strip 10 is place 2 of unit 1. Pressing button 3 sends note 0x02 under MCU; under HUI it sends
// 0x0f with 2 to select the strip, then 0x2f with 0x47, or 0x07 on release.
void Cdawchannel::tx_button(int button, bool pressed)
{
    if (button < -1 || button > 6 || !engine->dawon->nonZero.load()) return;
    const int unit = index / 8;
    const unsigned s = static_cast<unsigned>(index % 8);
    if (!engine->isHui())
    {
        if (button == 0 && pressed) engine->userpage->setPos(index / 4);
        if (button > 4) return;
        engine->midi_tx(unit, midiWord(9, 0x90, static_cast<unsigned>(mcuButtonBase[button + 1]) + s,
                                       pressed ? 0x7f : 0));
        return;
    }
    // Page 6 is not tied to strips, so button 0 leaves it in place and moves only pages 0..5.
    if (button == 0 && pressed && engine->userpage->getPos() <= lastHostPage)
        engine->userpage->setPos(index / 4);
    const unsigned port = static_cast<unsigned>(huiButtonPort[button + 1]);
    engine->midi_tx(unit, midiWord(0xb, 0xb0, 0x0f, s));
    engine->midi_tx(unit, midiWord(0xb, 0xb0, 0x2f, pressed ? port + 0x40 : port));
}

void Cdawchannel::tx_fader(int value)
{
    if (!engine->dawon->nonZero.load()) return;
    const unsigned v = static_cast<unsigned>(value < 0 ? 0 : (value > 4095 ? 4095 : value));
    // Spreads 12 bits over two 7-bit data bytes: 4095 gives msb 127 and lsb 124, 2048 gives 64 and
    // 0.
    const unsigned lsb = (v % 32) * 4;
    const unsigned msb = v / 32;
    const unsigned s = static_cast<unsigned>(index % 8);
    if (!engine->isHui())
    {
        if (index == Cdawengine::masterStrip)
            engine->midi_tx(0, midiWord(0xe, 0xe8, lsb, msb));
        else
            engine->midi_tx(index / 8, midiWord(0xe, 0xe0 + s, lsb, msb));
        return;
    }
    // The master strip has no HUI fader: its unit 3 does not exist.
    engine->midi_tx(index / 8, midiWord(0xb, 0xb0, s, msb));
    engine->midi_tx(index / 8, midiWord(0xb, 0xb0, 0x20 + s, lsb));
}

void Cdawchannel::set_meter(int level, int side)
{
    // A level or side out of range changes nothing; a negative side sets both meters.
    if (level < 0 || level > 15 || side > 1) return;
    for (int k = 0; k < 2; k++)
    {
        if (side >= 0 && k != side) continue;
        meterled[k] = meterPatterns[level];
        meterhold[k] = meterHold;
    }
}

} // namespace ce
