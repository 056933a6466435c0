/*
 * Lays out the delay page from a table of rows, adds three mode keys that share one parameter slot
 * with the mode picture, and slides two pointers with the unit's output levels. A meter tick reads
 * both levels, moves the pointers through one piecewise-linear law, and repaints their strip only
 * when that step reports a change. The printed scale marks come from the same law, so marks and
 * pointers agree.
 */
#include "gui/fx/FxStereoDelay.h"

#include "gui/base/Layout.h"
#include "gui/fx/FxPageParts.h"
#include "gui/models/PageWidgets.h"
#include "model/fx/ae_fx.h"

#include <algorithm>
#include <cstdint>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace stereodelay_parts
{
constexpr const char* sdBig = "StereoDelayKnob1_65X80Y80H160_png";
constexpr const char* sdSmall = "StereoDelayKnob2_65X36Y36H72_png";
constexpr PageRow stereoDelayRows[] = {
    fxLamp("StereoDelayLED1_2X32Y32H64_png", 48, 48, litFirst, 892, 24, FxModelBase::insertSlot),
    fxKnob("StereoDelayMode1_3X108Y72H216_png", 240, 160, 3, 0, 400, 112, FxStereoDelay::modeSlot),
    fxKnob(sdBig, 184, 184, 65, 2, 188, 26, 0),
    fxKnob(sdBig, 184, 184, 65, 2, 674, 26, 5),
    fxKnob(sdSmall, 128, 128, 65, 2, 32, 200, 2),
    fxKnob(sdSmall, 128, 128, 65, 2, 160, 200, 3),
    fxKnob(sdSmall, 128, 128, 65, 2, 288, 200, 4),
    fxKnob(sdSmall, 128, 128, 65, 2, 632, 200, 6),
    fxKnob(sdSmall, 128, 128, 65, 2, 760, 200, 7),
    fxKnob(sdSmall, 128, 128, 65, 2, 944, 40, 9),
    fxKnob(sdSmall, 128, 128, 65, 2, 944, 200, 8)};
constexpr const char* sdKeys[] = {"StereoDelaySwitch1_2X40Y40H80_png", "StereoDelaySwitch2_2X40Y40H80_png",
                                  "StereoDelaySwitch3_2X40Y40H80_png"};
constexpr int sdPointerX[2] = {900, 920};
// The scale's bends: from each level (1/256 dB) down to the next, the height at the bend and the
// heights gained over the level span.
struct SdBend
{
    int from, span, base, rise;
};
// Each segment must end where the next begins, or the pointers would jump: 136 - 36 = 100, 100 -
// 42 = 58, 58 - 22 = 36, and 36 - 36 = 0 at -18432. The top segment joins likewise, 186 - 50 =
// 136.
constexpr SdBend sdBends[] = {
    {-1536, 1536, 136, 36}, {-3072, 3072, 100, 42}, {-6144, 3072, 58, 22}, {-9216, 9216, 36, 36}};
constexpr int sdTop = 186, sdTopRise = 50, sdTopSpan = 1536, sdHighest = 1 << 20;
} // namespace stereodelay_parts
using namespace stereodelay_parts;

FxStereoDelay::FxStereoDelay()
    : FxTablePage("StereoDelayRGB_png", stereoDelayRows, true),
      pointerPictures{Pictures::get("StereoDelayNeedle1_1X8Y12_png"),
                      Pictures::get("StereoDelayNeedle2_1X8Y12_png")}
{
    for (int i = 0; i < modes; ++i)
    {
        auto& key = modeKeys[static_cast<size_t>(i)];
        key = fxparts::selector(80, 80, i, sdKeys[i]);
        addAndMakeVisible(*key);
        gui_modules::FxRadioButton& k = *key;
        // The lambda holds a reference to the key itself, so a key must not be replaced once it is
        // bound.
        bind([&k](ncl::Cpar* p) { bindPageWidget(k, p); }, modeSlot);
    }
    // The pointers' scale: where their tips stand at some levels, by their own law.
    std::vector<gui_models::MeterMark> marks;
    // Multiplying by 256 gives the law's units: -12 dB becomes -3072, height 100, so its mark
    // stands at y = 172.
    for (const int db : {0, -6, -12, -24, -36})
        marks.push_back(
            {scaleFloor - pointerTarget(db * 256), db == 0 ? juce::String("0 dB") : juce::String(db)});
    captioner.addMeterLegend({pointerArea, "OUT", {}, {}, gui_models::MeterLegend::From::bottom, marks});
    resized();
}

// Defined here because the header only forward-declares the button type that the key pointers must
// delete.
FxStereoDelay::~FxStereoDelay() = default;

int FxStereoDelay::pointerTarget(int v)
{
    // Levels arrive unchecked: a loud one is kept in range, where it lies far above the scale.
    if (v >= -sdTopSpan)
        return static_cast<int>(std::min<int64_t>(sdTop + int64_t{sdTopRise} * v / sdTopSpan, sdHighest));
    // Segments run from loud to quiet, so the first match is the right one: -2304 (-9 dB) gives
    // 136 + 36 * -768 / 1536 = 118.
    for (const SdBend& b : sdBends)
        if (v >= b.from - b.span) return b.base + b.rise * (v - b.from) / b.span;
    return 0;
}

void FxStereoDelay::meterTick(ae::Cfxunit& unit)
{
    int levels[2] = {0, 0};
    unit.getOutLevels(&levels[0], &levels[1]);
    if (fxlaws::followLevels(pointers, levels, pointerTarget)) repaint(pointerArea);
}

void FxStereoDelay::resized()
{
    FxTablePage::resized();
    for (int i = 0; i < modes; ++i)
        if (modeKeys[static_cast<size_t>(i)] != nullptr)
            layout::apply({{"mode key",
                            *modeKeys[static_cast<size_t>(i)],
                            {412 + 68 * i, 36},
                            layout::Overlap::group1}});
}

void FxStereoDelay::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    juce::Graphics::ScopedSaveState clip(g);
    // A pointer at height 0 is drawn from y = 272, the strip's bottom edge, so the clip hides it
    // entirely.
    g.reduceClipRegion(pointerArea);
    for (size_t n = 0; n < pointers.size(); ++n)
        g.drawImageAt(pointerPictures[n], sdPointerX[n], scaleFloor - pointers[n].position);
}
