#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// Lets the window paint an area that lies inside `c` with `c` alone, without the walk down to it
// from the window, which on a meter packet costs more than the LEDs themselves. `c` must be opaque
// and draw every pixel it owns in paint(), nothing over its children, and no parent may draw over
// it (paintOverChildren).
inline void letPaintAlone(juce::Component& c)
{
    c.getProperties().set("paintsAlone", true);
}

// Says that `c` and its children draw nothing, so that the window looks past it for a component
// below that paints an area alone (a click area laid over a meter). Said before `c` is shown: the
// window reads it as it lists the children that show.
inline void markDrawsNothing(juce::Component& c)
{
    c.getProperties().set("drawsNothing", true);
}

} // namespace gui_modules
