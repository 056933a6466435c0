/*
 * Builds a four-tab page from row tables and animates the meters of the section on show. A meter
 * tick turns the unit's levels into needle positions or an LED count held in members and repaints
 * their areas; paintMeters later draws from those members and the tape switch. The reels have two
 * drivers, meter packets online and a timer offline, which both end in turnReels. Sections are
 * plain numbers (0 tape, 1 EQ, 2 enhancer, 3 limiter), so tables, ticks and painting must keep the
 * same order.
 */
#include "gui/fx/FxMastering.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

namespace
{
namespace m = fxstrip::mastering;
using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace masteringpage
{
using namespace fxrow;

const char* const tabs[] = {"STRIP_TAPEX33Y19H72_png", "STRIP_EQX33Y19H72_png", "STRIP_ENHX33Y19H72_png",
                            "STRIP_LIMX33Y19H72_png"};
const char* const tabNames[] = {"TAPE", "EQ", "ENHANCER", "LIMITER"};
const juce::Point<int> tabPlaces[] = {{412, 0}, {478, 0}, {544, 0}, {610, 0}};
const char* const tapeSwitch = "TapeMachineSwitch1_2X23Y30H46_png";
const char* const tapeLed = "TapeMachineLED1_2X15Y15H30_png";
const char* const tapeKnob = "TapeMachine_Knob_65X25Y25H50_png";
const char* const enhKnob = "EnhancerKnob1_65X32Y32H64_png";
const char* const limitKnob = "PrecisionKnob3_65X44Y44H88_png";
const char* const limitButton = "PrecisionButton1_2X24Y24H48_png";
const char* const limitLed = "BBDLEDred1_2X12Y12H24_png";

// One unit feeds all four tables, and the slots run on from one to the next: 0 to 4 here, 5 to 12
// in the EQ, 13 to 24 in the enhancer, 25 to 32 in the limiter. The header's driveSlot, speedSlot,
// tapeOnSlot, stereoSlot and monoSlot name slots used here and must move with them.
const PageRow tapeRows[] = {
    fxToggle(tapeSwitch, 64, 64, litFirst, 77, 252, 4),  fxLamp(tapeLed, 24, 24, litSecond, 93, 237, 4),
    fxToggle(tapeSwitch, 64, 64, litFirst, 256, 252, 2), fxLamp(tapeLed, 24, 24, litSecond, 272, 237, 2),
    fxToggle(tapeSwitch, 64, 64, litFirst, 358, 252, 3), fxLamp(tapeLed, 24, 24, litSecond, 374, 237, 3),
    fxKnob(tapeKnob, 144, 104, 65, above, 695, 237, 0),  fxKnob(tapeKnob, 144, 104, 65, above, 903, 237, 1),
};
const PageRow eqRows[] = {
    fxToggle("BdxSwitch1_2X24Y24H48_png", 64, 64, litSecond, 72, 260, 12),
    fxLamp("DrawLED1_2X12Y12H24_png", 24, 24, litFirst, 140, 280, 12),
    fxKnob("MachKnob1_65X36Y36H72_png", 108, 108, 65, below, 114, 94, 5),
    fxKnob("MachKnob5_65X36Y36H72_png", 108, 108, 65, below, 242, 222, 6),
    fxKnob("MachKnob2_65X36Y36H72_png", 108, 108, 65, below, 370, 94, 7),
    fxKnob("MachKnob6_65X36Y36H72_png", 108, 108, 65, below, 498, 222, 8),
    fxKnob("MachKnob3_65X36Y36H72_png", 108, 108, 65, below, 626, 94, 9),
    fxKnob("MachKnob7_65X36Y36H72_png", 108, 108, 65, below, 754, 222, 10),
    fxKnob("MachKnob4_6X36Y36H72_png", 108, 108, 6, below, 882, 94, 11),
};
const PageRow enhancerRows[] = {
    fxKnob(enhKnob, 104, 104, 65, above, 532, 232, 13),
    fxKnob(enhKnob, 104, 104, 65, above, 420, 232, 14),
    fxKnob(enhKnob, 104, 104, 65, above, 764, 232, 15),
    fxKnob(enhKnob, 104, 104, 65, above, 644, 232, 16),
    fxKnob(enhKnob, 104, 104, 65, above, 868, 232, 17),
    fxKnob(enhKnob, 104, 104, 65, above, 100, 232, 18),
    fxKnob(enhKnob, 104, 104, 65, above, 204, 232, 19),
    fxKnob(enhKnob, 104, 104, 65, above, 308, 232, 20),
    fxKnob(enhKnob, 104, 104, 65, above, 100, 104, 21),
    fxKnob(enhKnob, 104, 104, 65, above, 204, 104, 22),
    fxKnob(enhKnob, 104, 104, 65, above, 308, 104, 23),
    fxToggle("PsychoBassSwitch1_2X36Y36H72_png", 104, 104, litFirst, 980, 112, 24),
    fxLamp("DualPitchLEDYellow1_2X12Y12H24_png", 24, 24, litFirst, 1019, 96, 24),
};
// A switch and its lamp on one slot need not share the lit order. Here the buttons are litSecond
// and their lamps litFirst, in the tape section it is the other way round, and in the enhancer
// both are litFirst.
const PageRow limiterRows[] = {
    fxKnob(limitKnob, 128, 128, 65, below, 108, 222, 25),
    fxKnob(limitKnob, 128, 128, 65, below, 318, 222, 26),
    fxKnob(limitKnob, 128, 128, 65, below, 540, 82, 27),
    fxKnob(limitKnob, 128, 128, 65, below, 720, 82, 28),
    fxKnob(limitKnob, 128, 128, 65, below, 630, 222, 30),
    fxKnob(limitKnob, 128, 128, 65, below, 810, 222, 31),
    fxToggle(limitButton, 64, 64, litSecond, 244, 267, 29),
    fxLamp(limitLed, 48, 48, litFirst, 251, 318, 29),
    fxToggle(limitButton, 64, 64, litSecond, 931, 129, 32),
    fxLamp(limitLed, 48, 48, litFirst, 938, 180, 32),
};
// The position in this list is the section number that meterTick and paintMeters compare with, and
// the tab arrays above run in the same order.
const FxStripSection masteringSections[] = {{"TapeMachineRGB_png", tapeRows},
                                            {"Mach_Eq4RGB_png", eqRows},
                                            {"EnhancerRGB_png", enhancerRows},
                                            {"PrecisionLimiterRGB_png", limiterRows}};
const FxStripPage::Look masteringLook{tabs, tabPlaces, masteringSections, tabNames};

// The same scale as in fxlaws: a needle at 668 stands upright and 2040 positions make half a turn,
// so 1020 positions are 90 degrees.
constexpr int needleRest = 668, needleDivisor = 2040;
// What the meter ticks repaint: the reels, the VU, the enhancer needles' windows, the ladder.
const juce::Rectangle<int> leftReelArea{113, 44, 370, 150}, rightReelArea{613, 44, 370, 150};
const juce::Rectangle<int> vuArea{436, 245, 220, 79};
const juce::Rectangle<int> stereoArea{530, 124, 500, 40}, monoArea{810, 124, 110, 40};
constexpr int ladderX = 483, ladderY = 107, ladderStep = 11;
// The pivot lies below the window, at y 369 against a bottom edge of 324, so only the upper part
// of the needle is seen. Upright, its tip is at 369 - 108 = 261, inside the window.
const gui_models::NeedleGeometry vuNeedle{vuArea, {547, 369}, 108, needleRest, needleDivisor};
const gui_models::NeedleGeometry stereoGauge{stereoArea, {586, 189}, 64, needleRest, needleDivisor};
const gui_models::NeedleGeometry monoGauge{monoArea, {866, 189}, 64, needleRest, needleDivisor};

// The ladder's LEDs from the top, at the frame size of its picture.
juce::Rectangle<int> ladderArea(const juce::Image& led)
{
    // The last LED starts ladderLeds - 1 steps below the first, and its own height is added so
    // that the repaint covers it whole.
    return {ladderX, ladderY, led.getWidth(), ladderStep * (m::ladderLeds - 1) + led.getHeight()};
}
} // namespace masteringpage
} // namespace
using namespace masteringpage;

