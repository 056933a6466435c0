#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a stored window geometry has the framework's form: "fs" (full screen) or not, the four
// numbers of the bounds, and the word "frame" with four more. The state file may come from
// anywhere: the framework's reader overflows on long digit runs and trips over text that is not
// ASCII, so only this form is handed to it.
bool isWindowState(const juce::String& state);

// Where the main window opens when nothing is stored: the largest of the scale selector's sizes at
// which the standard 1400x1000 content and the window's frame fit `userArea` (the display it opens
// on, in pixels at scale 1), or, where not even the standard size fits, the largest scale below 1
// that does; and the content's bounds at that scale, centred.
struct FirstPlace
{
    float scale;
    juce::Rectangle<int> bounds;
};
FirstPlace firstPlace(juce::Rectangle<int> userArea, juce::BorderSize<int> frame);

// The frame around the main window's content: the window system's, or a title bar's height where
// it cannot tell yet.
juce::BorderSize<int> mainWindowFrame(const juce::DocumentWindow& window);

// The window's bounds that a stored geometry of the form above names (without its frame); empty
// for any other text.
juce::Rectangle<int> storedBounds(const juce::String& state);

// Whether a display the framework knows (in its units at its scale) holds a window of `bounds`: its
// middle lies on the display, which is at least as large. False for empty bounds, and for any while
// the framework knows no display.
bool displaysHold(juce::Rectangle<int> bounds);

// Places the main window: at its stored geometry when there is one (more than 10 characters of the
// form above) that the displays hold at the stored scale, else as firstPlace() says, at a scale
// that it sets as the framework's. Returns the scale the window is drawn at; `storedScale` when the
// stored geometry was restored.
float placeMainWindow(juce::DocumentWindow& window, const juce::String& storedState, float storedScale,
                      juce::Rectangle<int> userArea);

// The edge of the display a window with no stored place opens against, centred in the other
// direction: the left and right surfaces open beside the centre one, as they stand on a console.
enum class OpenSide
{
    centre,
    left,
    right
};

// Where an extra window of `bounds`' size opens inside `area` (the user area of the display that
// holds the main window): at `side` when it has no stored place, else at its stored place moved as
// little as needed to lie fully inside. A window larger than the area is cut to it (its content
// is laid out at the smaller size).
juce::Rectangle<int> placeExtraWindow(juce::Rectangle<int> bounds, bool stored, juce::Rectangle<int> area,
                                      OpenSide side = OpenSide::centre);

// The user area of the display that holds most of `window`.
juce::Rectangle<int> displayAreaOf(const juce::Component& window);

// The user area of the main display in pixels at scale 1, whatever the framework's scale.
juce::Rectangle<int> primaryDisplayArea();
