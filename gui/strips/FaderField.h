#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cchannel;
}

// One-line read-out of a strip's fader, its level including its DCAs, and its mute.
class FaderField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    FaderField(int w, int h);

    void setChannel(int strip);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

private:
    ae::Cchannel* strip = nullptr;
    ncl::Clistener fdrListener;
    ncl::Clistener efdrListener;
    ncl::Clistener muteListener;
};
