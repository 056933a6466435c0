/*
 * Builds the dual pitch page from a table of control rows, then adds caption pictures and two
 * six-LED output columns. A meter tick converts both channel levels to LED counts and keeps them
 * in lit; painting draws every LED from those counts, lit or dark. Captions and LED pictures are
 * fetched once at construction, so painting just draws them.
 */
#include "gui/fx/FxDualPitch.h"

#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdualpitch_parts
{
constexpr const char* dpKnob = "DualPitchKnob1_65X32Y32H64_png";
constexpr const char* dpCutKnob = "DualPitchKnob3_65X28Y28H56_png";
constexpr const char* dpYellow = "DualPitchLEDYellow1_2X12Y12H24_png";
// The header's insertLamp and insertSwitch are positions 0 and 1 in this table, so these two rows
// must stay first. They put each knob's row two places after its slot number.
constexpr PageRow dualPitchRows[] = {
    fxLamp(dpYellow, 24, 24, litFirst, 64, 212, FxModelBase::insertSlot),
    fxToggle("DualPitchSwitch1_2X40Y16H80_png", 88, 44, litFirst, 32, 232, FxModelBase::insertSlot),
    fxKnob(dpKnob, 80, 104, 65, 2, 180, 208, 0),
    fxKnob(dpKnob, 80, 104, 65, 2, 298, 208, 1),
    fxKnob(dpKnob, 80, 104, 65, 2, 181, 61, 2),
    fxKnob(dpKnob, 80, 104, 65, 2, 421, 61, 3),
    fxKnob(dpKnob, 80, 104, 65, 2, 420, 208, 4),
    fxKnob(dpKnob, 80, 104, 65, 2, 710, 208, 5),
    fxKnob(dpKnob, 80, 104, 65, 2, 834, 208, 6),
    fxKnob(dpKnob, 80, 104, 65, 2, 710, 64, 7),
    fxKnob(dpKnob, 80, 104, 65, 2, 952, 64, 8),
    fxKnob(dpKnob, 80, 104, 65, 2, 952, 208, 9),
    fxKnob(dpCutKnob, 92, 104, 65, 2, 559, 94, 10),
    fxKnob(dpCutKnob, 92, 104, 65, 2, 559, 4, 11)};

struct DpCaption
{
    const char* picture;
    int x, y;
};
constexpr DpCaption dpCaptions[] = {
    {"DualPitch_DelayX34Y16_png", 186, 39},      {"DualPitch_DelayX34Y16_png", 716, 39},
    {"DualPitch_PanX23Y16_png", 437, 39},        {"DualPitch_PanX23Y16_png", 969, 39},
    {"DualPitch_SemitonesX61Y16_png", 169, 181}, {"DualPitch_SemitonesX61Y16_png", 699, 181},
    {"DualPitch_CentsX34Y16_png", 304, 181},     {"DualPitch_CentsX34Y16_png", 840, 181},
    {"DualPitch_LevelX34Y16_png", 426, 181},     {"DualPitch_LevelX34Y16_png", 958, 181}};
constexpr int dpLedSize = 24;
// Below this the LEDs step every 6 dB, above it every 3 dB.
constexpr int dpKnee = -1664, dpStepLow = 1536, dpStepHigh = 768;
} // namespace fxdualpitch_parts
using namespace fxdualpitch_parts;

FxDualPitch::FxDualPitch()
    : FxTablePage("DualPitchRGB_png", dualPitchRows, true),
      ledPictures{Pictures::get("DualDeEsserLEDGreen1_2X12Y12H24_png"), Pictures::get(dpYellow),
                  Pictures::get("DimensionLEDred1_2X12Y12H24_png")}
{
    for (const DpCaption& c : dpCaptions) captions.push_back({Pictures::get(c.picture), {c.x, c.y}});
}

FxDualPitch::~FxDualPitch() = default;

int FxDualPitch::ledCount(int v)
{
    // Both scales give 4 at the knee, so the count does not jump there: -1664 gives -2 + 6 and
    // -1665 gives 0 + 4. Division truncates toward zero, so a LED goes out exactly on its step:
    // -767 still lights 6, -768 (-3 dB) lights 5, -3072 (-12 dB) lights 3 and -7680 (-30 dB) none.
    // The clamp catches levels beyond either end, such as 768, which would give 7.
    const int n = v < dpKnee ? (v + dpStepLow) / dpStepLow + 4 : v / dpStepHigh + 6;
    return std::clamp(n, 0, leds);
}

void FxDualPitch::meterTick(ae::Cfxunit& unit)
{
    int left = 0, right = 0;
    unit.getOutLevels(&left, &right);
    const std::array<int, 2> n{ledCount(left), ledCount(right)};
    // The pair is compared as a whole, because one repaint area covers both columns.
    if (n == lit) return;
    lit = n;
    repaint(meterArea);
}

void FxDualPitch::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (const Caption& c : captions) g.drawImageAt(c.picture, c.at.x, c.at.y);
    // LEDs are 24 pixels high but 20 apart, so each one overlaps the top 4 pixels of the one
    // below; going upward keeps the higher LED in front.
    for (bool right : {false, true})
        for (int j = 0; j < leds; ++j)
        {
            const juce::Image& led = ledPictures[j < 3 ? 0 : (j < 5 ? 1 : 2)];
            const juce::Point<int> at = ledPosition(right, j);
            const int frame = j < lit[right ? 1 : 0] ? 0 : 1;
            g.drawImage(led, at.x, at.y, dpLedSize, dpLedSize, frame * dpLedSize, 0, dpLedSize, dpLedSize);
        }
}
