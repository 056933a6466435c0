/*
 * Turns presses on two halves into the four positions of the bound parameter and paints the icon
 * last used in each half. subA and subB hold that memory. Presses, notifications and painting each
 * pass the current position through followPosition, so a change made elsewhere is remembered too.
 */
#include "gui/widgets/QuadSwitch.h"

#include "core/colors.h"
#include "gui/widgets/SwitchHalves.h"

#include <tuple>

namespace gui_modules
{

QuadSwitch::QuadSwitch(int width, int height, juce::Image a0, juce::Image a1, juce::Image b0, juce::Image b1)
    : VexoButton(width, height, nullptr), images{a0, a1, b0, b1}
{
    std::tie(halfA, halfB) = switchHalves(width, height);
}

void QuadSwitch::followPosition(int pos)
{
    // Position 3 sets subB and leaves subA alone, so half A keeps its memory while B is active.
    // Positions outside 0..3 change neither.
    if (pos == 0 || pos == 1) subA = pos == 1;
    if (pos == 2 || pos == 3) subB = pos == 3;
}

void QuadSwitch::listener_callback(int id, ncl::Cnode* node)
{
    if (auto* par = getParam()) followPosition(par->getPos());
    VexoButton::listener_callback(id, node);
}

void QuadSwitch::mouseDown(const juce::MouseEvent& e)
{
    auto* par = getParam();
    if (par == nullptr)
    {
        VexoButton::mouseDown(e);
        return;
    }
    if (!clickEnabled) return;
    if (stepping)
    {
        par->click();
        listener_callback(0, par);
        return;
    }
    const int pos = par->getPos();
    followPosition(pos);
    const auto at = e.position;
    if (halfA.contains(at))
    {
        // The flag flips only if this half was already active: with pos 3 and subA true, the first
        // press on A writes 1, the second writes 0.
        if (pos == 0 || pos == 1) subA = !subA;
        par->setPos(subA ? 1 : 0, false, 0);
    }
    else if (halfB.contains(at))
    {
        if (pos == 2 || pos == 3) subB = !subB;
        par->setPos(subB ? 3 : 2, false, 0);
    }
    listener_callback(0, par);
}

void QuadSwitch::paintButton(juce::Graphics& g, bool, bool)
{
    auto* par = getParam();
    if (par == nullptr) return;
    const int pos = par->getPos();
    if (pos < 0 || pos > 3) return;
    followPosition(pos);
    const bool activeA = pos < 2;
    const juce::Colour black(colours::black);
    g.setColour(activeA ? juce::Colour(offColor) : black);
    g.fillRoundedRectangle(halfA, 2.0f);
    g.setColour(activeA ? black : juce::Colour(onColor));
    g.fillRoundedRectangle(halfB, 2.0f);
    const auto& a = images[subA ? 1 : 0];
    const auto& b = images[subB ? 3 : 2];
    if (a.isValid())
    {
        // With the last argument true, drawImageAt uses the icon's alpha as a mask for the current
        // colour, so one picture serves both states.
        g.setColour(activeA ? black : juce::Colour(col_greyscale[5]));
        g.drawImageAt(a, 0, 0, true);
    }
    if (b.isValid())
    {
        g.setColour(activeA ? juce::Colour(col_greyscale[5]) : black);
        g.drawImageAt(b, getWidth() / 2, 0, true);
    }
}

} // namespace gui_modules
