/*
 * Drives slider controls with made-up mouse events, direct timer calls and parameter writes, then
 * checks the parameter, the highlight, the active control and the value entry. Input goes from the
 * control to the shared par, and setParam brings range and value back the other way. The active
 * control is one pointer outside the fixture, so tests clear it between cases and at teardown.
 * Listener calls and the entry arrive through the message loop, which must be pumped before they
 * can be seen.
 */
#include "core/colors.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/Fader.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using gui_modules::ControlElement;
using namespace widgettest;

// Records the activation hook and the listener callbacks.
class Probe : public ControlElement
{
public:
    using ControlElement::ControlElement;
    // Keeps the values in call order, so a test can tell one on/off pair from repeated calls.
    void setActive(bool on) override { activeCalls.push_back(on); }
    std::vector<bool> activeCalls;
};

class Counter : public ncl::ClistenCallbackHandler
{
public:
    // Ignores the id and the node, so the count shows only how often a notification arrived.
    void listener_callback(int, ncl::Cnode*) override { ++calls; }
    int calls = 0;
};

// A parent that sees the wheel events its children pass on.
class WheelSink : public juce::Component
{
public:
    // JUCE's default handler passes a wheel event up to the parent, so a count of zero here means
    // the child kept it.
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    int wheels = 0;
};

class ControlElementTest : public EngineTest
{
protected:
    void TearDown() override
    {
        // The pointer outlives the fixture; without this a later test could start with a control
        // already active.
        gui_modules::setActiveControl(nullptr);
        EngineTest::TearDown();
    }
    ncl::CparInt par{nullptr, "x", "X", 0, 0, 100};
};

TEST_F(ControlElementTest, SliderStyleAndRangeFollowTheConstructor)
{
    struct Case
    {
        int type;
        juce::Slider::SliderStyle style;
    };
    // Types 0 and 3 lie flat, 2 and 4 stand upright.
    for (const Case c : {Case{0, juce::Slider::LinearHorizontal}, Case{3, juce::Slider::LinearHorizontal},
                         Case{2, juce::Slider::LinearVertical}, Case{4, juce::Slider::LinearVertical}})
    {
        SCOPED_TRACE(c.type);
        par.setPos(40);
        ControlElement e(50, 30, &par, c.type, true);
        EXPECT_EQ(e.getSliderStyle(), c.style);
        EXPECT_EQ(e.getName(), "VexoSlider");
        // The range is 1024 although par ends at 100: the parameter's own range arrives only with
        // setParam.
        EXPECT_EQ(e.getMaximum(), 1024.0);
        EXPECT_EQ(e.getWidth(), 50);
        // The constructor neither reads nor writes the parameter.
        EXPECT_EQ(e.getValue(), 0.0);
        EXPECT_EQ(par.getPos(), 40);
    }
}

TEST_F(ControlElementTest, BaseSetParamTakesTheStepRangeWithoutWriting)
{
    ControlElement e(50, 30, nullptr, 2, false);
    // Hidden first, so the check below proves that setParam shows the control again.
    e.setVisible(false);
    par.setPos(37);
    e.setParam(&par);
    EXPECT_EQ(e.getMaximum(), 100.0);
    EXPECT_EQ(e.getValue(), 37.0);
    EXPECT_EQ(par.getPos(), 37);
    EXPECT_TRUE(e.isVisible());

    // A parameter from 5 to 5 has no step to move, yet the slider still gets the range 0 to 1 and
    // not an empty one.
    ncl::CparInt one(nullptr, "one", "ONE", 0, 5, 5);
    e.setParam(&one);
    EXPECT_EQ(e.getMinimum(), 0.0);
    EXPECT_EQ(e.getMaximum(), 1.0);
}

TEST_F(ControlElementTest, SliderChangesReachTheParameterAsSteps)
{
    ControlElement e(50, 30, nullptr, 2, false);
    e.setParam(&par);
    // The synchronous notification runs the change handler before setValue returns, so the
    // position can be read without pumping.
    e.setValue(63.0, juce::sendNotificationSync);
    EXPECT_EQ(par.getPos(), 63);
    // Past the last step the parameter clamps.
    e.setRange(0.0, 200.0, 1.0);
    // With the range left at 100 the slider itself would cut 150 down, and the parameter's own
    // limit would not be tested.
    e.setValue(150.0, juce::sendNotificationSync);
    EXPECT_EQ(par.getPos(), 100);
}

