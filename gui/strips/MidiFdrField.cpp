#include "gui/strips/MidiFdrField.h"

#include "core/colors.h"

MidiFdrField::MidiFdrField(int w, int h, bool)
    : fader(w - 16, 280, 2, nullptr, true, true),
      label(w, 32, 20.0f, col_greyscale[5], "MIDI", juce::Justification::centred, false)
{
    setSize(w, h);
    fader.leftMargin = 20;
    fader.rightMargin = 20;
    fader.backColour = col_greyscale[0];
    fader.fillColour = col_greyscale[6];
    fader.setTopLeftPosition(2, 74);
    addAndMakeVisible(fader);
    label.setTopLeftPosition(0, h - 34);
    addAndMakeVisible(label);
}

void MidiFdrField::setParam(ncl::Cpar* par)
{
    fader.setParam(par);
}

void MidiFdrField::paint(juce::Graphics&) {}
