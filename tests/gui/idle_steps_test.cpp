// The work an editor does once the user first leaves it idle: each step once, in order, one a
// wake-up, never while the user is at work, and nothing wakes the editor after the last.
#include "gui/base/IdleSteps.h"
#include "gui_test_util.h"

#include <memory>
#include <vector>

namespace idlestepstest
{

// Steps that record their runs; a step may bring the user back to work.
struct Steps
{
    IdleSteps::Step step(int k, bool busyAfter = false)
    {
        return [this, k, busyAfter]
        {
            ran.push_back(k);
            if (busyAfter) busy = true;
            return std::make_shared<int>(k);
        };
    }
    // The user's state as the steps see it, and how often they asked.
    std::function<bool()> user()
    {
        return [this]
        {
            ++asked;
            return busy;
        };
    }
    std::vector<int> ran;
    bool busy = false;
    int asked = 0;
};

TEST(IdleSteps, RunOnceEachInOrderAfterTheStartOneAWakeUpAndThenLeaveTheEditorAsleep)
{
    guitest::startGui();
    Steps s;
    IdleSteps idle({s.step(1), s.step(2), s.step(3)}, 1, 1, s.user());
    EXPECT_TRUE(guitest::pumpPastTimersDueWithin(30));
    EXPECT_FALSE(idle.started());
    EXPECT_TRUE(s.ran.empty());
    EXPECT_EQ(s.asked, 0);

    idle.start();
    ASSERT_TRUE(guitest::pumpUntil([&] { return idle.done(); }));
    EXPECT_EQ(s.ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.asked, 3);
    // Nothing wakes the idle editor again, nor does a second start.
    idle.start();
    EXPECT_TRUE(guitest::pumpPastTimersDueWithin(30));
    EXPECT_EQ(s.asked, 3);
    EXPECT_EQ(s.ran.size(), 3u);
}

TEST(IdleSteps, WaitWhileTheUserIsAtWork)
{
    guitest::startGui();
    Steps s;
    s.busy = true;
    // The user comes back to work right after the first step.
    IdleSteps idle({s.step(1, true), s.step(2)}, 1, 1, s.user());
    idle.start();
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.asked >= 3; }));
    EXPECT_TRUE(s.ran.empty());

    s.busy = false;
    ASSERT_TRUE(guitest::pumpUntil([&] { return !s.ran.empty(); }));
    const int askedThen = s.asked;
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.asked >= askedThen + 3; }));
    EXPECT_EQ(s.ran, std::vector<int>{1});
    EXPECT_FALSE(idle.done());

    s.busy = false;
    ASSERT_TRUE(guitest::pumpUntil([&] { return idle.done(); }));
    EXPECT_EQ(s.ran, (std::vector<int>{1, 2}));
}

TEST(IdleSteps, HoldWhatTheStepsBuiltAsLongAsTheyLive)
{
    guitest::startGui();
    std::weak_ptr<int> built;
    {
        IdleSteps idle({[&]
                        {
                            auto made = std::make_shared<int>(7);
                            built = made;
                            return std::shared_ptr<void>(made);
                        }},
                       1, 1, [] { return false; });
        idle.start();
        ASSERT_TRUE(guitest::pumpUntil([&] { return idle.done(); }));
        EXPECT_FALSE(built.expired());
    }
    EXPECT_TRUE(built.expired());
}

// The user is at work while a button is held, shortly after a press and while a modal box is up.
TEST(IdleSteps, TheUserIsAtWorkWhileAButtonIsHeldAfterAPressAndUnderAModalBox)
{
    guitest::startGui();
    ASSERT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    guitest::Host host(200, 100);
    guitest::pump();
    const auto send = [&](juce::ModifierKeys mods)
    {
        host.window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                                                {50.0f, 50.0f}, mods, juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation,
                                                juce::Time::currentTimeMillis());
        guitest::pump();
    };
    send(juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE(IdleSteps::userBusy(0));
    send(juce::ModifierKeys());
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    EXPECT_TRUE(IdleSteps::userBusy(60000));
    EXPECT_FALSE(IdleSteps::userBusy(0));

    juce::Component box;
    box.enterModalState(false);
    EXPECT_TRUE(IdleSteps::userBusy(0));
    box.exitModalState(0);
    ASSERT_TRUE(guitest::pumpUntil([] { return !IdleSteps::userBusy(0); }));
}

} // namespace idlestepstest
