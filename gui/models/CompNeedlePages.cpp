/*
 * Describes the compressor pages with a needle meter as data: for each model a Look with its
 * needle geometry, law and off picture, and a table of its controls. CompNeedlePage does the
 * ticking and painting from these, calling the Look's law for the needle and the scale marks
 * alike. It keeps the Look by reference, which works because the constants here live as long as
 * the program. Only CompBDX160 and CompEven add drawing of their own, through paintPanel, and
 * CompBDX160 also extends the tick.
 */
#include "gui/models/CompNeedlePages.h"

#include "core/colors.h"
#include "gui/models/ModelPageParts.h"
#include "gui/widgets/Pictures.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <algorithm>
#include <climits>

using gui_models::NeedleGeometry;
using gui_modules::Pictures;

using namespace gui_models;

namespace
{

// Needle laws: x = 20 x gain in single precision, the VU law in double.
int limiterLaw(float g)
{
    // Only the upper end is limited: a result of 1300 becomes 1100, while 900 passes unchanged.
    // Scale marks beyond the limit share one position, and the page then keeps just one of them.
    return std::min(gui_models::vuLaw(20.0f * g), 1100);
}
// A gain of 0.5 is looked up as +10.
int vuRising(float g)
{
    return gui_models::vuLaw(20.0f * g);
}
// The sign is turned, so a gain of 0.5 is looked up as -10. The scale uses the same law, so its
// +10 mark stands where vuRising would put -10.
int vuFalling(float g)
{
    return gui_models::vuLaw(-20.0f * g);
}

// withAlpha replaces the alpha the colour already has, so the strength is the one given here.
void fill(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour c, float alpha)
{
    g.setColour(c.withAlpha(alpha));
    g.fillRect(area);
}
juce::Colour black()
{
    return juce::Colour(col_greyscale[0]);
}

// What stands in the window while the compressor is off.
void darkDim(juce::Graphics& g, const NeedleGeometry& n)
{
    // Covers the window only and leaves a quarter of the face showing through. The needle is drawn
    // afterwards and keeps its full colour.
    fill(g, n.window, black(), 0.75f);
}
void fairDim(juce::Graphics& g, const NeedleGeometry& n)
{
    fill(g, n.window, juce::Colour(colours::needleShade), 0.75f);
}
// The needle geometry is not used, so these coordinates must follow lookRed3 by hand. The picture
// starts at the window's corner, 713, 36. The strip lies below the window, which ends at y 167,
// and reaches down to 200.
void red3Off(juce::Graphics& g, const NeedleGeometry&)
{
    g.drawImageAt(Pictures::get("Red_Compressor_off_png"), 713, 36);
    fill(g, {715, 169, 140, 31}, black(), 0.75f);
}
// Placed one pixel inside the window's corner at 436, 62; it has to move with lookTLA100.
void tla100Off(juce::Graphics& g, const NeedleGeometry&)
{
    g.drawImageAt(Pictures::get("LTA100_offRGB_png"), 437, 63);
}

// The pivot lies below the window, at y 213 against a lower edge of 72 + 107 = 179, so only marks
// far enough from the pivot can fall inside.
const CompNeedlePage::Look look76LA{"Limiting_AmpRGB_png",
                                    {{778, 72, 220, 107}, {889, 213}, 112, 500, 2040},
                                    {6, 4, 5, 2},
                                    {778, 72, 220, 107},
                                    limiterLaw,
                                    CompNeedlePage::amberDim};
const char* const limitSwitch = "LimitSwitch1_2X24Y40H48_png";
// The four keys are steps 0 to 3 of control 4, going up the panel 48 at a time: step 2 is at 216 -
// 96 = 120. Their last argument names step 4 as a second step that lights them. The row for step 4
// has no picture, so it shows through the four keys alone.
const PageRow table76LA[] = {
    // "ALL" lights all four ratio keys.
    dynRadio(limitSwitch, 48, 697, 216, 4, 0, litSecond, 4),
    dynRadio(limitSwitch, 48, 697, 168, 4, 1, litSecond, 4),
    dynRadio(limitSwitch, 48, 697, 120, 4, 2, litSecond, 4),
    dynRadio(limitSwitch, 48, 697, 72, 4, 3, litSecond, 4),
    dynRadio(nullptr, 80, 681, 264, 4, 4, litSecond),
    dynKnob("LimitKnob1_69X60Y60H120_png", 69, 168, 60, 84, 0, 1),
    dynKnob("LimitKnob1_69X60Y60H120_png", 69, 168, 284, 84, 1, 1),
    dynKnob("LimitKnob2_59X36Y36H72_png", 59, 128, 512, 40, 2, 1),
    dynKnob("LimitKnob2_59X36Y36H72_png", 59, 128, 512, 168, 3, 1),
};

// The area repainted for the needle does not reach the state lamps on the left of the panel, so
// CompBDX160 repaints those itself.
const CompNeedlePage::Look lookBDX160{"BDX_160RGB_png",
                                      {{742, 77, 221, 133}, {853, 247}, 130, 500, 2040},
                                      {6, 4, 5, 2},
                                      {742, 77, 221, 133},
                                      gui_models::needleFromReduction,
                                      CompNeedlePage::amberDim};
const PageRow tableBDX160[] = {
    dynSwitch("BdxSwitch2_2X36Y36H72_png", 72, 72, 132, 236, on, litFirst),
    dynKnob("BdxKnob3_51X36Y36H72_png", 51, 128, 104, 104, 0, 1),
    dynKnob("BdxKnob4_65X44Y44H88_png", 65, 148, 294, 94, 1, 1),
    dynKnob("BdxKnob3_65X36Y36H72_png", 65, 128, 504, 104, gain, 1),
};

// The repaint area ends at y 138, above the power picture that paintPanel draws at y 198, so a
// needle move does not ask for that picture again.
const CompNeedlePage::Look lookEven{"Even_CompressorRGB_png",
                                    {{786, 36, 222, 102}, {898, 187}, 128, 500, 2040},
                                    {4, 6, 1, 4},
                                    {786, 36, 222, 102},
                                    gui_models::needleFromGain,
                                    darkDim};
const char* const evenSwitch = "EvenSwitch2_2X24Y44H48_png";
// Control numbers do not follow the layout, and two knob pictures serve two controls each, so a
// knob is told apart by its control and not by its picture.
const PageRow tableEven[] = {
    dynSwitch("EvenSwitch3_2X28Y32H56_png", 64, 64, 864, 216, on, litFirst),
    dynSwitch(evenSwitch, 64, 64, 384, 64, 4, litSecond),
    dynSwitch(evenSwitch, 64, 64, 624, 64, 0, litSecond),
    dynSwitch(evenSwitch, 64, 64, 384, 208, 8, litSecond),
    dynSwitch(evenSwitch, 64, 64, 624, 208, 3, litSecond),
    dynKnob("EvenKnob5_6X36Y36H72_png", 6, 128, 88, 32, 7, 1),
    dynKnob("EvenKnob4_65X36Y36H72_png", 65, 128, 88, 176, 5, 1),
    dynKnob("EvenKnob6_7X36Y36H72_png", 7, 128, 248, 32, 9, 1),
    dynKnob("EvenKnob7_5X36Y36H72_png", 5, 128, 248, 176, 6, 1),
    dynKnob("EvenKnob5_6X36Y36H72_png", 6, 128, 488, 32, 2, 1),
    dynKnob("EvenKnob4_65X36Y36H72_png", 65, 128, 488, 176, 1, 1),
};

// With vuFalling, a rising gain looks up falling values in the VU law.
const CompNeedlePage::Look lookFair{"FairkidRGB_png", {{139, 60, 222, 121}, {248, 231}, 124, 500, 2040},
                                    {6, 4, 2, 0},     {139, 60, 222, 121},
                                    vuFalling,        fairDim};
const char* const fairKnob = "FairKnob2_65X48Y48H96_png";
// The switch and the lamp share "on" but light in different frames, the switch in its first and
// the lamp in its second.
const PageRow tableFair[] = {
    dynSwitch("FairSwitch1_2X24Y24H48_png", 64, 64, 32, 40, on, litFirst),
    dynLamp("FairLED1_2X20Y20H40_png", 64, 32, 232, on, litSecond),
    dynKnob(fairKnob, 65, 136, 420, 100, gain, 2),
    dynKnob(fairKnob, 65, 136, 588, 100, 0, 2),
    dynKnob(fairKnob, 65, 136, 756, 100, 1, 2),
    dynKnob("FairKnob3_26X36Y36H72_png", 26, 136, 924, 100, 2, 2),
    dynKnob("FairKnob4_65X16Y16H32_png", 65, 64, 540, 240, 3, 2),
};

const CompNeedlePage::Look lookLA2A{"Leveling_AmpRGB_png",
                                    {{442, 87, 223, 136}, {554, 259}, 124, 500, 2040},
                                    {6, 4, 5, 2},
                                    {442, 87, 223, 136},
                                    vuFalling,
                                    CompNeedlePage::amberDim};
const PageRow tableLA2A[] = {
    dynSwitch("FairSwitch1_2X24Y24H48_png", 64, 64, 936, 168, on, litFirst),
    dynSwitch("FairSwitch1_2X24Y24H48_png", 64, 64, 64, 168, 2, litFirst),
    dynKnob("LevelKnob1_57X56Y56H112_png", 57, 180, 206, 110, 0, 2),
    dynKnob("LevelKnob1_57X56Y56H112_png", 57, 180, 718, 110, 1, 2),
};

// The repaint area is 164 high and the window 131, because red3Off also darkens a strip below the
// window. With the window's height alone, that strip would stay as it was when the compressor goes
// on or off.
const CompNeedlePage::Look lookRed3{"Red_CompressorRGB_png",
                                    {{713, 36, 238, 131}, {835, 221}, 128, 500, 2020},
                                    {6, 4, 2, 1},
                                    {713, 36, 238, 164},
                                    gui_models::needleFromReduction,
                                    red3Off};
const char* const redKnob = "RedKnob1_65X44Y44H88_png";
const PageRow tableRed3[] = {
    dynSwitch("RedSwitch2_2X32Y32H64_png", 64, 64, 944, 240, on, litFirst),
    dynSwitch("RedSwitch2_2X32Y32H64_png", 64, 64, 652, 240, 4, litFirst),
    dynKnob(redKnob, 65, 128, 296, 175, 2, 1),
    dynKnob(redKnob, 65, 128, 504, 175, 3, 1),
    dynKnob(redKnob, 65, 128, 296, 31, 1, 1),
    dynKnob(redKnob, 65, 128, 504, 31, 0, 1),
    dynKnob(redKnob, 65, 128, 88, 175, gain, 1),
};

// Uses the same law, needle colours and off look as lookEven; only the background and the geometry
// differ.
const CompNeedlePage::Look lookSoulG{"Soul_G_Bus_ComRGB_png",
                                     {{144, 52, 220, 132}, {255, 229}, 126, 500, 2020},
                                     {4, 6, 1, 4},
                                     {144, 52, 220, 132},
                                     gui_models::needleFromGain,
                                     darkDim};
const PageRow tableSoulG[] = {
    dynSwitch("SoulSwitch7_2X36Y24H72_png", 88, 64, 908, 200, on, litFirst),
    dynKnob("EvenKnob5_6X36Y36H72_png", 6, 136, 484, 36, 2, 1),
    dynKnob("EvenKnob5_6X36Y36H72_png", 6, 136, 684, 36, 3, 1),
    dynKnob("EvenKnob5_6X36Y36H72_png", 6, 136, 884, 36, 1, 1),
    dynKnob("EvenKnob4_65X36Y36H72_png", 65, 136, 484, 164, 0, 1),
    dynKnob("EvenKnob4_65X36Y36H72_png", 65, 136, 684, 164, gain, 1),
};

const CompNeedlePage::Look lookTLA100{"LTA100RGB_png", {{436, 62, 283, 118}, {574, 230}, 156, 600, 2500},
                                      {6, 4, 4, 2},    {436, 62, 283, 118},
                                      vuRising,        tla100Off};
// "on" appears here as a lamp only, with no switch row beside it.
const PageRow tableTLA100[] = {
    dynKnob("FairKnob3_26X36Y36H72_png", 26, 128, 64, 29, 2, 0),
    dynKnob("FairKnob3_26X36Y36H72_png", 26, 128, 64, 175, 3, 0),
    dynKnob(fairKnob, 65, 156, 247, 104, 0, 1),
    dynKnob(fairKnob, 65, 156, 753, 104, 1, 1),
    dynKnob("FairKnob1_65X36Y36H72_png", 65, 128, 934, 175, mix, 1),
    dynLamp("StereoDelayLED1_2X32Y32H64_png", 48, 975, 51, on, litFirst),
};
} // namespace

