#include "app/WindowGeometry.h"
#include "shell_fixture.h"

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
