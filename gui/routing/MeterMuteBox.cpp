/*
 * Shows a mute parameter as a box that takes one of three looks. The listener callback stores the
 * parameter's position in `state` and picks the label, and paint() then draws the background for
 * that state.
 */
#include "gui/routing/MeterMuteBox.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/TextLabel.h"

MeterMuteBox::MeterMuteBox(int width, int height, ncl::Cpar* mute) : muteListener(this, mute, 0)
{
    label1 = std::make_unique<gui_modules::TextLabel>(width, height, 12.0f, colours::black, "M",
                                                      juce::Justification::centred);
    label2 = std::make_unique<gui_modules::TextLabel>(width, height, 11.0f, red, "M",
                                                      juce::Justification::centred);
    // Both labels start hidden, and the callback below shows exactly one of them, so it must run
    // after both exist.
    addChildComponent(*label1);
    addChildComponent(*label2);
    setSize(width, height);
    // The callback reads the position through this pointer, so `mute` must not be null.
    listener_callback(0, mute);
}

MeterMuteBox::~MeterMuteBox() = default;

void MeterMuteBox::listener_callback(int, ncl::Cnode* node)
{
    state = static_cast<ncl::Cpar*>(node)->getPos();
    label1->setVisible(state != 2);
    label2->setVisible(state == 2);
    repaint();
}

void MeterMuteBox::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    switch (state)
    {
    case 2:
        g.setColour(juce::Colour(red).withAlpha(0.25f));
        g.fillRoundedRectangle(area, 3.0f);
        g.setColour(juce::Colour(red));
        g.drawRoundedRectangle(area.reduced(1.0f), 3.0f, 2.0f);
        break;
    case 1:
        g.setColour(juce::Colour(red));
        g.fillRoundedRectangle(area, 3.0f);
        break;
    default:
        g.setColour(juce::Colour(colours::panelGrey));
        g.fillRoundedRectangle(area, 3.0f);
        break;
    }
}
