#pragma once

#include "gui/assign/Ckzt_user.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A custom-control window's content; an empty view until its own page is built.
class CustomControl : public juce::Component
{
public:
    CustomControl(int, sfc::Ckzt_user*) { setName("CustomControl"); }
};
