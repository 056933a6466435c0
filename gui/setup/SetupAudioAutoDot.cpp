/*
 * Draws a small numbered block whose colour encodes two flags: set() maps them through fillFor(),
 * and paint() only uses the stored result.
 */
#include "gui/setup/SetupAudioAutoDot.h"

#include "core/colors.h"

SetupAudioAutoDot::SetupAudioAutoDot(int n)
    : fill(col_greyscale[0]),
      number(18, 14, 14.0f, col_greyscale[0], juce::String(n), juce::Justification::centred)
{
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(number);
    number.setTopLeftPosition(0, 0);
    setSize(18, 14);
}

uint32_t SetupAudioAutoDot::fillFor(bool alt, bool automatic)
{
    // Without automatic selection the alternative hue is halved by calculation, while the main
    // input has its own palette entry.
    if (automatic) return alt ? col_fixcol[7] : col_fixcol[14];
    return alt ? colours::halfBright(col_fixcol[7]) : col_fixcol[21];
}

void SetupAudioAutoDot::set(bool alt, bool automatic)
{
    const uint32_t c = fillFor(alt, automatic);
    if (c == fill) return;
    fill = c;
    repaint();
}

void SetupAudioAutoDot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 2.0f);
}
