#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Fader;
class Meter;
class MultiSwitch;
class TextLabel;
} // namespace gui_modules

// One automixed input channel on the insert 2 page: its colour, icon, number and name, its group
// (X or Y), its automix gain and its weight fader.
class AmixField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    AmixField(int w, int h, int index, ae::Cchannel* channel);
    ~AmixField() override;

    // Strip position c, or below 0 for none.
    void setChannel(int c);
    ae::Cchannel* getChannel() const { return channel; }

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<gui_modules::TextLabel> number;
    std::unique_ptr<gui_modules::TextLabel> name;
    std::unique_ptr<gui_modules::MultiSwitch> group;
    std::unique_ptr<gui_modules::Meter> gain;
    std::unique_ptr<gui_modules::Meter> automixGain;
    std::unique_ptr<gui_modules::Fader> weight;
    uint32_t colour;
    int icon = 0;

private:
    void recolour();

    ae::Cchannel* channel = nullptr;
    ncl::Clistener colourListener;
    ncl::Clistener nameListener;
    ncl::Clistener iconListener;
    ncl::Clistener onListener;
    ncl::Clistener xListener;
    ncl::Clistener yListener;
};
