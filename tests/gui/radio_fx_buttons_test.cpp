// The radio and tab buttons and the filmstrip buttons of the graphical editor pages: what a click
// writes, when each one is lit, and which frame of its strip it shows.
#include "core/colors.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TabButton.h"
#include "gui_test_util.h"

#include <functional>
#include <memory>

namespace
{
using namespace gui_modules;

// The two colours stand for the two frames in the pixel checks, so a wrong frame shows up as a
// wrong colour and not as a small difference in shade.
const juce::Colour leftColour = juce::Colours::red;
const juce::Colour rightColour = juce::Colours::blue;

// Two frames of w/2 x h side by side (or stacked): the first red, the second blue.
juce::Image twoFrames(int w, int h, bool vertical = false)
{
    juce::Image strip(juce::Image::ARGB, w, h, true);
    juce::Graphics g(strip);
    // Both halves are cut with integer division, so the split dimension has to be even. A 100 x 40
    // strip gives red at x 0 to 49 and blue at 50 to 99, while a width of 101 would leave column
    // 100 transparent.
    g.setColour(leftColour);
    g.fillRect(0, 0, vertical ? w : w / 2, vertical ? h / 2 : h);
    g.setColour(rightColour);
    g.fillRect(vertical ? 0 : w / 2, vertical ? h / 2 : 0, vertical ? w : w / 2, vertical ? h / 2 : h);
    return strip;
}

class RadioFxButtonsTest : public guitest::GuiTest
{
protected:
    RadioFxButtonsTest()
    {
        color_setColors(1.0f);
        // The highest position of six is 5 and that of two is 1. The push cases count on these
        // ends, and the tables with six lit flags rely on positions 0 to 5.
        six.defineInt("sel", nullptr, 0, 0, 5);
        two.defineInt("on", nullptr, 0, 0, 1);
        guitest::pump();
    }

