/*
 * Paints two icon halves as a switch and turns a press on one of them into a position of the bound
 * parameter. The constructor fixes both rectangles once from the given size, and paintButton draws
 * them through drawHalf. For type 3 the parameter's position decides what is lit; otherwise the
 * button's toggle state does. A press writes the position first and then calls listener_callback
 * directly.
 */
#include "gui/widgets/IconSwitch.h"

#include "core/colors.h"
#include "gui/widgets/SwitchHalves.h"

#include <tuple>

namespace gui_modules
{

namespace
{

void drawHalf(juce::Graphics& g, const juce::Rectangle<float>& half, const juce::Image& image, uint32_t fill,
              uint32_t imageColour)
{
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(half, 2.0f);
    // Without an icon the half is still filled, so its state stays visible. With one, the last
    // argument of drawImage makes the icon's alpha a mask for `imageColour`; its own colours don't
    // show.
    if (!image.isValid()) return;
    g.setColour(juce::Colour(imageColour));
    g.drawImage(image, half, juce::RectanglePlacement::stretchToFit, true);
}

} // namespace

IconSwitch::IconSwitch(int width, int height, juce::Image a, juce::Image b, IconSwType swType)
    : VexoButton(width, height, nullptr), imageA(a), imageB(b), type(swType)
{
    std::tie(halfA, halfB) = switchHalves(width, height);
}

void IconSwitch::setSecondColor(unsigned color)
{
    secondColor = color;
    repaint();
}

// A bound switch writes the position of the half that was pressed instead of the framework's click;
// an unbound one leaves the click to the page's listener.
void IconSwitch::mouseDown(const juce::MouseEvent& e)
{
    auto* par = getParam();
    if (par == nullptr)
    {
        VexoButton::mouseDown(e);
        return;
    }
    if (!clickEnabled) return;
    const bool left = e.x * 2 / juce::jmax(1, getWidth()) < 1;
    const int pos = par->getPos();
    // Pressing the half that is lit alone lights both, and any other press leaves the pressed half
    // lit alone: from 0 a left press gives 2, and from 2 it gives 0 again.
    if (type == 3)
        par->setPos(left ? (pos == 0 ? 2 : 0) : (pos == 1 ? 2 : 1), false, 0);
    else
        par->setPos(left ? 0 : 1, false, 0);
    listener_callback(0, par);
}

void IconSwitch::paintButton(juce::Graphics& g, bool, bool)
{
    const uint32_t black = colours::black;
    if (type == 3)
    {
        g.fillAll(juce::Colour(black));
        auto* par = getParam();
        const int pos = par != nullptr ? par->getPos() : -1;
        // With no parameter `pos` is -1, so A is drawn lit and B dark.
        const bool litA = par == nullptr || pos == 0 || pos == 2;
        const bool litB = pos == 1 || pos == 2;
        drawHalf(g, halfA, imageA, litA ? onColor : black, litA ? black : offColor);
        drawHalf(g, halfB, imageB, litB ? onColor : black, litB ? black : offColor);
        return;
    }
    if (!getToggleState())
    {
        drawHalf(g, halfA, imageA, onColor, black);
        drawHalf(g, halfB, imageB, black, offColor);
    }
    else
    {
        drawHalf(g, halfA, imageA, black, offColor);
        drawHalf(g, halfB, imageB, secondColor == 1 ? onColor : secondColor, black);
    }
}

} // namespace gui_modules
