/*
 * Dims the page and paints a titled box over it, with one line of message text that can change.
 * The constructor fixes where the box lies inside the larger component; paint then draws the
 * background, and the two labels, being children, are drawn on top of it. The second class is a
 * plain dimming cover.
 */
#include "gui/recorder/RecorderInfo.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/TextLabel.h"

RecorderInfo::RecorderInfo(int width, int height, juce::Rectangle<int> b) : box(b)
{
    heading = std::make_unique<gui_modules::TextLabel>(box.getWidth(), 64, 24.0f, col_greyscale[8],
                                                       "SD RECORDER", juce::Justification::centred);
    text = std::make_unique<gui_modules::TextLabel>(box.getWidth(), 32, 18.0f, col_greyscale[8], "",
                                                    juce::Justification::centred);
    layout::apply(
        {{"heading", *heading, {box.getX(), box.getY()}}, {"text", *text, {box.getX(), box.getY() + 100}}});
    addAndMakeVisible(*heading);
    addAndMakeVisible(*text);
    setSize(width, height);
}

RecorderInfo::~RecorderInfo() = default;

void RecorderInfo::setMessage(const juce::String& t)
{
    // The label changes without telling its listeners; message() reads the text back from the
    // label, so no second copy has to be kept in step.
    text->setText(t, juce::dontSendNotification);
}

juce::String RecorderInfo::message() const
{
    return text->getText();
}

void RecorderInfo::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRoundedRectangle(box.toFloat(), 3.0f);
    g.setColour(juce::Colours::black);
    // The title strip takes the box's top 64 px, the height of the heading label, and this line
    // the 4 px below it.
    g.fillRect(box.getX(), box.getY() + 64, box.getWidth(), 4);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(box.withHeight(64).toFloat(), 3.0f);
    const juce::Colour blocks[] = {
        juce::Colour(col_greyscale[8]), juce::Colour(col_fixcol[15]), juce::Colour(col_fixcol[16]),
        juce::Colour(col_fixcol[16]).withAlpha(0.75f), juce::Colour(col_fixcol[16]).withAlpha(0.5f)};
    // Bars of 8 px with 4 px between them: the last, k = 4, starts 220 + 48 = 268 px from the
    // box's left and ends at 276.
    for (int k = 0; k < 5; ++k)
    {
        g.setColour(blocks[k]);
        g.fillRect(box.getX() + 220 + 12 * k, box.getY() + 144, 8, 32);
    }
}

void DarkOverlay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
}
