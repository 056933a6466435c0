// The bar encoder: binding and hiding, the indicator of each type, the list limit of type 7 and the
// name trimming. Its recorder seek runs against the simulated console (connect_encoder_seek_test).
#include "core/colors.h"
#include "gui/widgets/Encoder.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

namespace
{
using gui_modules::Encoder;
using namespace widgettest;

// The tests that look at pixels set this colour on the encoder themselves, so they do not depend
// on its default.
const juce::Colour indicator(0xFF829900);

// Gives each test a parameter from 0 to 100, where position and value are the same number, and a
// host for encoders that are drawn.
class EncoderTest : public EngineTest
{
protected:
    EncoderTest() { par.setPos(0); }
    void TearDown() override
    {
        // The active control is shared by all widgets, so it is cleared in case a test left one of
        // its encoders there.
        gui_modules::setActiveControl(nullptr);
        EngineTest::TearDown();
    }
    ncl::CparInt par{nullptr, "lvl", "LEVEL", 0, 0, 100};
    guitest::Host host;
};

TEST_F(EncoderTest, BindingShowsAndANullParameterHides)
{
    // Declared before the encoder that listens to them, so they outlive it.
    ncl::CparInt other(nullptr, "g", nullptr, 0, 0, 1);
    // Lowest and highest value are equal, which makes steps() - 1 come to 0.
    ncl::CparInt single(nullptr, "one", nullptr, 0, 3, 3);
    Encoder none(200, 40, 0, nullptr);
    EXPECT_FALSE(none.isVisible());
    Encoder e(200, 40, 0, &par);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.nameLabel.getText(), "LEVEL");
    EXPECT_FLOAT_EQ(e.nameLabel.getFont().getHeight(), 18.0f);
    EXPECT_EQ(e.getSliderStyle(), juce::Slider::LinearHorizontal);
    // The slider counts steps from 0, so the 101 steps of par give a maximum of 100.
    EXPECT_EQ(e.getMaximum(), 100.0);

