#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class AssignButton;
class Rotary;
class TextLabel;
} // namespace gui_modules

// One block tile of the custom-controls editor: the knob and two buttons of block `index` of the
// selected layer with their names, its colour bar, and the frame of the selected control. A click
// selects the control under it.
class AssignBlock : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    explicit AssignBlock(int index);
    ~AssignBlock() override;

    // Follows block `index` of the selected layer.
    void setLayer();
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    gui_modules::TextLabel& label(int element) const { return *labels[static_cast<size_t>(element)]; }
    gui_modules::Rotary& knob() const { return *rotary; }
    gui_modules::AssignButton& button(int b) const { return *buttons[static_cast<size_t>(b)]; }
    uint32_t barColour() const { return bar; }

    const int index;

private:
    ncl::Clistener listener{this, nullptr, 0};
    uint32_t bar = colours::black;
    std::unique_ptr<gui_modules::Rotary> rotary;
    std::array<std::unique_ptr<gui_modules::AssignButton>, 2> buttons;
    // Encoder, upper and lower button.
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> labels;
};
