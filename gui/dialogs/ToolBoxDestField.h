#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class Cchannel;
}

// A destination tile of the channel tool box: the strip's colour bar with its name, its icon and
// its long name. The tool box hit-tests it, so it takes no clicks itself.
class ToolBoxDestField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int size = 60;

    ToolBoxDestField();
    ~ToolBoxDestField() override;

    void setChannel(int stripIndex);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ncl::Clistener colourListener{this, nullptr, 1};
    ncl::Clistener nameListener{this, nullptr, 2};
    ncl::Clistener iconListener{this, nullptr, 3};
    ae::Cchannel* strip = nullptr;
    std::unique_ptr<gui_modules::TextLabel> topLabel;
    std::unique_ptr<gui_modules::TextLabel> bottomLabel;
    uint32_t colour = 0;
    int icon = 0;
};