    struct Case
    {
        const char* what;
        ncl::Cpar* par;
        int type;
        bool hideValue;
        const char* name;
        bool visible;
        int typeAfter;
        bool nameShown, valueShown;
        const char* nameText;
    };
    // The rows run in order on one encoder and build on each other. Type 13 means keep the current
    // type: after type 10 it leaves 10 in place with both labels hidden, and only the row with
    // type 5 brings them back. The row for "other" has no long name, so the short one, "g", is
    // shown.
    const Case cases[] = {
        {"null hides", nullptr, 13, false, nullptr, false, 0, true, true, "LEVEL"},
        {"type 13 keeps the style", &par, 13, false, nullptr, true, 0, true, true, "LEVEL"},
        {"a given name wins", &par, 2, false, "GAIN", true, 2, true, true, "GAIN"},
        {"hidden value", &other, 13, true, nullptr, true, 2, true, false, "g"},
        {"type 10 hides both labels", &par, 10, false, nullptr, true, 10, false, false, "LEVEL"},
        {"type 13 after 10 keeps them hidden", &par, 13, false, nullptr, true, 10, false, false, "LEVEL"},
        {"back to a labelled type", &par, 5, false, nullptr, true, 5, true, true, "LEVEL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        e.setParam(c.par, c.type, c.hideValue, c.name);
        EXPECT_EQ(e.isVisible(), c.visible);
        EXPECT_EQ(e.encoderType, c.typeAfter);
        EXPECT_EQ(e.nameLabel.isVisible(), c.nameShown);
        EXPECT_EQ(e.valueLabel.isVisible(), c.valueShown);
        EXPECT_EQ(e.nameLabel.getText(), c.nameText);
        // The null row has no parameter to take steps from.
        if (c.par != nullptr)
        {
            EXPECT_EQ(e.getMaximum(), std::max(c.par->steps() - 1, 1));
        }
    }
    // A one-step parameter still gets a range of 0..1.
    e.setParam(&single, 13, false, nullptr);
    EXPECT_EQ(e.getMaximum(), 1.0);
}

TEST_F(EncoderTest, ValueTextFollowsTheParameterUnlessSwitchedOff)
{
    Encoder e(120, 40, 0, &par);
    par.setPos(42);
    guitest::pump();
    EXPECT_EQ(e.valueLabel.getText(), "42");
    EXPECT_EQ(e.getValue(), 42.0);
    // Only the text stops; the slider value still follows the parameter, as 43 against the old
    // "42" shows.
    e.showValueText = false;
    par.setPos(43);
    guitest::pump();
    EXPECT_EQ(e.valueLabel.getText(), "42");
    EXPECT_EQ(e.getValue(), 43.0);
    EXPECT_FLOAT_EQ(e.nameLabel.getFont().getHeight(), 16.0f);
    // The labels share the upper half of the 40 px height, and their widths add up to the full
    // 120.
    EXPECT_EQ(e.nameLabel.getBounds(), juce::Rectangle<int>(0, 0, 62, 20));
    EXPECT_EQ(e.valueLabel.getBounds(), juce::Rectangle<int>(62, 0, 58, 20));
    // The flag takes effect in the layout, so resized is called by hand as the size itself does
    // not change. The name's box then ends at 80, 8 px past the start of the value's.
    e.wideName = true;
    e.resized();
    EXPECT_EQ(e.nameLabel.getBounds(), juce::Rectangle<int>(0, 0, 80, 20));
    EXPECT_EQ(e.valueLabel.getBounds(), juce::Rectangle<int>(72, 0, 48, 20));
}

TEST_F(EncoderTest, ListLimitOfTypeSeven)
{
    // Holds the number of entries, not the last index, so the encoder's maximum is this value less
    // one.
    ncl::CparInt count(nullptr, "sessions", nullptr, 0, 0, 100);
    ncl::CparInt pos(nullptr, "pos", nullptr, 0, 0, 100);
    Encoder e(110, 40, 7, &pos);
    ASSERT_TRUE(e.isVisible());
    struct Case
    {
        int entries, step;
        bool visible;
        int maximum, indicatorPos;
    };
    // The indicator position is the step scaled to the width less 10: with 5 entries and step 2 it
    // is 2 / 4 * 100 = 50. A list with one entry or none offers no choice and hides the encoder;
    // the -1 values in those rows are not read.
    const Case cases[] = {
        {5, 4, true, 4, 100},  {5, 2, true, 4, 50},   {5, 0, true, 4, 0},
        {1, 0, false, -1, -1}, {0, 0, false, -1, -1}, {2, 1, true, 1, 100},
    };
    e.setSdMaxParam(&count);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, step " << c.step);
        count.setPos(c.entries);
        pos.setPos(c.step);
        // Where two cases in a row have the same visibility, the wait below can be satisfied at
        // once, so the new positions are delivered here first.
        guitest::settle();
        EXPECT_TRUE(guitest::pumpUntil([&] { return e.isVisible() == c.visible; }));
        if (!c.visible) continue;
        EXPECT_EQ(e.getMaximum(), c.maximum);
        EXPECT_EQ(e.indicatorPos, c.indicatorPos);
        // A re-bind keeps the list's limit.
        e.setParam(&pos, 13, false, nullptr);
        // From pos alone, with its 101 steps, the maximum would go back to 100.
        EXPECT_EQ(e.getMaximum(), c.maximum);
    }
    count.setPos(1);
    guitest::settle();
    // Binding a parameter normally shows the encoder, but the list limit takes precedence.
    e.setParam(&pos, 13, false, nullptr);
    EXPECT_FALSE(e.isVisible());
}

