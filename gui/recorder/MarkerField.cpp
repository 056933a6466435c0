/*
 * Draws one list row as a plate with two labels on it, a number and a time. setMarker fills the
 * labels and select sets the highlight; neither touches the other's state, so refilling a row
 * leaves its highlight as it was.
 */
#include "gui/recorder/MarkerField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae_recorder_texts.h"

MarkerField::MarkerField(int width, int height, int s, int r) : slot(s), row(r)
{
    number = std::make_unique<gui_modules::TextLabel>(60, height, 20.0f, col_greyscale[6], "",
                                                      juce::Justification::centred,
                                                      gui_modules::TextLabel::Weight::bold);
    time = std::make_unique<gui_modules::TextLabel>(120, 24, 18.0f, col_greyscale[8], "",
                                                    juce::Justification::centredLeft);
    layout::apply({{"number", *number, {0, 0}}, {"time", *time, {76, 20}}});
    addAndMakeVisible(*number);
    addAndMakeVisible(*time);
    // Clicks go through the row and its labels to the component behind, which has to handle them.
    setInterceptsMouseClicks(false, false);
    setSize(width, height);
}

MarkerField::~MarkerField() = default;

void MarkerField::setMarker(int index, const std::string& entry)
{
    row = index;
    // The index counts from zero and the shown number from one: index 0 reads "M1".
    number->setText("M" + juce::String(index + 1), juce::dontSendNotification);
    time->setText(juce::String(ae::markerTimeText(entry.c_str(), entry.size())), juce::dontSendNotification);
    repaint();
}

void MarkerField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    if (!selected) return;
    g.setColour(juce::Colour(col_fixcol[16]));
    // The filled block ends at x = 60, the number label's width, so the time stays on the plain
    // plate.
    g.fillRect(2, 2, 58, getHeight() - 4);
    g.drawRoundedRectangle(2.0f, 2.0f, static_cast<float>(getWidth() - 4),
                           static_cast<float>(getHeight() - 4), 2.0f, 3.0f);
}

juce::String MarkerField::numberText() const
{
    return number->getText();
}
juce::String MarkerField::timeText() const
{
    return time->getText();
}

void MarkerField::select(bool on)
{
    selected = on;
    // The number's colour changes together with the block that paint fills behind it.
    number->setColour(juce::Label::textColourId, juce::Colour(on ? colours::black : col_greyscale[6]));
}
