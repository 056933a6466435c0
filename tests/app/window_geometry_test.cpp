#include "app/WindowGeometry.h"
#include "own_display.h"
#include "shell_fixture.h"

#include "app/ExtraWindows.h"
#include "app/GuiScale.h"
#include "app/GuiScaleSelect.h"
#include "app/MasterSection.h"
#include "core/fileio.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/control/state_storage.h"
#include "model/fx/ae_fx.h"

#include <cmath>
#include <cstdlib>
#include <string>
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
        guitest::settle();
        return w;
    }
};
} // namespace

// Laptop, desktop and 4K screens, a second display beside the first, and a window system that
// tells its frame or not: the standard content at the largest of the scale selector's sizes that
// fits, or below the standard size the largest scale that fits; whole, centred, in the proportions
// of 1400x1000.
TEST(MainWindowFirstPlace, FitsTheDisplayItOpensOn)
{
    const juce::BorderSize<int> none, titleBar{32, 0, 0, 0}, frame{28, 4, 4, 4};
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::BorderSize<int> frame;
        float scale;
    };
    const Case cases[] = {
        {"1366x768", {0, 0, 1366, 768}, none, 0.765f},
        {"1366x768 with a title bar", {0, 0, 1366, 768}, titleBar, 0.735f},
        {"1366x768 less a panel", {0, 27, 1366, 741}, frame, 0.705f},
        {"1366x768 beside a larger display", {1920, 0, 1366, 768}, titleBar, 0.735f},
        {"1280x1024, narrow", {0, 0, 1280, 1024}, none, 0.91f},
        {"1920x1080", {0, 0, 1920, 1080}, titleBar, 1.0f},
        {"1920x1080 less a panel", {0, 0, 1920, 1040}, frame, 1.0f},
        {"2560x1440", {0, 0, 2560, 1440}, titleBar, 1.25f},
        {"2560x1600 less a panel", {0, 0, 2560, 1560}, frame, 1.5f},
        {"1800x1280, just short of the large size", {0, 0, 1800, 1280}, titleBar, 1.0f},
        {"3840x2160", {0, 0, 3840, 2160}, titleBar, 1.5f},
        {"exactly the XL size", {0, 0, 2100, 1500}, none, 1.5f},
        {"exactly the standard size", {0, 0, 1400, 1000}, none, 1.0f},
        {"the standard size and a frame", {0, 0, 1400, 1000}, titleBar, 0.965f},
        {"tiny", {0, 0, 320, 240}, none, 0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FirstPlace place = firstPlace(c.area, c.frame);
        EXPECT_FLOAT_EQ(place.scale, c.scale);
        // Whole pixels at that scale, in the standard proportions.
        EXPECT_FLOAT_EQ(float(place.bounds.getWidth()), 1400 * c.scale);
        EXPECT_FLOAT_EQ(float(place.bounds.getHeight()), 1000 * c.scale);
        const auto outer = c.frame.addedTo(place.bounds);
        if (c.scale > 0.3f)
        {
            EXPECT_TRUE(c.area.contains(outer)) << outer.toString();
            EXPECT_LE(std::abs(outer.getCentreX() - c.area.getCentreX()), 1);
            EXPECT_LE(std::abs(outer.getCentreY() - c.area.getCentreY()), 1);
        }
    }
}

// The window itself, placed without a stored geometry: never full screen, at the fitting scale as
// the framework's, whole on the display (in pixels at scale 1).
TEST_F(MainWindowPlacement, WithoutAStoredStateOpensScaledToFitItsDisplay)
{
    const juce::Rectangle<int> areas[] = {{0, 0, 1366, 768}, {0, 0, 1920, 1080}, {0, 0, 3840, 2160}};
    for (const auto& area : areas)
    {
        SCOPED_TRACE(area.toString());
        auto w = makeWindow();
        const float s = placeMainWindow(*w, "", 1.0f, area);
        guitest::settle();
        EXPECT_FLOAT_EQ(s, firstPlace(area, mainWindowFrame(*w)).scale);
        EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), s);
        EXPECT_FALSE(w->isFullScreen());
        const auto shown = (w->getScreenBounds().toFloat() * s).toNearestInt();
        EXPECT_TRUE(area.contains(shown)) << shown.toString();
        EXPECT_NEAR(w->getWidth(), 1400, 1);
        EXPECT_NEAR(w->getHeight(), 1000, 1);
        w.reset();
        juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
    }
}

