/*
 * Adds turning reels, an input needle and a bypass shade to a table-driven page. The reels have
 * two sources of steps, meterTick online and timerCallback offline, and both go through turnReels,
 * which advances reelPhase and derives reelFrame from it. followInsert decides whether the timer
 * runs, and is called on insert changes and by the screen watcher.
 */
#include "gui/fx/FxTapeMachine.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/fx/FxStripMeterLaws.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace tapemachine_parts
{
namespace tmLaws = fxstrip::mastering;
constexpr const char* tmSwitch = "TapeMachineSwitch1_2X23Y30H46_png";
constexpr const char* tmLamp = "TapeMachineLED1_2X15Y15H30_png";
constexpr const char* tmKnob = "TapeMachine_Knob_65X25Y25H50_png";
// Each switch shares its slot with a lamp, 2 or 3, so the lamp follows the same parameter as the
// switch.
constexpr PageRow tapeMachineRows[] = {fxToggle(tmSwitch, 64, 64, litFirst, 256, 208, 2),
                                       fxToggle(tmSwitch, 64, 64, litFirst, 358, 208, 3),
                                       fxLamp(tmLamp, 24, 24, litSecond, 272, 193, 2),
                                       fxLamp(tmLamp, 24, 24, litSecond, 374, 193, 3),
                                       fxKnob(tmKnob, 104, 104, 65, 1, 94, 193, 4),
                                       fxKnob(tmKnob, 104, 104, 65, 1, 715, 193, FxTapeMachine::driveSlot),
                                       fxKnob(tmKnob, 104, 104, 65, 1, 923, 193, FxTapeMachine::speedSlot)};

void drawReel(juce::Graphics& g, const juce::Image& strip, int frame, juce::Rectangle<int> at)
{
    const juce::Rectangle<int> r =
        Pictures::frameRect(strip, tmLaws::reelFrames, tmLaws::reelDrawnFrame(frame));
    g.drawImage(strip, at.getX(), at.getY(), r.getWidth(), r.getHeight(), r.getX(), r.getY(), r.getWidth(),
                r.getHeight());
}
} // namespace tapemachine_parts
using namespace tapemachine_parts;

FxTapeMachine::FxTapeMachine()
    : FxTablePage("TapeMachineRGB_png", tapeMachineRows, true),
      leftReel(Pictures::get("TapeMachine_LTape_11X185Y75H370_png")),
      rightReel(Pictures::get("TapeMachine_RTape_11X185Y75H370_png"))
{
    bind(insertListener, insertSlot);
}

FxTapeMachine::~FxTapeMachine()
{
    // The timer is stopped directly: in a destructor, a derived page's stopReelClock would no
    // longer be reached.
    stopTimer();
    insertListener.reassign(nullptr);
}

bool FxTapeMachine::inserted() const
{
    return insert != nullptr && insert->getPos() != 0;
}

void FxTapeMachine::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    // The base comes first because the callback below reads the insert through inserted().
    FxTablePage::setParams(ins, slots);
    listener_callback(insertId, nullptr);
}

void FxTapeMachine::listener_callback(int id, ncl::Cnode* node)
{
    if (id != insertId)
    {
        FxTablePage::listener_callback(id, node);
        return;
    }
    // The insert switched, or the page was bound: offline an inserted unit's reels take a step at
    // once and the timer counts its period from here.
    if (isShowing() && inserted() && !CcontrolEngine::isOnline()) turnReels();
    // True restarts a timer that is already running. The screen watcher passes false, which leaves
    // a running period alone.
    followInsert(true);
    repaint(shadeArea);
}

void FxTapeMachine::followInsert(bool restart)
{
    if (!isShowing() || !inserted())
        stopReelClock();
    else if (restart || !reelClockRunning())
        startReelClock(reelMs);
}

void FxTapeMachine::timerCallback()
{
    // A page whose host went off screen, or an insert switched off unheard, lets the timer go.
    if (!isShowing() || !inserted())
    {
        // Once stopped here, the timer starts again only through followInsert.
        stopReelClock();
        return;
    }
    // Online the meter packets turn the reels.
    if (CcontrolEngine::isOnline()) return;
    // The early return above leaves the timer running, so the reels go on by themselves after a
    // change to offline, and online they are not stepped twice.
    turnReels();
}

void FxTapeMachine::turnReels()
{
    // The speed is read at every step, so a turn of the knob acts from the next one. The phase is
    // kept even when the frame stays the same, so small steps add up.
    reelPhase = tmLaws::reelStep(reelPhase, boundValue(speedSlot));
    const int before = reelFrame;
    reelFrame = tmLaws::reelFrame(reelPhase);
    if (reelFrame == before) return;
    repaint(leftReelArea);
    repaint(rightReelArea);
}

void FxTapeMachine::meterTick(ae::Cfxunit& unit)
{
    int left = 0, right = 0;
    unit.getInLevels(&left, &right);
    const int before = needle.position;
    // The target depends on the drive as well as the input, so a drive change shows at the next
    // packet.
    needle.follow(tmLaws::tapeTarget(tmLaws::tapeLevel(left, right, boundValue(driveSlot))));
    if (inserted()) turnReels();
    if (needle.position != before) repaint(meterArea);
}

void FxTapeMachine::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    drawReel(g, leftReel, reelFrame, leftReelArea);
    drawReel(g, rightReel, reelFrame, rightReelArea);
    fxlaws::drawNeedle(g, meterArea, pivot, needleLength, needle.position);
    // No insert counts as not inserted, yet it is left unshaded: the shade is for an insert that
    // is present and off.
    if (insert == nullptr || inserted()) return;
    // Two half-transparent layers: the meter keeps a quarter of its own colour, under a quarter of
    // amber and a half of the grey.
    g.setColour(juce::Colour(colours::needleAmber).withAlpha(0.5f));
    g.fillRect(shadeArea);
    g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.5f));
    g.fillRect(shadeArea);
}
