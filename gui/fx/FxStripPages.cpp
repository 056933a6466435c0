/*
 * Lays out four channel-strip pages as constant tables and drives their meters. Each strip's Look
 * joins three tabs with three sections of widget rows, from which FxStripPage makes the widgets.
 * On a tick, meterTick turns a return value of the unit into an LED count or needle position
 * through the laws in fxstrip, stores it and repaints the meter's rectangle; paintMeters later
 * draws the stored value. Section numbers 0, 1 and 2 tie this together: they index the tables and
 * pick the meter in both methods, so reordering sections means changing both.
 */
#include "gui/fx/FxStripPages.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

namespace
{
// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace strippages
{
using namespace fxrow;

// Every strip here has three sections, so all four Looks share these places, 66 pixels apart.
const juce::Point<int> tabPlaces[] = {{444, 0}, {510, 0}, {576, 0}};

const char* const soulLed = "SoulLED1_2X12Y12H24_png";
const char* const bdxLed = "BdxLED1_2X12Y12H24_png";
const char* const soulKnob1 = "SoulKnob1_65X36Y36H72_png";

// Meter rectangles: what a tick repaints, and the needles' windows.
const juce::Rectangle<int> soulGateLadder{140, 164, 48, 180}, soulCompLadder{168, 164, 48, 180};
// The gate rectangle is exactly the ladder's extent: its top LED is drawn at y 165 and the column
// ends at 165 + 160 = 325.
const juce::Rectangle<int> evenGateLadder{102, 165, 48, 160}, evenMeter{786, 80, 222, 102};
const juce::Rectangle<int> limitingMeter{778, 116, 220, 107};
// The levelling meter is repainted one row taller than its window.
const juce::Rectangle<int> levelingMeter{442, 131, 223, 136}, levelingRepaint{442, 131, 223, 137};
const juce::Rectangle<int> busMeter{144, 96, 220, 132};

const char* const soulTabs[] = {"STRIP_GATEX33Y19H72_png", "STRIP_EQX33Y19H72_png", "STRIP_DYNX33Y19H72_png"};
const char* const soulTabNames[] = {"GATE", "EQ", "DYN"};
// The last number of a switch, lamp or knob row is the unit slot it is bound to, and the two
// before it are its place on the page. A switch and its lamp name the same slot, here 6, 5 and 4,
// so the two numbers must change together or the lamp shows another switch's state.
const PageRow soulGate[] = {
    fxToggle("SoulSwitch1_2X44Y32H88_png", 88, 64, litSecond, 108, 106, 6),
    fxToggle("SoulSwitch2_2X44Y32H88_png", 88, 64, litSecond, 508, 250, 5),
    fxToggle("SoulSwitch3_2X44Y32H88_png", 88, 64, litSecond, 908, 250, 4),
    fxLamp(soulLed, 24, 24, litFirst, 188, 128, 6),
    fxLamp(soulLed, 24, 24, litFirst, 588, 272, 5),
    fxLamp(soulLed, 24, 24, litFirst, 988, 272, 4),
    fxKnob(soulKnob1, 128, 128, 65, above, 288, 196, 3),
    fxKnob(soulKnob1, 128, 128, 65, above, 488, 100, 0),
    fxKnob(soulKnob1, 128, 128, 65, above, 688, 196, 1),
    fxKnob(soulKnob1, 128, 128, 65, above, 888, 100, 2),
};
// The sections divide the unit's slots without overlap: 0 to 6 in the gate table, 7 to 20 here and
// 21 to 26 in the dynamics table. Rows are not sorted by slot.
const PageRow soulEq[] = {
    fxToggle("SoulSwitch8_2X32Y44H64_png", 64, 88, litSecond, 472, 96, 11),
    fxLamp(bdxLed, 24, 24, litFirst, 492, 176, 11),
    fxToggle("SoulSwitch9_2X32Y44H64_png", 64, 88, litSecond, 568, 96, 15),
    fxLamp(bdxLed, 24, 24, litFirst, 588, 176, 15),
    fxToggle("SoulSwitch11_2X32Y44H64_png", 64, 88, litSecond, 960, 96, 7),
    fxLamp(bdxLed, 24, 24, litFirst, 980, 176, 7),
    fxKnob("SoulKnob4_65X36Y36H72_png", 128, 128, 65, below, 16, 76, 20),
    fxKnob("SoulKnob4_65X36Y36H72_png", 128, 128, 65, onHover, 176, 76, 9),
    fxKnob("SoulKnob4_65X36Y36H72_png", 128, 128, 65, onHover, 104, 220, 8),
    fxKnob("SoulKnob5_65X36Y36H72_png", 128, 128, 65, onHover, 336, 76, 13),
    fxKnob("SoulKnob5_65X36Y36H72_png", 128, 128, 65, onHover, 264, 220, 12),
    fxKnob("SoulKnob5_65X36Y36H72_png", 128, 128, 65, onHover, 408, 220, 10),
    fxKnob("SoulKnob6_65X36Y36H72_png", 128, 128, 65, onHover, 640, 76, 17),
    fxKnob("SoulKnob6_65X36Y36H72_png", 128, 128, 65, onHover, 568, 220, 16),
    fxKnob("SoulKnob6_65X36Y36H72_png", 128, 128, 65, onHover, 712, 220, 14),
    fxKnob("SoulKnob7_65X36Y36H72_png", 128, 128, 65, onHover, 800, 76, 19),
    fxKnob("SoulKnob7_65X36Y36H72_png", 128, 128, 65, onHover, 872, 220, 18),
};
const PageRow soulDyn[] = {
    fxToggle("SoulSwitch4_2X44Y32H88_png", 88, 64, litSecond, 148, 106, 21),
    fxToggle("SoulSwitch5_2X44Y32H88_png", 88, 64, litSecond, 628, 250, 24),
    fxToggle("SoulSwitch6_2X44Y32H88_png", 88, 64, litSecond, 868, 106, 26),
    fxLamp(soulLed, 24, 24, litFirst, 228, 128, 21),
    fxLamp(soulLed, 24, 24, litFirst, 708, 272, 24),
    fxLamp(bdxLed, 24, 24, litFirst, 948, 128, 26),
    fxKnob(soulKnob1, 128, 128, 65, above, 368, 196, 22),
    fxKnob(soulKnob1, 128, 128, 65, above, 608, 100, 25),
    fxKnob(soulKnob1, 128, 128, 65, above, 848, 196, 23),
};
// The position in this array is the section number, so the entries must run in the order of the
// tabs. The ladders belong to sections 0 and 2; the EQ between them has no meter.
const FxStripSection soulSections[] = {{"Soul_9000_GateExpanderRGB_png", soulGate},
                                       {"Soul_Analog_EQRGB_png", soulEq},
                                       {"Soul_9000_Channel_ComRGB_png", soulDyn}};
// The page keeps a reference to its Look, and the Look holds spans of the arrays above, not
// copies. All of them therefore have to outlive the page, which namespace scope provides.
const FxStripPage::Look soulLook{soulTabs, tabPlaces, soulSections, soulTabNames};

const char* const evenKnob1 = "EvenKnob1_65X36Y36H72_png";
const char* const evenKnob2 = "EvenKnob2_65X36Y36H72_png";
const char* const evenKnob3 = "EvenKnob3_65X36Y36H72_png";
const char* const evenKnob4 = "EvenKnob4_65X36Y36H72_png";
const char* const evenKnob5 = "EvenKnob5_6X36Y36H72_png";
const char* const evenKnob9 = "EvenKnob9_65X36Y36H72_png";
const char* const evenKnob10 = "EvenKnob10_65X36Y36H72_png";
const char* const evenSwitch2 = "EvenSwitch2_2X24Y44H48_png";
const char* const evenSwitch4 = "EvenSwitch4_2X40Y32H80_png";
const PageRow evenGate[] = {
    fxToggle("SoulSwitch1_2X44Y32H88_png", 88, 64, litSecond, 80, 92, 6),
    fxLamp(soulLed, 24, 24, litFirst, 160, 114, 6),
    fxToggle("Even88Switch3_2X44Y32H88_png", 88, 64, litSecond, 172, 258, 4),
    fxToggle("Even88Switch2_2X44Y32H88_png", 88, 64, litSecond, 445, 258, 5),
    fxLamp(bdxLed, 24, 24, litFirst, 528, 279, 5),
    fxLamp(bdxLed, 24, 24, litFirst, 255, 279, 4),
    fxKnob(evenKnob1, 148, 148, 65, above, 280, 120, 1),
    fxKnob(evenKnob2, 148, 148, 65, above, 480, 120, 0),
    fxKnob(evenKnob3, 148, 148, 65, above, 680, 120, 2),
    fxKnob(evenKnob1, 148, 148, 65, above, 880, 120, 3),
};
// Which frame counts as lit depends on the picture: the switches here take litFirst, those of the
// gate and dynamics tables litSecond. A row given another picture needs the flag that fits it, or
// on and off look swapped.
const PageRow evenEq[] = {
    fxToggle("EvenSwitch7_2X40Y32H80_png", 64, 64, litFirst, 40, 76, 7),
    fxToggle("EvenSwitch9_2X40Y32H80_png", 64, 64, litFirst, 40, 156, 11),
    fxToggle(evenSwitch4, 64, 64, litFirst, 136, 248, 10),
    fxToggle("EvenSwitch8_2X40Y32H80_png", 64, 64, litFirst, 1000, 156, 21),
    fxToggle(evenSwitch4, 64, 64, litFirst, 904, 248, 20),
    fxKnob(evenKnob1, 108, 108, 65, onHover, 18, 214, 8),
    fxKnob(evenKnob1, 108, 108, 65, onHover, 210, 214, 9),
    fxKnob(evenKnob9, 108, 108, 65, onHover, 402, 214, 13),
    fxKnob(evenKnob10, 108, 108, 65, onHover, 594, 214, 16),
    fxKnob(evenKnob3, 108, 108, 65, onHover, 786, 214, 19),
    fxKnob(evenKnob3, 108, 108, 65, onHover, 978, 214, 18),
    fxKnob("EvenKnob12_65X36Y36H72_png", 108, 108, 65, onHover, 114, 102, 14),
    fxKnob(evenKnob9, 108, 108, 65, onHover, 306, 102, 12),
    fxKnob(evenKnob10, 108, 108, 65, onHover, 498, 102, 15),
    fxKnob("EvenKnob13_65X36Y36H72_png", 108, 108, 65, onHover, 690, 102, 17),
    fxKnob(evenKnob2, 108, 128, 65, above, 882, 92, 22),
};
// The number after the size is the picture's frame count. The knobs with 5 to 7 frames show their
// value on hover, the 65-frame ones always above.
const PageRow evenDyn[] = {
    fxToggle(evenSwitch2, 64, 64, litSecond, 384, 108, 27),
    fxToggle(evenSwitch2, 64, 64, litSecond, 624, 108, 23),
    fxToggle(evenSwitch2, 64, 64, litSecond, 384, 252, 31),
    fxToggle(evenSwitch2, 64, 64, litSecond, 624, 252, 26),
    fxKnob(evenKnob5, 128, 128, 6, onHover, 88, 76, 30),
    fxKnob(evenKnob4, 128, 128, 65, above, 88, 220, 28),
    fxKnob("EvenKnob6_7X36Y36H72_png", 128, 128, 7, onHover, 248, 76, 32),
    fxKnob("EvenKnob7_5X36Y36H72_png", 128, 128, 5, onHover, 248, 220, 29),
    fxKnob(evenKnob5, 128, 128, 6, onHover, 488, 76, 25),
    fxKnob(evenKnob4, 128, 128, 65, above, 488, 220, 24),
};
const FxStripSection evenSections[] = {
    {"EVEN88_GateRGB_png", evenGate}, {"Even88_FormantRGB_png", evenEq}, {"Even_CompressorRGB_png", evenDyn}};
// Shares the soul strip's tab pictures and names, so a change to either array shows on both
// strips.
const FxStripPage::Look evenLook{soulTabs, tabPlaces, evenSections, soulTabNames};

const char* const vintageTabs[] = {"STRIP_DYNX33Y19H72_png", "STRIP_EQX33Y19H72_png",
                                   "STRIP_LVLX33Y19H72_png"};
const char* const vintageTabNames[] = {"DYN", "EQ", "LEVEL"};
const char* const limitSwitch = "LimitSwitch1_2X24Y40H48_png";
const char* const limitKnob1 = "LimitKnob1_69X60Y60H120_png";
const char* const limitKnob2 = "LimitKnob2_59X36Y36H72_png";
const char* const fairSwitch = "FairSwitch1_2X24Y24H48_png";
const char* const pulsarLed = "PulsarLED1_2X40Y40H80_png";
const char* const pulsarKnob1 = "PulsarKnob1_5X44Y44H88_png";
const char* const pulsarKnob3 = "PulsarKnob3_53X36Y36H72_png";
const char* const levelKnob = "LevelKnob1_57X56Y56H112_png";
// Five radio rows share slot 4, and the number after the slot tells them apart. They count
// upwards: 0 sits at y 260 and 3 at y 116, in steps of 48. The fifth has no picture and starts at
// y 308, just where key 0 ends (260 + 48). Slot 5 in the last row also decides in paintMeters
// whether the needle window is dimmed.
const PageRow vintageDyn[] = {
    dynRadio(limitSwitch, 48, 697, 260, 4, 0, litSecond),
    dynRadio(limitSwitch, 48, 697, 212, 4, 1, litSecond),
    dynRadio(limitSwitch, 48, 697, 164, 4, 2, litSecond),
    dynRadio(limitSwitch, 48, 697, 116, 4, 3, litSecond),
    // A larger click area below the four keys for the fifth ratio.
    dynRadio(nullptr, 80, 681, 308, 4, 4, litSecond),
    fxKnob(limitKnob1, 168, 168, 69, above, 60, 128, 0),
    fxKnob(limitKnob1, 168, 168, 69, above, 284, 128, 1),
    fxKnob(limitKnob2, 128, 128, 59, above, 512, 84, 2),
    fxKnob(limitKnob2, 128, 128, 59, above, 512, 212, 3),
    fxToggle(limitSwitch, 48, 48, litSecond, 1032, 260, 5),
};
// pulsarLed takes litSecond, unlike soulLed and bdxLed, while the switches on the same slots, 15
// and 6, take litFirst.
const PageRow vintageEq[] = {
    fxToggle(fairSwitch, 64, 64, litFirst, 88, 252, 15),
    fxLamp(pulsarLed, 64, 64, litSecond, 32, 252, 15),
    fxToggle(fairSwitch, 64, 64, litFirst, 568, 252, 6),
    fxLamp(pulsarLed, 64, 64, litSecond, 512, 252, 6),
    // The mid section's frequencies are named after the boosts they tune, apart from the shelves'.
    fxKnob(pulsarKnob1, 128, 128, 5, onHover, 144, 76, 17, "LM FREQ"),
    fxKnob("PulsarKnob2_11X44Y44H88_png", 128, 128, 11, onHover, 256, 76, 19),
    fxKnob(pulsarKnob1, 128, 128, 5, onHover, 368, 76, 21, "HM FREQ"),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 512, 76, 8),
    fxKnob("PulsarKnob4_4X44Y44H88_png", 128, 128, 4, onHover, 624, 76, 9),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 736, 76, 10),
    fxKnob("PulsarKnob5_7X44Y44H88_png", 128, 128, 7, onHover, 848, 76, 12),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 960, 76, 13),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 144, 220, 16),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 256, 220, 18),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 368, 220, 20),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 624, 220, 7),
    fxKnob(pulsarKnob3, 128, 128, 53, above, 792, 220, 11),
    fxKnob("PulsarKnob6_3X44Y44H88_png", 128, 128, 3, onHover, 960, 220, 14),
};
// paintMeters reads slot 25 to tell whether the levelling meter is on, so a new slot for that
// switch has to be entered there too.
const PageRow vintageLevel[] = {
    fxToggle(fairSwitch, 64, 64, litFirst, 936, 212, 25),
    fxToggle(fairSwitch, 64, 64, litFirst, 64, 212, 24),
    fxKnob(levelKnob, 180, 180, 57, below, 206, 154, 22),
    fxKnob(levelKnob, 180, 180, 57, below, 718, 154, 23),
};
// Dynamics come first and the levelling stage last, which is why the two needle meters belong to
// sections 0 and 2.
const FxStripSection vintageSections[] = {
    {"Limiting_AmpRGB_png", vintageDyn}, {"PulsarRGB_png", vintageEq}, {"Leveling_AmpRGB_png", vintageLevel}};