TEST_F(MainWindowPlacement, StoredStateIsRestoredFullScreenOrNot)
{
    for (bool fullScreen : {false, true})
    {
        SCOPED_TRACE(fullScreen ? "full screen" : "placed");
        auto before = makeWindow();
        before->setBounds(70, 40, 1200, 800);
        guitest::settle();
        before->setFullScreen(fullScreen);
        guitest::settle();
        const juce::String state = before->getWindowStateAsString();
        ASSERT_GT(state.length(), 10);
        before.reset();

        auto after = makeWindow();
        // A stored state wins even on a small desktop.
        placeMainWindow(*after, state, 1.0f, {0, 0, 800, 600});
        guitest::settle();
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

// The left and right surfaces open against their edges of the display, the centre one in the
// middle, so that none opens over another; a stored place wins.
TEST(ExtraWindowPlacement, TheSideSurfacesOpenAtTheirEdges)
{
    const juce::Rectangle<int> area{1600, 20, 1920, 1060};
    struct Case
    {
        const char* name;
        OpenSide side;
        juce::Rectangle<int> bounds;
        bool stored;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        {"left", OpenSide::left, {0, 0, 966, 536}, false, {1600, 282, 966, 536}},
        {"centre", OpenSide::centre, {0, 0, 674, 536}, false, {2223, 282, 674, 536}},
        {"right", OpenSide::right, {0, 0, 382, 536}, false, {3138, 282, 382, 536}},
        {"right, stored", OpenSide::right, {1700, 100, 382, 536}, true, {1700, 100, 382, 536}},
        {"left, wider than the display", OpenSide::left, {0, 0, 2400, 536}, false, {1600, 282, 1920, 536}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeExtraWindow(c.bounds, c.stored, area, c.side), c.expected);
    }
}

namespace
{
class ExtraWindows : public shelltest::ShellTest
{
protected:
    // Opens every extra window and checks that each lies inside the display of the main window;
    // `fresh`: none has a stored place, so the left, centre and right surfaces stand side by side in
    // that order, the outer two at the display's edges.
    static void expectAllInside(juce::Rectangle<int> area, bool fresh)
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
        guitest::settle();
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
        if (fresh)
        {
            const auto left = surface[0]->getScreenBounds();
            const auto centre = surface[1]->getScreenBounds();
            const auto right = surface[2]->getScreenBounds();
            // At the edges, give or take the rounding of a scaled display.
            EXPECT_NEAR(left.getX(), area.getX(), 3);
            EXPECT_NEAR(right.getRight(), area.getRight(), 3);
            EXPECT_LT(left.getX(), centre.getX());
            EXPECT_LT(centre.getX(), right.getX());
            EXPECT_LE(centre.getRight(), right.getX() + right.getWidth() / 2);
        }
        content().closeSomeWindows();
        guitest::settle();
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
        // The window may open scaled to fit the screen: the screen's size is in pixels at scale 1.
        const auto pixels = primaryDisplayArea();
        EXPECT_EQ(juce::String(pixels.getWidth()) + "x" + juce::String(pixels.getHeight()), screen);
    }
    for (int entry = 1; entry <= windowentry::tavix; entry++)
        CE->guiprefs->windows[entry]->state->setString("");
    expectAllInside(area, true);

    // Stored places past the display's corner come back inside it.
    content().showSurfaceWindow(0, true);
    ASSERT_NE(surface[0], nullptr);
    surface[0]->setTopLeftPosition(area.getRight() - 100, area.getBottom() - 50);
    content().showSurfaceWindow(0, false);
    ASSERT_GT(juce::String(CE->guiprefs->windows[windowentry::surface]->state->getString(false)).length(),
              10);
    expectAllInside(area, false);
}

// The same on a 1024x768 virtual screen, in a child process with its own display.
TEST(ExtraWindowsSmallScreen, OpenFullyInsideA1024x768Display)
{
    const juce::String self = shelltest::testProgram().getFullPathName();
    juce::ChildProcess child;
    const juce::StringArray command{"env",
                                    "VEXO_TEST_SCREEN=1024x768",
                                    shelltest::ownDisplay(),
                                    "-s",
                                    "-screen 0 1024x768x24",
                                    self,
                                    "--gtest_filter=ExtraWindows.OpenFullyInsideTheMainWindowsDisplay"};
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
        placeMainWindow(*w, c.state, 1.0f, {0, 0, 1600, 1200});
        if (!c.form)
        {
            // Centred on the display, as without a stored state.
            EXPECT_FALSE(w->isFullScreen());
            EXPECT_EQ(w->getWidth(), 1400);
            EXPECT_NE(w->getX(), 5);
        }
    }
}

namespace
{
class FirstStart : public shelltest::ShellTest
{
};

juce::Rectangle<int> onScreen(const juce::Component& c)
{
    return (c.getScreenBounds().toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor())
        .toNearestInt();
}
} // namespace

// Run by the case below in a child process on a screen of VEXO_TEST_SCREEN ("1366x768"), with
// VEXO_TEST_HOME as home: on the first start the window fits whole and the user picks "Small"; on
// the second, that is what opens.
TEST_F(FirstStart, FitsTheScreenAndARestartKeepsTheUsersSize)
{
    const char* screen = std::getenv("VEXO_TEST_SCREEN");
    const char* restart = std::getenv("VEXO_TEST_RESTART");
    if (screen == nullptr || std::getenv("VEXO_TEST_HOME") == nullptr) GTEST_SKIP() << "run by MainWindowFit";
    const auto area = primaryDisplayArea();
    ASSERT_EQ(juce::String(area.getWidth()) + "x" + juce::String(area.getHeight()), screen);
    const float stored = CE->guiprefs->guiscale->value.load();
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), stored);
    EXPECT_FALSE(window().isFullScreen());
    if (restart == nullptr)
    {
        // The largest of the selector's sizes where the standard size fits, else less than it.
        if (const char* largest = std::getenv("VEXO_TEST_LARGEST"))
            EXPECT_FLOAT_EQ(stored, std::stof(largest));
        else
            EXPECT_LT(stored, 1.0f);
        EXPECT_EQ(content().getWidth(), 1400);
        EXPECT_EQ(content().getHeight(), 1000);
        // The mix view and the master section are whole on the screen.
        for (const juce::Component* c : {static_cast<const juce::Component*>(&content()),
                                         static_cast<const juce::Component*>(content().getViewport()),
                                         static_cast<const juce::Component*>(content().getMasterSection())})
            EXPECT_TRUE(area.contains(onScreen(*c))) << onScreen(*c).toString();
        GuiScaleSelect select(&content());
        select.getButton(0).triggerClick();
        EXPECT_TRUE(guitest::pumpUntil([] { return CE->guiprefs->guiscale->value.load() == 0.75f; }, 10000));
        guitest::settle();
    }
    else
    {
        EXPECT_FLOAT_EQ(stored, 0.75f);
    }
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 0.75f);
    EXPECT_EQ(onScreen(content()).getWidth(), 1050);
    EXPECT_EQ(onScreen(content()).getHeight(), 750);
}

