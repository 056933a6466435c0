/*
 * Turns a parameter's position into the start and end angles of an arc and paints it.
 * listener_callback does the conversion, stores the angles and colour in the members, refreshes
 * the value text and asks for a repaint; paint only reads those members. The constructor calls it
 * once so that the first paint already matches the parameter.
 */
#include "gui/widgets/Rotary.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"

#include <algorithm>
#include <cstdlib>

namespace gui_modules
{

namespace
{
constexpr uint32_t belowCentre = colours::raspberry;
constexpr uint32_t aboveCentre = colours::leafGreen;

void setUpLabel(juce::Label& label, float size, bool stacked, uint32_t colour)
{
    label.setFont(fonts::plain(size));
    label.setJustificationType(stacked ? juce::Justification::centred : juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colour(colour));
}
} // namespace

Rotary::Rotary(int w, int h, ncl::Cpar* par, const char* name, RotaryType type, bool onHold, bool isStacked)
    : ControlElement(w, h, par, type == 7 ? 2 : 0, onHold), stacked(isStacked), arcColour(col_greyscale[6]),
      backColour(col_greyscale[1]), rotaryType(type)
{
    setUpLabel(nameLabel, 20.0f, stacked, col_greyscale[6]);
    setUpLabel(valueLabel, stacked ? 20.0f : 28.0f, stacked, colours::nearWhite);
    if (name != nullptr) nameLabel.setText(juce::String::fromUTF8(name), juce::dontSendNotification);
    if (type != 7)
    {
        addAndMakeVisible(nameLabel);
        addAndMakeVisible(valueLabel);
    }
    resized();
    // Without a parameter the knob keeps the given name and the default arc of 30 to 330 degrees.
    if (par == nullptr) return;
    // The parameter's own shown name replaces the one passed in.
    nameLabel.setText(juce::String::fromUTF8(par->shownName()), juce::dontSendNotification);
    // The lower limit of 1 keeps the range from being empty: a one-step parameter gets 0..1.
    setRange(0.0, std::max(par->steps() - 1, 1), 1.0);
    setValue(par->getPos(), juce::dontSendNotification);
    setVisible(true);
    listener_callback(0, par);
}

void Rotary::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (stacked)
    {
        nameLabel.setBounds(0, w, w, 32);
        valueLabel.setBounds(0, h - 28, w, 32);
        return;
    }
    // The knob is the left h x h square.
    nameLabel.setBounds(h + 5, 0, w - h, 32);
    valueLabel.setBounds(h + 5, h - 36, w - h, h / 2);
}

void Rotary::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr)
    {
        repaint();
        return;
    }
    const int p = param->getPos(rotaryType == 3 ? 270 : 300);
    // No notification is sent, so following the parameter does not report a value change back
    // through the slider.
    setValue(param->getPos(), juce::dontSendNotification);
    switch (rotaryType)
    {
    case 0:
        startAngle = 30;
        endAngle = p + 30;
        break;
    case 1:
        startAngle = p + 30;
        endAngle = 330;
        break;
    case 2:
        // At p = 150 this gives 178 to 182, the 4-degree minimum; at p = 300 it gives 178 to 330.
        startAngle = std::min(p, 148) + 30;
        endAngle = std::max(p, 152) + 30;
        break;
    case 3:
    {
        // p = 0 and p = 270 both give d = 135 and the arc 45 to 315, so only the colour tells the
        // two sides apart. At p = 135 the arc has no length.
        const int d = std::abs(p - 135);
        startAngle = 180 - d;
        endAngle = 180 + d;
        arcColour = p <= 134 ? belowCentre : aboveCentre;
        break;
    }
    case 4:
    case 5:
        // The pointer is centred on p + 30, so p = 0 spans 20 to 40 degrees.
        startAngle = p + 20;
        endAngle = p + 40;
        break;
    default:
        break;
    }
    Cstr<16> text;
    param->getString(&text, true, true, false);
    valueLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    repaint();
}

void Rotary::paint(juce::Graphics& g)
{
    if (backColour != 1) g.fillAll(juce::Colour(backColour));
    if (rotaryType == 7) return;
    const int c = (stacked ? getWidth() : getHeight()) / 2;
    const float centre = static_cast<float>(c);
    // The framework measures arcs clockwise from the top, the knob from the bottom.
    const auto radians = [](int degrees)
    { return juce::degreesToRadians(static_cast<float>(degrees - 180)); };
    juce::Path arc;
    arc.addCentredArc(centre, centre, centre - 8.0f, centre - 8.0f, 0.0f, radians(startAngle),
                      radians(endAngle), true);
    g.setColour(juce::Colour(arcColour));
    g.strokePath(arc, juce::PathStrokeType(8.0f));
    if (rotaryType != 3) return;
    g.setColour(juce::Colour(colours::midGrey));
    // A tick at the top marks the centre position, where the arc itself vanishes.
    g.fillRect(c - 1, 9, 2, 8);
}

} // namespace gui_modules
