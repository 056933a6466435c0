/*
 * Checks the icon and switch widgets: where IconButton places name, frame and icon for each Style,
 * which colours the widgets paint in each state, and how they read and write a bound parameter.
 * Many tests run a table of cases on a fresh widget; those that look at painting put it on the
 * fixture's Host and compare single pixels picked inside a fill, an outline or an image. The
 * parameters belong to the fixture, not to an engine. A change made outside the widget arrives
 * through the message queue, so a test either pumps or calls listener_callback itself.
 */
#include "core/colors.h"
#include "gui/widgets/AssignButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/QuadSwitch.h"
#include "gui_test_util.h"
#include "thread_probe.h"

#include <thread>
#include <vector>

#include <framework/FrameworkButtons.h>

using gui_modules::IconButton;
using Style = gui_modules::IconButton::Style;

namespace
{

// An image whose alpha is opaque only in the middle square (a quarter of each side from the edges).
juce::Image centreDot(int w, int h)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    // At 40 by 40 the square covers 10 to 29 both ways, so a pixel at 20 shows the image and one
    // at 5 what lies behind it.
    g.fillRect(w / 4, h / 4, w / 2, h / 2);
    return image;
}

// Provides parameters with two, three and four positions, counted from 0, and a window for the
// widgets.
class IconButtonTest : public guitest::GuiTest
{
protected:
    IconButtonTest()
    {
        two.defineInt("on", nullptr, 0, 0, 1);
        three.defineInt("three", nullptr, 0, 0, 2);
        four.defineInt("four", nullptr, 0, 0, 3);
        // Runs whatever the definitions have queued before a widget listens.
        guitest::pump();
    }

    // Declared before the parameters, which take it as their parent, so that it is built first and
    // destroyed last.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar two{&top};
    ncl::Cpar three{&top};
    ncl::Cpar four{&top};
    guitest::Host host;
};

// Stands in for a page that listens to a button, to tell whether a press was passed on as a click
// or used up by the widget.
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++clicks; }
    int clicks = 0;
};

TEST_F(IconButtonTest, LayoutsPlaceNameAndFrameByType)
{
    struct Case
    {
        Style type;
        int w, h;
        const char* name;
        juce::Rectangle<int> nameBounds;
        juce::Justification just;
        float font;
        juce::Rectangle<float> frame;
        bool outline;
    };
    const auto left = juce::Justification::centredLeft;
    const auto right = juce::Justification::centredRight;
    const auto centre = juce::Justification::centred;
    // A name beside the icon starts four pixels after a square as high as the button: 110 by 36
    // gives x 40 and width 110 - 40 - 4 = 66. A name under a big icon starts 18 above the bottom,
    // and its frame is 20 lower than the button: height 64 gives 46 and 44.
    const Case cases[] = {
        {Style::nameLeftIconRight, 96, 36, "CLOSE", {4, 0, 48, 36}, right, 20.0f, {1, 1, 94, 34}, false},
        {Style::nameBeside, 110, 36, "PLAY", {40, 0, 66, 36}, left, 20.0f, {1, 1, 34, 34}, true},
        {Style::nameBeside, 110, 28, "LO CUT", {32, 0, 74, 28}, left, 16.0f, {1, 1, 26, 26}, true},
        {Style::iconAboveName, 64, 64, "INVERT", {0, 46, 64, 20}, centre, 20.0f, {8, 1, 48, 44}, true},
        {Style::iconAboveName, 56, 56, "DELAY", {0, 38, 56, 20}, centre, 16.0f, {8, 1, 40, 36}, true},
        // The monitor page's solo column: a low button, whose square stops above its name.
        {Style::iconAboveName, 52, 44, "PHONES", {0, 26, 52, 20}, centre, 16.0f, {8, 1, 36, 24}, true},
        {Style::nameBesideBare, 104, 40, "GLOBAL", {44, 0, 56, 40}, left, 20.0f, {1, 1, 102, 38}, false},
        {Style::nameBelow, 44, 48, "Edit", {0, 30, 44, 20}, centre, 16.0f, {1, 1, 42, 46}, false},
        {Style::iconOnly, 80, 40, "X", {8, 0, 16, 40}, centre, 20.0f, {1, 1, 78, 38}, false},
        {Style::iconAboveName, 64, 64, nullptr, {}, centre, 0.0f, {1, 1, 62, 62}, true},
        {Style::nameBeside, 110, 36, "", {}, centre, 0.0f, {1, 1, 108, 34}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " " << c.w << "x" << c.h);
        IconButton b(c.w, c.h, {}, c.name, c.type, 0xFFCBCBCB, IconButton::noBackground, 0xFF8E8E8E);
        EXPECT_EQ(b.frame, c.frame);
        EXPECT_EQ(b.outline, c.outline);
        EXPECT_EQ(b.radioPos, -1);
        EXPECT_EQ(b.onColor, 0xFFCBCBCBu);
        EXPECT_EQ(b.offColor, 0xFF8E8E8Eu);
        // A null name and an empty one count the same: the label is hidden and the frame takes the
        // whole button, leaving no room for text.
        const bool named = c.name != nullptr && c.name[0] != 0;
        EXPECT_EQ(b.name.isVisible(), named);
        // The name's bounds, justification and font in the unnamed rows are fillers that are not
        // compared.
        if (!named) continue;
        EXPECT_EQ(b.name.getBounds(), c.nameBounds);
        EXPECT_EQ(b.name.getJustificationType(), c.just);
        EXPECT_FLOAT_EQ(b.name.getFont().getHeight(), c.font);
        EXPECT_EQ(b.name.findColour(juce::Label::textColourId), juce::Colour(0xFFCBCBCB));
        bool clicks = true, childClicks = true;
        b.name.getInterceptsMouseClicks(clicks, childClicks);
        // The label lies over the button and must let clicks through, or a press on the name would
        // not reach the button.
        EXPECT_FALSE(clicks);
        // A new size re-places the name by the same rule.
        b.setSize(c.w + 10, c.h);
        if (c.type == Style::nameLeftIconRight)
        {
            // The name is 48 narrower than the button, so at ten pixels wider it is c.w + 10 - 48.
            EXPECT_EQ(b.name.getBounds(), juce::Rectangle<int>(4, 0, c.w - 38, c.h));
        }
    }
}