// Real virtual screens of a laptop, a desktop and a 4K monitor: each start runs in a child process
// with a display of that size, the second one on what the first stored.
TEST(MainWindowFit, OnLaptopDesktopAnd4KScreens)
{
    const juce::String self = shelltest::testProgram().getFullPathName();
    struct Screen
    {
        const char* size;
        const char* largest;
    };
    for (const Screen& screen :
         {Screen{"1366x768", nullptr}, Screen{"1920x1080", "1"}, Screen{"3840x2160", "1.5"}})
    {
        SCOPED_TRACE(screen.size);
        const juce::File home = shelltest::makeTempHome("vexo-window-fit");
        for (bool restart : {false, true})
        {
            juce::ChildProcess child;
            juce::StringArray command{"env", "VEXO_TEST_SCREEN=" + juce::String(screen.size),
                                      "VEXO_TEST_HOME=" + home.getFullPathName()};
            if (restart) command.add("VEXO_TEST_RESTART=1");
            if (screen.largest != nullptr) command.add("VEXO_TEST_LARGEST=" + juce::String(screen.largest));
            command.addArray({shelltest::ownDisplay(), "-s", "-screen 0 " + juce::String(screen.size) + "x24",
                              self, "--gtest_filter=FirstStart.FitsTheScreenAndARestartKeepsTheUsersSize"});
            ASSERT_TRUE(
                child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
            const juce::String output = child.readAllProcessOutput();
            ASSERT_TRUE(child.waitForProcessToFinish(120000));
            EXPECT_EQ(child.getExitCode(), 0u) << output;
            EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
        }
        home.deleteRecursively();
    }
}

namespace
{
class StoredPlace : public shelltest::ShellTest
{
};

// The part of a window state that names the window's place, without the frame's sizes.
juce::String placeOf(const juce::String& state)
{
    return state.upToFirstOccurrenceOf(" frame", false, false);
}
} // namespace

// Run by the case below in a child process with VEXO_TEST_HOME as home, on a 1600x1200 display,
// with the window state VEXO_TEST_STORED in the home's state file: the window shows at the stored
// place where VEXO_TEST_RESTORED says the display holds it, else whole on the display, where a
// first start places it.
TEST_F(StoredPlace, TheWindowShowsWholeOnTheDisplay)
{
    const char* stored = std::getenv("VEXO_TEST_STORED");
    if (stored == nullptr || std::getenv("VEXO_TEST_HOME") == nullptr)
        GTEST_SKIP() << "run by MainWindowStoredPlace";
    const bool restored = std::getenv("VEXO_TEST_RESTORED") != nullptr;
    auto* peer = window().getPeer();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(window().isShowing());
    EXPECT_FALSE(peer->isMinimised());
    const auto area = primaryDisplayArea();
    ASSERT_EQ(area, juce::Rectangle<int>(0, 0, 1600, 1200));
    EXPECT_TRUE(area.contains(onScreen(window()).getCentre())) << onScreen(window()).toString();
    const juce::String place = placeOf(window().getWindowStateAsString());
    if (restored)
    {
        // Full screen covers the display; its place comes back when it leaves full screen.
        const bool fullScreen = juce::String(stored).startsWith("fs ");
        EXPECT_EQ(window().isFullScreen(), fullScreen);
        if (!fullScreen)
        {
            EXPECT_EQ(place, stored);
        }
        return;
    }
    EXPECT_NE(place, stored);
    EXPECT_TRUE(area.contains(onScreen(window()))) << onScreen(window()).toString();
    EXPECT_FALSE(window().isFullScreen());
    const FirstPlace first = firstPlace(area, mainWindowFrame(window()));
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), first.scale);
    EXPECT_EQ(onScreen(content()).getWidth(), first.bounds.getWidth());
    EXPECT_EQ(onScreen(content()).getHeight(), first.bounds.getHeight());
    // Centred across, as a first start opens it (its height depends on the frame).
    EXPECT_LE(std::abs(onScreen(content()).getCentreX() - area.getCentreX()), 1);
}

