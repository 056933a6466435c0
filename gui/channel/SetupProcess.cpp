#include "gui/channel/SetupProcess.h"

#include "core/colors.h"

namespace
{
const char* const letters[] = {"G", "D", "E", "I", ""};
} // namespace

SetupProcess::SetupProcess(int w, int h, int blockType) : type(blockType)
{
    setName(juce::String("SetupProcess ") + juce::String(type));
    setSize(w, h);
    setInterceptsMouseClicks(false, false);
}

void SetupProcess::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 4.0f);
    g.setColour(juce::Colour(col_greyscale[5]));
    g.setFont(juce::Font("Arial", 18.0f, juce::Font::bold));
    g.drawText(letters[type], getLocalBounds(), juce::Justification::centred, false);
}
