/*
 * Checks the caption buttons, the on/off switch and the status box, which all take their look from
 * an integer parameter. The usual path is to set a position on the parameter, pump the message
 * queue so that the widget hears of it, and then compare its state, caption or colours, often with
 * a pixel of the painted widget as well. Two parameters are shared within a test: one with
 * positions 0 to 2, which can tell "not zero" from "one", and one with positions 0 to 9, which
 * goes beyond the states of the status box.
 */
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextStatusBox.h"
#include "gui/widgets/TxtButton.h"

#include "gui_test_util.h"

using namespace gui_modules;

namespace
{

// The default colour of a status box slot.
constexpr unsigned usual = TextStatusBox::usualColour;

class TextButtonTest : public guitest::GuiTest
{
protected:
    TextButtonTest()
    {
        three.defineInt("sel", nullptr, 0, 0, 2);
        wide.defineInt("wide", nullptr, 0, 0, 9);
        pump();
    }

    static void pump(int ms = 0) { guitest::pump(ms); }

    // Takes the colour as 0xRRGGBB and the alpha apart: 0xFAC536 is split by the shifts into 250,
    // 197 and 54. A fully clear pixel carries no usable colour, so with an alpha of 0 the other
    // channels are not compared.
    static void expectColour(juce::Colour actual, uint32_t rgb, int alpha)
    {
        EXPECT_NEAR(actual.getAlpha(), alpha, 2);
        if (alpha == 0) return;
        // Snapshot pixels come back premultiplied-and-restored, so allow rounding.
        EXPECT_NEAR(actual.getRed(), (rgb >> 16) & 0xFF, 3);
        EXPECT_NEAR(actual.getGreen(), (rgb >> 8) & 0xFF, 3);
        EXPECT_NEAR(actual.getBlue(), rgb & 0xFF, 3);
    }

