// The row scroll bar of the lists, and the drag-scrolling viewport.
#include "gui/widgets/MyViewport.h"
#include "gui/widgets/VexoScrollBar.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace
{
using namespace widgettest;

// The one colour of the opaque pixels of both arrow areas; transparent when they differ or none is.
juce::Colour arrowColours(VexoScrollBar& bar)
{
    const auto image = bar.createComponentSnapshot(bar.getLocalBounds(), true, 1.0f);
    juce::Colour found;
    bool any = false;
    for (int y = 0; y < bar.getHeight(); ++y)
    {
        if (y == VexoScrollBar::arrowHeight) y = bar.getHeight() - VexoScrollBar::arrowHeight;
        for (int x = 0; x < bar.getWidth(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            if (p.getAlpha() < 255) continue;
            if (any && p != found) return {};
            found = p;
            any = true;
        }
    }
    return found;
}

class ScrollBarTest : public EngineTest
{
protected:
    ncl::CparInt offset{nullptr, "offs", nullptr, 0, 0, 1000};
    guitest::Host host;
};

TEST_F(ScrollBarTest, ThumbSizeAndMaximumOffset)
{
    struct Case
    {
        int total, unit, visible;
        int maxOffset;
        // As parts of the track: the thumb's length.
        int length;
        bool thumb;
    };
    // A bar 282 high: a track of 200 pixels.
    const Case cases[] = {
        {100, 1, 10, 90, 20, true},  {1000, 40, 5, 20, 40, true}, {4000, 40, 20, 80, 40, true},
        {1010, 40, 5, 21, 39, true}, {200, 40, 5, 0, 200, false}, {80, 40, 5, -3, 200, false},
        {0, 40, 5, -5, 200, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.total << " / " << c.unit << ", " << c.visible << " shown");
        offset.setPos(0);
        VexoScrollBar bar(24, 282, &offset, c.total, c.unit, c.visible);
        EXPECT_EQ(bar.thumb.track, 200);
        EXPECT_EQ(bar.thumb.getBounds(), juce::Rectangle<int>(0, 36, 24, 210));
        EXPECT_EQ(bar.getMaxOffset(), c.maxOffset);
        EXPECT_EQ(bar.thumb.sizeThumb([](float) { return 5; }), c.thumb ? 1 : 0);
        EXPECT_EQ(bar.thumb.thumbLength, c.length);
        EXPECT_EQ(bar.thumb.thumbTop, 5);
    }
}

TEST_F(ScrollBarTest, BarPositionPlacesTheThumb)
{
    VexoScrollBar bar(24, 282, &offset, 100, 1, 10);
    host.add(bar);
    struct Case
    {
        const char* what;
        int index;
        int total, remaining;
        int top;
        bool enabled;
    };
    // Travel 180 pixels.
    const Case cases[] = {
        {"at the start", 0, 100, 90, 5, true},
        {"halfway", 45, 100, 45, 95, true},
        {"at the end", 90, 100, 0, 185, true},
        {"everything fits", 0, 5, 0, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        offset.setPos(c.index);
        bar.setBarPosition(c.total, c.remaining);
        EXPECT_EQ(bar.thumb.thumbTop, c.top);
        EXPECT_EQ(bar.enabled, c.enabled);
    }
    // The arrows are drawn black while there is nothing to scroll, grey otherwise.
    EXPECT_EQ(arrowColours(bar), juce::Colour(0xFF000000));
    offset.setPos(0);
    bar.setBarPosition(100, 90);
    EXPECT_EQ(arrowColours(bar), juce::Colour(0xFF8E8E8E));

    // Pages that know the offset.
    bar.setMaxPosition(100);
    offset.setPos(30);
    bar.setBarPosition(30);
    EXPECT_EQ(bar.thumb.thumbTop, static_cast<int>(30 * 180.0f / 90 + 5));
    EXPECT_TRUE(bar.enabled);
    offset.setPos(0);
    bar.setBarPosition(0);
    EXPECT_EQ(bar.thumb.thumbTop, 5);
    EXPECT_TRUE(bar.enabled);
}

TEST_F(ScrollBarTest, ArrowsWheelAndThumbWriteTheOffset)
{
    VexoScrollBar bar(24, 282, &offset, 100, 1, 10);
    bar.setBarPosition(100, 90);
    host.add(bar);
    struct Case
    {
        const char* what;
        int start;
        std::function<void()> act;
        int expect;
    };
    const auto pressAt = [&bar](int y)
    { return [&bar, y] { bar.mouseDown(guitest::mouseEvent(bar, 12, y)); }; };
    const auto drag = [&bar](int dy)
    {
        return [&bar, dy]
        {
            bar.setBarPosition(100, 90);
            dragBy(bar.thumb, 0, dy);
        };
    };
    const Case cases[] = {
        {"up arrow", 10, pressAt(35), 9},
        {"up arrow at the start", 0, pressAt(0), 0},
        {"down arrow", 10, pressAt(282 - 35), 11},
        {"down arrow at the maximum", 90, pressAt(281), 90},
        {"between the arrows", 10, pressAt(100), 10},
        {"thumb to the bottom", 0, drag(400), 90},
        {"thumb above the top", 0, drag(-50), 0},
        {"thumb halfway", 0, drag(90), 45},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        offset.setPos(c.start);
        c.act();
        EXPECT_EQ(offset.getPos(), c.expect);
    }
    EXPECT_FALSE(bar.thumb.dragging);
    // The thumb itself stays on its track.
    for (const auto& [dy, top] : {std::pair{-400, 5}, std::pair{400, 185}, std::pair{-50, 135}})
    {
        dragBy(bar.thumb, 0, dy);
        EXPECT_EQ(bar.thumb.thumbTop, top) << dy;
    }

    // The wheel only with the preference.
    offset.setPos(10);
    wheel(bar, -1.0f);
    EXPECT_EQ(offset.getPos(), 10);
    setPrefs(false, true);
    wheel(bar, -1.0f);
    EXPECT_EQ(offset.getPos(), 11);
    wheel(bar, 1.0f);
    EXPECT_EQ(offset.getPos(), 10);
}

TEST_F(ScrollBarTest, OffsetBeyondTheMaximumIsPulledBack)
{
    VexoScrollBar bar(24, 282, &offset, 100, 1, 10);
    offset.setPos(200);
    EXPECT_TRUE(guitest::pumpUntil([&] { return offset.getPos() == 90; }));
    bar.setMaxPosition(50);
    EXPECT_EQ(bar.getMaxOffset(), 40);
    // One row beyond is one too many.
    offset.setPos(41);
    EXPECT_TRUE(guitest::pumpUntil([&] { return offset.getPos() == 40; }));
    offset.setPos(12);
    guitest::settle();
    EXPECT_EQ(offset.getPos(), 12);
}

// A content that records the wheel events and drags that reach it.
class Content : public juce::Component
{
public:
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    void mouseDrag(const juce::MouseEvent&) override { ++drags; }
    int wheels = 0;
    int drags = 0;
};

// A parent that sees what the viewport passes on.
class Parent : public juce::Component
{
public:
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    int wheels = 0;
};

class ViewportTest : public EngineTest
{
protected:
    ViewportTest()
    {
        content.setSize(2000, 900);
        viewport.setViewedComponent(&content, false);
        viewport.setBounds(0, 0, 600, 400);
        parent.setBounds(0, 0, 600, 400);
        parent.addAndMakeVisible(viewport);
        host.add(parent, 100, 100);
    }
    ~ViewportTest() override
    {
        viewport.setViewedComponent(nullptr, false);
        // Events sent through the window leave their modifiers behind.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    // A mouse event through the window, as the display sends it; at is in viewport coordinates.
    // The framework takes the keys held from its current modifiers.
    void send(juce::Point<int> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        const auto inWindow = host.window.getLocalPoint(&viewport, at).toFloat();
        host.window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inWindow,
                                                mods, juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation,
                                                juce::Time::currentTimeMillis());
        guitest::pump();
    }

    void wheelAt(juce::ModifierKeys mods, float dx, float dy)
    {
        juce::MouseWheelDetails w{};
        w.deltaX = dx;
        w.deltaY = dy;
        viewport.mouseWheelMove(guitest::mouseEvent(viewport, 300, 200, mods), w);
    }

    Content content;
    Parent parent;
    juce::MyViewport viewport;
    guitest::Host host{1000, 800};
};

TEST_F(ViewportTest, WheelScrollsOnlyWithModifierAndPreference)
{
    const auto ctrl = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    const auto alt = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    const auto none = juce::ModifierKeys();
    struct Case
    {
        const char* what;
        bool pref;
        bool vertical;
        juce::ModifierKeys mods;
        float dx, dy;
        juce::Point<int> position;
        int parentWheels;
    };
    // One wheel notch of 0.1 moves 0.1 x 14 x 16 pixels, rounded: 22.
    const Case cases[] = {
        {"preference off", false, true, ctrl, 0.0f, -0.1f, {0, 0}, 0},
        {"preference off, no modifier", false, true, none, 0.0f, -0.1f, {0, 0}, 0},
        {"no modifier goes to the parent", true, true, none, 0.0f, -0.1f, {0, 0}, 1},
        {"ctrl scrolls down", true, true, ctrl, 0.0f, -0.1f, {0, 22}, 0},
        {"alt scrolls down", true, true, alt, 0.0f, -0.1f, {0, 22}, 0},
        {"both axes", true, true, ctrl, -0.1f, -0.1f, {22, 22}, 0},
        {"a tiny turn still moves a pixel", true, true, ctrl, 0.0f, -0.0001f, {0, 1}, 0},
        {"shift turns it sideways",
         true,
         true,
         ctrl.withFlags(juce::ModifierKeys::shiftModifier),
         0.0f,
         -0.1f,
         {22, 0},
         0},
        {"without a vertical bar it scrolls sideways", true, false, ctrl, 0.0f, -0.1f, {22, 0}, 0},
        {"up at the start stays and is used up", true, true, ctrl, 0.0f, 0.1f, {0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPrefs(false, c.pref);
        viewport.setScrollBarsShown(c.vertical, true);
        viewport.setViewPosition(0, 0);
        parent.wheels = 0;
        wheelAt(c.mods, c.dx, c.dy);
        EXPECT_EQ(viewport.getViewPosition(), c.position);
        EXPECT_EQ(parent.wheels, c.parentWheels);
    }
    // Scrolling stops where the content still fills the view.
    setPrefs(false, true);
    viewport.setScrollBarsShown(true, true);
    for (int i = 0; i < 200; ++i) wheelAt(ctrl, -1.0f, -1.0f);
    EXPECT_EQ(viewport.getViewPosition(),
              juce::Point<int>(2000 - viewport.getViewWidth(), 900 - viewport.getViewHeight()));
}

TEST_F(ViewportTest, ContentKeepsItsOwnWheelAndDrags)
{
    setPrefs(false, true);
    viewport.setScrollOnDragEnabled(true);
    juce::MouseWheelDetails w{};
    w.deltaY = -0.1f;
    send({300, 200}, juce::ModifierKeys());
    const auto inContent = host.window.getLocalPoint(&viewport, juce::Point<int>(300, 200)).toFloat();
    host.window.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, inContent,
                                            juce::Time::currentTimeMillis(), w);
    guitest::pump();
    EXPECT_EQ(content.wheels, 1);
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0));

    // A plain drag moves what is under the pointer and never scrolls.
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    send({300, 200}, left);
    for (int x = 290; x >= 200; x -= 10) send({x, 200}, left);
    send({200, 200}, juce::ModifierKeys());
    EXPECT_GT(content.drags, 0);
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0));
}

