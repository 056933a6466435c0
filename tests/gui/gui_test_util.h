#pragma once

#include "core/colors.h"
#include "core/ncl_test_util.h"
#include "gui/widgets/EditorLookAndFeel.h"
#include "model/audio/ae.h"
#include "x_display_setup.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace guitest
{

using ncltest::pump;
using ncltest::pumpUntil;

// Runs the message loop until what is under way has been done: the engine's worker threads (where
// they run) idle, no message pending, and nothing run meanwhile that could have queued more. A
// change of a parameter reaches the editor's listeners through those threads and then the message
// queue, so this is the wait for its effects, however late the threads are scheduled. A timer's work
// and a reply of the display are not waited for: pumpUntil their outcome. False when the deadline,
// which only guards a hang, passed first.
inline bool settle(int timeoutMs = 30000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    for (;;)
    {
        const bool idle = AE == nullptr || !AE->updateThread->isThreadRunning() || AE->wait_idle();
        bool ran = false;
        while (framework_messages::dispatchNext(true)) ran = true;
        if (idle && !ran) return true;
        if (juce::Time::getMillisecondCounter() >= end) return false;
    }
}

// Pumps until a timer of `ms` milliseconds, started now, has run: the framework's timer thread runs
// its timers in the order they fall due, so every timer due sooner has had its turn by then, however
// late this process is scheduled. A check that something a running timer would do did not happen
// waits for this instead of a window of time.
inline bool pumpPastTimersDueWithin(int ms)
{
    struct Once : juce::Timer
    {
        void timerCallback() override
        {
            stopTimer();
            ran = true;
        }
        bool ran = false;
    } once;
    once.startTimer(ms);
    return pumpUntil([&] { return once.ran; });
}

// The display's own pointer starts in the middle of the screen, where test windows open: a crossing
// or motion it reports carries no buttons and would end a test's synthetic drag half-way. Parks it
// in the screen's far corner, where no test window reaches.
inline void parkPointer()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        juce::Desktop::setMousePosition(display->totalArea.getBottomRight() - juce::Point<int>(1, 1));
}

// Starts the framework's GUI on this thread once per process and keeps it until exit; the palette
// is filled as the application does at start (gamma 1.0). The look stays held here, not only by the
// desktop, since a test binary's shutdown environment may delete the desktop before the process ends.
inline void startGui()
{
    struct Started
    {
        juce::ScopedJuceInitialiser_GUI framework;
        // The application's look, so that text is measured and placed as the editor does.
        gui_modules::EditorLookAndFeel look;
    };
    static auto* gui = []
    {
        color_setColors(1.0f);
        createWindowManagerAtoms();
        tolerateXErrors();
        auto* started = new Started();
        juce::LookAndFeel::setDefaultLookAndFeel(&started->look);
        parkPointer();
        return started;
    }();
    (void)gui;
}

// Base fixture of GUI tests: the framework is up and this thread is the message thread.
class GuiTest : public ::testing::Test
{
protected:
    GuiTest() { startGui(); }
};

inline bool onMessageThread()
{
    return juce::MessageManager::getInstance()->isThisTheMessageThread();
}

// Colours compare within a few steps per channel where the framework blends or anti-aliases.
inline bool nearColour(juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

// The call-out boxes on the desktop.
inline std::vector<juce::CallOutBox*> callOuts()
{
    std::vector<juce::CallOutBox*> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i))) found.push_back(box);
    return found;
}

// A call-out box as the editor's openers launch it, less the framework's check that dismisses such
// a box, and deletes its content, within 200 ms once this process is not the foreground one: test
// processes share one display, and another one taking the keyboard focus would end the box under a
// test still using its content. The box is deleted when it is dismissed; the content stays the
// caller's.
inline juce::CallOutBox& openCallOut(juce::Component& content, juce::Rectangle<int> area)
{
    auto* box = new juce::CallOutBox(content, area, nullptr);
    box->setVisible(true);
    box->enterModalState(true, nullptr, true);
    return *box;
}

// A window on the (virtual) desktop, so that the components put into it are showing and take
// mouse events and focus.
class Host
{
public:
    explicit Host(int w = 1400, int h = 900)
    {
        window.setSize(w, h);
        window.setOpaque(true);
        window.addToDesktop(0);
        window.setVisible(true);
    }
    ~Host() { window.removeFromDesktop(); }

    void add(juce::Component& c, int x = 0, int y = 0)
    {
        c.setTopLeftPosition(x, y);
        window.addAndMakeVisible(c);
    }

    juce::Component window;
};

// A mouse event at (x, y) in c's own coordinates.
inline juce::MouseEvent mouseEvent(juce::Component& c, int x, int y,
                                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at(static_cast<float>(x), static_cast<float>(y));
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at,
                            now, 1, false);
}

// Mouse press and release through the component's own handlers, in the middle unless told.
inline void press(juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    c.mouseDown(mouseEvent(c, c.getWidth() / 2, c.getHeight() / 2, mods));
}

inline void release(juce::Component& c, int x, int y,
                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    c.mouseUp(mouseEvent(c, x, y, mods));
}

inline void release(juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    release(c, c.getWidth() / 2, c.getHeight() / 2, mods);
}

inline void click(juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    press(c, mods);
    release(c, mods);
}

// Clicks a button through its own click path and waits until its listeners have run. A click that
// closes the button's window may delete the button meanwhile.
inline void clickAndWait(juce::Button& b)
{
    struct ClickCounter : juce::Button::Listener
    {
        void buttonClicked(juce::Button*) override { ++clicks; }
        int clicks = 0;
    } counter;
    const juce::Component::SafePointer<juce::Button> alive(&b);
    b.addListener(&counter);
    b.triggerClick();
    EXPECT_TRUE(pumpUntil([&] { return counter.clicks > 0; }));
    if (alive != nullptr) b.removeListener(&counter);
}

// The colour of one pixel of what the component paints (text is never compared this way).
inline juce::Colour pixelAt(juce::Component& c, int x, int y)
{
    const auto image = c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    return image.getPixelAt(x, y);
}

// How many pixels of `area` of `image` have exactly `colour`: the solid cores of text or an icon
// drawn in it.
inline int pixelsOf(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y) == colour) ++n;
    return n;
}

// Records the areas a component asks to have repainted.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back(everything);
        return false;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.push_back(area);
        return false;
    }
    void releaseResources() override {}

    static inline const juce::Rectangle<int> everything{-1, -1, -1, -1};
    std::vector<juce::Rectangle<int>> areas;
};

} // namespace guitest
