/*
 * Shows a controller number and its MIDI channel under a fixed title. setIdx only changes the
 * label texts, while paint draws the title bar and body behind them.
 */
#include "gui/strips/MidiField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"

MidiField::MidiField(int w, int h)
    : titleLabel(w, 18, 16.0f, col_greyscale[0], "MIDI CC", juce::Justification::centred,
                 gui_modules::TextLabel::Weight::bold),
      ccLabel(w, 24, 20.0f, colours::midGrey, "", juce::Justification::centred),
      channelLabel(w, 14, 12.0f, colours::midGrey, "", juce::Justification::centred)
{
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(ccLabel);
    addAndMakeVisible(channelLabel);
    setSize(w, h);
}

void MidiField::resized()
{
    layout::apply({
        {"title", titleLabel, {0, 0}},
        {"controller", ccLabel, {0, 16}},
        {"channel", channelLabel, {0, getHeight() - 13}},
    });
}

// The channel is shown counted from 1 and the controller number as it is: channel 0 with
// controller 7 reads CH 1 and 7. Neither value is range-checked. Until the first call both labels
// are empty.
void MidiField::setIdx(int channel, int cc)
{
    ccLabel.setText(juce::String(cc), juce::dontSendNotification);
    channelLabel.setText("CH " + juce::String(channel + 1), juce::dontSendNotification);
}

void MidiField::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.setColour(juce::Colour(colours::brick));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 16.0f, 2.0f);
    // The square-cornered body starts right below the 16-pixel title bar.
    g.setColour(juce::Colour(colours::unlitGrey));
    g.fillRect(0, 16, getWidth(), getHeight() - 16);
}
