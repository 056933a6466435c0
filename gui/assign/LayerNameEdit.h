#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CallOuts;
class NameEditor;

// Opens the name editor of layer `layer` of the console's fader area `area` in a call-out box of
// `boxes` at `at`, with the layer's init, clear, load and save buttons. Null when the console has no
// such layer.
NameEditor* editLayerName(CallOuts& boxes, juce::Component& at, juce::Component* owner, int area, int layer);
