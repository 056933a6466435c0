// A window's paint goes to the display through one shared image, one blit per area. The display
// reports when it is done with the image once per paint, after the paint's last area: a paint of
// many areas leaves one report outstanding, the window paints again once it has come, and an area
// asked for while it is outstanding is painted after it.

// Compiled alone (see tests/CMakeLists.txt): it reads the framework's count of outstanding paints,
// which the display headers declare. The test framework comes first, before their macros.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "gui_test_util.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace window_shared_paint_test
{

using ncltest::pump;
using ncltest::pumpUntil;

struct AreaWindow : juce::Component
{
    AreaWindow()
    {
        setOpaque(true);
        setBounds(40, 40, 200, 120);
        addToDesktop(0);
        setVisible(true);
    }
    ~AreaWindow() override { removeFromDesktop(); }

    void paint(juce::Graphics& g) override
    {
        ++paints;
        painted.add(g.getClipBounds());
    }

    int paints = 0;
    juce::RectangleList<int> painted;
};

// Areas that no two of which touch, so that the window keeps them apart: one blit each.
juce::RectangleList<int> separateAreas(int count)
{
    juce::RectangleList<int> areas;
    for (int i = 0; i < count; ++i) areas.addWithoutMerging({10 + (i % 8) * 20, 10 + (i / 8) * 20, 6, 6});
    return areas;
}

class WindowSharedPaint : public guitest::GuiTest
{
protected:
    static int paintsOutstanding(juce::Component& w)
    {
        return juce::XWindowSystem::getInstance()->getNumPaintsPendingForWindow(
            (::Window)w.getPeer()->getNativeHandle());
    }

    // Shows the window and waits until its first paint has come back from the display.
    static void settle(AreaWindow& w)
    {
        ASSERT_TRUE(pumpUntil([&] { return w.paints > 0; }));
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) == 0; }));
        pump(50);
        w.painted.clear();
    }
};

TEST_F(WindowSharedPaint, APaintOfManyAreasLeavesOneReportOutstanding)
{
    for (const int areaCount : {1, 2, 7, 32})
    {
        SCOPED_TRACE(testing::Message() << areaCount << " areas");
        AreaWindow w;
        settle(w);
        auto* peer = w.getPeer();
        ASSERT_NE(peer, nullptr);

        const auto areas = separateAreas(areaCount);
        for (const auto& area : areas) w.repaint(area);
        const int before = w.paints;
        peer->performAnyPendingRepaintsNow();
        ASSERT_GT(w.paints, before) << "the areas were not painted at once";

        // Nothing has read the display's reports since the paint.
        EXPECT_EQ(paintsOutstanding(w), 1);

        // Once the report has come, the window is free to paint again, at once.
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
        pump(50);
        EXPECT_EQ(paintsOutstanding(w), 0);
        const int painted = w.paints;
        w.repaint(areas.getRectangle(0));
        peer->performAnyPendingRepaintsNow();
        EXPECT_GT(w.paints, painted) << "the window did not paint again";
    }
}

TEST_F(WindowSharedPaint, AnAreaAskedForWhileAPaintIsOutIsPaintedAfterIt)
{
    AreaWindow w;
    settle(w);
    auto* peer = w.getPeer();
    ASSERT_NE(peer, nullptr);

    // Each round paints many areas and at once asks for one more; the display has mostly not
    // finished with the first paint by then, so the area waits for its report.
    const juce::Rectangle<int> later{170, 100, 6, 6};
    int waited = 0;
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (const auto& area : separateAreas(32)) w.repaint(area);
        peer->performAnyPendingRepaintsNow();
        ASSERT_EQ(paintsOutstanding(w), 1);

        w.painted.clear();
        w.repaint(later);
        peer->performAnyPendingRepaintsNow();
        if (!w.painted.containsRectangle(later)) ++waited;

        EXPECT_TRUE(pumpUntil([&] { return w.painted.containsRectangle(later); }))
            << "the area asked for while a paint was out was never painted";
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
        pump(20);
        EXPECT_EQ(paintsOutstanding(w), 0);
    }
    // The case this test is about happened at least once.
    EXPECT_GT(waited, 0);
}

} // namespace window_shared_paint_test