const FxStripPage::Look vintageLook{vintageTabs, tabPlaces, vintageSections, vintageTabNames};

const char* const busTabs[] = {"STRIP_WARMX33Y19H72_png", "STRIP_EQX33Y19H72_png", "STRIP_DYNX33Y19H72_png"};
const char* const busTabNames[] = {"WARM", "EQ", "DYN"};
const PageRow busWarm[] = {
    fxToggle("SoulSwitch4_2X44Y32H88_png", 88, 64, litSecond, 148, 108, 5),
    fxLamp(soulLed, 24, 24, litFirst, 228, 128, 5),
    fxKnob(soulKnob1, 128, 128, 65, above, 128, 196, 1),
    fxKnob("SoulKnob2_65X36Y36H72_png", 128, 128, 65, above, 307, 100, 0),
    fxKnob("SoulKnob3_65X36Y36H72_png", 128, 128, 65, above, 486, 196, 3),
    fxKnob(soulKnob1, 128, 128, 65, above, 664, 100, 2),
    fxKnob("SoulKnob4_65X36Y36H72_png", 128, 128, 65, above, 843, 196, 4),
};
// A gain knob and the stepped knob under it share a centre: 224 + 160 / 2 and 268 + 72 / 2 are
// both 304, and 132 + 80 and 176 + 36 both 212. Moving one means moving the other by the same
// amount.
const PageRow busEq[] = {
    fxToggle("EvenSwitch7_2X40Y32H80_png", 64, 64, litFirst, 968, 180, 6),
    fxToggle(evenSwitch4, 64, 64, litFirst, 396, 180, 12),
    fxKnob("EvenKnob8_61X36Y36H72_png", 128, 128, 61, above, 80, 148, 7),
    // The small gain knobs sit on top of their band's stepped frequency knob.
    fxKnob("EvenKnob16_5X52Y52H104_png", 160, 160, 5, below, 224, 132, 8),
    fxKnob(evenKnob9, 72, 72, 65, onHover, 268, 176, 9),
    fxKnob("EvenKnob15_7X52Y52H104_png", 160, 160, 7, below, 480, 132, 10),
    fxKnob(evenKnob9, 72, 72, 65, onHover, 524, 176, 11),
    fxKnob("EvenKnob14_4X52Y52H104_png", 160, 160, 4, below, 640, 132, 13),
    fxKnob(evenKnob9, 72, 72, 65, onHover, 684, 176, 14),
    fxKnob("EvenKnob2_65bX36Y36H72_png", 128, 128, 65, above, 816, 148, 15),
};
// Slot 21 of the switch is also what paintMeters reads to veil the bus meter.
const PageRow busDyn[] = {
    fxToggle("SoulSwitch7_2X36Y24H72_png", 88, 64, litFirst, 908, 244, 21),
    fxKnob(evenKnob5, 136, 136, 6, onHover, 484, 80, 18),
    fxKnob(evenKnob5, 136, 136, 6, onHover, 684, 80, 19),
    fxKnob(evenKnob5, 136, 136, 6, onHover, 884, 80, 17),
    fxKnob(evenKnob4, 136, 136, 65, above, 484, 208, 16),
    fxKnob(evenKnob4, 136, 136, 65, above, 684, 208, 20),
};
const FxStripSection busSections[] = {
    {"Soul_WarmthRGB_png", busWarm}, {"Even84RGB_png", busEq}, {"Soul_G_Bus_ComRGB_png", busDyn}};
