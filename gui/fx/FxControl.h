#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// An effect unit's window content: keeps its window's title and size in step with the unit's
// model. The editor itself comes with the effect pages.
class FxControl : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int width = 1184;
    static constexpr int height = 372;

    FxControl(int unit, MainComponent*, juce::DocumentWindow* window);

    void setWindow(juce::DocumentWindow* w) { window = w; }
    void listener_callback(int id, ncl::Cnode* node) override;

private:
    const int unit;
    juce::DocumentWindow* window;
    ncl::Clistener model;
};
