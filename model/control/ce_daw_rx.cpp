/*
 * Decodes what the DAW sends, one MIDI event word at a time, into the parameters that mirror the
 * surface's lights, rings, meters, faders and texts. midi_rx_mcu and midi_rx_hui handle the short
 * messages themselves and pass remaining words to sysexWord, where sysexByte gathers bytes until
 * an end byte lets mcuCommand or huiCommand run. The SysEx buffer and the HUI zone and fader
 * halves are kept between words and shared by the units, so the words of one message must arrive
 * in order and uninterrupted.
 */
#include "core/configs.h"
#include "core/console_identity.h"
#include "model/control/ce_daw_control.h"
#include "model/control/midi_words.h"

#include <cstdio>
#include <cstring>

namespace ce
{

namespace
{
constexpr unsigned char mcuHeader[3] = {0x00, 0x00, 0x66};
constexpr unsigned char mcuDevice = 0x14;
constexpr unsigned char mcuExtenderDevice = 0x15;
constexpr unsigned char huiHeader[5] = {0x00, 0x00, 0x66, 0x05, 0x00};
constexpr int lastMcuEntry = 0x73;
constexpr int firstHuiZone = 8;
constexpr int lastHuiZone = 28;
constexpr int huiAssignZone = 8;
// Button state set by a HUI port 0..7 of a strip zone; -1 for none.
constexpr int huiPortButton[8] = {-1,
                                  Cdawchannel::SELECT,
                                  Cdawchannel::MUTE,
                                  Cdawchannel::SOLO,
                                  Cdawchannel::AUTO,
                                  Cdawchannel::VSELECT,
                                  Cdawchannel::INSERT,
                                  Cdawchannel::RECRDY};

// Velocity 0 is off, 1 is flashing (state 2) and anything higher is on (state 1), so 0x7f gives 1.
int ledState(unsigned velocity)
{
    return velocity == 0 ? 0 : (velocity == 1 ? 2 : 1);
}

char hexDigit(unsigned d)
{
    return "0123456789ABCDEF"[d & 0xf];
}
} // namespace

void Cdawengine::setSegment(int position, char c)
{
    const juce::SpinLock::ScopedLockType lock(displayLock);
    segment[position] = c;
}

// The segment display shows the assignment in its first two characters and the time after them.
void Cdawengine::publishSegments()
{
    // One copy serves both strings, so they show the same moment: characters 0..1 are the
    // assignment, the other ten the time.
    const std::string s = segmentDisplay();
    assigndisp->setString(s.c_str(), 2, true);
    timedisp->setString(s.c_str() + 2, segments - 2, true);
}

void Cdawengine::sysexWord(const CmidiEvent& e, Esysex protocol, int unit)
{
    for (int i = 0; i < e.sysexCount(); i++)
        if (sysexByte(e.byte(i), protocol, unit)) break;
}

bool Cdawengine::sysexByte(unsigned char b, Esysex protocol, int unit)
{
    // A start byte drops whatever was being collected, so a message cut short cannot run into the
    // next one.
    if (b == sysexStart)
    {
        inSysex = true;
        sysexCount = 0;
        return false;
    }
    if (!inSysex) return false;
    if (b < 0x80)
    {
        // Bytes past the capacity are dropped while the message stays open; a long message is cut,
        // not written past the buffer.
        if (sysexCount < sysexCapacity) sysex[sysexCount++] = b;
        return false;
    }
    // Reached by a byte with the top bit set, which ends the message. MCU needs four bytes (header
    // and device) and HUI five; with fewer, the comparisons below would read bytes left by an
    // earlier message.
    const int least = protocol == MCU ? 3 : 4;
    if (sysexCount <= least)
    {
        inSysex = false;
        return false;
    }
    bool match;
    if (protocol == MCU)
    {
        const unsigned char device = unit == 0 ? mcuDevice : mcuExtenderDevice;
        match = std::memcmp(sysex, mcuHeader, sizeof mcuHeader) == 0 && sysex[3] == device;
    }
    else
        match = std::memcmp(sysex, huiHeader, sizeof huiHeader) == 0;
    // A foreign message stays open until the next start byte.
    if (!match) return true;
    inSysex = false;
    if (protocol == MCU)
        mcuCommand(unit);
    else
        huiCommand(unit);
    return false;
}

void Cdawengine::midi_rx_mcu(int unit, unsigned word)
{
    if (unit < 0 || unit > 2 || (word >> 28) != 0) return;
    const CmidiEvent e(word);
    const int base = 8 * unit;
    if ((e.cin == 9 && e.status == 0x90) || (e.cin == 8 && e.status == 0x80))
    {
        const int state = ledState(e.cin == 8 ? 0 : e.d2);
        // Notes below 0x20 are four rows of eight strip buttons. Note 0x12 from unit 1 is row 2,
        // column 2: MUTE of strip 10.
        if (e.d1 < 0x20)
        {
            static const int kinds[4] = {Cdawchannel::RECRDY, Cdawchannel::SOLO, Cdawchannel::MUTE,
                                         Cdawchannel::SELECT};
            channels[base + static_cast<int>(e.d1 % 8)]->buttons[kinds[e.d1 / 8]]->setPos(state);
        }
        else if (e.d1 >= firstMcuEntry && e.d1 <= lastMcuEntry)
            buttons[e.d1 - firstMcuEntry]->setPos(state);
        return;
    }
    // These controllers number the segment characters from the right: 0x40 is position 11, 0x4b
    // position 0.
    if (e.cin == 0xb && e.d1 >= 0x40 && e.d1 <= 0x4b)
    {
        char c = ' ';
        // Codes with bit 5 set are already ASCII (0x31 is '1'); the others are letters moved down
        // by 0x40, so 0x01 becomes 'A'. Bit 6 is dropped and zero shows a blank.
        if (e.d2 & 0x20)
            c = static_cast<char>(e.d2 & 0x3f);
        else if (e.d2 != 0)
            c = static_cast<char>((e.d2 & 0x3f) + 0x40);
        setSegment(11 - static_cast<int>(e.d1 % 16), c);
        publishSegments();
        return;
    }
    if (e.cin == 0xb && e.status == 0xb0)
    {
        if (e.d1 >= 0x30 && e.d1 <= 0x37)
        {
            Cdawchannel& ch = *channels[base + static_cast<int>(e.d1 % 8)];
            // The ring keeps the whole value, dot bit included; ringdot repeats bit 6 on its own.
            ch.ring->setPos(static_cast<int>(e.d2));
            ch.ringdot->setPos((e.d2 & 0x40) != 0 ? 1 : 0);
        }
        else if (e.d1 >= 0x38 && e.d1 <= 0x3b)
            extraring[e.d1 - 0x38]->setPos(static_cast<int>(e.d2));
        return;
    }
    if (e.cin == 0xd && e.status == 0xd0)
    {
        // The high digit is the strip and the low digit the level: 0x3c sets strip 3 of the unit
        // to 12. Level 15 leaves the meter untouched.
        const int level = static_cast<int>(e.d1 % 16);
        if (level != 15) channels[base + static_cast<int>(e.d1 / 16 % 8)]->set_meter(level, -1);
        return;
    }
    if (e.cin == 0xe && ((e.status >= 0xe0 && e.status <= 0xe7) || (e.status == 0xe8 && unit == 0)))
    {
        const int s = e.status == 0xe8 ? masterStrip : base + static_cast<int>(e.status % 16);
        // Joins the seven high bits and the top five of the low byte into 0..4095: d2 0x40 with d1
        // 0 gives 2048, both at 0x7f give 4095.
        channels[s]->fader->setPos(static_cast<int>(((e.d2 * 32) & 0xfe0) | ((e.d1 / 4) & 0x1f)));
        return;
    }
    sysexWord(e, MCU, unit);
}

// A reply of the MCU: the header, the reply code and its payload.
void Cdawengine::mcuReply(int unit, const unsigned char* reply, int count)
{
    CmidiAssembler out([this, unit](unsigned w) { midi_tx(unit, w); });
    out.byte(sysexStart);
    for (const unsigned char b : mcuHeader) out.byte(b);
    out.byte(unit == 0 ? mcuDevice : mcuExtenderDevice);
    // The mask keeps payload bytes below 0x80, so none of them can end the message early.
    for (int i = 0; i < count; i++) out.byte(reply[i] & 0x7f);
    out.byte(sysexEnd);
}

void Cdawengine::mcuCommand(int unit)
{
    // With only four bytes collected this is left over from an earlier message; the length test in
    // each branch keeps it from being acted on.
    const int command = sysex[4];
    if (command == 0x12 && sysexCount > 6)
    {
        const int offset = sysex[5];
        char* memory = display[unit];
        {
            // Text from an offset near the end is cut at 112 characters. The lock covers only this
            // copy and is released before the parameters are set.
            const juce::SpinLock::ScopedLockType lock(displayLock);
            for (int i = 6, p = offset; i < sysexCount && p < displaySize; i++, p++)
                memory[p] = sysex[i] < 0x20 ? ' ' : static_cast<char>(sysex[i]);
        }
        const std::string text = mcuDisplay(unit);
        for (int i = 0; i < 8; i++)
        {
            // Two rows of 56 characters, seven per strip: strip 3 of the unit takes 21..27 and
            // 77..83.
            Cdawchannel& ch = *channels[8 * unit + i];
            ch.text1->setString(text.c_str() + 7 * i, 7, true);
            ch.text2->setString(text.c_str() + 56 + 7 * i, 7, true);
        }
        return;
    }
    if (command == 0x00 && sysexCount == 5)
    {
        // Stays zero without a configuration, and is zeroed again when the lookup fails, so a
        // reply is sent in either case.
        unsigned mac[6] = {};
        if (consoleConfig != nullptr && !consoleConfig->get_hex("MAC", mac, 0, 6))
            std::memset(mac, 0, sizeof mac);
        char t[16];
        // One unit digit and five two-digit bytes make the 11 characters copied below; the masks
        // keep each byte to two digits. mac[0] is not sent.
        std::snprintf(t, sizeof t, "%d%02X%02X%02X%02X%02X", unit, mac[1] & 0xff, mac[2] & 0xff,
                      mac[3] & 0xff, mac[4] & 0xff, mac[5] & 0xff);
        unsigned char reply[12] = {0x01};
        std::memcpy(reply + 1, t, 11);
        mcuReply(unit, reply, 12);
        return;
    }
    if (command == 0x1a && sysexCount > 5)
    {
        const unsigned char reply[2] = {0x1b, 0x70};
        mcuReply(unit, reply, 2);
        return;
    }
    if (command == 0x13 && sysexCount >= 5)
    {
        const char* full = git_tag.fullText != nullptr ? git_tag.fullText : "";
        // Without a leading "digit, dot" form the reply falls back to V0.00.
        const bool dotted = full[0] != '\0' && full[1] == '.';
        const unsigned char reply[6] = {0x14,
                                        'V',
                                        static_cast<unsigned char>(dotted ? full[0] : '0'),
                                        '.',
                                        static_cast<unsigned char>(dotted ? full[2] : '0'),
                                        static_cast<unsigned char>(dotted ? full[3] : '0')};
        mcuReply(unit, reply, 6);
    }
}

void Cdawengine::midi_rx_hui(int unit, unsigned word)
{
    if (unit < 0 || unit > 2 || (word >> 28) != 0) return;
    const CmidiEvent e(word);
    const int base = 8 * unit;
    if (e.cin == 9 || e.cin == 8)
    {
        // Note 0 with velocity 0 is the host's ping and is answered at once with velocity 0x7f;
        // other note words are ignored.
        if (e.cin == 9 && e.status == 0x90 && e.d1 == 0 && e.d2 == 0)
            midi_tx(unit, midiWord(9, 0x90, 0x00, 0x7f));
        return;
    }
    if (e.cin == 0xb && e.status == 0xb0)
    {
        if (e.d1 <= 0x07)
        {
            // The high half only waits here. The fader moves when the low half for the same zone
            // arrives, so a low half for another zone changes nothing.
            huiFaderMsb = static_cast<int>(e.d2);
            huiFaderZone = static_cast<int>(e.d1);
        }
        else if (e.d1 >= 0x20 && e.d1 <= 0x27)
        {
            if (huiFaderZone >= 0 && static_cast<int>(e.d1) == 0x20 + huiFaderZone)
                channels[base + huiFaderZone]->fader->setPos(((huiFaderMsb * 32) & 0xfe0) |
                                                             (static_cast<int>(e.d2 / 4) & 0x1f));
        }
        else if (e.d1 == 0x0c)
            huiLedZone = static_cast<int>(e.d2);
        else if (e.d1 == 0x2c)
        {
            // Ignored until a zone has been selected by controller 0x0c. The zone stays selected,
            // so several ports can follow one selection.
            if ((e.d2 & 0x30) != 0 || huiLedZone < 0) return;
            // The low three bits are the port and bit 6 is on or off. Zones below 8 are strips;
            // zones 8..28 map to the shared buttons, where zone 28 port 7 is 224 + 7 - 64 = 167,
            // the last entry.
            const int port = static_cast<int>(e.d2 & 7);
            const int state = (e.d2 & 0x40) != 0 ? 1 : 0;
            if (huiLedZone < 8)
            {
                if (huiPortButton[port] >= 0)
                    channels[base + huiLedZone]->buttons[huiPortButton[port]]->setPos(state);
            }
            else if (huiLedZone >= firstHuiZone && huiLedZone <= lastHuiZone)
                buttons[huiLedZone * 8 + port - firstHuiId]->setPos(state);
        }
        else if (e.d1 >= 0x10 && e.d1 <= 0x17)
        {
            Cdawchannel& ch = *channels[base + static_cast<int>(e.d1 % 8)];
            ch.ring->setPos(static_cast<int>(e.d2));
            ch.ringdot->setPos((e.d2 & 0x40) != 0 ? 1 : 0);
        }
        return;
    }
    if (e.cin == 0xa && e.status == 0xa0)
    {
        // Bits 4 and 5 choose the side and only 0 and 1 are accepted: 0x1a is level 10 on side 1.
        if (e.d1 > 7 || ((e.d2 & 0x30) != 0x00 && (e.d2 & 0x30) != 0x10)) return;
        channels[base + static_cast<int>(e.d1)]->set_meter(static_cast<int>(e.d2 & 0x0f),
                                                           (e.d2 & 0x30) == 0x10 ? 1 : 0);
        return;
    }
    sysexWord(e, HUI, unit);
}

void Cdawengine::huiCommand(int unit)
{
    if (sysexCount < 6) return;
    const int command = sysex[5];
    if (command == 0x10 && sysexCount > 10)
    {
        // Entries are a zone and four characters; an incomplete one at the end is left out.
        for (int e = 6; e + 5 <= sysexCount; e += 5)
        {
            const int zone = sysex[e];
            const char* c = reinterpret_cast<const char*>(sysex + e + 1);
            if (zone < 8)
            {
                // Pads the four characters to the seven of a strip text, which MCU fills
                // completely.
                const char line[7] = {' ', c[0], c[1], c[2], c[3], ' ', ' '};
                channels[8 * unit + zone]->text1->setString(line, 7, true);
            }
            else if (zone == huiAssignZone)
            {
                // Drops up to two trailing blanks, so at least two characters remain.
                int n = 4;
                if (c[3] == ' ') n--;
                if (n == 3 && c[2] == ' ') n--;
                assigndisp->setString(c, n, true);
            }
        }
        return;
    }
    if (command == 0x11 && sysexCount > 6)
    {
        // Digits arrive rightmost first and fill positions 11 down to 4; a shorter message changes
        // only the right-hand ones.
        for (int i = 0; i < 8 && 6 + i < sysexCount; i++) setSegment(11 - i, hexDigit(sysex[6 + i]));
        // Only the time is published: publishSegments would also overwrite the assignment text,
        // which HUI sets through its own zone.
        timedisp->setString(segmentDisplay().c_str() + 2, segments - 2, true);
        return;
    }
    if (command == 0x12 && sysexCount > 16)
    {
        // Entries are a zone and ten characters; zones above 7 are skipped.
        for (int e = 6; e + 11 <= sysexCount; e += 11)
        {
            const int zone = sysex[e];
            if (zone < 8) huizones[zone]->setString(reinterpret_cast<const char*>(sysex + e + 1), 10, true);
        }
    }
}

} // namespace ce
