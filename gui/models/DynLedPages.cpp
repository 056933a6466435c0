/*
 * Draws gain-reduction LEDs for pages that supply their own background and table. A tick stores a
 * lamp state or a count of lit LEDs and requests repaints; painting reads only that stored value.
 * Each LED picture holds two frames side by side, hence the halved widths.
 */
#include "gui/models/DynLedPages.h"

#include "gui/models/ModelPageParts.h"
#include "gui/widgets/Pictures.h"
#include "model/dynamics_eq/ae_dynamics.h"

using gui_modules::Pictures;
using namespace gui_models;

GrLedPage::GrLedPage(const char* background, std::span<const PageRow> table, const char* ledName,
                     juce::Point<int> centre)
    : DynModelPage(background, table, true), led(Pictures::get(ledName))
{
    const int fw = led.getWidth() / 2;
    const int fh = led.getHeight();
    // Legend, repaint and drawing share this rectangle, so they can't drift apart. A 24 by 24
    // frame centred at (153, 76) starts at (141, 64).
    ledArea = {centre.x - fw / 2, centre.y - fh / 2, fw, fh};
    addMeterLegend({ledArea, "GR", {}, {}});
}

void GrLedPage::meterTick(ae::Cdynamics& d)
{
    if (store(ledLit, reducing(d))) repaint(ledArea);
}

void GrLedPage::paintMeters(juce::Graphics& g)
{
    drawLed(g, led, ledArea.getX(), ledArea.getY(), ledLit);
}

Even88LedPage::Even88LedPage(const char* background, std::span<const PageRow> table)
    : DynModelPage(background, table, true), led(Pictures::get("EvenLED1_2X24Y16H48_png"))
{
    // The ladder gives the end texts: 0.5 dB for the first LED, 49 dB for all nine.
    const auto ends = gui_models::ladderEnds(gui_models::nineLedLadder, 9);
    addMeterLegend(
        {{102, 121, 48, 160}, "GAIN REDUCTION", ends[0], ends[1], gui_models::MeterLegend::From::bottom});
}

void Even88LedPage::meterTick(ae::Cdynamics& d)
{
    const int fw = led.getWidth() / 2;
    const int fh = led.getHeight();
    // LED j is centred at y = 265 - 16j, from 265 up to 137; paintMeters must use the same
    // formula.
    storeLadder(grLeds, isOn() ? gui_models::nineLedLadder(gainOf(d)) : 0, 9,
                [&](int j) { return ledBounds(led, 126 - fw / 2, 265 - fh / 2 - 16 * j); });
}

void Even88LedPage::paintMeters(juce::Graphics& g)
{
    const int fw = led.getWidth() / 2;
    const int fh = led.getHeight();
    for (int j = 0; j < 9; ++j) drawLed(g, led, 126 - fw / 2, 265 - fh / 2 - 16 * j, j < grLeds);
}

Soul9kLedPage::Soul9kLedPage(const char* background, std::span<const PageRow> table, int left)
    : DynModelPage(background, table, true), soulLed(Pictures::get("SoulLED1_2X12Y12H24_png")),
      bdxLed(Pictures::get("BdxLED1_2X12Y12H24_png")), x(left)
{
    const auto ends = gui_models::ladderEnds(gui_models::fiveLedLadder, 5);
    addMeterLegend(
        {{left, 140, 24, 152}, "GAIN REDUCTION", ends[0], ends[1], gui_models::MeterLegend::From::bottom});
}

void Soul9kLedPage::meterTick(ae::Cdynamics& d)
{
    // The lower three LEDs use one picture, the upper two the other. The fifth starts at y = 140,
    // the legend's top.
    storeLadder(grLeds, gui_models::fiveLedLadder(gainOf(d)), 5,
                [this](int j) { return ledBounds(j < 3 ? soulLed : bdxLed, x, 268 - 32 * j); });
}

void Soul9kLedPage::paintMeters(juce::Graphics& g)
{
    for (int j = 0; j < 5; ++j) drawLed(g, j < 3 ? soulLed : bdxLed, x, 268 - 32 * j, j < grLeds);
}
