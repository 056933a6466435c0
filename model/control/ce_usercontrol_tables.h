#pragma once

#include "model/control/page.h"

namespace ce
{

// One of the 118 DAW buttons: its texts and its code in each emulation (0: none). The HUI code
// holds the switch as port * 100 + zone.
struct CdawButton
{
    const char* shortText;
    const char* longText;
    // Null: the long text.
    const char* display;
    int mcu;
    int hui;
};

// Text tables of the custom controls: short texts, then long texts where the enumeration has them.
namespace usertexts
{
extern const char* const encmodestrings[26];
extern const char* const btnmodestrings[66];
extern const char* const sendstrings[56];
extern const char* const fxstrings[32];
extern const char* const vpotstrings[50];
extern const char* const vpotbuttonstrings[49];
extern const char* const spillstrings[64];
extern const char* const chpagestrings[22];
extern const char* const pagestrings[32];
extern const char* const otherstrings[56];
extern const char* const ccbankstrings[18];
extern const char* const gpiostrings[30];
extern const char* const monstrings[6];
extern const char* const lightstrings[6];
extern const char* const sdencstrings[6];
extern const char* const showctlstrings[10];
extern const char* const usbprstrings[22];
extern const char* const sdrecstrings[28];
extern const char* const sessionstrings[40];
extern const char* const markerstrings[42];
extern const char* const fixfaderstrings[4];
extern const char* const buttonmodestrings[5];
extern const char* const chmodestrings[8];

// The page that each channel page and each global page selects.
extern const Page chpageindex[11];
extern const Page pageindex[16];
// Whether global page step p opens the sends view, which takes a send target.
inline bool showsSends(int p)
{
    return p >= 0 && p < 16 && pageindex[p] == Page::sendsView;
}

// What the function text shows for the OTHER buttons (CCBANK excepted), the USB player and
// recorder actions and the SD recorder actions.
extern const char* const otherdisplay[27];
extern const char* const usbprdisplay[11];
extern const char* const sdrecdisplay[14];

extern const CdawButton dawbuttons[118];
// The DAW buttons' short texts, then their long texts.
extern const char* const* const dawbuttonstrings;
} // namespace usertexts

// A user control's update bit of its mode, and its MIDI CC bank "other".
inline constexpr unsigned updMode = 0x1;
inline constexpr int otherCCBank = 27;

} // namespace ce
