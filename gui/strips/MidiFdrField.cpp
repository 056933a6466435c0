/*
 * Lays out a fader above a fixed caption and passes on the parameter it controls; the fader starts
 * without one.
 */
#include "gui/strips/MidiFdrField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"

MidiFdrField::MidiFdrField(int w, int h, bool)
    : fader(w - 16, 280, gui_modules::FaderStyle::besideScale, nullptr, true, true),
      label(w, 32, 20.0f, col_greyscale[5], "MIDI", juce::Justification::centred)
{
    fader.leftMargin = 20;
    fader.rightMargin = 20;
    fader.backColour = col_greyscale[0];
    fader.fillColour = col_greyscale[6];
    addAndMakeVisible(fader);
    addAndMakeVisible(label);
    setSize(w, h);
}

// The fader is 280 high and ends at y 354, so the field needs a height of at least 388 to keep the
// caption clear of it.
void MidiFdrField::resized()
{
    layout::apply({
        {"fader", fader, {2, 74}},
        {"caption", label, {0, getHeight() - 34}},
    });
}

void MidiFdrField::setParam(ncl::Cpar* par)
{
    fader.setParam(par);
}

// Draws nothing, and the field is not opaque, so the parent shows through around the fader.
void MidiFdrField::paint(juce::Graphics&) {}
