#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The stage-box link panel: its channel configuration and the chain of devices on the link.
class LkOptionbox : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    static constexpr int maxDevices = 15;

    LkOptionbox(int width, bool compact);
    ~LkOptionbox() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    // Turns the reported device list into the model's device letters; writes them only when they
    // differ, so that the console's own changes cause no traffic back.
    void a2b_lkdevc_from_devlist();

    int getCount() const { return count; }
    juce::String getLetters() const { return juce::String(letters, static_cast<size_t>(count)); }
    int chainTop() const { return top; }
    int chainStart() const;

    gui_modules::MultiButton configButton;
    gui_modules::IconButton rescanButton;

private:
    void refresh();

    const bool compact;
    int top = 0;
    int count = 0;
    char letters[maxDevices + 1] = {};
    ncl::Clistener statListener;
    ncl::Clistener devicesListener;
};

// The picture of a link device by its letter code (64..83); an empty image for any other.
juce::Image lkdevicon(char letter);
