/*
 * Draws one parameter as a box with its name, its value and either a ring with an arc or a pair of
 * step arrows. A parameter change reaches listener_callback, which turns the position into arc
 * angles and the value into text, then asks for a repaint; paint works from those stored results.
 * The type given to setParam decides the look, the arc and the handling of the mouse. Presses that
 * do not hit a stepper's arrow zones go on to ControlElement.
 */
#include "gui/fx/FxZRV3Rotary.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace zrv3rotary_parts
{
constexpr int rotarySliderType = 2;
constexpr juce::uint32 rotaryArcColour = colours::yolk;
// A press above this steps a stepper back, below the other forward.
constexpr int rotaryUpperArrowEnd = 65, rotaryLowerArrowStart = 81;
// The value label is 24 high, so at y = 60 its middle falls on 72, the point the selection corners
// are centred on.
constexpr int rotaryStepperValueY = 60, rotaryStepperCentreY = 72;

juce::Colour rotaryGrey(int n)
{
    return juce::Colour(col_greyscale[n]);
}

void rotaryMark(juce::Graphics& g, int x, int y, int w, int h)
{
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, w, h).toFloat(), 2.0f);
}
} // namespace zrv3rotary_parts
using namespace zrv3rotary_parts;

FxZRV3Rotary::FxZRV3Rotary(int w, int h)
    : ControlElement(w, h, nullptr, rotarySliderType, true),
      nameLabel(w, 24, 18.0f, col_fixcol[15], "Text", juce::Justification::centred),
      valueLabel(w, 24, 18.0f, col_greyscale[0], "Text", juce::Justification::centred), centre(w / 2, h / 2)
{
    layout::apply({{"name", nameLabel, {0, 4}}, {"value", valueLabel, {0, h - 28}}});
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(valueLabel);
}

FxZRV3Rotary::~FxZRV3Rotary() = default;

// Gives start and end in degrees, with position 0 at 30. At position 90, fromMinimum gives 30 to
// 120 and pointer gives 110 to 130, a mark 20 wide around the same 120. From the centre, 200 gives
// 178 to 230 and 150 gives 178 to 182, so a short piece shows even in the middle. Other types keep
// the previous angles.
std::pair<int, int> FxZRV3Rotary::arcAngles(int t, int pos, std::pair<int, int> previous)
{
    switch (t)
    {
    case fromMinimum:
        return {30, pos + 30};
    case fromCentre:
        return {std::min(pos, 148) + 30, std::max(pos, 152) + 30};
    case pointer:
        return {pos + 20, pos + 40};
    default:
        return previous;
    }
}

void FxZRV3Rotary::setParam(ncl::Cpar* par, int t)
{
    // Set before any callback can run, because the arc is worked out from the type.
    type = t;
    listener.reassign(par);
    if (par != nullptr)
        nameLabel.setText(juce::String::fromUTF8(par->shownName()), juce::dontSendNotification);
    if (type == stepper)
    {
        layout::apply({{"value", valueLabel, {0, rotaryStepperValueY}}});
        centre.y = rotaryStepperCentreY;
    }
    // The base takes the parameter before the call below, since listener_callback works on param
    // and ignores its argument.
    ControlElement::setParam(par);
    if (par != nullptr) listener_callback(0, par);
}

void FxZRV3Rotary::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr) return;
    // This reading is scaled to the dial's own number of positions for the arc, while the slider
    // below gets the plain position. It is set without notification, so that showing a value does
    // not count as moving the control.
    const int pos = std::clamp(param->getPos(positions), 0, positions - 1);
    setValue(param->getPos(), juce::dontSendNotification);
    std::tie(startAngle, endAngle) = arcAngles(type, pos, {startAngle, endAngle});
    Cstr<32> text;
    param->getString(&text, true, true, false);
    valueLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    repaint();
}

void FxZRV3Rotary::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour(rotaryGrey(5));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 8.0f);
    g.setColour(rotaryGrey(2));
    g.fillRoundedRectangle(juce::Rectangle<int>(3, 4, w - 6, 24).toFloat(), 8.0f);
    const bool active = gui_modules::getActiveControl() == this;
    if (type == stepper)
    {
        // One picture holds both arrows side by side, each 30 by 15: the right half is drawn above
        // the value, the left half below it.
        const juce::Image arrows = gui_modules::Pictures::get("ZRV3_Arrows_2X15Y8H30_png");
        g.drawImage(arrows, w / 2 - 15, 36, 30, 15, 30, 0, 30, 15);
        g.drawImage(arrows, w / 2 - 15, 92, 30, 15, 0, 0, 30, 15);
    }
    else
    {
        g.setColour(rotaryGrey(2));
        g.drawEllipse(juce::Rectangle<int>(w / 2 - radius, h / 2 - radius, 2 * radius, 2 * radius).toFloat(),
                      8.0f);
        juce::Path arc;
        const float rad = juce::MathConstants<float>::pi / 180.0f;
        // The rotation by pi makes the angles count clockwise from the bottom of the ring instead
        // of the top, so 30 lies at the lower left and 180 at the top.
        arc.addCentredArc(static_cast<float>(centre.x), static_cast<float>(centre.y), radius, radius,
                          juce::MathConstants<float>::pi, static_cast<float>(startAngle) * rad,
                          static_cast<float>(endAngle) * rad, true);
        g.setColour(active ? rotaryGrey(8) : juce::Colour(rotaryArcColour));
        g.strokePath(arc, juce::PathStrokeType(6.0f));
    }
    if (!active) return;
    g.setColour(rotaryGrey(8));
    // Half the side of the square whose corners mark the active control. Each corner is two bars,
    // 24 long and 3 thick; those on the right and at the bottom are pulled in by their own size,
    // so with cx = 60 and d = 32 the upper right bar runs from 68 to 92.
    const int d = type == stepper ? 40 : 32;
    const int cx = centre.x, cy = centre.y;
    rotaryMark(g, cx - d, cy - d, 24, 3);
    rotaryMark(g, cx - d, cy - d, 3, 24);
    rotaryMark(g, cx + d - 24, cy - d, 24, 3);
    rotaryMark(g, cx + d - 3, cy - d, 3, 24);
    rotaryMark(g, cx - d, cy + d - 3, 24, 3);
    rotaryMark(g, cx - d, cy + d - 24, 3, 24);
    rotaryMark(g, cx + d - 24, cy + d - 3, 24, 3);
    rotaryMark(g, cx + d - 3, cy + d - 24, 3, 24);
}

void FxZRV3Rotary::mouseDown(const juce::MouseEvent& e)
{
    // Only a left press without Ctrl steps the value. Presses from y = 65 to 81, between the two
    // zones, fall through to the base, and the returns keep it from handling a step as well.
    if (type == stepper && param != nullptr && e.mods.isLeftButtonDown() && !e.mods.isCtrlDown())
    {
        const int y = e.getPosition().y;
        if (y < rotaryUpperArrowEnd)
        {
            param->step(-1);
            return;
        }
        if (y > rotaryLowerArrowStart)
        {
            param->step(1);
            return;
        }
    }
    ControlElement::mouseDown(e);
}
