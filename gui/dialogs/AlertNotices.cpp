/*
 * Queues notices and feeds them to the alert box one by one. show() appends and starts the queue
 * if the box is hidden; each time the box hides, componentVisibilityChanged shows the next notice
 * or, with none left, calls raise(false).
 */
#include "gui/dialogs/AlertNotices.h"

AlertNotices::AlertNotices(AlertWin& box, std::function<void(bool)> raise) : box(box), raise(std::move(raise))
{
    box.addComponentListener(this);
    notice::setSink(this);
}

AlertNotices::~AlertNotices()
{
    // A sink registered later by someone else stays in place.
    if (notice::getSink() == this) notice::setSink(nullptr);
    box.removeComponentListener(this);
}

void AlertNotices::show(notice::Kind kind, const juce::String& line1, const juce::String& line2)
{
    waiting.push_back({kind, line1, line2});
    if (!box.isVisible()) showNext();
}

void AlertNotices::showNext()
{
    if (waiting.empty()) return;
    const Notice next = waiting.front();
    waiting.pop_front();
    // raised spans a run of notices, so raise(true) runs once per run.
    if (!raised && raise) raise(true);
    raised = true;
    box.showMessage(static_cast<AlertWin::AlertType>(next.kind), next.line1, next.line2);
}

void AlertNotices::componentVisibilityChanged(juce::Component&)
{
    if (box.isVisible()) return;
    if (!waiting.empty())
    {
        showNext();
        return;
    }
    if (raised && raise) raise(false);
    raised = false;
}
