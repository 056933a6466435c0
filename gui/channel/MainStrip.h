#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Fader;
class TextLabel;
class TxtButton;
} // namespace gui_modules

// The send of the selected strip to main bus n (0..3) on the main sends page: the main's colour,
// name and icon, and the send's PRE, level and ON. Its page hands it the selected strip.
class MainStrip : public juce::Component, public ncl::ClistenCallbackHandler, public StripFollower
{
public:
    MainStrip(int width, int height, int n);
    ~MainStrip() override;

    // Binds to the strip's send; hides the strip for a main or matrix, which has none.
    void followStrip(ae::Cchannel* strip) override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ae::Cchannel* getStrip() const { return strip; }
    uint32_t getColour() const { return colour; }

    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::TextLabel> name;
    std::unique_ptr<gui_modules::TxtButton> pre;
    std::unique_ptr<gui_modules::Fader> level;
    std::unique_ptr<gui_modules::TxtButton> on;

private:
    void recolour();
    ae::Cchannel* main() const;

    const int n;
    ae::Cchannel* strip;
    uint32_t colour = 0;
    ncl::Clistener colourListener;
    ncl::Clistener nameListener;
    ncl::Clistener iconListener;
    ncl::Clistener onListener;
    ncl::Clistener preListener;
};