    // The order matters: six and two take the address of top, so top is built first and destroyed
    // last. The host is destroyed before the parameters.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar six{&top};
    ncl::Cpar two{&top};
    guitest::Host host;
};

TEST_F(RadioFxButtonsTest, ClickWritesByWidget)
{
    struct Case
    {
        const char* what;
        // The factory takes the parameter as an argument and runs inside the loop, so a widget is
        // built after the start position has been written.
        std::function<std::unique_ptr<juce::Component>(ncl::Cpar&)> make;
        ncl::Cpar* par;
        int start;
        int expect;
    };
    // RadioSwitch takes its parameter in the constructor, which is why it has a factory of its own
    // and does not go through bound.
    const auto radioSwitch = [](int pos) {
        return [pos](ncl::Cpar& p)
        { return std::make_unique<RadioSwitch>(56, 36, pos, "L", &p, 0xFFCBCBCB); };
    };
    // Wraps a maker that knows nothing of the parameter. The generic argument keeps the concrete
    // widget type until setParam has been called, since juce::Component has no such method; the
    // return then converts the pointer to the base type.
    const auto bound = [](auto make)
    {
        return [make](ncl::Cpar& p) -> std::unique_ptr<juce::Component>
        {
            auto b = make();
            b->setParam(&p);
            return b;
        };
    };
    // FxPushButton gets its parameter by assigning the param member, not through setParam. The
    // increment is the signed number of steps that one click adds.
    const auto push = [](int increment)
    {
        return [increment](ncl::Cpar& p) -> std::unique_ptr<juce::Component>
        {
            auto b = std::make_unique<FxPushButton>(64, 64, juce::Image(), increment);
            b->param = &p;
            return b;
        };
    };
    // The push rows cover both ends of the range: 1 - 2 would be -1 and ends at 0, 3 + 2 lands
    // exactly on 5, and 5 + 1 stays at 5. The two filmstrip switch rows start from opposite
    // positions, so a widget that wrote a fixed value would fail one of them.
    const Case cases[] = {
        {"lit switch writes its own position again", radioSwitch(3), &six, 3, 3},
        {"unlit switch selects its position", radioSwitch(3), &six, 1, 3},
        {"radio button on its position goes to altPos",
         bound(
             []
             { return std::make_unique<RadioButton>(96, 32, 2, "0", "LOW", RadioButton::Name::besideText); }),
         &six, 2, 0},
        {"radio button elsewhere selects its position",
         bound(
             []
             { return std::make_unique<RadioButton>(96, 32, 2, "0", "LOW", RadioButton::Name::besideText); }),
         &six, 5, 2},
        {"tab button selects its position",
         bound([] { return std::make_unique<TabButton>(80, 40, 4, juce::Image(), "FX"); }), &six, 1, 4},
        {"filmstrip switch toggles on",
         bound(
             []
             {
                 return std::make_unique<FxButton>(60, 50, twoFrames(100, 40), FxButton::Frames::offThenOn,
                                                   FxButton::Role::key, FxButton::Strip::sideBySide);
             }),
         &two, 0, 1},
        {"filmstrip switch toggles off",
         bound(
             []
             {
                 return std::make_unique<FxButton>(60, 50, twoFrames(100, 40), FxButton::Frames::offThenOn,
                                                   FxButton::Role::key, FxButton::Strip::sideBySide);
             }),
         &two, 1, 0},
        {"lamp that is not clickable writes nothing",
         bound(
             []
             {
                 // Size, strip and frame order equal those of the toggling switch above. The role
                 // is the one difference, so it alone accounts for the position staying at 0.
                 return std::make_unique<FxButton>(60, 50, twoFrames(100, 40), FxButton::Frames::offThenOn,
                                                   FxButton::Role::lamp, FxButton::Strip::sideBySide);
             }),
         &two, 0, 0},
        {"filmstrip radio key selects its position",
         bound(
             []
             {
                 return std::make_unique<FxRadioButton>(40, 40, 4, twoFrames(80, 40), gui_modules::litSecond,
                                                        FxRadioButton::Role::key);
             }),
         &six, 0, 4},
        {"push -2 from 1 stops at the first step", push(-2), &six, 1, 0},
        {"push +2 from 3", push(2), &six, 3, 5},
        {"push +1 at the last step stays", push(1), &six, 5, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The start is written before the widget exists, so the widget binds to a value already in
        // place and the click is the one thing that can change it.
        c.par->setPos(c.start);
        auto widget = c.make(*c.par);
        host.add(*widget);
        guitest::click(*widget);
        guitest::pump();
        EXPECT_EQ(c.par->getPos(), c.expect);
        // A radio switch is lit after any click on it, with its caption in black.
        if (auto* radio = dynamic_cast<RadioSwitch*>(widget.get()))
        {
            EXPECT_TRUE(radio->getToggleState());
            EXPECT_EQ(radio->label->findColour(juce::Label::textColourId), juce::Colour(0xFF000000));
        }
    }
}

// Checks the lit state against a table for positions 0 to 5, without any click: the position is
// written directly and the button has to follow.
TEST_F(RadioFxButtonsTest, LitRulesFollowThePosition)
{
    struct Case
    {
        const char* what;
        // The makers return the common base VexoButton, which is enough here because the loop uses
        // nothing but setParam and getToggleState.
        std::function<std::unique_ptr<VexoButton>()> make;
        bool lit[6];
    };
    const Case cases[] = {
        {"filmstrip radio key with a second position",
         []
         {
             auto b = std::make_unique<FxRadioButton>(40, 40, 2, twoFrames(80, 40), gui_modules::litSecond,
                                                      FxRadioButton::Role::key);
             // With positions 2 and 4 both lighting the key, the walk from 0 to 5 switches it on
             // at 2, off at 3, on again at 4 and off at 5.
             b->secondPos = 4;
             return b;
         },
         {false, false, true, false, true, false}},
        {"filmstrip radio key without one",
         []
         {
             return std::make_unique<FxRadioButton>(40, 40, 2, twoFrames(80, 40), gui_modules::litSecond,
                                                    FxRadioButton::Role::key);
         },
         {false, false, true, false, false, false}},
        {"filmstrip switch: any step but the first",
         []
         {
             // A two-state switch bound to a six-step parameter shows that its rule is "not
             // position 0": it is lit at 1 and stays lit through 5.
             return std::make_unique<FxButton>(60, 50, twoFrames(100, 40), FxButton::Frames::offThenOn,
                                               FxButton::Role::key, FxButton::Strip::sideBySide);
         },
         {false, true, true, true, true, true}},
        {"tab button",
         [] { return std::make_unique<TabButton>(80, 40, 3, juce::Image(), "FX"); },
         {false, false, false, true, false, false}},
        {"radio switch",
         [] { return std::make_unique<RadioSwitch>(56, 36, 0, "A", nullptr, 0xFFCBCBCB); },
         {true, false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto b = c.make();
        // This is the binding that counts for the radio switch too, which was constructed with a
        // null parameter.
        b->setParam(&six);
        // One widget goes through the whole range, so the change back to unlit is tested as well
        // as the change to lit.
        for (int pos = 0; pos < 6; ++pos)
        {
            SCOPED_TRACE(pos);
            six.setPos(pos);
            guitest::pump();
            EXPECT_EQ(b->getToggleState(), c.lit[pos]);
        }
    }
}

TEST_F(RadioFxButtonsTest, FilmstripFrameIsCentredAndFollowsTheLitState)
{
    struct Case
    {
        const char* what;
        bool vertical;
        // Chooses the frame order, independent of the lit state. When both flags are equal the
        // first (red) frame is expected, otherwise the second, as far as the side-by-side rows go.
        bool offFrameWhenLit;
        bool lit;
        juce::Colour shown;
    };
    const Case cases[] = {
        {"unlit shows the first frame", false, false, false, leftColour},
        {"lit shows the second frame", false, false, true, rightColour},
        {"inverted, lit shows the first frame", false, true, true, leftColour},
        {"inverted, unlit shows the second frame", false, true, false, rightColour},
        {"stacked, lit shows the lower frame", true, false, true, rightColour},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A 100 x 40 strip of two 50 x 40 frames (or 50 x 80 of two stacked ones) in 60 x 50.
        FxButton b(60, 50, c.vertical ? twoFrames(50, 80, true) : twoFrames(100, 40),
                   c.offFrameWhenLit ? FxButton::Frames::onThenOff : FxButton::Frames::offThenOn,
                   FxButton::Role::key, c.vertical ? FxButton::Strip::stacked : FxButton::Strip::sideBySide);
        // The position is set before the binding and does not change afterwards, so the button has
        // to take its lit state from the value it finds.
        two.setPos(c.lit ? 1 : 0);
        b.setParam(&two);
        host.add(b);
        // Checked before the pixels, so that a wrong lit state can be told apart from a wrong
        // choice of frame.
        EXPECT_EQ(b.getToggleState(), c.lit);
        // The 50 x 40 frame at (5, 5), unscaled.
        for (auto p : {juce::Point<int>(5, 5), juce::Point<int>(54, 5), juce::Point<int>(5, 44),
                       juce::Point<int>(54, 44)})
            EXPECT_EQ(guitest::pixelAt(b, p.x, p.y), c.shown) << p.toString();
        // These points lie one pixel outside the frame. Centring gives (60 - 50) / 2 = 5 and (50 -
        // 40) / 2 = 5, so the frame covers x 5 to 54 and y 5 to 44; x 4 and 55 and y 4 and 45 must
        // remain transparent.
        for (auto p : {juce::Point<int>(4, 20), juce::Point<int>(55, 20), juce::Point<int>(30, 4),
                       juce::Point<int>(30, 45)})
            EXPECT_EQ(guitest::pixelAt(b, p.x, p.y).getAlpha(), 0) << p.toString();
    }
}

TEST_F(RadioFxButtonsTest, RadioFilmstripShowsTheFrameOfItsLitState)
{
    struct Case
    {
        const char* what;
        FxRadioButton::Frames frames;
        int value;
        juce::Colour shown;
    };
    const Case cases[] = {
        {"unlit shows the first frame", FxRadioButton::Frames::offThenOn, 0, leftColour},
        {"lit shows the second frame", FxRadioButton::Frames::offThenOn, 2, rightColour},
        {"inverted, lit shows the first frame", FxRadioButton::Frames::onThenOff, 2, leftColour},
        {"inverted, unlit shows the second frame", FxRadioButton::Frames::onThenOff, 0, rightColour},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        six.setPos(c.value);
        // Two 40 x 40 frames side by side; the button is lit at position 2.
        FxRadioButton b(40, 40, 2, twoFrames(80, 40), c.frames, FxRadioButton::Role::key);
        b.setParam(&six);
        host.add(b);
        EXPECT_EQ(b.getToggleState(), c.value == 2);
        // Frame and button are both 40 x 40, so there is no margin to check and the pixel in the
        // middle is enough to tell the frames apart.
        EXPECT_EQ(guitest::pixelAt(b, 20, 20), c.shown);
    }
}

TEST_F(RadioFxButtonsTest, LampThatIsNotClickableLetsTheClickThroughButFollowsItsParameter)
{
    struct Sink : juce::Component
    {
        void mouseDown(const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    };
    // The sink has the size and place of the buttons put over it, so whatever a button lets
    // through lands on it.
    Sink beneath;
    beneath.setSize(60, 50);
    host.add(beneath, 100, 100);
    FxButton lamp(60, 50, twoFrames(100, 40), FxButton::Frames::offThenOn, FxButton::Role::lamp,
                  FxButton::Strip::sideBySide);
    lamp.setParam(&two);
    host.add(lamp, 100, 100);
    // The point is the middle of the 60 x 50 area placed at (100, 100). The lamp was added later
    // and lies on top, so finding the sink here means that the lamp refused the hit.
    EXPECT_EQ(host.window.getComponentAt(130, 125), &beneath);

    // The counterpart: the same geometry and strip with the key role is found at the same point,
    // which shows that the lamp's result comes from its role and not from the stacking.
    FxButton key(60, 50, twoFrames(100, 40), FxButton::Frames::offThenOn, FxButton::Role::key,
                 FxButton::Strip::sideBySide);
    key.setParam(&two);
    host.add(key, 100, 100);
    EXPECT_EQ(host.window.getComponentAt(130, 125), &key);

    two.setPos(1);
    guitest::pump();
    EXPECT_TRUE(lamp.getToggleState());
}

TEST_F(RadioFxButtonsTest, RadioButtonLabelsAndHoldFrame)
{
    // With the name beside the text, the name label spans x 40 to 94 and the text label 0 to 43,
    // so the two overlap by 3 px.
    RadioButton b(96, 32, 1, "0", "LOW", RadioButton::Name::besideText);
    EXPECT_EQ(b.nameLabel.getBounds(), juce::Rectangle<int>(40, 0, 54, 32));
    EXPECT_EQ(b.textLabel.getBounds(), juce::Rectangle<int>(0, 0, 43, 32));
    EXPECT_TRUE(b.nameLabel.isVisible());
    // A null text hides the text label, and the name then takes the full 68 x 32 of the button.
    RadioButton plain(68, 32, 1, nullptr, "HIGH", RadioButton::Name::fullWidth);
    EXPECT_EQ(plain.nameLabel.getBounds(), juce::Rectangle<int>(0, 0, 68, 32));
    EXPECT_FALSE(plain.textLabel.isVisible());

    six.setPos(0);
    // At position 0 the button, which belongs to position 1, is unlit. The name colour is checked
    // without a pump, so it must be right as soon as the parameter is bound.
    b.setParam(&six);
    EXPECT_EQ(b.nameLabel.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[6]));
    six.setPos(1);
    guitest::pump();
    EXPECT_TRUE(b.getToggleState());
    EXPECT_EQ(b.nameLabel.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[2]));
    EXPECT_EQ(b.textLabel.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[2]));

    // A notification that leaves the lit state alone still ends the hold frame.
    b.setHoldFrame(true, 5);
    // The position is still 1, so nothing about the lit state changes. One notification must bring
    // the count to 0 at once, not lower it step by step.
    six.notify();
    guitest::pump();
    EXPECT_FALSE(b.holdFrame);
    EXPECT_EQ(b.holdCount, 0);
    EXPECT_TRUE(b.getToggleState());
}

TEST_F(RadioFxButtonsTest, TabButtonCaptionSize)
{
    struct Case
    {
        int w, h;
        bool picture;
        float font;
    };
    // Without a picture the font grows with the height: 8 px more height, from 48 to 56, give 28
    // instead of 20. With a picture the same 48 x 56 button keeps 20.
    const Case cases[] = {{48, 48, false, 20.0f}, {48, 56, false, 28.0f}, {48, 56, true, 20.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + "x" + juce::String(c.h) + (c.picture ? " with picture" : ""));
        TabButton b(c.w, c.h, 0, c.picture ? twoFrames(20, 20) : juce::Image(), "TAB");
        EXPECT_FLOAT_EQ(b.label.getFont().getHeight(), c.font);
        // The label covers the whole button in the picture case as well, so the picture takes no
        // room away from it.
        EXPECT_EQ(b.label.getBounds(), juce::Rectangle<int>(0, 0, c.w, c.h));
    }
}

} // namespace
