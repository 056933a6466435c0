#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// The part of `c` that shows, in its own coordinates: empty while it or a parent is hidden, its
// top-level component is not a window, its parents clip it away entirely (a viewport that scrolled
// it out of view), or an opaque component in front of it covers all of it (a page over the mix
// view's columns). Meters ask it on every packet, so it walks the flags itself:
// Component::isShowing() also asks the window system whether the window is minimised, a round trip
// to the display. A cover is looked for among the few frontmost children of each parent only.
juce::Rectangle<int> onScreenArea(const juce::Component& c);

} // namespace gui_modules