const FxStripPage::Look busLook{busTabs, tabPlaces, busSections, busTabNames};

// A gain-reduction ladder's scale: the reduction at which `law` lights its first LED and all `leds`
// of them, found from the law itself.
juce::StringArray reductionEnds(int (*law)(fxstrip::Level), int leds)
{
    // Probes the law from 0 dB downwards in steps of 0.25, which binary fractions hold exactly, so
    // a threshold such as -3 is hit and not passed by. soulLadder with 5 LEDs gives the texts for
    // 3 and 19 dB, evenGateLadder with 9 those for 0.5 and 49. A law that does not light all LEDs
    // by -100 dB leaves the second text empty.
    juce::String first, all;
    for (double db = 0.0; db >= -100.0 && all.isEmpty(); db -= 0.25)
    {
        const int lit = law(db);
        // The empty text marks the first LED as not found yet; testing for at least one LED also
        // catches a law that starts with several.
        if (first.isEmpty() && lit >= 1) first = gui_models::dbText(float(-db));
        if (lit >= leds) all = gui_models::dbText(float(-db));
    }
    return {first, all};
}

// A ladder of `leds` LEDs from `law`, in the column `area`, lit from the bottom.
gui_models::MeterLegend reductionLadder(juce::Rectangle<int> area, int (*law)(fxstrip::Level), int leds)
{
    // The scale's texts come from the same law that sets the LEDs, so a changed threshold reaches
    // the legend by itself.
    const auto ends = reductionEnds(law, leds);
    return {area, "GAIN REDUCTION", ends[0], ends[1], gui_models::MeterLegend::From::bottom};
}