TEST_F(EncoderTest, IndicatorByType)
{
    struct Case
    {
        const char* what;
        int type;
        int step;
        bool enabled;
        juce::Point<int> at;
        juce::Colour colour;
    };
    // 110 x 40: the indicator runs 0..99 (W - 10 steps), bars at y 27..34, the track line at 30.
    const juce::Colour none = juce::Colours::transparentBlack;
    const juce::Colour grey5(col_greyscale[5]), grey8(col_greyscale[8]), red(0xFFE02040);
    // At step 50 the value lies near x 50, so points at 30 and 60 fall on either side of it. A y
    // of 28 hits the bar clear of the track line, while 30 hits the line itself.
    const Case cases[] = {
        {"left bar inside", 0, 50, true, {30, 28}, indicator},
        {"left bar ends at the value", 0, 50, true, {60, 28}, none},
        {"track line beyond the bar", 0, 50, true, {60, 30}, grey5},
        {"disabled bar in grey", 0, 50, false, {30, 28}, grey5},
        {"right bar from the value", 1, 50, true, {80, 28}, indicator},
        {"right bar not before it", 1, 50, true, {30, 28}, none},
        {"centre bar right of the centre", 2, 75, true, {70, 28}, indicator},
        {"centre bar left of the centre", 2, 25, true, {40, 28}, indicator},
        {"width at the centre: the tick", 3, 50, true, {54, 25}, grey8},
        {"width below the centre in red", 3, 25, true, {35, 28}, red},
        {"width above the centre", 3, 75, true, {35, 28}, indicator},
        {"dot at the left end", 6, 0, true, {8, 26}, indicator},
        {"dot with a centre mark", 5, 0, true, {54, 30}, grey8},
        {"77 % mark", 8, 0, true, {84, 25}, grey8},
        {"type 10 in grey", 10, 50, true, {30, 28}, grey5},
        {"type 10 has no track line", 10, 50, true, {80, 30}, none},
        {"type 11 draws nothing", 11, 50, true, {30, 28}, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        par.setPos(c.step);
        // The type goes in through the constructor, and a new encoder for each case keeps the
        // cases independent.
        Encoder e(110, 40, c.type, &par);
        e.indicatorColour = indicator.getARGB();
        e.setEnabled(c.enabled);
        host.add(e);
        // A transparent pixel means that the encoder drew nothing at that point.
        EXPECT_EQ(guitest::pixelAt(e, c.at.x, c.at.y), c.colour);
    }
}

TEST_F(EncoderTest, SelectorCellsOnlyAtTheirTwoWidths)
{
    struct Case
    {
        int width;
        int cellX, cellPitch;
    };
    // A pitch of 0 marks the width at which no cells are drawn.
    const Case cases[] = {{144, 9, 8}, {170, 6, 10}, {160, 0, 0}};
    ncl::CparInt sel(nullptr, "sel", nullptr, 0, 0, 15);
    sel.setPos(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        Encoder e(c.width, 40, 9, &sel);
        e.indicatorColour = indicator.getARGB();
        // The selected cell keeps its colour when disabled.
        e.setEnabled(false);
        host.add(e);
        // For the selector this is the step itself, not a scaled position.
        EXPECT_EQ(e.indicatorPos, 3);
        if (c.cellPitch == 0)
        {
            // Scans the whole row, since a misplaced cell could turn up at any x.
            for (int x = 0; x < c.width; ++x) EXPECT_EQ(guitest::pixelAt(e, x, 30).getAlpha(), 0) << x;
            continue;
        }
        // Probes 2 px inside each cell: at width 144 the selected cell 3 is read at 9 + 8 * 3 + 2
        // = 35.
        for (int j = 0; j < 16; ++j)
            EXPECT_EQ(guitest::pixelAt(e, c.cellX + c.cellPitch * j + 2, 30),
                      j == 3 ? indicator : juce::Colour(col_greyscale[4]))
                << j;
    }
}

TEST_F(EncoderTest, FrameOnlyAtHeight120)
{
    // 119 shows that the frame needs the exact height and not just a tall encoder.
    for (int h : {120, 119, 40})
    {
        SCOPED_TRACE(h);
        // Type 11 draws no indicator, so the pixel on the left edge can only come from the frame.
        Encoder e(110, h, 11, &par);
        host.add(e);
        EXPECT_EQ(guitest::pixelAt(e, 0, h / 2) == juce::Colour(col_greyscale[5]), h == 120);
    }
}

TEST_F(EncoderTest, TrimNameRemovesTheCharacterThenOuterSpaces)
{
    struct Case
    {
        const char* name;
        char c;
        const char* result;
    };
    // Each occurrence is removed before the outer spaces are trimmed: "*WORD *" becomes "WORD "
    // and then "WORD". A name without the character keeps its outer spaces, as " PAN " shows.
    const Case cases[] = {
        {"*WORD *", '*', "WORD"}, {"A*B*C", '*', "ABC"},  {" PAN ", '*', " PAN "},  {"**", '*', ""},
        {"* LO *", '*', "LO"},    {"GAIN*", '*', "GAIN"}, {"LO CUT", ' ', "LOCUT"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Encoder e(200, 40, 0, &par);
        // The name has to be set first, because trimName works on the text already in the label.
        e.setParam(&par, 13, false, c.name);
        e.trimName(c.c);
        EXPECT_EQ(e.nameLabel.getText(), c.result);
    }
}

} // namespace
