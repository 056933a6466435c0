#pragma once

#include "core/ncl_listener.h"
#include "gui/routing/MuteGroupAssignField.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A mute group's name and number.
class MuteGroupField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    MuteGroupField(int width, int height, int group);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel numberLabel;

private:
    ncl::Clistener nameListener;
};

// One column of the mute groups page. Its fields take no clicks: a press opens the name editor over
// the name, the channel picker over the member map, or the source picker over the source area.
class MuteGroupStrip : public juce::Component
{
public:
    // Presses below this (strip coordinates) are on the member map.
    static constexpr int nameFieldBottom = 57;
    static constexpr int sourceAreaHeight = 40;

    MuteGroupStrip(int width, int height, int group);

    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;

    const int group;
    MuteGroupField nameField;
    MuteGroupAssignField assignField;
};
