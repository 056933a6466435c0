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

const juce::Point<int> tabPlaces[] = {{444, 0}, {510, 0}, {576, 0}};

const char* const soulLed = "SoulLED1_2X12Y12H24_png";
const char* const bdxLed = "BdxLED1_2X12Y12H24_png";
const char* const soulKnob1 = "SoulKnob1_65X36Y36H72_png";

// Meter rectangles: what a tick repaints, and the needles' windows.
const juce::Rectangle<int> soulGateLadder{140, 164, 48, 180}, soulCompLadder{168, 164, 48, 180};
const juce::Rectangle<int> evenGateLadder{102, 165, 48, 160}, evenMeter{786, 80, 222, 102};
const juce::Rectangle<int> limitingMeter{778, 116, 220, 107};
// The levelling meter is repainted one row taller than its window.
const juce::Rectangle<int> levelingMeter{442, 131, 223, 136}, levelingRepaint{442, 131, 223, 137};
const juce::Rectangle<int> busMeter{144, 96, 220, 132};

const char* const soulTabs[] = {"STRIP_GATEX33Y19H72_png", "STRIP_EQX33Y19H72_png", "STRIP_DYNX33Y19H72_png"};
const char* const soulTabNames[] = {"GATE", "EQ", "DYN"};
const char* const soulBackgrounds[] = {"Soul_9000_GateExpanderRGB_png", "Soul_Analog_EQRGB_png",
                                       "Soul_9000_Channel_ComRGB_png"};
const FxStripWidget soulTable[] = {
    toggle(0, "SoulSwitch1_2X44Y32H88_png", 88, 64, 108, 106, 6),
    toggle(0, "SoulSwitch2_2X44Y32H88_png", 88, 64, 508, 250, 5),
    toggle(0, "SoulSwitch3_2X44Y32H88_png", 88, 64, 908, 250, 4),
    lamp(0, soulLed, 24, 188, 128, 6),
    lamp(0, soulLed, 24, 588, 272, 5),
    lamp(0, soulLed, 24, 988, 272, 4),
    knob(0, soulKnob1, 65, 128, 288, 196, 3, above),
    knob(0, soulKnob1, 65, 128, 488, 100, 0, above),
    knob(0, soulKnob1, 65, 128, 688, 196, 1, above),
    knob(0, soulKnob1, 65, 128, 888, 100, 2, above),
    toggle(1, "SoulSwitch8_2X32Y44H64_png", 64, 88, 472, 96, 11),
    lamp(1, bdxLed, 24, 492, 176, 11),
    toggle(1, "SoulSwitch9_2X32Y44H64_png", 64, 88, 568, 96, 15),
    lamp(1, bdxLed, 24, 588, 176, 15),
    toggle(1, "SoulSwitch11_2X32Y44H64_png", 64, 88, 960, 96, 7),
    lamp(1, bdxLed, 24, 980, 176, 7),
    knob(1, "SoulKnob4_65X36Y36H72_png", 65, 128, 16, 76, 20, below),
    knob(1, "SoulKnob4_65X36Y36H72_png", 65, 128, 176, 76, 9),
    knob(1, "SoulKnob4_65X36Y36H72_png", 65, 128, 104, 220, 8),
    knob(1, "SoulKnob5_65X36Y36H72_png", 65, 128, 336, 76, 13),
    knob(1, "SoulKnob5_65X36Y36H72_png", 65, 128, 264, 220, 12),
    knob(1, "SoulKnob5_65X36Y36H72_png", 65, 128, 408, 220, 10),
    knob(1, "SoulKnob6_65X36Y36H72_png", 65, 128, 640, 76, 17),
    knob(1, "SoulKnob6_65X36Y36H72_png", 65, 128, 568, 220, 16),
    knob(1, "SoulKnob6_65X36Y36H72_png", 65, 128, 712, 220, 14),
    knob(1, "SoulKnob7_65X36Y36H72_png", 65, 128, 800, 76, 19),
    knob(1, "SoulKnob7_65X36Y36H72_png", 65, 128, 872, 220, 18),
    toggle(2, "SoulSwitch4_2X44Y32H88_png", 88, 64, 148, 106, 21),
    toggle(2, "SoulSwitch5_2X44Y32H88_png", 88, 64, 628, 250, 24),
    toggle(2, "SoulSwitch6_2X44Y32H88_png", 88, 64, 868, 106, 26),
    lamp(2, soulLed, 24, 228, 128, 21),
    lamp(2, soulLed, 24, 708, 272, 24),
    lamp(2, bdxLed, 24, 948, 128, 26),
    knob(2, soulKnob1, 65, 128, 368, 196, 22, above),
    knob(2, soulKnob1, 65, 128, 608, 100, 25, above),
    knob(2, soulKnob1, 65, 128, 848, 196, 23, above),
};
const FxStripPage::Look soulLook{soulTabs, tabPlaces, soulBackgrounds, soulTable, soulTabNames};

