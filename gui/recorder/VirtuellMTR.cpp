#include "gui/recorder/VirtuellMTR.h"

#include "core/colors.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

VirtuellMTR::VirtuellMTR(int width, int height, int s) : tick(this, nullptr, 1), slot(s)
{
    setSize(width, height);
}

void VirtuellMTR::parentHierarchyChanged()
{
    // The tick runs only while something listens: the reels listen only while their page is in a
    // window, so a recorder page built at start and never opened keeps the editor asleep.
    tick.reassign(getTopLevelComponent()->isOnDesktop() ? CE->tick : nullptr);
}

void VirtuellMTR::listener_callback(int, ncl::Cnode*)
{
    // Hidden reels stand still and cost no repaint.
    if (!isShowing()) return;
    const int state = recorder::card(slot).stat->state->getPos();
    if (state != recorder::statePlay && state != recorder::stateRec) return;
    counter++;
    repaint();
}

void VirtuellMTR::paint(juce::Graphics& g)
{
    static const char* const frames[] = {"frame1_png", "frame2_png", "frame3_png", "frame4_png"};
    g.setColour(juce::Colour(col_greyscale[8]));
    g.drawImageAt(gui_modules::Pictures::get(frames[(counter / 2) % 4]), 0, 0, true);
}
