/*
 * Keeps layout data on the widgets themselves: the name as the component ID, the overlap group as
 * an integer property.
 */
#include "gui/base/Layout.h"

namespace layout
{

namespace
{
const juce::Identifier overlapKey{"layoutOverlap"};
} // namespace

void apply(std::initializer_list<Place> places)
{
    for (const Place& p : places)
    {
        // At(x, y) stores a width of -1, which moves only the corner.
        if (p.bounds.getWidth() < 0)
            p.widget.setTopLeftPosition(p.bounds.getPosition());
        else
            p.widget.setBounds(p.bounds);
        p.widget.setComponentID(p.name);
        // A missing property reads back as none, so placing a widget again without a group must
        // remove the old one.
        if (p.overlap != Overlap::none)
            p.widget.getProperties().set(overlapKey, static_cast<int>(p.overlap));
        else
            p.widget.getProperties().remove(overlapKey);
    }
}

juce::String nameOf(const juce::Component& widget)
{
    return widget.getComponentID();
}

Overlap overlapOf(const juce::Component& widget)
{
    const juce::var* v = widget.getProperties().getVarPointer(overlapKey);
    return v != nullptr ? static_cast<Overlap>(static_cast<int>(*v)) : Overlap::none;
}

} // namespace layout