TEST_F(ControlElementTest, PressGesturesByModifier)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        bool doubleClickReset;
        int expectStep;
        bool becomesActive;
    };
    // Each press starts from step 70. Ctrl+shift goes to the reset value 25 if there is one and
    // else to 0, ctrl goes to 0 even with a reset value, and a plain left press leaves 70 and
    // activates the control.
    const Case cases[] = {
        {"ctrl+shift without reset value", ctrlShiftClick, false, 0, false},
        {"ctrl+shift with reset value", ctrlShiftClick, true, 25, false},
        {"ctrl", ctrlClick, true, 0, false},
        {"left", juce::ModifierKeys::leftButtonModifier, false, 70, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui_modules::setActiveControl(nullptr);
        Probe e(50, 30, &par, 2, true);
        e.setParam(&par);
        // Set after setParam, so 25.0 lies on the 0 to 100 step range and comes out as step 25.
        if (c.doubleClickReset) e.setDoubleClickReturnValue(true, 25.0);
        par.setPos(70);
        guitest::press(e, c.mods);
        guitest::release(e, c.mods);
        EXPECT_EQ(par.getPos(), c.expectStep);
        EXPECT_EQ(gui_modules::getActiveControl() == &e, c.becomesActive);
        EXPECT_EQ(e.highlight, c.becomesActive);
        gui_modules::setActiveControl(nullptr);
    }
}

TEST_F(ControlElementTest, RightClickOpensTheEntryOnlyWithEditOnHoldAndNeverActivates)
{
    for (const bool onHold : {false, true})
    {
        SCOPED_TRACE(onHold);
        guitest::Host host;
        ControlElement e(50, 30, &par, 2, onHold);
        host.add(e, 100, 100);
        guitest::press(e, rightClick);
        guitest::settle();
        // The entry opens through the message loop, which a loaded machine can delay.
        if (onHold) guitest::pumpUntil([] { return !callOuts().empty(); });
        EXPECT_EQ(callOuts().size(), onHold ? 1u : 0u);
        EXPECT_EQ(gui_modules::getActiveControl(), nullptr);
        if (onHold)
        {
            gui_modules::Textbox* box = valueEntry();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getWidth(), 72);
            EXPECT_EQ(box->getHeight(), 28);
            EXPECT_TRUE(box->inCallOut);
            EXPECT_FALSE(box->readOnlyBox);
            EXPECT_EQ(box->findColour(juce::TextEditor::highlightColourId),
                      juce::Colour(col_fixcol[17]).withAlpha(0.4f));
        }
        // Closes the entry before the control it edits goes out of scope, and leaves none for the
        // next pass to count.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }
}

TEST_F(ControlElementTest, TypedEntryWritesTheParameter)
{
    guitest::Host host;
    ControlElement e(50, 30, &par, 2, true);
    host.add(e, 100, 100);
    // Stands in for a finished hold: with no press before it, the timer call opens the entry.
    e.timerCallback();
    guitest::pumpUntil([] { return valueEntry() != nullptr; });
    gui_modules::Textbox* box = valueEntry();
    ASSERT_NE(box, nullptr);
    // The text is set without a change message, so 42 can reach the parameter only through the
    // return key, which also closes the entry.
    box->setText("42", false);
    box->textEditorReturnKeyPressed(*box);
    EXPECT_EQ(par.getPos(), 42);
    EXPECT_TRUE(guitest::pumpUntil([] { return callOuts().empty(); }));
}

