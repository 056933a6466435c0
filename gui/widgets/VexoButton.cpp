#include "gui/widgets/VexoButton.h"

#include "core/colors.h"
#include "gui/widgets/PaintsAlone.h"

#include <framework/FrameworkButtons.h>
#include <framework/FrameworkText.h>

namespace gui_modules
{

VexoButton::VexoButton(int width, int height, ncl::Cpar* par)
    : juce::Button("VexoButton"), onColor(col_fixcol[16]), offColor(col_greyscale[6])
{
    setSize(width, height);
    setTriggeredOnMouseDown(true);
    if (par == nullptr) return;
    listener.reassign(par);
    applyLitRule();
    addListener(this);
    setVisible(true);
}

VexoButton::~VexoButton()
{
    removeListener(this);
}

ncl::Cpar* VexoButton::getParam() const
{
    return static_cast<ncl::Cpar*>(listener.get_par());
}

void VexoButton::setParam(ncl::Cpar* par)
{
    listener.reassign(par);
    if (par == nullptr) return;
    listener_callback(0, par);
    addListener(this);
    setVisible(true);
}

void VexoButton::bindParam(ncl::Cpar* par)
{
    setParam(par);
    if (par != nullptr) return;
    framework_buttons::setLit(*this, false);
    repaint();
}

void VexoButton::setHoldFrame(bool on, int count)
{
    holdFrame = on;
    holdCount = count;
    repaint();
}

void VexoButton::applyLitRule()
{
    if (auto* par = getParam())
    {
        const bool lit = radioPos < 0 ? par->getPos() > 0 : par->getPos() == radioPos;
        framework_buttons::setLit(*this, lit);
    }
    repaint();
}

void VexoButton::listener_callback(int, ncl::Cnode*)
{
    applyLitRule();
}

void VexoButton::buttonClicked(juce::Button*)
{
    if (!clickEnabled) return;
    auto* par = getParam();
    if (par == nullptr) return;
    if (momentary)
        par->setPos(1, false, 0);
    else if (fixedPos)
        par->setPos(fixedPosValue, false, 0);
    else if (radioPos < 0)
        par->click();
    else
        par->setPos(par->getPos() == radioPos ? altPos : radioPos, false, 0);
    listener_callback(0, par);
}

// A momentary press ends wherever the pointer is released. A button whose clicks are off writes
// nothing on release either, so that a click on it never changes the parameter.
void VexoButton::mouseUp(const juce::MouseEvent& e)
{
    juce::Button::mouseUp(e);
    if (!momentary || !clickEnabled) return;
    if (auto* par = getParam()) par->setPos(altPos, false, 0);
}

// The framework's text-button look; every subclass paints its own instead.
void VexoButton::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    const bool lit = getToggleState();
    getLookAndFeel().drawButtonBackground(
        g, *this, findColour(lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId),
        isMouseOver, isButtonDown);
    g.setColour(findColour(lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont(framework_text::font(juce::jmin(15.0f, static_cast<float>(getHeight()) * 0.6f)));
    g.drawFittedText(getButtonText(), getLocalBounds().reduced(2), juce::Justification::centred, 2);
}

juce::Rectangle<int> VexoButton::holdFrameBar(int count, int w, int h)
{
    switch (count)
    {
    case 1:
        return {w / 2, 0, w / 2, 3};
    case 2:
        return {w - 3, 0, 3, h / 2};
    case 3:
        return {w - 3, h / 2, 3, h / 2};
    case 4:
        return {2 * w / 3, h - 3, w / 3, 3};
    case 5:
        return {w / 3, h - 3, w / 3, 3};
    case 6:
        return {0, h - 3, w / 3, 3};
    case 7:
        return {0, h / 2, 3, h / 2};
    case 8:
        return {0, 0, 3, h / 2};
    default:
        return {0, 0, w / 2, 3};
    }
}

void VexoButton::paintHoldFrame(juce::Graphics& g)
{
    if (!holdFrame || holdCount <= 0) return;
    g.setColour(juce::Colour(colours::coral));
    for (int count = 1; count <= juce::jmin(holdCount, 9); ++count)
        g.fillRect(holdFrameBar(count, getWidth(), getHeight()));
}

jButton::jButton() : juce::Button({})
{
    setTriggeredOnMouseDown(true);
    // It draws nothing, so a paint that reaches it needs no clip of its own: the framework would
    // otherwise copy the parent's clip for it each time an area under it is repainted (a meter
    // beneath a click area, on every meter packet).
    setPaintingIsUnclipped(true);
    markDrawsNothing(*this);
}

} // namespace gui_modules
