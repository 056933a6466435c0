/*
 * Lays out the pages of three gate models. Each table gives a page's switches, lamps and knobs,
 * with their places and the parameter each one carries, and the constructors pass it on to a
 * shared base page. A lamp repeats the parameter of a switch in its table, so both follow one
 * value.
 */
#include "gui/models/GatePages.h"

#include "gui/models/ModelPageParts.h"

using namespace gui_models;

namespace
{
// Shared by the on switches of gateEven88 and gateSoul9k, so another picture here changes both
// pages.
const char* const soulGateSwitch = "SoulSwitch1_2X44Y32H88_png";

const char* const evenKnob = "EvenKnob1_65X36Y36H72_png";
// The knobs run left to right as slots 1, 0, 2, 3: the slot picks the parameter, not the row's
// place.
const PageRow gateEven88[] = {
    dynSwitch(soulGateSwitch, 88, 64, 80, 48, on, litSecond),
    dynLamp(soulLed, 24, 160, 70, on, litFirst),
    dynSwitch("Even88Switch3_2X44Y32H88_png", 88, 64, 172, 214, 4, litSecond),
    dynSwitch("Even88Switch2_2X44Y32H88_png", 88, 64, 445, 214, 5, litSecond),
    dynLamp(bdxLed, 24, 528, 235, 5, litFirst),
    dynLamp(bdxLed, 24, 255, 235, 4, litFirst),
    dynKnob(evenKnob, 65, 148, 280, 76, 1, 1),
    dynKnob("EvenKnob2_65X36Y36H72_png", 65, 148, 480, 76, 0, 1),
    dynKnob("EvenKnob3_65X36Y36H72_png", 65, 148, 680, 76, 2, 1),
    dynKnob(evenKnob, 65, 148, 880, 76, 3, 1),
};

// The lamp beside the on switch is lit in its picture's first frame, as on every page that shows it.
const PageRow tableDrawMore[] = {
    dynSwitch(drawSwitch, 48, 48, 816, 196, on, litFirst),
    dynSwitch(drawSwitch, 48, 48, 672, 196, 1, litSecond),
    dynLamp(bdxLed, 24, 828, 156, on, litFirst),
    dynLamp("DrawLED1_2X12Y12H24_png", 24, 684, 260, 1, litFirst),
    dynKnob("BdxKnob1_65X40Y40H80_png", 65, 128, 488, 104, 0, 2),
};

// Each lamp lies 80 right of and 22 below its switch (108, 62 gives 188, 84), so move them
// together.
const PageRow gateSoul9k[] = {
    dynSwitch(soulGateSwitch, 88, 64, 108, 62, on, litSecond),
    dynSwitch("SoulSwitch2_2X44Y32H88_png", 88, 64, 508, 206, 5, litSecond),
    dynSwitch("SoulSwitch3_2X44Y32H88_png", 88, 64, 908, 206, 4, litSecond),
    dynLamp(soulLed, 24, 188, 84, on, litFirst),
    dynLamp(soulLed, 24, 588, 228, 5, litFirst),
    dynLamp(soulLed, 24, 988, 228, 4, litFirst),
    dynKnob(soulKnob, 65, 128, 288, 152, 3, 1),
    dynKnob(soulKnob, 65, 128, 488, 56, 0, 1),
    dynKnob(soulKnob, 65, 128, 688, 152, 1, 1),
    dynKnob(soulKnob, 65, 128, 888, 56, 2, 1),
};
} // namespace

GateEven88::GateEven88() : Even88LedPage("EVEN88_GateRGB_png", gateEven88) {}

GateDrawMore::GateDrawMore() : GrLedPage("Draw_More_GateRGB_png", tableDrawMore, bdxLed, {408, 112}) {}

GateSoul9k::GateSoul9k() : Soul9kLedPage("Soul_9000_GateExpanderRGB_png", gateSoul9k, 140) {}