TEST_F(ControlElementTest, ActivationMovesTheHighlightAndNotifiesTheTrigger)
{
    Counter counter;
    // Watches the shared trigger, not one control, so clicks on a and on b add to the same count.
    ncl::Clistener watch(&counter, &ControlElement::activeCtl, 9);
    Probe a(50, 30, &par, 2, true);
    Probe b(50, 30, &par, 2, true);
    guitest::click(a);
    EXPECT_TRUE(guitest::pumpUntil([&] { return counter.calls == 1; }));
    EXPECT_EQ(a.activeCalls, std::vector<bool>{true});

    guitest::click(b);
    EXPECT_TRUE(guitest::pumpUntil([&] { return counter.calls == 2; }));
    EXPECT_EQ(gui_modules::getActiveControl(), &b);
    EXPECT_FALSE(a.highlight);
    // The click on b also called the hook of a with false; the old control is told that it lost
    // its place.
    EXPECT_EQ(a.activeCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(b.highlight);

    // Leaving the active control drops its highlight but keeps it active.
    b.mouseExit(guitest::mouseEvent(b, 0, 0));
    EXPECT_FALSE(b.highlight);
    EXPECT_EQ(gui_modules::getActiveControl(), &b);

    // setActiveControl notifies as a click does.
    gui_modules::setActiveControl(&a);
    EXPECT_TRUE(a.highlight);
    EXPECT_TRUE(guitest::pumpUntil([&] { return counter.calls == 3; }));
}

TEST_F(ControlElementTest, HoverSetsAndClearsTheHighlight)
{
    Probe e(50, 30, &par, 2, true);
    e.mouseEnter(guitest::mouseEvent(e, 1, 1));
    EXPECT_TRUE(e.highlight);
    e.mouseExit(guitest::mouseEvent(e, 1, 1));
    EXPECT_FALSE(e.highlight);
    // The hook follows the highlight: hovering alone calls it with true and then false, without a
    // click.
    EXPECT_EQ(e.activeCalls, (std::vector<bool>{true, false}));
}

TEST_F(ControlElementTest, LongPressNeedsThePreferenceAndAStillPointer)
{
    struct Case
    {
        const char* name;
        bool touchHold;
        bool editOnHold;
        int move;
        bool timerAfterMove;
    };
    // The timer runs only with both the preference and edit on hold. A move of 5 px still counts
    // as still, 6 px ends the hold.
    const Case cases[] = {
        {"preference off", false, true, 0, false},
        {"no edit on hold", true, false, 0, false},
        {"still", true, true, 0, true},
        {"moved 5 px", true, true, 5, true},
        {"moved 6 px", true, true, 6, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        setPrefs(c.touchHold, false);
        ControlElement e(50, 100, &par, 2, c.editOnHold);
        const juce::Point<int> from(25, 50);
        e.mouseDown(dragEvent(e, from, from));
        e.mouseDrag(dragEvent(e, from, from + juce::Point<int>(0, c.move)));
        EXPECT_EQ(e.isTimerRunning(), c.timerAfterMove);
        e.mouseUp(dragEvent(e, from, from));
        // Releasing stops a timer that still runs, so a short press opens nothing later.
        EXPECT_FALSE(e.isTimerRunning());
    }
}

TEST_F(ControlElementTest, HeldPressOpensTheEntryAfter750Ms)
{
    setPrefs(true, false);
    guitest::Host host;
    ControlElement e(50, 100, &par, 2, true);
    host.add(e, 100, 100);
    const juce::Point<int> from(25, 50);
    // Read before the press, so the measured time cannot come out shorter than the control's own
    // wait. The 30000 below is only an upper limit.
    const auto start = juce::Time::getMillisecondCounter();
    e.mouseDown(dragEvent(e, from, from));
    ASSERT_TRUE(guitest::pumpUntil([] { return !callOuts().empty(); }, 30000));
    EXPECT_GE(juce::Time::getMillisecondCounter() - start,
              static_cast<juce::uint32>(ControlElement::longPressMs));
    EXPECT_FALSE(e.isTimerRunning());
}

// The framework's timer may fire before the hold time is up (on a busy machine it counts part of the
// wait from before the press): the control opens nothing then and waits out the rest of the time.
TEST_F(ControlElementTest, AnEarlyTimerWaitsOutTheRestOfTheHold)
{
    setPrefs(true, false);
    ncl::CparLevel level{nullptr};
    level.defineLevel("fdr", "FADER", 0);
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<juce::Component>()> make;
    };
    const Case cases[] = {
        {"control element", [this] { return std::make_unique<ControlElement>(50, 100, &par, 2, true); }},
        {"fader", [&level] { return std::make_unique<gui_modules::Fader>(80, 300, 3, &level, true, true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        guitest::Host host;
        auto control = c.make();
        host.add(*control, 100, 100);
        // Both kinds of control are held as plain components, so the timer is reached by a cast,
        // which throws if the type has none.
        auto& timer = dynamic_cast<juce::Timer&>(*control);
        const juce::Point<int> from(25, 50);
        const auto start = juce::Time::getMillisecondCounter();
        control->mouseDown(dragEvent(*control, from, from));
        timer.timerCallback();
        // On a slow machine the hold may already be over here, and opening would then be right, so
        // the two checks run only while time is left.
        if (juce::Time::getMillisecondCounter() - start <
            static_cast<juce::uint32>(ControlElement::longPressMs))
        {
            EXPECT_TRUE(callOuts().empty()) << "opened before the hold time";
            EXPECT_TRUE(timer.isTimerRunning());
        }
        ASSERT_TRUE(guitest::pumpUntil([] { return !callOuts().empty(); }, 30000));
        EXPECT_GE(juce::Time::getMillisecondCounter() - start,
                  static_cast<juce::uint32>(ControlElement::longPressMs));
        control->mouseUp(dragEvent(*control, from, from));
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        // Waits until the entry is gone, or the next case would find it and take it for its own.
        guitest::pumpUntil([] { return callOuts().empty(); }, 30000);
    }
}

TEST_F(ControlElementTest, WheelActsOnlyWithThePreferenceAndIsAlwaysConsumed)
{
    for (const bool wheelOn : {false, true})
    {
        SCOPED_TRACE(wheelOn);
        setPrefs(false, wheelOn);
        WheelSink parent;
        ControlElement e(50, 100, &par, 2, true);
        e.setParam(&par);
        parent.addAndMakeVisible(e);
        par.setPos(50);
        // Puts the slider on the parameter's step without writing back, so a change from 50 can
        // only come from the wheel.
        e.setValue(50, juce::dontSendNotification);
        wheel(e, 0.5f);
        EXPECT_EQ(par.getPos() != 50, wheelOn);
        // Holds in both passes: with the preference off the control ignores the wheel but still
        // does not hand it to its parent.
        EXPECT_EQ(parent.wheels, 0);
    }
}

TEST_F(ControlElementTest, DragMovesTheParameterAndCtrlAltDragIsFiner)
{
    ncl::CparLevel lvl(nullptr);
    lvl.defineLevel("fdr", "FADER", 0);
    ControlElement e(40, 300, &lvl, 2, false);
    e.setParam(&lvl);

    lvl.setPos(500);
    e.setValue(500, juce::dontSendNotification);
    // Negative y is upwards, which raises the level: 25 px must give more than 50 steps.
    dragBy(e, 0, -25);
    const int plain = lvl.getPos() - 500;
    EXPECT_GT(plain, 50);

    // Both drags start from step 500, so their distances can be compared.
    lvl.setPos(500);
    e.setValue(500, juce::dontSendNotification);
    const juce::ModifierKeys ctrlAlt(juce::ModifierKeys::leftButtonModifier |
                                     juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    dragBy(e, 0, -25, ctrlAlt);
    const int fine = lvl.getPos() - 500;
    EXPECT_GT(fine, 0);
    EXPECT_LT(fine, plain);
}

TEST_F(ControlElementTest, WithoutParameterPressesDoNothing)
{
    // Preference and edit on hold are both on, so the missing parameter is the only reason left
    // for no timer and no entry.
    setPrefs(true, false);
    ControlElement e(50, 100, nullptr, 2, true);
    guitest::press(e);
    EXPECT_EQ(gui_modules::getActiveControl(), nullptr);
    EXPECT_FALSE(e.isTimerRunning());
    guitest::press(e, rightClick);
    guitest::settle();
    EXPECT_TRUE(callOuts().empty());
}

TEST_F(ControlElementTest, ReadOnlyParameterKeepsItsValue)
{
    ncl::CparInt ro(nullptr, "ro", "RO", ncl::F_READONLY, 0, 100);
    // With true as second argument the write takes effect in spite of the read-only flag. The ctrl
    // press and the slider change below would otherwise give 0 and 80.
    ro.setPos(30, true);
    ControlElement e(50, 100, &ro, 2, false);
    e.setParam(&ro);
    guitest::press(e, ctrlClick);
    EXPECT_EQ(ro.getPos(), 30);
    e.setValue(80, juce::sendNotificationSync);
    EXPECT_EQ(ro.getPos(), 30);
}

TEST_F(ControlElementTest, DroppingTheActiveControlClearsThePointer)
{
    auto e = std::make_unique<ControlElement>(50, 100, &par, 2, true);
    guitest::click(*e);
    ASSERT_EQ(gui_modules::getActiveControl(), e.get());
    // Destroying the active control must reset the pointer, which would else refer to freed
    // memory.
    e.reset();
    EXPECT_EQ(gui_modules::getActiveControl(), nullptr);
}

} // namespace
