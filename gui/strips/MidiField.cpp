#include "gui/strips/MidiField.h"

#include "core/colors.h"

MidiField::MidiField(int w, int h)
    : titleLabel(w, 18, 16.0f, col_greyscale[0], "MIDI CC", juce::Justification::centred, true),
      ccLabel(w, 24, 20.0f, 0xFF8E8E8E, "", juce::Justification::centred, false),
      channelLabel(w, 14, 12.0f, 0xFF8E8E8E, "", juce::Justification::centred, false)
{
    setSize(w, h);
    titleLabel.setTopLeftPosition(0, 0);
    ccLabel.setTopLeftPosition(0, 16);
    channelLabel.setTopLeftPosition(0, h - 13);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(ccLabel);
    addAndMakeVisible(channelLabel);
}

void MidiField::setIdx(int channel, int cc)
{
    ccLabel.setText(juce::String(cc), juce::dontSendNotification);
    channelLabel.setText("CH " + juce::String(channel + 1), juce::dontSendNotification);
}

void MidiField::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.setColour(juce::Colour(0xFF803030u));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 16.0f, 2.0f);
    g.setColour(juce::Colour(0xFF373737u));
    g.fillRect(0, 16, getWidth(), getHeight() - 16);
}
