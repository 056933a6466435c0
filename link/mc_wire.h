#pragma once

#include <cstdint>

// Bytes of the messages a Tavix surface takes.
namespace mcwire
{

constexpr int lcdLength = 15;
constexpr int colourLength = 23;
constexpr int lcdChars = 7;
constexpr unsigned char deviceId = 0x14;
constexpr unsigned char extenderId = 0x15;

// 14-bit fader position of a parameter's step index.
int faderPosition(int index, int steps);
// 0..4 from one 8-bit colour component.
int colourLevel(uint32_t component);
// A seven-segment digit's code: characters below 64 as they are, others their low five bits.
unsigned char digitCode(char c);
// One seven-character field of the LCD at position 0..111: the text cut or padded with blanks, and
// any byte that would break the message shown as '?'.
void lcdMessage(unsigned char (&out)[lcdLength], unsigned char id, int position, const char* text);
// The backlight colours (ARGB) of the eight strips.
void colourMessage(unsigned char (&out)[colourLength], unsigned char id, const uint32_t (&colours)[8]);

} // namespace mcwire