// Needles of the strips: window, pivot, length and the divisor of their angle.
const gui_models::NeedleGeometry evenGauge = fxstrip::stripNeedle(evenMeter, {898, 231}, 128, 2040);
const gui_models::NeedleGeometry limitingGauge = fxstrip::stripNeedle(limitingMeter, {889, 257}, 112, 2040);
const gui_models::NeedleGeometry levelingGauge = fxstrip::stripNeedle(levelingMeter, {554, 303}, 124, 2040);
const gui_models::NeedleGeometry busGauge = fxstrip::stripNeedle(busMeter, {255, 273}, 126, 2020);
} // namespace strippages
} // namespace
using namespace strippages;

// The members soulLed and bdxLed hide the picture names spelled the same way, hence the
// strippages:: in front of the names passed to Pictures::get.
FxSoulChannel::FxSoulChannel()
    : FxStripPage(soulLook, true), soulLed(gui_modules::Pictures::get(strippages::soulLed)),
      bdxLed(gui_modules::Pictures::get(strippages::bdxLed))
{
    // The five LEDs of each ladder, from (x, 184) down to y 336.
    sectionLegends(0, {reductionLadder({140, 184, 24, 152}, fxstrip::soulLadder, 5)});
    // Same ladder as the gate's, 40 pixels further right; the x must agree with the one
    // paintMeters uses for section 2.
    sectionLegends(2, {reductionLadder({180, 184, 24, 152}, fxstrip::soulLadder, 5)});
}

