#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// A virtual surface window's content; an empty view until its own page is built.
class VexoSurface : public juce::Component
{
public:
    VexoSurface(int, MainComponent*) { setName("VexoSurface"); }
};
