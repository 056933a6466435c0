#pragma once

#include "core/user_notice.h"

#include <juce_events/juce_events.h>

#include <vector>

// Records the user notices instead of showing them, from its construction to its end; the keys told
// before are forgotten at both ends.
class NoticeRecorder : public notice::Sink
{
public:
    struct Shown
    {
        notice::Kind kind;
        juce::String line1, line2;
        bool onMessageThread;
    };

    NoticeRecorder()
    {
        notice::clearAll();
        notice::setSink(this);
    }
    ~NoticeRecorder() override
    {
        notice::setSink(nullptr);
        notice::clearAll();
    }
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    void show(notice::Kind kind, const juce::String& line1, const juce::String& line2) override
    {
        shown.push_back({kind, line1, line2, juce::MessageManager::getInstance()->isThisTheMessageThread()});
    }

    std::vector<Shown> shown;
};
