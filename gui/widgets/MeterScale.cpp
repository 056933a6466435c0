/*
 * Places dB captions to line up with the LEDs of a level meter. The constructor picks the caption
 * set by meter type and fills the labels, and resized() then puts them at fixed steps that depend
 * on the type and, for types 0 and 5, on the direction.
 */
#include "gui/widgets/MeterScale.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

namespace
{
const char* const ledCaptions[MeterScale::numLabels] = {"CLIP", "-6", "-12", "-24", "-36", "-48", "-60"};
const char* const type10Captions[MeterScale::numLabels - 1] = {"CLIP", "-6", "-12", "-24", "-48", "-60"};

int captionCount(Meter::MeterType t)
{
    if (t == 0 || t == 1 || t == 2 || t == 5) return MeterScale::numLabels;
    if (t == 10) return MeterScale::numLabels - 1;
    return 0;
}
} // namespace

MeterScale::MeterScale(int w, int h, Meter::Type named, Captions captions)
    : type(static_cast<Meter::MeterType>(named)), flag(captions == Captions::row)
{
    const int count = captionCount(type);
    for (int j = 0; j < numLabels; ++j)
    {
        labels[j] = std::make_unique<juce::Label>();
        // Labels beyond the count are created but never shown, so setColor can go through the
        // whole array without null checks.
        if (j >= count) continue;
        juce::Label& l = *labels[j];
        l.setFont(fonts::plain(12.0f));
        l.setColour(juce::Label::textColourId, juce::Colour(colours::lightGrey));
        l.setJustificationType(flag && type != 10 ? juce::Justification::centred
                                                  : juce::Justification::centredRight);
        l.setText(type == 10 ? type10Captions[j] : ledCaptions[j], juce::dontSendNotification);
        addAndMakeVisible(l);
    }
    // setSize leads to resized(), which dereferences the labels, so it has to come after the loop.
    setSize(w, h);
}

void MeterScale::resized()
{
    const int count = captionCount(type);
    for (int j = 0; j < count; ++j)
    {
        int x = 0;
        int y = 0;
        switch (type)
        {
        case 0:
            // The row runs right to left like a horizontal meter, with CLIP at 330 and -60 at 0.
            // In the column, 42 is six LEDs at type 0's pitch of 7, which puts -6 beside LED 6.
            if (flag)
                x = 330 - 55 * j;
            else
                y = 42 * j;
            break;
        case 5:
            if (flag)
                x = 168 - 28 * j;
            else
                y = 18 * j;
            break;
        default:
            y = 27 * j;
            break;
        }
        labels[j]->setBounds(x, y, 30, 14);
    }
}

void MeterScale::setColor(uint32_t argb)
{
    for (auto& l : labels) l->setColour(juce::Label::textColourId, juce::Colour(argb));
}

} // namespace gui_modules
