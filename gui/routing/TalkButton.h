#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace ae
{
class Ctalkbackch;
}

// The push button of talkback channel A or B, following the channel's own mode: AUTO latches on a
// short click and works as push-to-talk when held or dragged, PUSH talks while held, LATCH toggles.
class TalkButton : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Timer
{
public:
    // A press held this long (or dragged further than dragLimit) in AUTO ends talk on release.
    static constexpr int holdMs = 750;
    static constexpr int dragLimit = 5;

    // `index`: 0 talkback A, 1 talkback B. An empty label gives the image-only look.
    TalkButton(int width, int height, int index, juce::Image image, juce::String label);
    ~TalkButton() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void timerCallback() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    ae::Ctalkbackch* channel() const;
    // Whether an AUTO press still waits for its hold time.
    bool holdPending() const { return pending; }

    uint32_t onColor = 0;
    uint32_t offColor = 0;
    // Replaces the hold timer: called with true when it should start, false when it stops.
    std::function<void(bool)> clock;

private:
    void runTimer(bool on);

    const int index;
    juce::Image image;
    juce::String label;
    ncl::Clistener listener;
    bool pending = false;
};
