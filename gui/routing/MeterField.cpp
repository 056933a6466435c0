/*
 * Paints a rounded field in the colour of one strip or DCA, with its number centred on it. A
 * single index picks both the colour parameter and the number, and the listener repaints the field
 * when that colour changes.
 */
#include "gui/routing/MeterField.h"

#include "core/colors.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"

namespace
{
ncl::Cpar* colourOf(int index)
{
    if (index >= MeterField::dcaBase) return AE->dcas[index - MeterField::dcaBase]->col;
    return AE->strips[index]->actCol;
}

int numberOf(int index)
{
    // DCAs sit above the strips in one index range: index 76 gives DCA 1, index 91 gives DCA 16.
    if (index >= MeterField::dcaBase) return index - MeterField::dcaBase + 1;
    return AE->strips[index]->kindIndex + 1;
}
} // namespace

MeterField::MeterField(int width, int height, int index) : colourListener(this, colourOf(index), 0)
{
    number = std::make_unique<gui_modules::TextLabel>(
        width, height, 16.0f, colours::black, juce::String(numberOf(index)), juce::Justification::centred);
    addAndMakeVisible(*number);
    setSize(width, height);
    // Loads the present colour, since `fill` starts at 0, which is fully transparent.
    listener_callback(0, colourListener.get_par());
}

MeterField::~MeterField() = default;

juce::String MeterField::getNumber() const
{
    return number->getText();
}

void MeterField::listener_callback(int, ncl::Cnode* node)
{
    const auto* colour = static_cast<ncl::Cpar*>(node);
    fill = cc_chcolors[juce::jlimit(0, 17, colour->getPos())];
    repaint();
}

void MeterField::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
}