const char* const evenBackgrounds[] = {"EVEN88_GateRGB_png", "Even88_FormantRGB_png",
                                       "Even_CompressorRGB_png"};
const char* const evenKnob1 = "EvenKnob1_65X36Y36H72_png";
const char* const evenKnob2 = "EvenKnob2_65X36Y36H72_png";
const char* const evenKnob3 = "EvenKnob3_65X36Y36H72_png";
const char* const evenKnob4 = "EvenKnob4_65X36Y36H72_png";
const char* const evenKnob5 = "EvenKnob5_6X36Y36H72_png";
const char* const evenKnob9 = "EvenKnob9_65X36Y36H72_png";
const char* const evenKnob10 = "EvenKnob10_65X36Y36H72_png";
const char* const evenSwitch2 = "EvenSwitch2_2X24Y44H48_png";
const char* const evenSwitch4 = "EvenSwitch4_2X40Y32H80_png";
const FxStripWidget evenTable[] = {
    toggle(0, "SoulSwitch1_2X44Y32H88_png", 88, 64, 80, 92, 6),
    lamp(0, soulLed, 24, 160, 114, 6),
    toggle(0, "Even88Switch3_2X44Y32H88_png", 88, 64, 172, 258, 4),
    toggle(0, "Even88Switch2_2X44Y32H88_png", 88, 64, 445, 258, 5),
    lamp(0, bdxLed, 24, 528, 279, 5),
    lamp(0, bdxLed, 24, 255, 279, 4),
    knob(0, evenKnob1, 65, 148, 280, 120, 1, above),
    knob(0, evenKnob2, 65, 148, 480, 120, 0, above),
    knob(0, evenKnob3, 65, 148, 680, 120, 2, above),
    knob(0, evenKnob1, 65, 148, 880, 120, 3, above),
    toggle(1, "EvenSwitch7_2X40Y32H80_png", 64, 64, 40, 76, 7, litFirst),
    toggle(1, "EvenSwitch9_2X40Y32H80_png", 64, 64, 40, 156, 11, litFirst),
    toggle(1, evenSwitch4, 64, 64, 136, 248, 10, litFirst),
    toggle(1, "EvenSwitch8_2X40Y32H80_png", 64, 64, 1000, 156, 21, litFirst),
    toggle(1, evenSwitch4, 64, 64, 904, 248, 20, litFirst),
    knob(1, evenKnob1, 65, 108, 18, 214, 8),
    knob(1, evenKnob1, 65, 108, 210, 214, 9),
    knob(1, evenKnob9, 65, 108, 402, 214, 13),
    knob(1, evenKnob10, 65, 108, 594, 214, 16),
    knob(1, evenKnob3, 65, 108, 786, 214, 19),
    knob(1, evenKnob3, 65, 108, 978, 214, 18),
    knob(1, "EvenKnob12_65X36Y36H72_png", 65, 108, 114, 102, 14),
    knob(1, evenKnob9, 65, 108, 306, 102, 12),
    knob(1, evenKnob10, 65, 108, 498, 102, 15),
    knob(1, "EvenKnob13_65X36Y36H72_png", 65, 108, 690, 102, 17),
    knobWH(1, evenKnob2, 65, 108, 128, 882, 92, 22, above),
    toggle(2, evenSwitch2, 64, 64, 384, 108, 27),
    toggle(2, evenSwitch2, 64, 64, 624, 108, 23),
    toggle(2, evenSwitch2, 64, 64, 384, 252, 31),
    toggle(2, evenSwitch2, 64, 64, 624, 252, 26),
    knob(2, evenKnob5, 6, 128, 88, 76, 30),
    knob(2, evenKnob4, 65, 128, 88, 220, 28, above),
    knob(2, "EvenKnob6_7X36Y36H72_png", 7, 128, 248, 76, 32),
    knob(2, "EvenKnob7_5X36Y36H72_png", 5, 128, 248, 220, 29),
    knob(2, evenKnob5, 6, 128, 488, 76, 25),
    knob(2, evenKnob4, 65, 128, 488, 220, 24, above),
};
const FxStripPage::Look evenLook{soulTabs, tabPlaces, evenBackgrounds, evenTable, soulTabNames};

const char* const vintageTabs[] = {"STRIP_DYNX33Y19H72_png", "STRIP_EQX33Y19H72_png",
                                   "STRIP_LVLX33Y19H72_png"};