// Reads and repaints only the ladder of the section on show. The other count stays as it was until
// a tick finds its section showing. Return value 0 feeds the gate and 2 the compressor.
void FxSoulChannel::meterTick(ae::Cfxunit& u)
{
    if (section() == 0)
    {
        gateLeds = fxstrip::soulLadder(returnLevel(u.getRtnValue(0)));
        repaint(soulGateLadder);
    }
    else if (section() == 2)
    {
        compLeds = fxstrip::soulLadder(returnLevel(u.getRtnValue(2)));
        repaint(soulCompLadder);
    }
}

void FxSoulChannel::paintMeters(juce::Graphics& g, int s)
{
    if (s != 0 && s != 2) return;
    const int x = s == 0 ? 140 : 180;
    const int count = s == 0 ? gateLeds : compLeds;
    // LED 0 is the lowest, at y 312, and each next one stands 32 higher, up to 184. The lower
    // three use one picture and the upper two the other. A count of 2 lights those at y 312 and
    // 280.
    for (int j = 0; j < 5; ++j) drawLed(g, j < 3 ? soulLed : bdxLed, x, 312 - 32 * j, j < count);
}

FxEvenChannel::FxEvenChannel()
    : FxStripPage(evenLook, true), led(gui_modules::Pictures::get("EvenLED1_2X24Y16H48_png"))
{
    // The fxstrip:: is needed, since evenGateLadder alone names the rectangle in strippages and
    // not the law.
    sectionLegends(0, {reductionLadder({102, 165, 48, 160}, fxstrip::evenGateLadder, 9)});
}

