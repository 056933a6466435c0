/*
 * Works through a list of one-off steps with a single timer: start() arms it with the quiet time,
 * and each callback either waits another quiet time or runs one step and re-arms with the gap.
 */
#include "gui/base/IdleSteps.h"

#include "core/thread_check.h"

#include <utility>

IdleSteps::IdleSteps(std::vector<Step> s, int quiet, int gap, std::function<bool()> isBusy)
    : steps(std::move(s)), quietMs(quiet), gapMs(gap), busy(std::move(isBusy))
{
}

IdleSteps::~IdleSteps()
{
    stopTimer();
}

void IdleSteps::start()
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (wasStarted) return;
    wasStarted = true;
    if (!done()) startTimer(quietMs);
}

void IdleSteps::timerCallback()
{
    if (busy ? busy() : userBusy(quietMs))
    {
        startTimer(quietMs);
        return;
    }
    // The index advances before the step's body runs, so done() already holds inside the last
    // step.
    held.push_back(steps[next++]());
    if (done())
        stopTimer();
    else
        startTimer(gapMs);
}

bool IdleSteps::userBusy(int quiet)
{
    juce::Desktop& desktop = juce::Desktop::getInstance();
    if (desktop.getNumDraggingMouseSources() > 0) return true;
    if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0) return true;
    const juce::Time pressed = desktop.getMainMouseSource().getLastMouseDownTime();
    return juce::Time::getCurrentTime() - pressed < juce::RelativeTime::milliseconds(quiet);
}
