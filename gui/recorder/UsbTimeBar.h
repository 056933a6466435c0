#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class TextLabel;
}

// Where the USB player stands in its file, with the position and the time left; a drag moves the
// position while the player stands.
class UsbTimeBar : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    UsbTimeBar(int width, int height);
    ~UsbTimeBar() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    juce::String positionText() const;
    juce::String remainingText() const;

private:
    std::array<std::unique_ptr<ncl::Clistener>, 3> listeners;
    std::unique_ptr<gui_modules::TextLabel> position, remaining;
    int lastDrag = 0;
};