FxMastering::FxMastering()
    : FxStripPage(masteringLook, true), ladderLed(Pictures::get("PrecisionLED1_1X16Y7_png"))
{
    // Binding once is enough: each later setParams moves the listener to the parameter then in the
    // slot.
    bind(tapeListener, tapeOnSlot);
    // The limiter's ladder is dark at rest and drawn on no artwork of its own: its name says what
    // it shows. The console's reduction word has no stated unit, so no levels are written by it.
    sectionLegends(3,
                   {{ladderArea(ladderLed), "GAIN REDUCTION", {}, {}, gui_models::MeterLegend::From::top}});
}

FxMastering::~FxMastering()
{
    // The timer is stopped and the listener let go before any member is destroyed, so neither can
    // call into a page that is half gone.
    stopTimer();
    tapeListener.reassign(nullptr);
}

void FxMastering::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    // The base class goes first because followTape reads the tape switch through the newly bound
    // slots.
    FxStripPage::setParams(ins, slots);
    followTape();
}

void FxMastering::listener_callback(int id, ncl::Cnode* node)
{
    if (id == tapeOnId)
    {
        followTape();
        // The tape section's VU shading follows the switch too.
        repaint();
    }
    else
        FxStripPage::listener_callback(id, node);
}

void FxMastering::followTape()
{
    // Called on a new binding, a change of the switch and a change of the page's visibility on
    // screen. A running timer is left alone, since startTimer would begin its interval again and
    // frequent calls could hold the reels still.
    const bool turn = isShowing() && slotOn(tapeOnSlot);
    if (!turn)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(reelMs);
}

