/*
 * Builds the de-esser page from a table of control rows and adds four lamps to it. On each meter
 * tick the unit's return values become brightness figures in the shared intensity array, and just
 * the lamps whose figure changed are marked for repainting. The lamp drawing reads that array and
 * does not ask the unit again.
 */
#include "gui/fx/FxDeEsser.h"

#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdeesser_parts
{
constexpr const char* deKnob1 = "DualDeEsserKnob1_50X70Y70H140_png";
constexpr const char* deKnob2 = "DualDeEsserKnob2_50X48Y48H96_png";
// The header's female, male and mode are positions in this table (4, 5 and 6), so a row inserted
// before them would shift them.
constexpr PageRow deEsserRows[] = {
    fxKnob(deKnob1, 160, 160, 50, 2, 106, 80, 0),
    fxKnob(deKnob1, 160, 160, 50, 2, 394, 80, 1),
    fxKnob(deKnob2, 140, 140, 50, 2, 716, 114, 2),
    fxKnob(deKnob2, 140, 140, 50, 2, 868, 114, 3),
    fxToggle("DualDeEsserSwitchyellow2_2X20Y20H40_png", 64, 64, litSecond, 296, 96, 4),
    fxToggle("DualDeEsserSwitchBlue2_2X20Y20H40_png", 64, 64, litFirst, 296, 160, 4),
    fxToggle("DualDeEsserSwitch1_2X36Y36H72_png", 88, 88, litFirst, 588, 84, 5)};

// Lower bounds of the return value (exclusive) and the brightness above each.
struct DeStep
{
    int above, intensity;
};
constexpr DeStep deSteps[] = {{1000, 255}, {600, 204}, {300, 156}, {150, 128}, {80, 96}, {20, 64}, {10, 32}};
// Return value i's lamp.
constexpr juce::Point<int> deLamps[FxDeEsser::lamps] = {{214, 238}, {822, 110}, {502, 238}, {974, 110}};
} // namespace fxdeesser_parts
using namespace fxdeesser_parts;

FxDeEsser::FxDeEsser()
    : FxTablePage("DualDeEsserRGB_png", deEsserRows, true),
      lamp(gui_modules::Pictures::get("DualDeEsserLEDGreen1_2X12Y12H24_png"))
{
}

FxDeEsser::~FxDeEsser() = default;

int FxDeEsser::lampIntensity(int v)
{
    // The bounds run from high to low and the first one passed wins; in ascending order every
    // value above 10 would give 32. A value of 600 does not pass 600, passes 300 and gives 156.
    for (const DeStep& s : deSteps)
        if (v > s.above) return s.intensity;
    return 0;
}

juce::Rectangle<int> FxDeEsser::lampArea(int i)
{
    return {deLamps[i].x, deLamps[i].y, lampSize, lampSize};
}

void FxDeEsser::meterTick(ae::Cfxunit& unit)
{
    for (int i = 0; i < lamps; ++i)
    {
        const int a = lampIntensity(unit.getRtnValue(i));
        if (a == intensity[static_cast<size_t>(i)]) continue;
        intensity[static_cast<size_t>(i)] = a;
        repaint(lampArea(i));
    }
}

void FxDeEsser::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (int i = 0; i < lamps; ++i)
    {
        // Dark and lit frames cross-fade by the lamp's brightness.
        const juce::Rectangle<int> at = lampArea(i);
        const float lit = static_cast<float>(intensity[static_cast<size_t>(i)]) / 255.0f;
        g.setOpacity(1.0f - lit);
        // The dark frame is the picture's second one, the lit frame its first.
        g.drawImage(lamp, at.getX(), at.getY(), lampSize, lampSize, lampSize, 0, lampSize, lampSize);
        g.setOpacity(lit);
        g.drawImage(lamp, at.getX(), at.getY(), lampSize, lampSize, 0, 0, lampSize, lampSize);
    }
    g.setOpacity(1.0f);
}