Comp76LA::Comp76LA() : CompNeedlePage(look76LA, table76LA) {}

CompBDX160::CompBDX160()
    : CompNeedlePage(lookBDX160, tableBDX160), led(Pictures::get("BdxLED1_2X12Y12H24_png"))
{
    // Spans both lamps, from the left edge of the first at 124 to the right edge of the second at
    // 188 + 24 = 212.
    addMeterLegend({{124, 84, 88, 24}, "STATE", {}, {}});
}

// The base tick has to be called, or the needle and its dimming would stop following the
// compressor.
void CompBDX160::meterTick(ae::Cdynamics& d)
{
    const int state = d.getState();
    CompNeedlePage::meterTick(d);
    // Raw states 0, 1 and 2 are stored as 1, 2 and 3, with INT_MAX kept to avoid overflow. The
    // area runs from 112 to 240 and so takes in both lamps with a margin.
    if (store(stateIndex, state < INT_MAX ? state + 1 : state)) repaint(112, 72, 128, 48);
}

// The left lamp stands for raw state 0 and the right one for raw state 2. In raw state 1 both are
// drawn unlit.
void CompBDX160::paintPanel(juce::Graphics& g)
{
    drawLed(g, led, 124, 84, stateIndex == 1);
    drawLed(g, led, 188, 84, stateIndex == 3);
}

CompEven::CompEven()
    : CompNeedlePage(lookEven, tableEven), power(Pictures::get("Even_Compressor_PowerRGB_png"))
{
}

// The picture is drawn whether the compressor is on or off, after the face and before the needle.
void CompEven::paintPanel(juce::Graphics& g)
{
    g.drawImageAt(power, 873, 198);
}

CompFair::CompFair() : CompNeedlePage(lookFair, tableFair) {}

CompLA2A::CompLA2A() : CompNeedlePage(lookLA2A, tableLA2A) {}

CompRed3::CompRed3() : CompNeedlePage(lookRed3, tableRed3) {}

CompSoulG::CompSoulG() : CompNeedlePage(lookSoulG, tableSoulG) {}

// Like the other pages without overrides, it relies wholly on CompNeedlePage, so a change to its
// meter belongs in the Look.
CompTLA100::CompTLA100() : CompNeedlePage(lookTLA100, tableTLA100) {}
