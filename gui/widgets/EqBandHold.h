#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gui_modules
{
class VexoButton;
}

// The touch-and-hold reset of an EQ band: a press starts 100 ms ticks that draw the hold frame on
// the band's button; the tenth tick resets the band, a release before it resets nothing.
class EqBandHold : private juce::Timer
{
public:
    static constexpr int tickMs = 100;
    static constexpr int frames = 9;

    explicit EqBandHold(std::function<void()> reset);
    ~EqBandHold() override;

    void start(gui_modules::VexoButton* button);
    void release();
    // One tick of the hold; the timer calls it, and so may a caller that drives the clock itself.
    void tick();
    bool holding() const { return held != nullptr; }
    int count() const { return counter; }

    // Replaces the 100 ms timer: called with true when ticks should start, false when they stop.
    std::function<void(bool)> clock;

private:
    void timerCallback() override { tick(); }
    void run(bool on);
    void end();

    std::function<void()> reset;
    gui_modules::VexoButton* held = nullptr;
    int counter = 0;
};
