#pragma once

// The widget classes and pictures the shell builds with.
#include "core/colors.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/BusyScreen.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

namespace shell
{
using TxtButton = gui_modules::TxtButton;
using IconButton = gui_modules::IconButton;
using TextLabel = gui_modules::TextLabel;

// The button's lit and unlit fill.
template <class Button> void setFill(Button& b, uint32_t on, uint32_t off)
{
    b.onColor = on;
    b.offColor = off;
    b.repaint();
}

inline void setCaptionColour(IconButton& b, uint32_t colour)
{
    b.name.setColour(juce::Label::textColourId, juce::Colour(colour));
    b.repaint();
}

inline uint32_t captionColour(const IconButton& b)
{
    return b.name.findColour(juce::Label::textColourId).getARGB();
}

// Entry n of the grey palette.
inline juce::Colour grey(int n)
{
    return juce::Colour(col_greyscale[n]);
}

// A picture of the embedded set by its name.
inline juce::Image picture(const char* name)
{
    return gui_modules::Pictures::get(juce::String(name) + "_png");
}
} // namespace shell
