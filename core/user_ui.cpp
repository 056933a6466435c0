#include "core/user_ui.h"

#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "core/thread_check.h"

#include <juce_events/juce_events.h>

#include <deque>

namespace
{
UserUi* registeredUi = nullptr;

struct Held
{
    UserUi::Box type;
    UserUi::Lines lines;
};

// Notices told before the window could show them (a file set aside while the model starts): they
// wait for the next interface registered.
constexpr size_t heldLimit = 16;
std::deque<Held> held;

const char* const headings[7] = {"ALERT", "CONFIRM", "QUESTION", "QUESTION", "WARNING", "ERROR", "INFO"};

void log(const juce::String& heading, const juce::String& line1, const juce::String& line2,
         const juce::String& line3)
{
    if (cns == nullptr) return;
    const juce::String tail = line3.isEmpty() ? juce::String() : " " + line3;
    cns->fmt("%s: %s %s%s\n", heading.toRawUTF8(), line1.toRawUTF8(), line2.toRawUTF8(), tail.toRawUTF8());
}

// Without a registered interface: messages go to the console stream, questions, choosers and the
// busy overlay to nobody.
class ConsoleUi : public UserUi
{
public:
    void notify(Box type, const Lines& lines) override
    {
        alert(type, lines, true);
        if (held.size() < heldLimit) held.push_back({type, lines});
    }
    void alert(Box type, const Lines& lines, bool) override
    {
        log(headings[type >= ALERT && type <= INFO ? type : ALERT], lines.line1, lines.line2, lines.line3);
    }
    std::unique_ptr<Question> ask(Box, const Lines&, std::function<void(Answer)>) override { return nullptr; }
    void closeAlert() override {}
    void message(Icon, const juce::String& title, const juce::String& text, const juce::String&,
                 std::function<void()> closed) override
    {
        log("MESSAGE", title, text, {});
        if (closed) closed();
    }
    void askBox(Icon, const juce::String&, const juce::String&, const juce::StringArray&,
                std::function<void(int)>) override
    {
    }
    void setBusy(bool) override {}
    void chooseFile(const FileRequest&, std::function<void(const juce::File&)>) override {}
};

void showHeld()
{
    while (registeredUi != nullptr && !held.empty())
    {
        const Held next = held.front();
        held.pop_front();
        registeredUi->notify(next.type, next.lines);
    }
}
} // namespace

int BusySection::nesting = 0;

void setUserUi(UserUi* ui)
{
    VEXO_MESSAGE_THREAD_ONLY();
    registeredUi = ui;
    // Later, so that an interface registered while its owner is being built is not called from
    // inside it.
    if (ui != nullptr && !held.empty()) juce::MessageManager::callAsync(&showHeld);
}

UserUi* getUserUi()
{
    VEXO_MESSAGE_THREAD_ONLY();
    return registeredUi;
}

UserUi& userUi()
{
    VEXO_MESSAGE_THREAD_ONLY();
    static ConsoleUi console;
    return registeredUi != nullptr ? *registeredUi : console;
}

void forgetHeldNotices()
{
    VEXO_MESSAGE_THREAD_ONLY();
    held.clear();
}

BusySection::BusySection()
{
    nesting++;
    userUi().setBusy(true);
}

BusySection::~BusySection()
{
    if (nesting <= 0) return;
    if (--nesting == 0) userUi().setBusy(false);
}
