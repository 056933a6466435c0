/*
 * Adds a moving tape and two level needles to a table-driven page. Everything that moves is
 * advanced by meterTick: it steps counter, from which tapeFrame picks a picture, and lets the
 * needles follow the output levels through needleTarget. paint only reads that state.
 */
#include "gui/fx/FxTapeDelay.h"

#include "core/ncl_par.h"
#include "gui/models/DynMeterLaws.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace tapedelay_parts
{
constexpr const char* tdKnob = "OilCanKnob1_65X44Y44H88_png";
constexpr int tdIns = FxModelBase::insertSlot;
constexpr PageRow tapeDelayRows[] = {
    fxLamp("BBDLEDred1_2X12Y12H24_png", 24, 24, litFirst, 420, 218, tdIns),
    fxToggle("TapeEchoSwitch1_2X24Y24H48_png", 64, 64, litFirst, 624, 200, tdIns),
    fxKnob(tdKnob, 140, 140, 65, 2, 74, 130, 0),
    fxKnob(tdKnob, 140, 140, 65, 2, 234, 130, 1),
    fxKnob(tdKnob, 140, 140, 65, 2, 723, 130, 2),
    fxKnob(tdKnob, 140, 140, 65, 2, 883, 130, 3)};
// The needle stands upright 6 dB below full scale; above and below, each side has its own scale.
constexpr float tdUpperDb = 6.0f, tdLowerDb = 17.0f, tdSpan = 551.0f;
// The ends of both scales around the upright 668: 668 - 551 = 117 and 668 + 551 = 1219.
constexpr int tdLowest = 117, tdHighest = 1219;
} // namespace tapedelay_parts
using namespace tapedelay_parts;

FxTapeDelay::FxTapeDelay()
    : FxTablePage("TapeDelayRGB_png", tapeDelayRows, true), tape{Pictures::get("TapeEchoTape1_png"),
                                                                 Pictures::get("TapeEchoTape2_png"),
                                                                 Pictures::get("TapeEchoTape3_png"),
                                                                 Pictures::get("TapeEchoTape4_png"),
                                                                 Pictures::get("TapeEchoTape5_png")}
{
}

FxTapeDelay::~FxTapeDelay() = default;

int FxTapeDelay::needleTarget(int level)
{
    // The shift by 3 puts -6 dB at v = -3, where both scales meet. Level -1536 gives 668, level 0
    // gives 6 / 6 * 551 + 668 = 1219, and -5888 (-23 dB) gives 117.
    const auto v = static_cast<float>(level / 256.0 + 3.0);
    const float upright = static_cast<float>(fxlaws::uprightPosition);
    const float t =
        v >= -3.0f ? (v + 3.0f) / tdUpperDb * tdSpan + upright : (v + 3.0f) / tdLowerDb * tdSpan + upright;
    return std::clamp(gui_models::truncClamped(t), tdLowest, tdHighest);
}

void FxTapeDelay::meterTick(ae::Cfxunit& unit)
{
    if (insert != nullptr && insert->getPos() != 0)
    {
        // The counter runs 0..9, two ticks to each of the five pictures. With the insert off it
        // stands still, so the tape resumes where it stopped.
        counter = (counter + 1) % (tapeFrames * ticksPerFrame);
        repaint(tapeArea);
    }
    int levels[2] = {0, 0};
    unit.getOutLevels(&levels[0], &levels[1]);
    // The needles share one window, so a single repaint serves both.
    if (fxlaws::followLevels(needles, levels, needleTarget)) repaint(needleArea);
}

void FxTapeDelay::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    g.drawImageAt(tape[static_cast<size_t>(tapeFrame())], tapeAt.x, tapeAt.y);
    for (size_t n = 0; n < needles.size(); ++n)
        fxlaws::drawNeedle(g, needleArea, pivots[n], needleLength, needles[n].position);
}