    // The parameters below keep its address, so it has to come first: members are destroyed in
    // reverse order.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar three{&top};
    ncl::Cpar wide{&top};
    guitest::Host host;
};

TEST_F(TextButtonTest, SecondCaptionShowsWhileUnlit)
{
    TxtButton b(80, 30, &three, "ON", "OFF", false);
    EXPECT_EQ(b.shownText(), "OFF");
    three.setPos(1, false, 0);
    pump();
    EXPECT_EQ(b.shownText(), "ON");

    // An empty second caption means there is none, so the first one shows whether lit or not. This
    // button is built while the parameter is at 1 and must keep "MUTE" when it returns to 0.
    TxtButton plain(80, 30, &three, "MUTE", "", false);
    EXPECT_FALSE(plain.hasSecondCaption);
    EXPECT_EQ(plain.shownText(), "MUTE");
    three.setPos(0, false, 0);
    pump();
    EXPECT_EQ(plain.shownText(), "MUTE");
}

TEST_F(TextButtonTest, TxtButtonDefaultsFollowItsSizeAndOutline)
{
    struct Case
    {
        int width;
        bool outlined;
        int lineWidth;
        uint32_t offColor;
    };
    // 64 and 65 lie on either side of the step in line width from 2 to 3. The off colour follows
    // the outline flag and not the width, as the two outlined cases share it.
    const Case cases[] = {{65, true, 3, 0xFF8E8E8E}, {64, true, 2, 0xFF8E8E8E}, {40, false, 2, 0xFF373737}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        TxtButton b(c.width, 30, "X", c.outlined);
        EXPECT_EQ(b.lineWidth, c.lineWidth);
        EXPECT_EQ(b.offColor, c.offColor);
        EXPECT_EQ(b.onColor, 0xFFFAC536u);
        EXPECT_EQ(b.textInset, 4);
        EXPECT_FALSE(b.isVisible());
        EXPECT_EQ(b.getParam(), nullptr);
    }
}

TEST_F(TextButtonTest, TxtButtonFillsByStateAndDimsWhenDisabled)
{
    TxtButton filled(100, 40, &three, "A", "", false);
    TxtButton outlined(100, 40, &three, "A", "", true);
    host.add(filled, 0, 0);
    host.add(outlined, 0, 50);
    // Unlit, the plain button is filled with grey, while the outlined one is clear inside and
    // shows grey at its edge. Lit, both have the same fill.
    expectColour(guitest::pixelAt(filled, 5, 5), 0x373737, 255);
    expectColour(guitest::pixelAt(outlined, 5, 5), 0, 0);
    expectColour(guitest::pixelAt(outlined, 0, 20), 0x8E8E8E, 255);

    three.setPos(1, false, 0);
    pump();
    expectColour(guitest::pixelAt(filled, 5, 5), 0xFAC536, 255);
    expectColour(guitest::pixelAt(outlined, 5, 5), 0xFAC536, 255);

    filled.setEnabled(false);
    // Disabling keeps the hue and lowers the alpha to 40 percent: 0.4 * 255 = 102.
    expectColour(guitest::pixelAt(filled, 5, 5), 0xFAC536, 102);
}

TEST_F(TextButtonTest, TxtButtonSetTextAndColoursKeepTheLitState)
{
    // Position 2 counts as lit, just like 1. Changing the caption, inset or text colours
    // afterwards must not disturb that.
    three.setPos(2, true, 0);
    TxtButton b(80, 30, &three, "A", "B", false);
    b.setText("NEW", 1);
    EXPECT_EQ(b.caption, "NEW");
    EXPECT_EQ(b.textInset, 1);
    EXPECT_TRUE(b.getToggleState());
    b.setTextColor(0xFF112233, 0xFF445566);
    EXPECT_EQ(b.onTextColor, 0xFF112233u);
    EXPECT_EQ(b.offTextColor, 0xFF445566u);
    EXPECT_EQ(b.shownText(), "NEW");
}

TEST_F(TextButtonTest, OnOffSwitchLightsAwayFromItsOffPosition)
{
    OnOffSwitch onAtNonZero(44, 36, &three, OnOffSwitch::Off::atZero, 0xFFF0CB5C);
    OnOffSwitch onAtZero(44, 36, &three, OnOffSwitch::Off::atOne, 0xFFF0CB5C);
    host.add(onAtNonZero);
    host.add(onAtZero, 50, 0);
    // Rows are positions, columns are the two switches. A switch is unlit at its one off position
    // and lit elsewhere, so position 2 lights both, including the one whose off position is 1.
    const bool expected[3][2] = {{false, true}, {true, false}, {true, true}};
    for (int pos = 0; pos < 3; ++pos)
    {
        SCOPED_TRACE(pos);
        three.setPos(pos, false, 0);
        pump();
        EXPECT_EQ(onAtNonZero.getToggleState(), expected[pos][0]);
        EXPECT_EQ(onAtZero.getToggleState(), expected[pos][1]);
    }
    // A click is a toggle click on the parameter.
    three.setPos(0, false, 0);
    // The press alone moves the parameter from 0 to 1, and the switch is lit without a pump in
    // between.
    guitest::press(onAtNonZero);
    EXPECT_EQ(three.getPos(), 1);
    EXPECT_TRUE(onAtNonZero.getToggleState());
}

TEST_F(TextButtonTest, OnOffSwitchColoursByState)
{
    struct Case
    {
        const char* name;
        int width;
        int pos;
        bool greyed;
        bool enabled;
        uint32_t fill;
        int fillAlpha;
        uint32_t text;
        int textAlpha;
    };
    // Greying halves the alpha of the fill (128 of 255) and leaves the text opaque, though unlit
    // text gets a darker grey. Disabling scales fill and text alike to 30 percent: 0.3 * 255 is
    // about 77. The width decides the unlit text colour, since a switch wider than 63 counts as
    // large.
    const Case cases[] = {
        {"lit", 44, 1, false, true, 0xF0CB5C, 255, 0x000000, 255},
        {"greyed and lit keeps black text", 44, 1, true, true, 0xF0CB5C, 128, 0x000000, 255},
        {"unlit small", 44, 0, false, true, 0x373737, 255, 0xCBCBCB, 255},
        {"unlit large", 64, 0, false, true, 0x373737, 255, 0x8E8E8E, 255},
        {"unlit greyed", 64, 0, true, true, 0x373737, 128, 0x5F5F5F, 255},
        {"disabled lit", 44, 1, false, false, 0xF0CB5C, 77, 0x000000, 77},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        three.setPos(c.pos, true, 0);
        OnOffSwitch s(c.width, 36, &three, OnOffSwitch::Off::atZero, 0xFFF0CB5C);
        s.setGreyed(c.greyed);
        s.setEnabled(c.enabled);
        host.add(s);
        EXPECT_EQ(s.large, c.width > 63);
        EXPECT_EQ(s.fillColour().getARGB() & 0xFFFFFF, c.fill);
        EXPECT_NEAR(s.fillColour().getAlpha(), c.fillAlpha, 1);
        EXPECT_EQ(s.textColour().getARGB() & 0xFFFFFF, c.text);
        EXPECT_NEAR(s.textColour().getAlpha(), c.textAlpha, 1);
        // Checks the painted result as well, because fillColour() being right does not prove that
        // paint uses it.
        expectColour(guitest::pixelAt(s, 5, 6), c.fill, c.fillAlpha);
    }
}

TEST_F(TextButtonTest, ActionButtonSplitsItsCaptionAtTheBar)
{
    ActionButton b(128, 48, juce::Image(), "NEW|FILE", true);
    EXPECT_EQ(b.line1->getText(), "NEW");
    EXPECT_EQ(b.line2->getText(), "FILE");
    EXPECT_TRUE(b.line1->isVisible());
    EXPECT_TRUE(b.line2->isVisible());
    EXPECT_EQ(b.line1->getY(), 24 - 17);
    EXPECT_EQ(b.line2->getY(), 24 + 1);

    b.setText("PLAY");
    EXPECT_EQ(b.line1->getText(), "PLAY");
    EXPECT_TRUE(b.line1->isVisible());
    EXPECT_FALSE(b.line2->isVisible());
    // A single line is centred by itself: 24 - 8 = 16, half its height above the middle. It has to
    // move back here from the two-line position.
    EXPECT_EQ(b.line1->getY(), 24 - 8);

    // An empty first part keeps the first line's text.
    b.setText("|TWO");
    EXPECT_EQ(b.line1->getText(), "PLAY");
    EXPECT_EQ(b.line2->getText(), "TWO");
    EXPECT_TRUE(b.line2->isVisible());
}

TEST_F(TextButtonTest, ActionButtonLabelsMakeRoomForAnIcon)
{
    juce::Image icon(juce::Image::ARGB, 24, 24, true);
    ActionButton withIcon(200, 48, icon, nullptr, false);
    ActionButton without(200, 48, juce::Image(), nullptr, false);
    // An icon takes a square as wide as the button is high, so the text starts at x = 48 and gets
    // 200 - 48 = 152 px. Without one there is a margin of 4 px on both sides, leaving 192.
    EXPECT_EQ(withIcon.line1->getBounds(), juce::Rectangle<int>(48, 16, 152, 16));
    EXPECT_EQ(without.line1->getBounds(), juce::Rectangle<int>(4, 16, 192, 16));
    EXPECT_EQ(without.line2->getBounds(), juce::Rectangle<int>(4, 25, 192, 16));
    // No text yet: both lines stay hidden.
    EXPECT_FALSE(without.line1->isVisible());
    EXPECT_FALSE(without.line2->isVisible());
}

TEST_F(TextButtonTest, ActionButtonCaptionAndBackgroundByState)
{
    ActionButton b(128, 48, juce::Image(), "GO", true);
    b.setParam(&three);
    host.add(b);
    // Looks the colour up again on each call, so the same lambda serves before and after a state
    // change.
    const auto caption = [&b] { return b.line1->findColour(juce::Label::textColourId).getARGB(); };
    EXPECT_EQ(caption(), 0xFFCBCBCBu);
    expectColour(guitest::pixelAt(b, 10, 10), 0x373737, 255);

    three.setPos(1, false, 0);
    pump();
    EXPECT_EQ(caption(), col_greyscale[0]);
    expectColour(guitest::pixelAt(b, 10, 10), 0xFAC536, 255);

    // Set while lit, the new colour must not show yet: the lit caption keeps its own. It appears
    // when the parameter returns to 0.
    b.setTextColor(0xFF00FF00);
    EXPECT_EQ(caption(), col_greyscale[0]);
    three.setPos(0, false, 0);
    pump();
    EXPECT_EQ(caption(), 0xFF00FF00u);

    // With clicks disabled the dimmed caption wins over the colour set next and over the lit state
    // at position 2. A press must then leave the parameter where it is.
    b.clickEnabled = false;
    b.setTextColor(0xFF00FF00);
    EXPECT_EQ(caption(), 0xFF5F5F5Fu);
    expectColour(guitest::pixelAt(b, 10, 10), 0x2B2B2B, 255);
    three.setPos(2, false, 0);
    pump();
    EXPECT_EQ(caption(), 0xFF5F5F5Fu);
    guitest::press(b);
    EXPECT_EQ(three.getPos(), 2);
}

TEST_F(TextButtonTest, ActionButtonWithoutBackgroundIsClearWhileUnlit)
{
    ActionButton b(128, 48, juce::Image(), "GO", false);
    b.backColor = 1;
    host.add(b);
    expectColour(guitest::pixelAt(b, 10, 10), 0, 0);
}

TEST_F(TextButtonTest, ActionButtonRadioModeLightsOnItsPosition)
{
    ActionButton b(128, 48, juce::Image(), "B", false);
    // Set before the parameter is bound, so that any state worked out from the binding onwards
    // already uses position 2 as the lit one.
    b.radioPos = 2;
    b.setParam(&three);
    EXPECT_FALSE(b.getToggleState());
    three.setPos(2, false, 0);
    pump();
    EXPECT_TRUE(b.getToggleState());
}

TEST_F(TextButtonTest, StatusBoxStateFromParameterIsLimitedToThree)
{
    TextStatusBox box(40, 20, "48V", usual, usual, usual, usual);
    EXPECT_EQ(box.state, 0);
    // Position 7 lies beyond the last state and is cut to 3, while position 2 below passes
    // unchanged.
    wide.setPos(7, true, 0);
    box.setParam(&wide);
    EXPECT_EQ(box.state, 3);
    wide.setPos(2, false, 0);
    pump();
    EXPECT_EQ(box.state, 2);
    // Only listener 0 reads the parameter.
    box.setState(1);
    box.listener_callback(1, &wide);
    EXPECT_EQ(box.state, 1);
    box.setParam(nullptr);
    EXPECT_EQ(box.state, 0);
    bool self = true, children = true;
    box.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
}

TEST_F(TextButtonTest, StatusBoxDefaultColours)
{
    struct Case
    {
        const char* name;
        unsigned c[4];
        uint32_t expected[4];
    };
    // A default in slot 0 becomes dark grey and one in slot 1 becomes yellow. Defaults in slots 2
    // and 3 take over what slot 1 ended up with, so in the second case slot 2 becomes 0xFF000002.
    const Case cases[] = {
        {"all defaults", {usual, usual, usual, usual}, {0xFF5F5F5F, 0xFFF0CB5C, 0xFFF0CB5C, 0xFFF0CB5C}},
        {"own second",
         {0xFF000001, 0xFF000002, usual, 0xFF000004},
         {0xFF000001, 0xFF000002, 0xFF000002, 0xFF000004}},
        {"default first only",
         {usual, 0xFF0000FF, usual, usual},
         {0xFF5F5F5F, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextStatusBox box(40, 20, "", c.c[0], c.c[1], c.c[2], c.c[3]);
        EXPECT_EQ(box.text, "");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(box.colors[i], c.expected[i]);
    }
    TextStatusBox box(40, 20, "LC", usual, usual, usual, usual);
    // The value 1 is kept as it is in slots 0 and 1, but slot 3 ends up with the green of slot 2.
    box.setColors(1, 1, 0xFF00FF00, 1);
    EXPECT_EQ(box.colors[0], 1u);
    EXPECT_EQ(box.colors[1], 1u);
    EXPECT_EQ(box.colors[2], 0xFF00FF00u);
    EXPECT_EQ(box.colors[3], 0xFF00FF00u);
}

TEST_F(TextButtonTest, StatusBoxTextSizeAndCornerFollowItsHeight)
{
    // The heights sit on both sides of each step. The font is as high as the box up to 29, then 20
    // from 30 to 64, and 40 at 65; the corner radius goes from 1 to 2 at height 12.
    const struct
    {
        int height;
        float font;
        float corner;
    } cases[] = {{10, 10.0f, 1.0f}, {11, 11.0f, 1.0f}, {12, 12.0f, 2.0f}, {29, 29.0f, 2.0f},
                 {30, 20.0f, 2.0f}, {64, 20.0f, 2.0f}, {65, 40.0f, 2.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        TextStatusBox box(40, c.height, "CLK", usual, usual, usual, usual);
        EXPECT_EQ(box.fontHeight(), c.font);
        EXPECT_EQ(box.cornerRadius(), c.corner);
    }
}

TEST_F(TextButtonTest, StatusBoxPaintsTheStateColour)
{
    TextStatusBox box(60, 40, "", 0xFF102030, 0xFF405060, usual, usual);
    host.add(box);
    expectColour(guitest::pixelAt(box, 5, 5), 0x102030, 255);
    // Slot 3 was left at the default, so state 3 shows the colour given for slot 1. The empty text
    // keeps glyphs away from the sampled pixel.
    box.setState(3);
    expectColour(guitest::pixelAt(box, 5, 5), 0x405060, 255);
    // State 4 has no colour slot, and the box then paints nothing there.
    box.setState(4);
    expectColour(guitest::pixelAt(box, 5, 5), 0, 0);
}

} // namespace
