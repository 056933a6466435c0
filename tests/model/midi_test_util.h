#pragma once

// Event words for the MIDI tests: building them, packing SysEx bytes, and showing them in failure
// messages as (cable:CIN status data1 data2).

#include "model/control/ce_usercontrol.h"
#include "model/control/midi_words.h"

#include <cstdio>
#include <string>
#include <vector>

namespace miditest
{

// The switch positions of the MIDI enables.
constexpr int OFF = 0;
constexpr int DIN = 1;
constexpr int USB = 2;

constexpr unsigned W(unsigned cable, unsigned cin, unsigned status, unsigned d1 = 0, unsigned d2 = 0)
{
    return ce::withCable(cable, ce::midiWord(cin, status, d1, d2));
}

// Puts a custom control into a MIDI mode on a channel (0-based) and controller or note number.
inline ce::CuserControlElement* assign(ce::CuserControlElement* e, int mode, int ch, int number)
{
    e->mode->setPos(mode);
    e->slot[0]->setPos(ch);
    e->slot[1]->setPos(number);
    return e;
}

inline std::string show(const std::vector<unsigned>& words)
{
    std::string out;
    for (unsigned w : words)
    {
        char b[32];
        std::snprintf(b, sizeof b, "(%X:%X %02X %02X %02X)", w >> 28, w >> 24 & 0xf, w >> 16 & 0xff,
                      w >> 8 & 0xff, w & 0xff);
        out += b;
    }
    return out.empty() ? "(none)" : out;
}

// A whole SysEx message, F0 and F7 included, as cable-0 words: groups of three, then the end.
inline std::vector<unsigned> sysexWords(const std::vector<unsigned char>& body)
{
    std::vector<unsigned char> bytes{0xf0};
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.push_back(0xf7);
    std::vector<unsigned> words;
    size_t i = 0;
    for (; bytes.size() - i > 3; i += 3) words.push_back(W(0, 4, bytes[i], bytes[i + 1], bytes[i + 2]));
    const size_t left = bytes.size() - i;
    if (left == 1) words.push_back(W(0, 5, bytes[i]));
    if (left == 2) words.push_back(W(0, 6, bytes[i], bytes[i + 1]));
    if (left == 3) words.push_back(W(0, 7, bytes[i], bytes[i + 1], bytes[i + 2]));
    return words;
}

// The bytes that the SysEx words of a list carry, in order.
inline std::vector<unsigned char> sysexBytesOf(const std::vector<unsigned>& words)
{
    std::vector<unsigned char> out;
    for (unsigned w : words)
    {
        const ce::CmidiEvent e(w);
        for (int i = 0; i < e.sysexCount(); i++) out.push_back(e.byte(i));
    }
    return out;
}

} // namespace miditest