// A big icon's name stands clear below its frame, as drawn: the rows where the name's text shows
// lie under the frame's line.
TEST_F(IconButtonTest, TheNameUnderABigIconStaysOffItsFrame)
{
    struct Case
    {
        int w, h;
        const char* name;
    };
    const Case cases[] = {{64, 64, "LOCUT"}, {64, 64, "TILT EQ"}, {56, 56, "HICUT"}, {52, 44, "PHONES"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.w << "x" << c.h);
        IconButton b(c.w, c.h, {}, c.name, Style::iconAboveName, 0xFFCBCBCB, IconButton::noBackground,
                     0xFF8E8E8E);
        host.add(b);
        // Two snapshots that differ only in the label: a pixel that is not the same in both
        // belongs to the text.
        const juce::Image named = b.createComponentSnapshot(b.getLocalBounds(), true, 1.0f);
        b.name.setVisible(false);
        const juce::Image bare = b.createComponentSnapshot(b.getLocalBounds(), true, 1.0f);
        // The height itself, one past the last row, stands for no text found.
        int firstTextRow = c.h;
        // The break below leaves only the inner loop; the second condition ends the search after
        // the first row with text.
        for (int y = 0; y < c.h && firstTextRow == c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (named.getPixelAt(x, y) != bare.getPixelAt(x, y))
                {
                    firstTextRow = y;
                    break;
                }
        ASSERT_LT(firstTextRow, c.h) << "no name drawn";
        // The outline is 2 px wide, centred on the frame's edge.
        EXPECT_GT(firstTextRow, static_cast<int>(b.frame.getBottom()) + 1);
    }
}

TEST_F(IconButtonTest, IconIsPlacedByTypeAndShape)
{
    struct Case
    {
        Style type;
        int w, h, imageW, imageH, iconW, iconH, iconTop;
        juce::Rectangle<int> expected;
    };
    // -1 leaves the size to the button. With the icon at the right it is the height less 4,
    // whatever the image's size: 36 gives 32, at x 96 - 36 = 60. A given size is centred across
    // the button: (64 - 40) / 2 = 12. In the last row only the width is given, and the result is
    // the automatic 40 by 40, not 32 wide.
    const Case cases[] = {
        {Style::nameLeftIconRight, 96, 36, 48, 48, -1, -1, 1, {60, 2, 32, 32}},
        {Style::nameLeftIconRight, 96, 36, 30, 20, -1, -1, 1, {60, 2, 32, 32}},
        {Style::nameBelow, 44, 48, 48, 48, 32, 32, 1, {6, 1, 32, 32}},
        {Style::iconAboveName, 64, 64, 48, 48, 40, 30, 5, {12, 5, 40, 30}},
        {Style::iconOnly, 40, 40, 48, 48, -1, -1, 1, {0, 0, 40, 40}},
        {Style::nameBeside, 110, 36, 48, 48, 32, 32, 1, {2, 2, 32, 32}},
        {Style::iconOnly, 40, 60, 48, 48, -1, -1, 1, {2, 2, 36, 36}},
        {Style::iconOnly, 40, 40, 30, 20, -1, -1, 1, {0, 0, 30, 20}},
        {Style::nameBelow, 44, 48, 48, 48, 32, -1, 1, {2, 2, 40, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " " << c.w << "x" << c.h
                                        << " image " << c.imageW << "x" << c.imageH);
        IconButton b(c.w, c.h, centreDot(c.imageW, c.imageH), nullptr, c.type, 0xFFCBCBCB,
                     IconButton::noBackground, 0xFF8E8E8E);
        // These are set after construction, so iconBounds has to work from the current values.
        b.iconWidth = c.iconW;
        b.iconHeight = c.iconH;
        b.iconTop = c.iconTop;
        EXPECT_EQ(b.iconBounds(), c.expected);
    }
}

// The icon is a mask: its colour tells lit, unlit, dark-frame and disabled apart.
TEST_F(IconButtonTest, IconColourFollowsState)
{
    struct Case
    {
        const char* what;
        bool lit, darkFrame, enabled;
        uint32_t expected;
    };
    // The table below copies palette entries when it is built, so the palette has to be filled
    // first.
    color_setColors(1.0f);
    const Case cases[] = {
        {"unlit", false, false, true, 0xFF8E8E8E},
        {"lit", true, false, true, col_greyscale[0]},
        {"unlit with dark frame", false, true, true, 0xFF829900},
        {"disabled", false, false, false, col_greyscale[4]},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        IconButton b(40, 40, centreDot(48, 48), nullptr, Style::iconOnly, 0xFF829900,
                     IconButton::noBackground, 0xFF8E8E8E);
        b.darkFrame = c.darkFrame;
        b.setEnabled(c.enabled);
        // Sets the lit state directly, as no parameter is bound here.
        framework_buttons::setLit(b, c.lit);
        host.add(b);
        // The middle is inside the icon's opaque square; x 4 further down is outside it and shows
        // the fill of a lit button.
        EXPECT_EQ(guitest::pixelAt(b, 20, 20), juce::Colour(c.expected));
        if (c.lit)
        {
            EXPECT_EQ(guitest::pixelAt(b, 4, 20), juce::Colour(0xFF829900));
        }
        // The dark frame replaces the outline around the whole button.
        EXPECT_EQ(guitest::pixelAt(b, 0, 20) == juce::Colour(0xFF000000), c.darkFrame);
    }
}

TEST_F(IconButtonTest, LitFillCoversOnlyTheFrame)
{
    IconButton b(110, 36, centreDot(48, 48), "PLAY", Style::nameBeside, 0xFFCBCBCB, IconButton::noBackground,
                 0xFF8E8E8E);
    host.add(b);
    framework_buttons::setLit(b, true);
    // The frame is the square from 1 to 35 at the left. Its corner and right edge are filled,
    // while 37, just past it, and the name's area are not.
    EXPECT_EQ(guitest::pixelAt(b, 5, 30), juce::Colour(0xFFCBCBCB));
    EXPECT_EQ(guitest::pixelAt(b, 33, 18), juce::Colour(0xFFCBCBCB));
    EXPECT_NE(guitest::pixelAt(b, 100, 2), juce::Colour(0xFFCBCBCB));
    EXPECT_NE(guitest::pixelAt(b, 37, 18), juce::Colour(0xFFCBCBCB));
    // Unlit: the outline of the same square, no fill.
    framework_buttons::setLit(b, false);
    EXPECT_EQ(guitest::pixelAt(b, 1, 18), juce::Colour(0xFF8E8E8E));
    EXPECT_NE(guitest::pixelAt(b, 5, 30), juce::Colour(0xFF8E8E8E));
}

TEST_F(IconButtonTest, PagesSwitchTheOutlineOnForEveryType)
{
    struct Case
    {
        Style type;
        bool outline;
        bool framed;
    };
    // A filled, framed box such as the set-up window's INIT CONSOLE (type 4), and the defaults.
    const Case cases[] = {{Style::nameBesideBare, true, true},    {Style::nameBesideBare, false, false},
                          {Style::nameLeftIconRight, true, true}, {Style::nameBelow, false, false},
                          {Style::iconOnly, true, true},          {Style::nameBeside, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << (c.outline ? " outlined" : ""));
        IconButton b(180, 32, {}, "INIT CONSOLE", c.type, 0xFFCBCBCB, 0xFF373737, 0xFF8E8E8E);
        // Where the case has no outline the style's own default stays in force, which is none for
        // these two styles.
        if (c.outline) b.outline = true;
        host.add(b);
        EXPECT_EQ(guitest::pixelAt(b, 1, 16) == juce::Colour(0xFF8E8E8E), c.framed);
        // With the name beside it the frame is only the square at the left, so no line reaches the
        // right edge.
        EXPECT_EQ(guitest::pixelAt(b, 178, 16) == juce::Colour(0xFF8E8E8E),
                  c.framed && c.type != Style::nameBeside);
        // The background fills the whole button, also outside the frame.
        EXPECT_EQ(guitest::pixelAt(b, 100, 3), juce::Colour(0xFF373737));
    }
}

TEST_F(IconButtonTest, BackgroundIsFilledUnlessItIsOne)
{
    IconButton b(60, 40, {}, nullptr, Style::nameBesideBare, 0xFF829900, 0xFF202600, 0xFF8E8E8E);
    host.add(b);
    EXPECT_EQ(guitest::pixelAt(b, 30, 20), juce::Colour(0xFF202600));
    // 1 is not painted as a colour but switches the fill off, from the next paint on.
    b.backColor = 1;
    EXPECT_NE(guitest::pixelAt(b, 30, 20), juce::Colour(0xFF202600));
}

TEST_F(IconButtonTest, FilmstripFrameIsShownInItsOwnColours)
{
    juce::Image strip(juce::Image::ARGB, 40, 160, true);
    {
        juce::Graphics g(strip);
        g.fillAll(juce::Colours::blue);
        g.setColour(juce::Colours::red);
        // The strip holds four frames of 40 by 40 one below the other; red from 80 to 119 is frame
        // 2, counted from 0.
        g.fillRect(0, 80, 40, 40);
    }
    IconButton b(40, 40, strip, nullptr, Style::iconOnly, 0xFFCBCBCB, IconButton::noBackground, 0xFF8E8E8E);
    b.iconFrame = 2;
    // The icon's height is also set to that of one frame.
    b.iconHeight = 40;
    host.add(b);
    // Rows 1 and 38 are both red, so the frame is cut at its exact borders with no blue from its
    // neighbours, and it is not tinted like a mask.
    EXPECT_EQ(guitest::pixelAt(b, 20, 1), juce::Colours::red);
    EXPECT_EQ(guitest::pixelAt(b, 20, 38), juce::Colours::red);
    b.iconFrame = 1;
    EXPECT_EQ(guitest::pixelAt(b, 20, 20), juce::Colours::blue);
}

TEST_F(IconButtonTest, NameColourFollowsTypeAndState)
{
    struct Case
    {
        const char* what;
        Style type;
        bool darkFrame;
        int pos;
        bool bound;
        uint32_t expected;
    };
    color_setColors(1.0f);
    const uint32_t on = 0xFF829900, off = 0xFF8E8E8E, litText = 0xFF123456;
    // Among the unlit cases a dark frame changes the name's colour only for nameBelow, which then
    // takes the on colour. Without a parameter the name has the lit text colour although the
    // button is not toggled.
    const Case cases[] = {
        {"nameBeside lit", Style::nameBeside, false, 1, true, litText},
        {"nameBeside unlit", Style::nameBeside, false, 0, true, off},
        {"iconAboveName unlit with dark frame", Style::iconAboveName, true, 0, true, off},
        {"nameBelow lit", Style::nameBelow, false, 1, true, col_greyscale[0]},
        {"nameBelow unlit", Style::nameBelow, false, 0, true, off},
        {"nameBelow unlit with dark frame", Style::nameBelow, true, 0, true, on},
        {"nameLeftIconRight without parameter", Style::nameLeftIconRight, false, 0, false, litText},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        IconButton b(64, 64, {}, "NAME", c.type, on, IconButton::noBackground, off);
        b.litTextColor = litText;
        b.darkFrame = c.darkFrame;
        // Set before binding, so that setParam finds the position and no message has to be pumped.
        two.setPos(c.pos);
        if (c.bound)
            b.setParam(&two);
        else
            b.listener_callback(0, nullptr);
        EXPECT_EQ(b.getToggleState(), c.bound && c.pos > 0);
        EXPECT_EQ(b.name.findColour(juce::Label::textColourId), juce::Colour(c.expected));
    }
}

TEST_F(IconButtonTest, BoundButtonTogglesAndRadioModeFollowsItsPosition)
{
    IconButton toggle(40, 40, {}, "MUTE", Style::nameBelow, 0xFFCBCBCB, IconButton::noBackground, 0xFF8E8E8E);
    toggle.setParam(&two);
    host.add(toggle);
    // The click writes the parameter and updates the button at once; no pumping is needed.
    guitest::click(toggle);
    EXPECT_EQ(two.getPos(), 1);
    EXPECT_TRUE(toggle.getToggleState());
    guitest::click(toggle);
    EXPECT_EQ(two.getPos(), 0);
    EXPECT_FALSE(toggle.getToggleState());

    IconButton radio(40, 40, {}, nullptr, Style::iconOnly, 0xFFCBCBCB, IconButton::noBackground, 0xFF8E8E8E);
    radio.fixedPos = true;
    // A click writes fixedPosValue and the button is lit at radioPos. Both are 2 here, so the
    // button lights when its own position is chosen.
    radio.fixedPosValue = radio.radioPos = 2;
    radio.setParam(&three);
    host.add(radio, 50, 0);
    EXPECT_FALSE(radio.getToggleState());
    guitest::click(radio);
    EXPECT_EQ(three.getPos(), 2);
    EXPECT_TRUE(radio.getToggleState());
    // A second click keeps the position instead of toggling back, so one button of a group stays
    // selected.
    guitest::click(radio);
    EXPECT_EQ(three.getPos(), 2);
    // A change from outside reaches the button through the queue, hence the wait.
    three.setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !radio.getToggleState(); }));
}

