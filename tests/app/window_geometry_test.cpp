#include "app/WindowGeometry.h"
#include "shell_fixture.h"

#include "app/ExtraWindows.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <cstdlib>
#include <vector>

namespace
{
class MainWindowPlacement : public guitest::GuiTest
{
protected:
    MainWindowPlacement() { shelltest::tolerateXErrors(); }

    // A window like the main one: 1400x1000 content, native title bar.
    std::unique_ptr<juce::DocumentWindow> makeWindow()
    {
        auto w = std::make_unique<juce::DocumentWindow>("main", juce::Colours::black,
                                                        juce::DocumentWindow::allButtons, true);
        w->setResizable(true, false);
        w->setResizeLimits(400, 300, 12000, 10000);
        w->setUsingNativeTitleBar(true);
        w->setSize(1400, 1000);
        w->setVisible(true);
        guitest::pump(20);
        return w;
    }
};
} // namespace

TEST_F(MainWindowPlacement, FullScreenOnlyOnASmallerDesktopWithoutStoredState)
{
    struct Case
    {
        const char* state;
        int areaW, areaH;
        bool fullScreen;
    };
    const Case cases[] = {
        {"", 1400, 999, true},   {"", 1399, 1000, true},         {"", 1400, 1000, false},
        {"", 1600, 1200, false}, {"0123456789", 800, 600, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.state) + " " + juce::String(c.areaW) + "x" + juce::String(c.areaH));
        auto w = makeWindow();
        placeMainWindow(*w, c.state, {0, 0, c.areaW, c.areaH});
        EXPECT_EQ(w->isFullScreen(), c.fullScreen);
        if (!c.fullScreen)
        {
            EXPECT_EQ(w->getWidth(), 1400);
            EXPECT_EQ(w->getHeight(), 1000);
        }
    }
}

TEST_F(MainWindowPlacement, StoredStateIsRestoredFullScreenOrNot)
{
    for (bool fullScreen : {false, true})
    {
        SCOPED_TRACE(fullScreen ? "full screen" : "placed");
        auto before = makeWindow();
        before->setBounds(70, 40, 1200, 800);
        guitest::pump(20);
        before->setFullScreen(fullScreen);
        guitest::pump(20);
        const juce::String state = before->getWindowStateAsString();
        ASSERT_GT(state.length(), 10);
        before.reset();

        auto after = makeWindow();
        // A stored state wins even on a small desktop.
        placeMainWindow(*after, state, {0, 0, 800, 600});
        guitest::pump(20);
        EXPECT_EQ(after->isFullScreen(), fullScreen);
        EXPECT_EQ(after->getWindowStateAsString(), state);
    }
}

