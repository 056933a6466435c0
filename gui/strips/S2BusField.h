#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The source and destination of a send placed on a fader: a bar in the colour of the strip it
// names, the source and destination labels with an arrow between them, "n/a" for a send that
// does not exist.
class S2BusField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // source: the sending strip (-1 for none).
    S2BusField(int w, int h, int source);
    ~S2BusField() override;

    // Sets the source strip; the caller follows with setSend2Bus.
    void setChannel(int source);
    // Points the field at the send from the source to destination d (0..27: bus 1-16, main 1-4,
    // matrix 1-8; below 0 for the selected one). destinationStyle shows the destination's name
    // and colour instead of the source's.
    void setSend2Bus(int destination, bool destinationStyle);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int source = -1;
    int target = -1;
    bool valid = false;
    bool destinationStyle = false;
    uint32_t colour = colours::black;
    ncl::Clistener colListener;
    ncl::Clistener nameListener;
    ncl::Clistener idListener;
    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel sourceLabel;
    gui_modules::TextLabel destinationLabel;
};