TEST_F(IconButtonTest, HoldFrameIsDrawnOverTheIcon)
{
    IconButton b(60, 30, {}, nullptr, Style::iconOnly, 0xFFCBCBCB, IconButton::noBackground, 0xFF8E8E8E);
    framework_buttons::setLit(b, true);
    host.add(b);
    // With 4 the frame is drawn around the right part only: top, right edge and bottom are red
    // there, while the left edge and the bottom at x 10 stay free.
    b.setHoldFrame(true, 4);
    const juce::Colour red(0xFFF25056);
    EXPECT_EQ(guitest::pixelAt(b, 45, 1), red);
    EXPECT_EQ(guitest::pixelAt(b, 58, 7), red);
    EXPECT_EQ(guitest::pixelAt(b, 58, 22), red);
    EXPECT_EQ(guitest::pixelAt(b, 50, 28), red);
    EXPECT_NE(guitest::pixelAt(b, 10, 28), red);
    EXPECT_NE(guitest::pixelAt(b, 1, 10), red);
    b.setHoldFrame(false, 0);
    EXPECT_NE(guitest::pixelAt(b, 45, 1), red);
}

TEST_F(IconButtonTest, IconSwitchPressesPickTheirHalf)
{
    struct Press
    {
        bool left;
        int expected;
    };
    struct Case
    {
        const char* what;
        int type, start;
        std::vector<Press> presses;
    };
    // With two states a half selects its own position, and pressing it again changes nothing. With
    // three, 2 means both halves: pressing the half that is lit alone goes to 2, and from 2 a
    // press leaves the pressed half alone. So from 0, left gives 2 and left again gives 0.
    const Case cases[] = {
        {"two-state", 0, 0, {{false, 1}, {false, 1}, {true, 0}, {true, 0}}},
        {"three-state",
         3,
         0,
         {{true, 2}, {true, 0}, {false, 1}, {false, 2}, {false, 1}, {true, 0}, {false, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        gui_modules::IconSwitch s(80, 40, centreDot(20, 20), centreDot(20, 20), c.type);
        auto& par = c.type == 3 ? three : two;
        par.setPos(c.start);
        s.setParam(&par);
        ClickCounter page;
        s.addListener(&page);
        host.add(s);
        for (const auto& p : c.presses)
        {
            // In a switch 80 wide, 39 is the last pixel of the left half and 40 the first of the
            // right.
            s.mouseDown(guitest::mouseEvent(s, p.left ? 39 : 40, 20));
            s.mouseUp(guitest::mouseEvent(s, p.left ? 39 : 40, 20));
            EXPECT_EQ(par.getPos(), p.expected);
            EXPECT_EQ(s.getToggleState(), p.expected > 0);
        }
        // The press replaces the framework's click while bound.
        EXPECT_EQ(page.clicks, 0);
        // page is declared after s and so destroyed before it; it has to be taken off the list
        // while both exist.
        s.removeListener(&page);
    }
}

TEST_F(IconButtonTest, UnboundIconSwitchLeavesTheClickToThePage)
{
    gui_modules::IconSwitch s(80, 40, {}, {}, 0);
    ClickCounter page;
    s.addListener(&page);
    host.add(s);
    // Without a parameter the press alone, with no release, already counts as a click for the
    // page.
    guitest::press(s);
    EXPECT_EQ(page.clicks, 1);
}

TEST_F(IconButtonTest, IconSwitchHalvesShowTheState)
{
    const uint32_t on = 0xFFE02040, second = 0xFF96CC00, off = 0xFF5F5F5F;
    gui_modules::IconSwitch s(80, 40, centreDot(40, 40), centreDot(40, 40), 0);
    s.onColor = on;
    s.offColor = off;
    // At position 0 the left half is lit: coloured fill with a black image. The right half is the
    // reverse, black with its image in the off colour.
    two.setPos(0);
    s.setParam(&two);
    host.add(s);
    // Corners of the halves are fill, centres are the images.
    EXPECT_EQ(guitest::pixelAt(s, 5, 20), juce::Colour(on));
    EXPECT_EQ(guitest::pixelAt(s, 20, 20), juce::Colour(0xFF000000));
    EXPECT_EQ(guitest::pixelAt(s, 45, 20), juce::Colour(0xFF000000));
    EXPECT_EQ(guitest::pixelAt(s, 60, 20), juce::Colour(off));
    two.setPos(1);
    // Runs the callback at once instead of waiting for the queue.
    s.listener_callback(0, &two);
    EXPECT_EQ(guitest::pixelAt(s, 45, 20), juce::Colour(on));
    // Gives the right half a lit colour of its own in place of onColor.
    s.setSecondColor(second);
    EXPECT_EQ(guitest::pixelAt(s, 45, 20), juce::Colour(second));
    EXPECT_EQ(guitest::pixelAt(s, 20, 20), juce::Colour(off));

    gui_modules::IconSwitch both(80, 40, centreDot(40, 40), centreDot(40, 40), 3);
    both.onColor = on;
    host.add(both, 0, 50);
    // Unbound: only half A is lit.
    EXPECT_EQ(guitest::pixelAt(both, 5, 20), juce::Colour(on));
    EXPECT_EQ(guitest::pixelAt(both, 45, 20), juce::Colour(0xFF000000));
    // In the three-state type position 2 lights both halves.
    three.setPos(2);
    both.setParam(&three);
    EXPECT_EQ(guitest::pixelAt(both, 5, 20), juce::Colour(on));
    EXPECT_EQ(guitest::pixelAt(both, 45, 20), juce::Colour(on));
}

TEST_F(IconButtonTest, QuadSwitchReturnsToAndTogglesWithinHalves)
{
    struct Press
    {
        bool halfA;
        int expected;
    };
    gui_modules::QuadSwitch q(96, 48, {}, {}, {}, {});
    // Positions 0 and 1 belong to half A, 2 and 3 to half B. Binding at 1 and again at 3 gives
    // each half a position to remember.
    four.setPos(1);
    q.setParam(&four);
    four.setPos(3);
    q.setParam(&four);
    host.add(q);
    // From 3: half A returns to 1 (last shown there), then toggles; half B returns to 3.
    const Press presses[] = {{true, 1}, {true, 0}, {true, 1}, {false, 3}, {false, 2}, {true, 1}, {false, 2}};
    for (const auto& p : presses)
    {
        // The switch acts on the press, so no release is sent. With a width of 96, x 10 is in half
        // A and 80 in half B.
        q.mouseDown(guitest::mouseEvent(q, p.halfA ? 10 : 80, 24));
        EXPECT_EQ(four.getPos(), p.expected);
    }
}

TEST_F(IconButtonTest, SteppingQuadSwitchGoesRoundAllFourPositions)
{
    struct Press
    {
        bool halfA;
        int expected;
    };
    gui_modules::QuadSwitch q(96, 48, {}, {}, {}, {});
    // In this mode the halves no longer matter and nothing is remembered; a press only adds one to
    // the position, and 3 is followed by 0.
    q.stepping = true;
    four.setPos(1);
    q.setParam(&four);
    host.add(q);
    // Either half steps on; after the last position comes the first.
    const Press presses[] = {{true, 2}, {true, 3}, {false, 0}, {false, 1}, {true, 2}};
    for (const auto& p : presses)
    {
        q.mouseDown(guitest::mouseEvent(q, p.halfA ? 10 : 80, 24));
        EXPECT_EQ(four.getPos(), p.expected);
    }
    // With clicks disabled a press leaves the position at 2, where the last step put it.
    q.clickEnabled = false;
    q.mouseDown(guitest::mouseEvent(q, 10, 24));
    EXPECT_EQ(four.getPos(), 2);
}

TEST_F(IconButtonTest, QuadSwitchFollowsPositionsSetElsewhere)
{
    gui_modules::QuadSwitch q(96, 48, {}, {}, {}, {});
    four.setPos(0);
    q.setParam(&four);
    host.add(q);
    // Set from elsewhere to 1 and then to 2 before anything was painted: half A remembers 1.
    four.setPos(1);
    // Each change is settled by itself, so that the switch is told of 1 before 2 replaces it.
    guitest::settle();
    four.setPos(2);
    guitest::settle();
    q.mouseDown(guitest::mouseEvent(q, 10, 24));
    // From 2 a press on half A returns to 1, not to the 0 at which the switch was bound.
    EXPECT_EQ(four.getPos(), 1);
}

TEST_F(IconButtonTest, QuadSwitchPaintsTheActiveHalf)
{
    const uint32_t on = 0xFFE02040, off = 0xFF4175C8;
    gui_modules::QuadSwitch q(96, 48, {}, {}, {}, {});
    q.onColor = on;
    q.offColor = off;
    four.setPos(1);
    q.setParam(&four);
    host.add(q);
    // The half in use is filled and the other is black. The place within the half picks the
    // colour: 1, the second of half A, gives offColor, and 2, the first of half B, gives onColor.
    EXPECT_EQ(guitest::pixelAt(q, 20, 24), juce::Colour(off));
    EXPECT_EQ(guitest::pixelAt(q, 70, 24), juce::Colour(0xFF000000));
    four.setPos(2);
    q.listener_callback(0, &four);
    EXPECT_EQ(guitest::pixelAt(q, 20, 24), juce::Colour(0xFF000000));
    EXPECT_EQ(guitest::pixelAt(q, 70, 24), juce::Colour(on));
}

TEST_F(IconButtonTest, MultiButtonShowsValueTextAndGroupMark)
{
    static const char* table[] = {"FIRST", "SECOND", "THIRD"};
    gui_modules::MultiButton m(120, 48, {}, "SOURCE", false, 0);
    ClickCounter page;
    m.addListener(&page);
    three.setPos(1);
    // The text is the table's entry at the parameter's position, so 1 gives "SECOND"; a position
    // above 0 also sets the toggle state.
    m.setParam(&three, table);
    EXPECT_EQ(m.value, "SECOND");
    EXPECT_TRUE(m.getToggleState());
    three.setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return m.value == "FIRST"; }));
    EXPECT_FALSE(m.getToggleState());

    two.setPos(1);
    // Without a table the text is ON or OFF.
    m.setParam(&two, nullptr);
    EXPECT_EQ(m.value, "ON");
    two.setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return m.value == "OFF"; }));

    // A click reaches the page only; the value parameter is not written.
    host.add(m);
    guitest::press(m);
    EXPECT_EQ(page.clicks, 1);
    EXPECT_EQ(two.getPos(), 0);

    color_setColors(1.0f);
    four.setPos(0);
    // A second parameter now decides the colours: the button is selected when the group stands at
    // 2, and at 0 it has the unselected ones.
    m.setRadioParam(&four, 2);
    EXPECT_EQ(m.backColor, col_greyscale[2]);
    EXPECT_EQ(m.valueColor, col_greyscale[8]);
    // The release selects this button in its group.
    guitest::release(m);
    EXPECT_EQ(four.getPos(), 2);
    // The group's change comes back through the queue, and only then do ground, caption and value
    // take the selected colours.
    ASSERT_TRUE(guitest::pumpUntil([&] { return m.backColor == col_greyscale[6]; }));
    EXPECT_EQ(m.captionColor, col_greyscale[0]);
    EXPECT_EQ(m.valueColor, col_greyscale[0]);
    EXPECT_EQ(guitest::pixelAt(m, 10, 46), juce::Colour(col_greyscale[6]));
    m.removeListener(&page);
}