void FxMastering::timerCallback()
{
    // A page whose host went off screen, or a tape switched off unheard, lets the timer go.
    if (!isShowing() || !slotOn(tapeOnSlot))
    {
        stopTimer();
        return;
    }
    // Online the meter packets turn the reels.
    if (CcontrolEngine::isOnline()) return;
    // While online the timer keeps running without effect, so the reels go on by themselves when
    // the connection ends, with no need for followTape to be called.
    turnReels();
}

void FxMastering::turnReels()
{
    // The phase is what carries over from step to step; the frame is worked out afresh from it.
    reelPhase = m::reelStep(reelPhase, boundValue(speedSlot));
    reelFrame = m::reelFrame(reelPhase);
    // The reels turn in every section; they are drawn only in the tape's.
    if (section() != 0) return;
    repaint(leftReelArea);
    repaint(rightReelArea);
}

void FxMastering::meterTick(ae::Cfxunit& u)
{
    // Just the section on show is metered. The needles and LED count of the others keep their last
    // values until their tab returns, and the EQ has nothing to update.
    const int s = section();
    if (s == 0 || s == 2)
    {
        int left = 0, right = 0;
        u.getInLevels(&left, &right);
        if (s == 0)
        {
            // The smoothed value stays a float between ticks, and only the needle position is cut
            // to a whole number, so the fraction is not lost to the next step.
            tapeSmoothed =
                m::smoothed(m::tapeTarget(m::tapeLevel(left, right, boundValue(driveSlot))), tapeSmoothed);
            tapeNeedle = static_cast<int>(tapeSmoothed);
            // This is the online drive of the reels, one step per meter tick. The VU is repainted
            // with the tape off too, because its needle is still drawn then.
            if (slotOn(tapeOnSlot)) turnReels();
            repaint(vuArea);
        }
        else
        {
            // Both needles start from the same input pair and differ by the slot value that weighs
            // it, slot 13 for stereo and slot 15 for mono.
            stereoSmoothed = m::smoothed(
                m::enhancerTarget(m::enhancerLevel(left, right, boundValue(stereoSlot))), stereoSmoothed);
            monoSmoothed = m::smoothed(m::enhancerTarget(m::enhancerLevel(left, right, boundValue(monoSlot))),
                                       monoSmoothed);
            stereoNeedle = static_cast<int>(stereoSmoothed);
            monoNeedle = static_cast<int>(monoSmoothed);
            // The two needles' windows; the mono one lies inside the stereo one's.
            repaint(stereoArea.getUnion(monoArea));
        }
    }
    else if (s == 3)
    {
        limiterLeds = m::limiterLeds(u.getRtnValue(0));
        repaint(ladderArea(ladderLed));
    }
}

