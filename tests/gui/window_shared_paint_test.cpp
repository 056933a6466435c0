// A window's paint goes to the display from one image, one blit per area. A large paint shares the
// image with the display, which reports when it is done with it once per paint, after the paint's
// last area: a paint of many areas leaves one report outstanding, the window paints again once it
// has come, and an area asked for while it is outstanding is painted after it. A small paint is
// sent whole in its requests and leaves nothing outstanding. Either way the display shows what was
// painted, without waiting for anything else to send it.

// Compiled alone (see tests/CMakeLists.txt): it reads the framework's count of outstanding paints,
// which the display headers declare. The test framework comes first, before their macros.
#include <gtest/gtest.h>

#include "display_reader.h"
#include "framework_edits.h"
#include "gui_test_util.h"

namespace window_shared_paint_test
{

using guitest::OtherClient;
using ncltest::pump;
using ncltest::pumpUntil;

struct AreaWindow : juce::Component
{
    AreaWindow()
    {
        setOpaque(true);
        setBounds(40, 40, 400, 300);
        addToDesktop(0);
        setVisible(true);
    }
    ~AreaWindow() override { removeFromDesktop(); }

    void paint(juce::Graphics& g) override
    {
        ++paints;
        painted.add(g.getClipBounds());
        // Only the lit areas take the colour, however much the window paints (it may be asked to
        // paint itself whole at any time, on focus or exposure).
        g.fillAll(juce::Colours::black);
        g.setColour(colour);
        g.fillRectList(lit);
    }

    int paints = 0;
    juce::RectangleList<int> painted;
    juce::RectangleList<int> lit;
    juce::Colour colour{juce::Colours::black};
};

// `count` squares of `side` pixels, no two of which touch, so that the window keeps them apart:
// one blit each.
juce::RectangleList<int> separateAreas(int count, int side)
{
    juce::RectangleList<int> areas;
    const int pitch = side + 4;
    for (int i = 0; i < count; ++i)
        areas.addWithoutMerging({10 + (i % 8) * pitch, 10 + (i / 8) * pitch, side, side});
    return areas;
}

// The framework as shipped asks a report for every area and leaves a paint in the connection's
// buffer until something else sends it: the edits do what these cases check.
class WindowSharedPaint : public guitest::GuiTest
{
protected:
    void SetUp() override { VEXO_SKIP_UNLESS_FRAMEWORK_EDITED(); }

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

struct PaintCase
{
    int areas;
    int side;
    int outstanding; // reports the display owes right after the paint
};

TEST_F(WindowSharedPaint, APaintOfManyAreasLeavesAtMostOneReportOutstanding)
{
    const PaintCase cases[] = {
        {1, 6, 0},   {32, 6, 0},  {32, 22, 0}, // small: sent whole
        {1, 140, 1}, {2, 100, 1}, {7, 50, 1},  {32, 24, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.areas << " areas of " << c.side << " px");
        AreaWindow w;
        settle(w);
        auto* peer = w.getPeer();
        ASSERT_NE(peer, nullptr);

        const auto areas = separateAreas(c.areas, c.side);
        for (const auto& area : areas) w.repaint(area);
        const int before = w.paints;
        peer->performAnyPendingRepaintsNow();
        ASSERT_GT(w.paints, before) << "the areas were not painted at once";

        // Nothing has read the display's reports since the paint.
        EXPECT_EQ(paintsOutstanding(w), c.outstanding);

        // No report comes that was not counted, and once the report has come, the window is free
        // to paint again, at once. (A paint of its own, such as a focus change asks for, may go
        // out meanwhile; it is waited for as well.)
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
        pump(50);
        EXPECT_GE(paintsOutstanding(w), 0);
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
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
    const juce::Rectangle<int> later{370, 270, 6, 6};
    int waited = 0;
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (const auto& area : separateAreas(32, 24)) w.repaint(area);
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
        EXPECT_GE(paintsOutstanding(w), 0);
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
    }
    // The case this test is about happened at least once.
    EXPECT_GT(waited, 0);
}

juce::String rgbOf(juce::Colour c)
{
    return juce::String::toHexString(static_cast<int>(c.getARGB() & 0xffffffu));
}

TEST_F(WindowSharedPaint, TheWindowShowsWhatWasPainted)
{
    // Small and large paints, one area and many; each in a colour of its own.
    const PaintCase cases[] = {{1, 6, 0}, {32, 6, 0}, {1, 140, 1}, {32, 24, 1}};
    const juce::Colour colours[] = {juce::Colours::red, juce::Colours::lime, juce::Colours::blue,
                                    juce::Colours::yellow};
    AreaWindow w;
    settle(w);
    auto* peer = w.getPeer();
    ASSERT_NE(peer, nullptr);
    const OtherClient grabber;
    ASSERT_NE(grabber.display, nullptr);

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.areas << " areas of " << c.side << " px");
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
        w.colour = colours[i];
        const auto areas = separateAreas(c.areas, c.side);
        w.lit = areas;
        for (const auto& area : areas) w.repaint(area);
        peer->performAnyPendingRepaintsNow();

        for (const auto& area : areas)
        {
            for (const auto at : {area.getCentre(), area.getTopLeft()})
                EXPECT_EQ(grabber.waitUntilShown(*peer, at, rgbOf(colours[i])), rgbOf(colours[i]))
                    << "at " << at.toString();
        }
        // Nothing shows the colour between the areas.
        const auto gap = areas.getRectangle(0).getBottomRight().translated(1, 1);
        EXPECT_NE(grabber.shownAt(*peer, gap), rgbOf(colours[i]));
    }
}

} // namespace window_shared_paint_test
