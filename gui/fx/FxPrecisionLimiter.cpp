/*
 * Builds a limiter's panel from one table of knobs, buttons and lamps, and adds a gain reduction
 * ladder drawn by hand. A meter packet reaches meterTick, which turns the unit's return value into
 * a count of lit LEDs and keeps it in `leds`. The repaint it asks for leads to paint, which draws
 * that many LEDs over the finished base page.
 */
#include "gui/fx/FxPrecisionLimiter.h"

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxStripMeterLaws.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxlimiter_parts
{
constexpr const char* plKnob = "PrecisionKnob3_65X44Y44H88_png";
constexpr const char* plButton = "PrecisionButton1_2X24Y24H48_png";
constexpr const char* plLamp = "BBDLEDred1_2X12Y12H24_png";
constexpr int plAutoGain = 4, plIns = FxModelBase::insertSlot;
// Row order matters: the header's autoGainLamp, autoGain, insertLamp and insertButton are places
// 0, 1, 8 and 9 here. A lamp and its button name the same slot, so both follow one parameter.
constexpr PageRow limiterRows[] = {fxLamp(plLamp, 48, 48, litFirst, 251, 188, plAutoGain),
                                   fxToggle(plButton, 64, 64, litFirst, 244, 223, plAutoGain),
                                   fxKnob(plKnob, 128, 128, 65, 2, 108, 178, 0),
                                   fxKnob(plKnob, 128, 128, 65, 2, 318, 178, 1),
                                   fxKnob(plKnob, 128, 128, 65, 2, 540, 38, 2),
                                   fxKnob(plKnob, 128, 128, 65, 2, 720, 38, 3),
                                   fxKnob(plKnob, 128, 128, 65, 2, 630, 178, 5),
                                   fxKnob(plKnob, 128, 128, 65, 2, 810, 178, 6),
                                   fxLamp(plLamp, 48, 48, litFirst, 938, 50, plIns),
                                   fxToggle(plButton, 64, 64, litFirst, 931, 85, plIns)};
} // namespace fxlimiter_parts
using namespace fxlimiter_parts;

FxPrecisionLimiter::FxPrecisionLimiter()
    : FxTablePage("PrecisionLimiterRGB_png", limiterRows, true),
      led(gui_modules::Pictures::get("PrecisionLED1_1X16Y7_png"))
{
    // As on the mastering page's limiter: a ladder dark at rest, named, without levels.
    captioner.addMeterLegend({ledColumn(), "GAIN REDUCTION", {}, {}, gui_models::MeterLegend::From::top});
}

FxPrecisionLimiter::~FxPrecisionLimiter() = default;

juce::Rectangle<int> FxPrecisionLimiter::ledColumn() const
{
    // The last LED adds its own height instead of a step: twenty LEDs take 19 x 11 = 209 pixels
    // plus one picture height.
    return {ledX, ledY, led.getWidth(), ledStep * (fxlaws::columnLeds - 1) + led.getHeight()};
}

void FxPrecisionLimiter::meterTick(ae::Cfxunit& unit)
{
    const int lit = fxstrip::mastering::limiterLeds(unit.getRtnValue(0));
    if (lit == leds) return;
    leds = lit;
    repaint(ledColumn());
}

void FxPrecisionLimiter::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    // Three lit LEDs stand at y 63, 74 and 85.
    for (int j = 0; j < leds; ++j) g.drawImageAt(led, ledX, ledY + ledStep * j);
}