namespace
{
void drawFrame(juce::Graphics& g, const juce::Image& strip, int frames, int frame, int x, int y)
{
    // The source and target sizes are equal, so the frame is copied without scaling.
    const juce::Rectangle<int> r = Pictures::frameRect(strip, frames, frame);
    g.drawImage(strip, x, y, r.getWidth(), r.getHeight(), r.getX(), r.getY(), r.getWidth(), r.getHeight());
}
} // namespace

void FxMastering::paintMeters(juce::Graphics& g, int s)
{
    if (s == 0)
    {
        g.setColour(juce::Colour(colours::paperWhite));
        g.fillRect(80, 240, 124, 96);
        // The section's own pictures come from the cache when it shows, not with the page.
        g.drawImageAt(Pictures::get("TapeMachine_onoffRGB_png"), 62, 267);
        // Both reels use one frame number, which keeps them in step.
        const int drawn = m::reelDrawnFrame(reelFrame);
        drawFrame(g, Pictures::get("TapeMachine_LTape_11X185Y75H370_png"), m::reelFrames, drawn,
                  leftReelArea.getX(), leftReelArea.getY());
        drawFrame(g, Pictures::get("TapeMachine_RTape_11X185Y75H370_png"), m::reelFrames, drawn,
                  rightReelArea.getX(), rightReelArea.getY());
        // The clip must be undone on leaving, also through the early return below, or whatever is
        // painted next would be cut to the VU window.
        const juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(vuArea);
        // The needle is drawn twice, the second time one pixel up and to the left, so that the
        // first shows beside it as a shadow.
        const juce::Point<int> upper = vuNeedle.pivot - juce::Point<int>(1, 1);
        if (slotOn(tapeOnSlot))
        {
            drawNeedle(g, vuNeedle, tapeNeedle, vuNeedle.pivot, 6);
            drawNeedle(g, vuNeedle, tapeNeedle, upper, 4);
            return;
        }
        // With the tape off two half-transparent layers dim the VU: a quarter of the artwork and a
        // quarter of the amber remain under half of the grey. The needle comes after them so that
        // it is not dimmed as well.
        g.setColour(juce::Colour(colours::needleAmber).withAlpha(0.5f));
        g.fillRect(vuArea);
        g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.5f));
        g.fillRect(vuArea);
        drawNeedle(g, vuNeedle, tapeNeedle, upper, 2);
    }
    else if (s == 1)
        g.drawImageAt(Pictures::get("Mach_noAutoRGB_png"), 939, 272);
    else if (s == 2)
    {
        g.drawImageAt(Pictures::get("Enhancer_noGainRGB_png"), 996, 202);
        for (const auto& [needle, pos] : {std::pair{stereoGauge, stereoNeedle}, {monoGauge, monoNeedle}})
        {
            const juce::Graphics::ScopedSaveState saved(g);
            // Each needle is clipped to its own window, and the saved state is restored per pass;
            // otherwise the mono needle would be limited to the overlap of both windows.
            g.reduceClipRegion(needle.window);
            drawNeedle(g, needle, pos, needle.pivot, 6);
            drawNeedle(g, needle, pos, needle.pivot - juce::Point<int>(1, 1), 4);
        }
    }
    else if (s == 3)
    {
        // The limit keeps a larger count from drawing below the ladder, and a count of 0 draws
        // nothing. LEDs fill from the top: the fourth (j = 3) is at y 107 + 33 = 140.
        for (int j = 0; j < std::min(limiterLeds, m::ladderLeds); ++j)
            g.drawImageAt(ladderLed, ladderX, ladderY + ladderStep * j);
    }
}
