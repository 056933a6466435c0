/*
 * Builds the enhancer page from a table of control rows and drives two needles. On each meter tick
 * the louder output channel is combined with the stereo and the mono level control to give each
 * needle its own target, which its ballistics then follow. Painting draws the needles from the
 * positions the ticks left behind.
 */
#include "gui/fx/FxEnhancer.h"

#include "core/ncl_par.h"
#include "gui/models/DynMeterLaws.h"
#include "model/fx/ae_fx.h"

#include <algorithm>
#include <cmath>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxenhancer_parts
{
constexpr const char* enKnob = "EnhancerKnob1_65X32Y32H64_png";
// The header's solo and soloLamp are positions 9 and 10 in this table. Up to the switch, row and
// slot numbers agree; the lamp repeats slot 9, so the knobs after it sit one row past their slot.
constexpr PageRow enhancerRows[] = {
    fxKnob(enKnob, 104, 104, 65, 1, 532, 188, FxEnhancer::stereoLevelSlot),
    fxKnob(enKnob, 104, 104, 65, 1, 420, 188, 1),
    fxKnob(enKnob, 104, 104, 65, 1, 764, 188, FxEnhancer::monoLevelSlot),
    fxKnob(enKnob, 104, 104, 65, 1, 644, 188, 3), fxKnob(enKnob, 104, 104, 65, 1, 868, 188, 4),
    fxKnob(enKnob, 104, 104, 65, 1, 100, 188, 5), fxKnob(enKnob, 104, 104, 65, 1, 204, 188, 6),
    fxKnob(enKnob, 104, 104, 65, 1, 308, 188, 7), fxKnob(enKnob, 104, 104, 65, 1, 980, 188, 8),
    fxToggle("PsychoBassSwitch1_2X36Y36H72_png", 104, 104, litSecond, 980, 68, 9),
    // Its picture is lit in its first frame, as on the dual pitch and mastering pages.
    fxLamp("DualPitchLEDYellow1_2X12Y12H24_png", 24, 24, litFirst, 990, 129, 9),
    fxKnob(enKnob, 104, 104, 65, 1, 100, 60, 10), fxKnob(enKnob, 104, 104, 65, 1, 204, 60, 11),
    fxKnob(enKnob, 104, 104, 65, 1, 308, 60, 12)};
// The needle stands upright 3 dB below the level control's full scale; beyond, each side has its
// own scale.
constexpr float enUpperDb = 6.0f, enUpperSpan = 572.0f, enLowerDb = 17.0f, enLowerSpan = 551.0f;
constexpr int enLowest = 100, enHighest = 1240;
} // namespace fxenhancer_parts
using namespace fxenhancer_parts;

FxEnhancer::FxEnhancer() : FxTablePage("EnhancerRGB_png", enhancerRows, true) {}

FxEnhancer::~FxEnhancer() = default;

int FxEnhancer::needleTarget(int loudest, float level)
{
    const auto e = static_cast<float>(loudest / 256.0 + 3.0);
    const float c = (level + 100.0f) / 100.0f;
    // A level of -100 makes c zero, which has no finite logarithm, so gains at or below the
    // silence limit count as -127 dB.
    const float g = c > static_cast<float>(FxModelBase::silence) ? 20.0f * std::log10(c) : -127.0f;
    const float d = g + e;
    const float upright = static_cast<float>(fxlaws::uprightPosition);
    // Both scales meet at d = -3, the upright position. With the level at 0, a loudest of -1536
    // (-6 dB) gives d = -3 and stands upright, 0 gives d = 3 and lands 572 above it, and -5888
    // (-23 dB) gives d = -20 and lands 551 below.
    const float t = d >= -3.0f ? (d + 3.0f) / enUpperDb * enUpperSpan + upright
                               : (d + 3.0f) / enLowerDb * enLowerSpan + upright;
    return std::clamp(gui_models::truncClamped(t), enLowest, enHighest);
}

void FxEnhancer::meterTick(ae::Cfxunit& unit)
{
    int left = 0, right = 0;
    unit.getOutLevels(&left, &right);
    const int slots[2] = {stereoLevelSlot, monoLevelSlot};
    for (size_t n = 0; n < needles.size(); ++n)
    {
        ncl::Cpar* level = bound(slots[n]);
        // An unbound level leaves its needle where it was.
        if (level == nullptr) continue;
        const int before = needles[n].position;
        needles[n].follow(needleTarget(std::max(left, right), level->value.load()));
        if (needles[n].position != before) repaint(windows[n]);
    }
}

void FxEnhancer::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (size_t n = 0; n < needles.size(); ++n)
        fxlaws::drawNeedle(g, windows[n], pivots[n], needleLength, needles[n].position);
}