TEST_F(ViewportTest, AltDragScrollsAfterEightPixelsAndCoasts)
{
    viewport.setScrollBarsShown(false, true);
    const auto alt = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    const auto held = alt.withFlags(juce::ModifierKeys::leftButtonModifier);
    // A sweep to the left, then the release: the view runs on after the pointer stopped. The
    // framework takes the speed at the release from the wall clock between the last two moves, so
    // only a sweep whose last move came quickly is a flick; a busy machine may hold this process
    // between them, and then the sweep is made again.
    bool flicked = false;
    for (int sweep = 0; sweep < 100 && !flicked; ++sweep)
    {
        // A fresh listener: nothing left coasting from the sweep before.
        viewport.setScrollOnDragEnabled(false);
        viewport.setScrollOnDragEnabled(true);
        viewport.setViewPosition(0, 0);
        send({300, 200}, held);
        send({294, 200}, held);
        ASSERT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0)) << "6 pixels are not a drag yet";
        send({290, 200}, held);
        ASSERT_EQ(viewport.getViewPositionX(), 10);
        for (int x = 280; x > 120; x -= 20) send({x, 200}, held);
        const auto before = juce::Time::currentTimeMillis();
        send({120, 200}, held);
        send({100, 200}, held);
        // 20 pixels within 50 ms: at least 400 pixels a second.
        flicked = juce::Time::currentTimeMillis() - before <= 50;
        const int released = viewport.getViewPositionX();
        // The display may fold the last moves of a quick sweep together.
        EXPECT_GE(released, 180);
        send({100, 200}, alt);
        if (flicked)
        {
            EXPECT_TRUE(guitest::pumpUntil([&] { return viewport.getViewPositionX() > released + 20; }));
        }
    }
    EXPECT_TRUE(flicked) << "no sweep ended quickly enough to be a flick";

    // Vertically too, though the viewport shows no vertical bar.
    viewport.setScrollOnDragEnabled(false);
    viewport.setScrollOnDragEnabled(true);
    viewport.setViewPosition(0, 0);
    send({300, 300}, held);
    send({300, 200}, held);
    EXPECT_EQ(viewport.getViewPositionY(), 100);
    send({300, 200}, alt);

    // A flick into the end coasts up to it and stops there, so a later move of the view stays.
    const int bottom = 900 - viewport.getViewHeight();
    flicked = false;
    for (int sweep = 0; sweep < 100 && !flicked; ++sweep)
    {
        viewport.setScrollOnDragEnabled(false);
        viewport.setScrollOnDragEnabled(true);
        viewport.setViewPosition(0, 0);
        send({300, 350}, held);
        const auto before = juce::Time::currentTimeMillis();
        send({300, 300}, held);
        send({300, 100}, held);
        // 200 pixels within 50 ms: it coasts well past the end.
        flicked = juce::Time::currentTimeMillis() - before <= 50;
        send({300, 100}, alt);
    }
    ASSERT_TRUE(flicked) << "no sweep ended quickly enough to be a flick";
    EXPECT_TRUE(guitest::pumpUntil([&] { return viewport.getViewPositionY() == bottom; }));
    viewport.setViewPosition(0, 0);
    // A coast still running would have moved the view again within two of its frames.
    EXPECT_TRUE(guitest::pumpPastTimersDueWithin(40));
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0));
}

TEST_F(ViewportTest, NeverTakesTheFocusNorKeys)
{
    EXPECT_FALSE(viewport.getWantsKeyboardFocus());
    viewport.grabKeyboardFocus();
    EXPECT_FALSE(viewport.hasKeyboardFocus(false));
    viewport.setScrollBarsShown(true, true);
    for (const auto key : {juce::KeyPress::downKey, juce::KeyPress::pageDownKey, juce::KeyPress::rightKey})
    {
        EXPECT_FALSE(viewport.keyPressed(juce::KeyPress(key)));
        EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0));
    }
}

} // namespace