// Section 0 stores an LED count and section 2 a needle position, each from the return value with
// the section's own number; the EQ section has nothing to update.
void FxEvenChannel::meterTick(ae::Cfxunit& u)
{
    if (section() == 0)
    {
        gateLeds = fxstrip::evenGateLadder(returnLevel(u.getRtnValue(0)));
        repaint(evenGateLadder);
    }
    else if (section() == 2)
    {
        needle = fxstrip::compressorNeedle(returnLevel(u.getRtnValue(2)));
        repaint(evenMeter);
    }
}

void FxEvenChannel::paintMeters(juce::Graphics& g, int s)
{
    if (s == 0)
    {
        // Neighbouring LEDs overlap: each is drawn at its frame size, upwards.
        for (int j = 0; j < 9; ++j) drawLed(g, led, 102, 293 - 16 * j, j < gateLeds);
    }
    else if (s == 2)
    {
        // Keeps the needle's foot, which lies below the window, off the panel; the saved state
        // gives back the full clip afterwards.
        const juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(evenMeter);
        // Two lines one pixel apart in different greys make up one needle, the second drawn over
        // the first.
        drawNeedle(g, evenGauge, needle, {898, 231}, 4);
        drawNeedle(g, evenGauge, needle, {897, 230}, 6);
    }
}

