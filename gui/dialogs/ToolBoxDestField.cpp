/*
 * Shows one strip as a small tile that follows the strip's colour, name and icon. setChannel
 * points three listeners at the strip's nodes and then runs the shared callback once by hand.
 * Later changes arrive through the same callback, which copies the values into the labels, colour
 * and icon that paint draws.
 */
#include "gui/dialogs/ToolBoxDestField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"

ToolBoxDestField::ToolBoxDestField()
{
    setInterceptsMouseClicks(false, false);
    topLabel = std::make_unique<gui_modules::TextLabel>(56, 16, 12.0f, colours::black, juce::String(),
                                                        juce::Justification::centred);
    bottomLabel = std::make_unique<gui_modules::TextLabel>(56, 16, 12.0f, colours::lightGrey, juce::String(),
                                                           juce::Justification::centred);
    addAndMakeVisible(*topLabel);
    addAndMakeVisible(*bottomLabel);
    setSize(size, size);
}

void ToolBoxDestField::resized()
{
    layout::apply({{"name", *topLabel, {2, 0}}, {"strip", *bottomLabel, {2, 45}}});
}

ToolBoxDestField::~ToolBoxDestField()
{
    // The labels are declared after the listeners and so are destroyed before them. Detaching here
    // keeps a late change from reaching labels that are already gone.
    for (ncl::Clistener* l : {&colourListener, &nameListener, &iconListener}) l->reassign(nullptr);
}

void ToolBoxDestField::setChannel(int stripIndex)
{
    strip = CaudioEngine::stripAt(stripIndex);
    colourListener.reassign(strip != nullptr ? strip->actCol : nullptr);
    nameListener.reassign(strip != nullptr ? strip->actName : nullptr);
    iconListener.reassign(strip != nullptr ? strip->actIcon : nullptr);
    // The callback ignores both arguments and rereads everything, so this call fills the tile at
    // once instead of waiting for a first change.
    listener_callback(0, nullptr);
}

void ToolBoxDestField::listener_callback(int, ncl::Cnode*)
{
    if (strip == nullptr)
    {
        topLabel->setText({}, juce::dontSendNotification);
        bottomLabel->setText("?", juce::dontSendNotification);
        icon = 0;
        repaint();
        return;
    }
    colour = chColor(strip->actCol->getPos());
    icon = strip->actIcon->getPos();
    topLabel->setText(juce::String::fromUTF8(strip->actName->getString(false)), juce::dontSendNotification);
    bottomLabel->setText(juce::String::fromUTF8(strip->shownName()), juce::dontSendNotification);
    bottomLabel->setColour(juce::Label::textColourId, juce::Colour(colours::lightGrey));
    repaint();
}

void ToolBoxDestField::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.fillAll(juce::Colour(colours::unlitGrey));
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 16.0f, 3.0f);
    if (icon != 0) drawChnIconS_W(g, 14, 16, icon, col_greyscale[8]);
    // Drawn after the icon, so the quarter-opaque black darkens the icon as well as the grey below
    // the 16-pixel bar.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.fillRoundedRectangle(0.0f, 16.0f, w, h - 16.0f, 3.0f);
}
