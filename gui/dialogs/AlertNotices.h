#pragma once

#include "core/user_notice.h"
#include "gui/dialogs/AlertWin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>

// Shows the user notices (a save that failed, a file set aside, a lost connection) in the alert box,
// one at a time: a notice that comes while the box is open waits until it closes. Registered as
// the notice sink while it lives.
class AlertNotices : public notice::Sink, private juce::ComponentListener
{
public:
    // `raise(true)` runs before a notice shows, so that the box's owner can come to the front, and
    // `raise(false)` once the last one has closed.
    AlertNotices(AlertWin& box, std::function<void(bool)> raise);
    ~AlertNotices() override;

    void show(notice::Kind kind, const juce::String& line1, const juce::String& line2) override;

private:
    struct Notice
    {
        notice::Kind kind;
        juce::String line1, line2;
    };

    void componentVisibilityChanged(juce::Component& component) override;
    void showNext();

    AlertWin& box;
    std::function<void(bool)> raise;
    std::deque<Notice> waiting;
    bool raised = false;
};