FxVintageChannel::FxVintageChannel() : FxStripPage(vintageLook, true) {}

// The flag tells the two VU needles apart: true holds the limiting needle at 1100 at most, false
// lets the levelling needle go beyond.
void FxVintageChannel::meterTick(ae::Cfxunit& u)
{
    if (section() == 0)
    {
        limitingNeedle = fxstrip::vintageNeedle(returnLevel(u.getRtnValue(0)), true);
        repaint(limitingMeter);
    }
    else if (section() == 2)
    {
        levelingNeedle = fxstrip::vintageNeedle(returnLevel(u.getRtnValue(2)), false);
        repaint(levelingRepaint);
    }
}

namespace
{
// A VU window of the vintage strip: two needles while its stage is on; dimmed amber with one grey
// needle while it is off.
void paintVintageMeter(juce::Graphics& g, const gui_models::NeedleGeometry& needle, int pos, bool on,
                       void (*draw)(juce::Graphics&, const gui_models::NeedleGeometry&, int, juce::Point<int>,
                                    int))
{
    // The drawing function comes in as a pointer because drawNeedle is a protected member that a
    // free function cannot name; the page's own paintMeters can pass it.
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(needle.window);
    const juce::Point<int> upper = needle.pivot - juce::Point<int>(1, 1);
    if (on)
    {
        draw(g, needle, pos, needle.pivot, 6);
        draw(g, needle, pos, upper, 4);
        return;
    }
    // Two half-transparent fills leave a quarter of the background showing (0.5 * 0.5). They come
    // before the needle, so the needle itself is not dimmed.
    g.setColour(juce::Colour(colours::needleAmber).withAlpha(0.5f));
    g.fillRect(needle.window);
    g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.5f));
    g.fillRect(needle.window);
    draw(g, needle, pos, upper, 2);
}
} // namespace

void FxVintageChannel::paintMeters(juce::Graphics& g, int s)
{
    if (s == 0)
    {
        // Written before the meter and outside its window, so the clip set in paintVintageMeter
        // does not touch it.
        g.setColour(grey(8));
        g.setFont(fonts::plain(12.0f));
        g.drawText("ON", juce::Rectangle<int>(1012, 278, 40, 16), juce::Justification::centred, false);
        // Slot 5 is the switch in the last row of vintageDyn. slotOn is also false with no
        // parameter bound, so the meter then shows dimmed.
        paintVintageMeter(g, limitingGauge, limitingNeedle, slotOn(5), drawNeedle);
    }
    else if (s == 2)
        paintVintageMeter(g, levelingGauge, levelingNeedle, slotOn(25), drawNeedle);
}

FxBusChannel::FxBusChannel() : FxStripPage(busLook, true) {}

// The meter sits in section 2 but reads return value 0, unlike the other strips, whose section 2
// meters read value 2. The index is the unit's and does not follow the section number.
void FxBusChannel::meterTick(ae::Cfxunit& u)
{
    if (section() != 2) return;
    needle = fxstrip::compressorNeedle(returnLevel(u.getRtnValue(0)));
    repaint(busMeter);
}

void FxBusChannel::paintMeters(juce::Graphics& g, int s)
{
    if (s != 2) return;
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(busMeter);
    const bool on = slotOn(21);
    // The veil goes on before the needle and covers three quarters of the background's strength.
    if (!on)
    {
        g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.75f));
        g.fillRect(busMeter);
    }
    // Switched off, the needle is still drawn at its stored position, in greys 1 and 4 instead of
    // 4 and 6.
    drawNeedle(g, busGauge, needle, {255, 273}, on ? 4 : 1);
    drawNeedle(g, busGauge, needle, {254, 272}, on ? 6 : 4);
}
