#pragma once

// Where the knobs of a page write their values, at rest or in the box shown while the pointer is on
// them, and what that must leave clear: the knob's own picture, every other widget on show (but a
// knob it sits inside, whose scale lies round it), and every caption of the page.

#include "gui/models/PageCaptions.h"
#include "gui/widgets/FxRotary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <string>
#include <vector>

namespace valuebands
{

inline std::string nameOf(const juce::Component& c)
{
    const juce::String placed = c.getName().isNotEmpty() ? c.getName() : juce::String(typeid(c).name());
    return placed.toStdString() + " " + c.getBounds().toString().toStdString();
}

// Whether a box reaches into the circle of `diameter` round `centre`.
inline bool reachesCircle(juce::Rectangle<int> box, juce::Point<int> centre, float diameter)
{
    const float x = juce::jlimit(float(box.getX()), float(box.getRight()), float(centre.x));
    const float y = juce::jlimit(float(box.getY()), float(box.getBottom()), float(centre.y));
    return juce::Point<float>(x, y).getDistanceFrom(centre.toFloat()) < diameter * 0.5f;
}

// What a widget shows of itself: a knob's round picture, any other widget's drawn box.
inline bool covers(const juce::Component& page, const juce::Component& other, juce::Rectangle<int> box)
{
    const auto area = page.getLocalArea(other.getParentComponent(), gui_models::drawnArea(other));
    const auto* knob = dynamic_cast<const gui_modules::FxRotary*>(&other);
    if (knob == nullptr || knob->frames <= 0) return box.intersects(area);
    return reachesCircle(box, area.getCentre(), float(std::min(area.getWidth(), area.getHeight())));
}

// Whether a box lies on a knob's cap, the middle of its picture inside the scale round it.
inline bool capHolds(juce::Rectangle<int> picture, juce::Rectangle<int> box)
{
    const float radius = 0.35f * float(std::min(picture.getWidth(), picture.getHeight()));
    for (const auto corner : {box.getTopLeft(), box.getTopRight(), box.getBottomLeft(), box.getBottomRight()})
        if (corner.toFloat().getDistanceFrom(picture.getCentre().toFloat()) > radius) return false;
    return true;
}

// The faults on `page`: `widgets` are the children on show (in any panel of the page), `captions`
// the texts written over them in the page's coordinates.
inline std::vector<std::string> faults(const juce::Component& page,
                                       const std::vector<juce::Component*>& widgets,
                                       const std::vector<gui_models::Caption>& captions)
{
    std::vector<std::string> found;
    const auto onPage = [&](const juce::Component& c, juce::Rectangle<int> area)
    { return page.getLocalArea(c.getParentComponent(), area); };
    for (const juce::Component* w : widgets)
    {
        const auto* knob = dynamic_cast<const gui_modules::FxRotary*>(w);
        if (knob == nullptr || !knob->isVisible() || knob->param == nullptr) continue;
        const auto band = knob->valueBand();
        if (band.isEmpty()) continue;
        const auto value = onPage(*knob, band + knob->getPosition());
        const auto picture = onPage(*knob, knob->pictureArea() + knob->getPosition());
        // A value on the knob's cap keeps inside the cap, clear of the scale round it; any other
        // clear of the whole picture.
        const bool onCap = knob->valueOnCap;
        if (onCap ? !capHolds(picture, value) : value.intersects(picture))
            found.push_back("value over its own knob's scale: " + nameOf(*knob));
        for (const juce::Component* other : widgets)
        {
            if (other == w || !other->isVisible()) continue;
            // The knob round a knob that sits inside it holds it whole.
            if (onPage(*other, gui_models::drawnArea(*other)).contains(picture)) continue;
            if (covers(page, *other, value))
                found.push_back("value of " + nameOf(*knob) + " over " + nameOf(*other));
        }
        for (const auto& c : captions)
            if (c.box.intersects(value))
                found.push_back("caption " + c.text.toStdString() + " under the value of " + nameOf(*knob));
    }
    return found;
}

} // namespace valuebands