TEST(ExtraWindowPlacement, OpensFullyInsideTheArea)
{
    const juce::Rectangle<int> big{0, 0, 1600, 1200}, small{0, 0, 1024, 768}, right{1600, 0, 1024, 768};
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
        bool stored;
        juce::Rectangle<int> area;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        // The left surface, centred before it grew, ran past the right edge of a 1600 px screen.
        {"new, centred", {736, 523, 966, 536}, false, big, {317, 332, 966, 536}},
        {"new, small screen", {736, 523, 966, 536}, false, small, {29, 116, 966, 536}},
        {"new, second display", {0, 0, 382, 536}, false, right, {1921, 116, 382, 536}},
        {"stored inside stays", {123, 77, 382, 536}, true, big, {123, 77, 382, 536}},
        {"stored past the corner", {1500, 1100, 382, 536}, true, big, {1218, 664, 382, 536}},
        {"stored above and left", {-50, -20, 648, 284}, true, small, {0, 0, 648, 284}},
        {"stored on another display", {100, 100, 382, 536}, true, right, {1600, 100, 382, 536}},
        {"wider than the screen", {0, 0, 1280, 660}, false, small, {0, 54, 1024, 660}},
        {"stored wider than the screen", {300, 200, 1184, 372}, true, small, {0, 200, 1024, 372}},
        {"no display", {5, 6, 100, 50}, false, {}, {5, 6, 100, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto placed = placeExtraWindow(c.bounds, c.stored, c.area);
        EXPECT_EQ(placed, c.expected);
        if (!c.area.isEmpty())
        {
            EXPECT_TRUE(c.area.contains(placed));
        }
    }
}

namespace
{
class ExtraWindows : public shelltest::ShellTest
{
protected:
    // Opens every extra window and checks that each lies inside the display of the main window.
    static void expectAllInside(juce::Rectangle<int> area)
    {
        for (int k = 0; k < 7; k++) content().showSurfaceWindow(k, true);
        for (int k = 0; k < 4; k++) content().showCustomControlWindow(k, true);
        for (int k = 0; k < 16; k++) content().showFxWindow(k, true);
        content().showSdRecorder(true);
        content().showUsbRecorder(true);
        content().showTavixModeWindow(true);
        // An effect window keeps its place when its effect changes.
        ncl::Cpar* model = AE->fx->units[0]->mdl;
        model->setPos((model->getPos() + 1) % model->steps(), true);
        guitest::pump(30);
        std::vector<ExtraWindow*> open;
        for (auto& w : surface) open.push_back(w.get());
        for (auto& w : customcontrol) open.push_back(w.get());
        for (auto& w : effectcontrol) open.push_back(w.get());
        open.insert(open.end(), {sdrecorder.get(), usbrecorder.get(), tvkcontrol.get()});
        for (ExtraWindow* w : open)
        {
            ASSERT_NE(w, nullptr);
            SCOPED_TRACE(w->getName());
            EXPECT_TRUE(area.contains(w->getScreenBounds())) << w->getScreenBounds().toString();
        }
        content().closeSomeWindows();
        guitest::pump(30);
    }
};
} // namespace

// On the display the tests run on, or on the one that VEXO_TEST_SCREEN names ("1024x768"), when
// the display's size is checked too.
TEST_F(ExtraWindows, OpenFullyInsideTheMainWindowsDisplay)
{
    const juce::Rectangle<int> area = displayAreaOf(window());
    ASSERT_FALSE(area.isEmpty());
    if (const char* screen = std::getenv("VEXO_TEST_SCREEN"))
    {
        EXPECT_EQ(juce::String(area.getWidth()) + "x" + juce::String(area.getHeight()), screen);
    }
    for (int entry = 1; entry <= windowentry::tavix; entry++)
        CE->guiprefs->windows[entry]->state->setString("");
    expectAllInside(area);

    // Stored places past the display's corner come back inside it.
    content().showSurfaceWindow(0, true);
    ASSERT_NE(surface[0], nullptr);
    surface[0]->setTopLeftPosition(area.getRight() - 100, area.getBottom() - 50);
    content().showSurfaceWindow(0, false);
    ASSERT_GT(juce::String(CE->guiprefs->windows[windowentry::surface]->state->getString(false)).length(),
              10);
    expectAllInside(area);
}

// The same on a 1024x768 virtual screen, in a child process with its own display.
TEST(ExtraWindowsSmallScreen, OpenFullyInsideA1024x768Display)
{
    const juce::String self =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    juce::ChildProcess child;
    const juce::StringArray command{
        "env",      "VEXO_TEST_SCREEN=1024x768",
        "xvfb-run", "-a",
        "-s",       "-screen 0 1024x768x24",
        self,       "--gtest_filter=ExtraWindows.OpenFullyInsideTheMainWindowsDisplay"};
    ASSERT_TRUE(child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const juce::String output = child.readAllProcessOutput();
    ASSERT_TRUE(child.waitForProcessToFinish(120000));
    EXPECT_EQ(child.getExitCode(), 0u) << output;
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
}

// Stored geometry comes from the state file, which may come from anywhere: only the framework's own
// form reaches its reader, and anything else places the window as if nothing were stored.
TEST_F(MainWindowPlacement, OnlyTheFrameworksFormOfStoredGeometryIsRestored)
{
    struct Case
    {
        const char* state;
        bool form;
    };
    const Case cases[] = {
        {"70 40 1200 800", true},
        {"fs 0 0 1400 1000", true},
        {"-20 -5 1400 1000 frame 28 0 0 0", true},
        {"FS 10 10 1400 1000", true},
        {"fs 1 1 99999999999 1000", false},
        {"70 40 12000000 800", false},
        {"--70 40 1200 800", false},
        {"70 40 1200 800; x", false},
        {"70 40 1200 800 \xC3\xA9", false},
        {"70\t40\t1200\t800", false},
        {"fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs fs "
         "fs fs fs fs "
         "fs fs fs fs fs fs fs 1 2 3 4",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(isWindowState(c.state), c.form);
        auto w = makeWindow();
        w->setBounds(5, 5, 1400, 1000);
        placeMainWindow(*w, c.state, {0, 0, 1600, 1200});
        if (!c.form)
        {
            // Centred on the display, as without a stored state.
            EXPECT_FALSE(w->isFullScreen());
            EXPECT_EQ(w->getWidth(), 1400);
            EXPECT_NE(w->getX(), 5);
        }
    }
}
