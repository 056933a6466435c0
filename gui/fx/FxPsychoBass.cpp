/*
 * Shows a bass effect's controls from a table and moves two needles with the unit's output levels.
 * Each meter packet passes both levels through needleTarget into the shared `needles`, and only a
 * reported change repaints their window. Paint then draws the needles at the stored positions,
 * over the base page.
 */
#include "gui/fx/FxPsychoBass.h"

#include "gui/models/DynMeterLaws.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace psychobass_parts
{
constexpr const char* pbKnob = "PsychoBassKnob2_65X36Y36H72_png";
constexpr PageRow psychoBassRows[] = {
    fxKnob("PsychoBassKnob1_60X36Y36H72_png", 128, 128, 60, 2, 72, 200, 0),
    fxKnob(pbKnob, 128, 128, 65, 2, 216, 200, 1), fxKnob(pbKnob, 128, 128, 65, 2, 360, 200, 2),
    fxToggle("PsychoBassSwitch1_2X36Y36H72_png", 88, 88, litSecond, 506, 220, 3)};
// Above -40 dB the scale spans 43 dB over 953 positions; below, 20 dB over 67.
constexpr float pbUpperSpan = 953.0f, pbUpperDb = 43.0f, pbLowerSpan = 67.0f, pbLowerDb = 20.0f;
constexpr float pbKnee = -40.0f, pbKneePosition = 225.0f;
constexpr int pbLowest = 157, pbHighest = 1178;
} // namespace psychobass_parts
using namespace psychobass_parts;

FxPsychoBass::FxPsychoBass() : FxTablePage("PsychoBassRGB_png", psychoBassRows, true) {}

FxPsychoBass::~FxPsychoBass() = default;

int FxPsychoBass::needleTarget(int level)
{
    // The 3 dB are added before the knee test, so the knee at -40 belongs to a level of -43 dB, or
    // -11008.
    const auto v = static_cast<float>(level / 256.0 + 3.0);
    const float upright = static_cast<float>(fxlaws::uprightPosition);
    // The two slopes meet at the knee: -20 / 43 x 953 + 668 is about 224.7, against 225 from the
    // lower one. Level 0 gives about 1177.7, just inside the upper limit.
    const float t = v >= pbKnee ? (v + 20.0f) / pbUpperDb * pbUpperSpan + upright
                                : (v - pbKnee) / pbLowerDb * pbLowerSpan + pbKneePosition;
    return std::clamp(gui_models::truncClamped(t), pbLowest, pbHighest);
}

void FxPsychoBass::meterTick(ae::Cfxunit& unit)
{
    int levels[2] = {0, 0};
    unit.getOutLevels(&levels[0], &levels[1]);
    if (fxlaws::followLevels(needles, levels, needleTarget)) repaint(needleArea);
}

void FxPsychoBass::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (size_t n = 0; n < needles.size(); ++n)
        fxlaws::drawNeedle(g, needleArea, pivots[n], needleLength, needles[n].position);
}