TEST_F(IconButtonTest, MultiButtonIconStrip)
{
    color_setColors(1.0f);
    gui_modules::MultiButton m(120, 48, centreDot(16, 16), "SOURCE", false, 1);
    host.add(m);
    EXPECT_EQ(guitest::pixelAt(m, 100, 2), juce::Colour(col_greyscale[4]));
    EXPECT_EQ(guitest::pixelAt(m, 1, 24), juce::Colour(col_greyscale[4]));
    // The image keeps its own white rather than being tinted; only its middle is opaque, so this
    // also confirms where the icon sits.
    EXPECT_EQ(guitest::pixelAt(m, 108, 24), juce::Colours::white);
    EXPECT_EQ(guitest::pixelAt(m, 50, 3), juce::Colour(col_greyscale[2]));

    gui_modules::MultiButton bare(120, 48, centreDot(16, 16), "SOURCE", true, 1);
    host.add(bare, 0, 60);
    // Built like the first but with the fifth argument true: the same pixel has the ground colour
    // instead of the lighter one.
    EXPECT_EQ(guitest::pixelAt(bare, 100, 2), juce::Colour(col_greyscale[2]));
}

TEST_F(IconButtonTest, AssignButtonPadColour)
{
    color_setColors(1.0f);
    gui_modules::AssignButton a(48, 48);
    host.add(a);
    // The pad is two nested squares, 4 and 8 pixels in from the edge of 48. x 6 therefore falls in
    // the ring between them and 24 in the inner square.
    EXPECT_EQ(a.outer, juce::Rectangle<float>(4, 4, 40, 40));
    EXPECT_EQ(a.inner, juce::Rectangle<float>(8, 8, 32, 32));
    EXPECT_EQ(guitest::pixelAt(a, 24, 24), juce::Colour(col_greyscale[4]));
    EXPECT_EQ(guitest::pixelAt(a, 6, 24), juce::Colour(col_greyscale[2]));
    // With colored set, the inner square takes padColor instead of the grey.
    a.colored = true;
    a.padColor = 0xFF4175C8;
    EXPECT_EQ(guitest::pixelAt(a, 24, 24), juce::Colour(0xFF4175C8));
}

TEST_F(IconButtonTest, ChangesFromAnotherThreadRepaintOnTheMessageThreadOnly)
{
    // The probe records the threads on which the button's callbacks and paints run.
    guitest::ButtonProbe<IconButton> b(40, 40, juce::Image(), "P", Style::nameBelow, 0xFFCBCBCB,
                                       IconButton::noBackground, 0xFF8E8E8E);
    two.setPos(0);
    b.setParam(&two);
    host.add(b);
    // The first paint has to be over, so that a later one can be put down to the change.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !b.paintThreads.empty(); }));
    const auto callbacksBefore = b.callbackThreads.size();
    std::thread writer([this] { two.setPos(1, false, 0); });
    writer.join();
    // The writer has finished but nothing has been pumped: had the change called the button
    // directly from that thread, the count or the toggle state would already differ.
    EXPECT_EQ(b.callbackThreads.size(), callbacksBefore);
    EXPECT_FALSE(b.getToggleState());
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.getToggleState(); }));
    // The new state alone is not enough; a paint has to follow the callback, or the screen would
    // keep showing the old one.
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.repaintedSinceLastCallback(); }));
    b.expectMessageThreadOnly();
}

} // namespace
