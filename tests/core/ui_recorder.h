#pragma once

// A stand-in for the shell's user interface: records what the layers show and answers file choosers
// at once; registered from its construction to its end, when the interface registered before comes
// back, and the notice keys told before are forgotten at both ends.

#include "core/user_notice.h"
#include "core/user_ui.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vexotest
{

class UiRecorder : public UserUi
{
public:
    struct Notice
    {
        notice::Kind kind;
        juce::String line1, line2;
        bool onMessageThread;
        juce::String line3{};
    };
    struct Alert
    {
        Box type;
        std::string line1, line2, line3;
        bool shown;
    };
    struct Asked
    {
        Box type;
        Lines lines;
        std::function<void(Answer)> answer;
    };
    struct FrameworkBox
    {
        Icon icon;
        juce::String title, text;
        juce::StringArray buttons;
        std::function<void(int)> answer;
    };

    UiRecorder() : previous(getUserUi())
    {
        notice::clearAll();
        setUserUi(this);
    }
    ~UiRecorder() override
    {
        if (getUserUi() == this) setUserUi(previous);
        notice::clearAll();
    }
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    void notify(Box type, const Lines& lines) override
    {
        const auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        shown.push_back({static_cast<notice::Kind>(type), lines.line1, lines.line2,
                         mm != nullptr && mm->isThisTheMessageThread(), lines.line3});
    }
    void alert(Box type, const Lines& lines, bool show) override
    {
        alerts.push_back(
            {type, lines.line1.toStdString(), lines.line2.toStdString(), lines.line3.toStdString(), show});
    }
    std::unique_ptr<Question> ask(Box type, const Lines& lines, std::function<void(Answer)> answer) override
    {
        asked.push_back({type, lines, std::move(answer)});
        return nullptr;
    }
    void closeAlert() override { closes++; }
    // The box stays open.
    void message(Icon icon, const juce::String& title, const juce::String& text, const juce::String&,
                 std::function<void()>) override
    {
        messages.push_back(title.toStdString() + "|" + text.toStdString());
        lastIcon = icon;
    }
    void askBox(Icon icon, const juce::String& title, const juce::String& text,
                const juce::StringArray& buttons, std::function<void(int)> answer) override
    {
        boxes.push_back({icon, title, text, buttons, std::move(answer)});
    }
    void setBusy(bool on) override { busy.push_back(on); }
    void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) override
    {
        requests.push_back(request);
        done(answer);
    }

    // The busy overlay's state now, and how often it was shown.
    bool busyNow() const { return !busy.empty() && busy.back(); }
    int busyShown() const { return static_cast<int>(std::count(busy.begin(), busy.end(), true)); }

    std::vector<Notice> shown;
    std::vector<Alert> alerts;
    std::vector<Asked> asked;
    std::vector<std::string> messages;
    Icon lastIcon = Icon::warning;
    std::vector<FrameworkBox> boxes;
    std::vector<bool> busy;
    std::vector<FileRequest> requests;
    int closes = 0;
    // What the next chooser returns; an empty File is a cancel.
    juce::File answer;
    // The interface registered before this one, which comes back at its end.
    UserUi* before() const { return previous; }

private:
    UserUi* const previous;
};

} // namespace vexotest
