#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// Work the editor does once, when the user leaves it idle after its start: each step runs from the
// message loop on a wake-up of its own, so that whatever came in meanwhile runs between two steps,
// and only while no mouse button is held, no pointer was pressed for a while and no modal box is
// up. After the last step nothing wakes the editor again. What a step returns is held as long as
// the steps live.
class IdleSteps : private juce::Timer
{
public:
    using Step = std::function<std::shared_ptr<void>()>;

    // `quietMs`: how long the user must have left the editor alone before a step; `gapMs`: the
    // wake-up between two steps; `busy`: whether the user is at work now (userBusy when empty).
    IdleSteps(std::vector<Step> steps, int quietMs = 500, int gapMs = 20, std::function<bool()> busy = {});
    ~IdleSteps() override;

    // Starts the steps: the first one once the editor has been idle for the quiet time. Later calls
    // do nothing.
    void start();
    bool started() const { return wasStarted; }
    // Every step has run.
    bool done() const { return next == steps.size(); }
    // What the steps that ran returned, in their order.
    const std::vector<std::shared_ptr<void>>& results() const { return held; }

    // A mouse button is held, a modal box is up, or a press came less than `quietMs` ago.
    static bool userBusy(int quietMs);

private:
    void timerCallback() override;

    std::vector<Step> steps;
    const int quietMs;
    const int gapMs;
    const std::function<bool()> busy;
    std::vector<std::shared_ptr<void>> held;
    size_t next = 0;
    bool wasStarted = false;
};