const char* const vintageTabNames[] = {"DYN", "EQ", "LEVEL"};
const char* const vintageBackgrounds[] = {"Limiting_AmpRGB_png", "PulsarRGB_png", "Leveling_AmpRGB_png"};
const char* const limitSwitch = "LimitSwitch1_2X24Y40H48_png";
const char* const limitKnob1 = "LimitKnob1_69X60Y60H120_png";
const char* const limitKnob2 = "LimitKnob2_59X36Y36H72_png";
const char* const fairSwitch = "FairSwitch1_2X24Y24H48_png";
const char* const pulsarLed = "PulsarLED1_2X40Y40H80_png";
const char* const pulsarKnob1 = "PulsarKnob1_5X44Y44H88_png";
const char* const pulsarKnob3 = "PulsarKnob3_53X36Y36H72_png";
const char* const levelKnob = "LevelKnob1_57X56Y56H112_png";
const FxStripWidget vintageTable[] = {
    radio(0, limitSwitch, 48, 697, 260, 4, 0),
    radio(0, limitSwitch, 48, 697, 212, 4, 1),
    radio(0, limitSwitch, 48, 697, 164, 4, 2),
    radio(0, limitSwitch, 48, 697, 116, 4, 3),
    // A larger click area below the four keys for the fifth ratio.
    radio(0, nullptr, 80, 681, 308, 4, 4),
    knob(0, limitKnob1, 69, 168, 60, 128, 0, above),
    knob(0, limitKnob1, 69, 168, 284, 128, 1, above),
    knob(0, limitKnob2, 59, 128, 512, 84, 2, above),
    knob(0, limitKnob2, 59, 128, 512, 212, 3, above),
    toggle(0, limitSwitch, 48, 48, 1032, 260, 5),
    toggle(1, fairSwitch, 64, 64, 88, 252, 15, litFirst),
    lamp(1, pulsarLed, 64, 32, 252, 15, litSecond),
    toggle(1, fairSwitch, 64, 64, 568, 252, 6, litFirst),
    lamp(1, pulsarLed, 64, 512, 252, 6, litSecond),
    knob(1, pulsarKnob1, 5, 128, 144, 76, 17),
    knob(1, "PulsarKnob2_11X44Y44H88_png", 11, 128, 256, 76, 19),
    knob(1, pulsarKnob1, 5, 128, 368, 76, 21),
    knob(1, pulsarKnob3, 53, 128, 512, 76, 8, above),
    knob(1, "PulsarKnob4_4X44Y44H88_png", 4, 128, 624, 76, 9),
    knob(1, pulsarKnob3, 53, 128, 736, 76, 10, above),
    knob(1, "PulsarKnob5_7X44Y44H88_png", 7, 128, 848, 76, 12),
    knob(1, pulsarKnob3, 53, 128, 960, 76, 13, above),
    knob(1, pulsarKnob3, 53, 128, 144, 220, 16, above),
    knob(1, pulsarKnob3, 53, 128, 256, 220, 18, above),
    knob(1, pulsarKnob3, 53, 128, 368, 220, 20, above),
    knob(1, pulsarKnob3, 53, 128, 624, 220, 7, above),
    knob(1, pulsarKnob3, 53, 128, 792, 220, 11, above),
    knob(1, "PulsarKnob6_3X44Y44H88_png", 3, 128, 960, 220, 14),
    toggle(2, fairSwitch, 64, 64, 936, 212, 25, litFirst),
    toggle(2, fairSwitch, 64, 64, 64, 212, 24, litFirst),
    knob(2, levelKnob, 57, 180, 206, 154, 22, below),
    knob(2, levelKnob, 57, 180, 718, 154, 23, below),
};
const FxStripPage::Look vintageLook{vintageTabs, tabPlaces, vintageBackgrounds, vintageTable,
                                    vintageTabNames};

