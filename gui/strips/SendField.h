#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Fader;
}

// Read-out of a strip's 16 bus sends (lower row) and 8 matrix sends (upper row) as mini faders,
// coloured by tap and state.
class SendField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int sendCount = 24;
    static constexpr int pageId = 99;

    SendField(int w, int h);
    ~SendField() override;

    void setChannel(int strip);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<std::unique_ptr<gui_modules::Fader>, sendCount> faders;

private:
    bool isChannel() const;

    ae::Cchannel* strip = nullptr;
    std::array<std::unique_ptr<ncl::Clistener>, sendCount> sendListeners;
    ncl::Clistener pageListener;
    ncl::Clistener sendPageListener;
};