// A state file may name a place that no display shows now: a display since unplugged, a place off
// every display, a zero size. Each start runs in a child process over a home whose state file
// holds one such place, written by the editor's own state storage.
TEST_F(StoredPlace, MainWindowStoredPlace)
{
    const float scale = CE->guiprefs->guiscale->value.load();
    // The places below are in the units of the child's 1600x1200 display at the stored scale.
    ASSERT_FLOAT_EQ(scale, 1.0f) << "the tests' display is smaller than 1600x1200";
    struct Case
    {
        const char* what;
        const char* state;
        bool restored;
    };
    const Case cases[] = {
        {"on the display", "40 60 1400 1000", true},
        {"full screen on the display", "fs 40 60 1400 1000", true},
        {"off every display", "-5000 -4000 1400 1000", false},
        {"on a second display, since unplugged", "1700 60 1400 1000", false},
        {"reaching a little past the display's foot", "40 300 1400 1000", true},
        {"mostly past the display's edge", "1300 60 1400 1000", false},
        {"larger than the display", "0 0 1700 1000", false},
        {"zero-sized", "40 60 0 0", false},
        {"a zero width", "40 60 0 1000", false},
    };
    const juce::String self = shelltest::testProgram().getFullPathName();
    Cwindowstate& main = *CE->guiprefs->windows[0];
    const juce::String ownState = main.state->getString(false);
    const juce::String ownLibrary = CE->guiprefs->libhomedir->getString(false);
    const std::string ownBase = fio::Cfileio::basepath.c_str();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::File home = shelltest::makeTempHome("vexo-stored-place");
        ASSERT_TRUE(home.getChildFile(".config/VexoEdit").createDirectory());
        {
            // This editor's state, with the case's place and the child's library, saved into the
            // child's home; its own periodic save waits meanwhile.
            const juce::ScopedLock noSaves(ce::snaplock);
            main.state->setString(c.state);
            CE->guiprefs->libhomedir->setString(
                home.getChildFile("Documents/VexoEdit/Library").getFullPathName().toRawUTF8());
            ASSERT_TRUE(fio::Cfileio::setBasepath(
                (home.getChildFile(".config").getFullPathName() + "/").toRawUTF8()));
            ce::Cstatestorage storage(ce::Cstatestorage::Trees{AE, CE, CCE}, ce::Cstatestorage::periodMs);
            const bool saved = storage.save_console_state();
            fio::Cfileio::setBasepath(ownBase.c_str());
            main.state->setString(ownState.toRawUTF8());
            CE->guiprefs->libhomedir->setString(ownLibrary.toRawUTF8());
            ASSERT_TRUE(saved);
        }
        juce::ChildProcess child;
        juce::StringArray command{"env", "VEXO_TEST_HOME=" + home.getFullPathName(),
                                  "VEXO_TEST_STORED=" + juce::String(c.state)};
        if (c.restored) command.add("VEXO_TEST_RESTORED=1");
        command.addArray({shelltest::ownDisplay(), "-s", "-screen 0 1600x1200x24", self,
                          "--gtest_filter=StoredPlace.TheWindowShowsWholeOnTheDisplay"});
        ASSERT_TRUE(child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const juce::String output = child.readAllProcessOutput();
        ASSERT_TRUE(child.waitForProcessToFinish(120000));
        EXPECT_EQ(child.getExitCode(), 0u) << output;
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
        EXPECT_FALSE(output.contains("SKIPPED")) << output;
        home.deleteRecursively();
    }
}