const char* const busTabs[] = {"STRIP_WARMX33Y19H72_png", "STRIP_EQX33Y19H72_png", "STRIP_DYNX33Y19H72_png"};
const char* const busTabNames[] = {"WARM", "EQ", "DYN"};
const char* const busBackgrounds[] = {"Soul_WarmthRGB_png", "Even84RGB_png", "Soul_G_Bus_ComRGB_png"};
const FxStripWidget busTable[] = {
    toggle(0, "SoulSwitch4_2X44Y32H88_png", 88, 64, 148, 108, 5),
    lamp(0, soulLed, 24, 228, 128, 5),
    knob(0, soulKnob1, 65, 128, 128, 196, 1, above),
    knob(0, "SoulKnob2_65X36Y36H72_png", 65, 128, 307, 100, 0, above),
    knob(0, "SoulKnob3_65X36Y36H72_png", 65, 128, 486, 196, 3, above),
    knob(0, soulKnob1, 65, 128, 664, 100, 2, above),
    knob(0, "SoulKnob4_65X36Y36H72_png", 65, 128, 843, 196, 4, above),
    toggle(1, "EvenSwitch7_2X40Y32H80_png", 64, 64, 968, 180, 6, litFirst),
    toggle(1, evenSwitch4, 64, 64, 396, 180, 12, litFirst),
    knob(1, "EvenKnob8_61X36Y36H72_png", 61, 128, 80, 148, 7, above),
    // The small gain knobs sit on top of their band's stepped frequency knob.
    knob(1, "EvenKnob16_5X52Y52H104_png", 5, 160, 224, 132, 8, below),
    knob(1, evenKnob9, 65, 72, 268, 176, 9),
    knob(1, "EvenKnob15_7X52Y52H104_png", 7, 160, 480, 132, 10, below),
    knob(1, evenKnob9, 65, 72, 524, 176, 11),
    knob(1, "EvenKnob14_4X52Y52H104_png", 4, 160, 640, 132, 13, below),
    knob(1, evenKnob9, 65, 72, 684, 176, 14),
    knob(1, "EvenKnob2_65bX36Y36H72_png", 65, 128, 816, 148, 15, above),
    toggle(2, "SoulSwitch7_2X36Y24H72_png", 88, 64, 908, 244, 21, litFirst),
    knob(2, evenKnob5, 6, 136, 484, 80, 18),
    knob(2, evenKnob5, 6, 136, 684, 80, 19),
    knob(2, evenKnob5, 6, 136, 884, 80, 17),
    knob(2, evenKnob4, 65, 136, 484, 208, 16, above),
    knob(2, evenKnob4, 65, 136, 684, 208, 20, above),
};
const FxStripPage::Look busLook{busTabs, tabPlaces, busBackgrounds, busTable, busTabNames};

// Needles of the strips: window, pivot, length and the divisor of their angle.
const gui_models::NeedleGeometry evenGauge = fxstrip::stripNeedle(evenMeter, {898, 231}, 128, 2040);
const gui_models::NeedleGeometry limitingGauge = fxstrip::stripNeedle(limitingMeter, {889, 257}, 112, 2040);
const gui_models::NeedleGeometry levelingGauge = fxstrip::stripNeedle(levelingMeter, {554, 303}, 124, 2040);
const gui_models::NeedleGeometry busGauge = fxstrip::stripNeedle(busMeter, {255, 273}, 126, 2020);
} // namespace strippages
} // namespace
using namespace strippages;

FxSoulChannel::FxSoulChannel()
    : FxStripPage(soulLook, true), soulLed(gui_modules::Pictures::get(strippages::soulLed)),
      bdxLed(gui_modules::Pictures::get(strippages::bdxLed))
{
}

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
    for (int j = 0; j < 5; ++j) drawLed(g, j < 3 ? soulLed : bdxLed, x, 312 - 32 * j, j < count);
}

FxEvenChannel::FxEvenChannel()
    : FxStripPage(evenLook, true), led(gui_modules::Pictures::get("EvenLED1_2X24Y16H48_png"))
{
}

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
        const juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(evenMeter);
        drawNeedle(g, evenGauge, needle, {898, 231}, 4);
        drawNeedle(g, evenGauge, needle, {897, 230}, 6);
    }
}

FxVintageChannel::FxVintageChannel() : FxStripPage(vintageLook, true) {}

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
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(needle.window);
    const juce::Point<int> upper = needle.pivot - juce::Point<int>(1, 1);
    if (on)
    {
        draw(g, needle, pos, needle.pivot, 6);
        draw(g, needle, pos, upper, 4);
        return;
    }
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
        g.setColour(grey(8));
        g.setFont(fonts::plain(12.0f));
        g.drawText("ON", juce::Rectangle<int>(1012, 278, 40, 16), juce::Justification::centred, false);
        paintVintageMeter(g, limitingGauge, limitingNeedle, slotOn(5), drawNeedle);
    }
    else if (s == 2)
        paintVintageMeter(g, levelingGauge, levelingNeedle, slotOn(25), drawNeedle);
}

FxBusChannel::FxBusChannel() : FxStripPage(busLook, true) {}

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
    if (!on)
    {
        g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.75f));
        g.fillRect(busMeter);
    }
    drawNeedle(g, busGauge, needle, {255, 273}, on ? 4 : 1);
    drawNeedle(g, busGauge, needle, {254, 272}, on ? 6 : 4);
}
