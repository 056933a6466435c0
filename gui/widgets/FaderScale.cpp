/*
 * Lays out nine dB captions down the side of a type 2 fader; for other types it creates empty
 * labels that are not added to the component.
 */
#include "gui/widgets/FaderScale.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

const char* const FaderScale::labelTexts[numLabels] = {"+10", "+5",  "0",   "-5", "-10",
                                                       "-20", "-30", "-50", "-oo"};

FaderScale::FaderScale(int w, int h, FaderType type) : faderType(type)
{
    for (int i = 0; i < numLabels; ++i)
    {
        labels[i] = std::make_unique<juce::Label>();
        if (type != 2) continue;
        juce::Label& l = *labels[i];
        addAndMakeVisible(l);
        l.setFont(fonts::plain(12.0f));
        l.setJustificationType(juce::Justification::centred);
        l.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        l.setText(labelTexts[i], juce::dontSendNotification);
    }
    // Comes last because it runs resized, which needs the labels.
    setSize(w, h);
}

void FaderScale::resized()
{
    if (faderType != 2) return;
    for (int i = 0; i < numLabels; ++i)
    {
        // For height 227 the spacing is 25: caption 0 sits at 6, caption 4 at 106 plus 1, caption
        // 8 at 206.
        int y = static_cast<int>(i * (getHeight() - 27) * 0.125 + 6);
        if (i >= 1 && i <= 7) ++y;
        labels[i]->setBounds(0, y, 30, 14);
    }
}

void FaderScale::setColor(unsigned int argb)
{
    if (faderType != 2) return;
    for (auto& l : labels) l->setColour(juce::Label::textColourId, juce::Colour(argb));
}

} // namespace gui_modules
