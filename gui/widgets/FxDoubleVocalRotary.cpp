/*
 * Draws a knob from a parameter's position and writes its value text below. The callback does the
 * work: it turns the position into an angle and a pointer end, and updates the slider value and
 * the label. Painting uses only those stored results, in arc or pointer style.
 */
#include "gui/widgets/FxDoubleVocalRotary.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/widgets/CornerMarks.h"

#include <cmath>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdoublevocalrotary_parts
{
// Arc mode sweeps 300 degrees from 30, pointer mode 240 from 60.
constexpr int dvArcStart = 30, dvArcSweep = 300, dvPointerStart = 60, dvPointerSweep = 240;
constexpr double dvPi = 3.141592654;
constexpr int dvLabelHeight = 24;
} // namespace fxdoublevocalrotary_parts
using namespace fxdoublevocalrotary_parts;

namespace gui_modules
{

// Until a parameter is bound, valueAngle stands at the end of the sweep and the pointer has no
// length, so arc mode draws the full arc.
FxDoubleVocalRotary::FxDoubleVocalRotary(int w, int h, bool arc)
    : ControlElement(w, h, nullptr, 2, true), arcMode(arc), startAngle(arc ? dvArcStart : dvPointerStart),
      valueAngle(arc ? dvArcStart + dvArcSweep : dvPointerStart + dvPointerSweep), centre(w / 2, h / 2)
{
    layout::apply({{"value", valueLabel, {0, h - dvLabelHeight, w, dvLabelHeight}}});
    valueLabel.setFont(fonts::plain(20.0f));
    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setColour(juce::Label::textColourId, juce::Colour(colours::nearWhite));
    valueLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(valueLabel);
}

FxDoubleVocalRotary::~FxDoubleVocalRotary() = default;

// The angle is negated because screen y grows downwards: 0 gives (0, length), straight down, 90
// gives (-length, 0), to the left, and 180 points straight up.
juce::Point<int> FxDoubleVocalRotary::pointerEnd(int length, int angle)
{
    const double t = -angle * dvPi / 180.0;
    return {static_cast<int>(length * std::sin(t)), static_cast<int>(length * std::cos(t))};
}

void FxDoubleVocalRotary::setParam(ncl::Cpar* par)
{
    listener.reassign(par);
    ControlElement::setParam(par);
    // Letting go skips the callback, so the last value stays on display.
    if (par != nullptr) listener_callback(0, par);
}

void FxDoubleVocalRotary::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr) return;
    valueAngle =
        arcMode ? param->getPos(dvArcSweep) + dvArcStart : param->getPos(dvPointerSweep) + dvPointerStart;
    // At a height of 100 the pointer is 41 long and the arc's radius 39, so the tip ends just
    // inside the stroke's outer edge at 41.2.
    pointer = pointerEnd(centre.y - 9, valueAngle);
    setValue(param->getPos(), juce::dontSendNotification);
    Cstr<32> text;
    param->getString(&text, true, true, false);
    valueLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    repaint();
}

void FxDoubleVocalRotary::paint(juce::Graphics& g)
{
    const juce::Colour grey(col_greyscale[8]);
    const juce::Colour yellow(col_fixcol[16]);
    const auto c = centre.toFloat();
    if (arcMode)
    {
        const auto radius = static_cast<float>(centre.y - 11);
        juce::Path arc;
        // JUCE measures arc angles clockwise from the top; the half-turn rotation moves their zero
        // to the bottom, to agree with pointerEnd.
        arc.addCentredArc(c.x, c.y, radius, radius, 3.1415927f, static_cast<float>(startAngle * dvPi / 180.0),
                          static_cast<float>(valueAngle * dvPi / 180.0), true);
        g.setColour(highlight ? grey : yellow);
        g.strokePath(arc, juce::PathStrokeType(4.4f));
    }
    g.setColour(arcMode ? grey : yellow);
    g.drawLine({c, (centre + pointer).toFloat()}, 7.0f);
    if (!highlight) return;
    g.setColour(grey);
    paintCornerMarks(g, getWidth(), getHeight(), 24);
}

} // namespace gui_modules
