#include "gui/recorder/VirtuellMTR.h"

#include "core/colors.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

VirtuellMTR::VirtuellMTR(int width, int height, int s) : tick(this, CE->tick, 1), slot(s)
{
    setSize(width, height);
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
