/*
 * Builds surface messages in fixed-size arrays supplied by the caller. Both builders copy a
 * constant head, put the device id at byte 4, fill the body and close with 0xF7. The small
 * converters keep values within the ranges those bytes allow.
 */
#include "link/mc_wire.h"

namespace mcwire
{

int faderPosition(int index, int steps)
{
    if (steps <= 0) return 0;
    // Step 3 of 4 gives 12288; an index below steps stays under 16384.
    return index * 16384 / steps;
}

int colourLevel(uint32_t component)
{
    // The top three bits, 0..7, scale to 0..4: 0x80 gives 4 * 4 / 7 = 2, 0xFF gives 4.
    return static_cast<int>(((component & 0xFF) >> 5) * 4 / 7);
}

unsigned char digitCode(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 64 ? u : static_cast<unsigned char>(u & 0x1F);
}

void lcdMessage(unsigned char (&out)[lcdLength], unsigned char id, int position, const char* text)
{
    static const unsigned char head[6] = {0xF0, 0x00, 0x00, 0x66, 0x00, 0x12};
    for (int i = 0; i < 6; i++) out[i] = head[i];
    out[4] = id;
    out[6] = static_cast<unsigned char>(position & 0x7F);
    bool ended = text == nullptr;
    for (int i = 0; i < lcdChars; i++)
    {
        const auto c = ended ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(text[i]);
        // From the terminator on, text is no longer read and blanks fill the field.
        if (c == 0) ended = true;
        // A byte of 0x80 or more would end or corrupt the message on the device.
        out[7 + i] = ended ? ' ' : (c >= 0x20 && c <= 0x7E ? c : '?');
    }
    out[14] = 0xF7;
}

void colourMessage(unsigned char (&out)[colourLength], unsigned char id, const uint32_t (&colours)[8])
{
    static const unsigned char head[6] = {0xF0, 0x00, 0x00, 0x66, 0x00, 0x73};
    for (int i = 0; i < 6; i++) out[i] = head[i];
    out[4] = id;
    for (int s = 0; s < 8; s++)
    {
        const uint32_t c = colours[s];
        // Green takes the high four bits and red the low: 0xFFFF8000 gives 0x24, then 0x00 for
        // blue.
        out[6 + 2 * s] = static_cast<unsigned char>(colourLevel(c >> 8) * 16 + colourLevel(c >> 16));
        out[7 + 2 * s] = static_cast<unsigned char>(colourLevel(c));
    }
    out[22] = 0xF7;
}

} // namespace mcwire
