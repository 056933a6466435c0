// The effect pages' read-outs: numbers on the 7-segment display, texts on the 13-segment display,
// and the active button that lights for the active control's parameter.
#include "core/colors.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace gui_modules;
using namespace widgettest;

// The digits a 7-segment display shows, cell by cell: ' ' blank, '-' minus, with the point.
std::string shown(const Fx7Segment& d)
{
    std::string s;
    for (int c = 0; c < d.digits; ++c)
    {
        const int f = d.cellFrame(c);
        s += f == 0 ? ' ' : f == 11 ? '-' : static_cast<char>('0' + f - 1);
        if (d.pointPos > 0 && d.pointPos < d.digits && c == d.pointPos - 1) s += '.';
    }
    return s;
}

// The cells a 13-segment display paints: the glyph of each frame, '_' a blank cell, '?' a cell
// left empty, nothing for a cell that is not painted.
std::string shown(const Fx13Segment& d)
{
    static const std::string glyphs = ".0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ-%_>";
    std::string s;
    for (int f : d.cellFrames())
    {
        if (f == Fx13Segment::noFrame)
            s += '?';
        else
            s += glyphs[static_cast<size_t>(f)];
    }
    while (!s.empty() && s.back() == '?') s.pop_back();
    return s;
}

class SegmentTest : public EngineTest
{
protected:
    void TearDown() override
    {
        setActiveControl(nullptr);
        EngineTest::TearDown();
    }
    guitest::Host host;
};

TEST_F(SegmentTest, SevenSegmentNumberFormats)
{
    struct Case
    {
        int type;
        int digits;
        float value;
        const char* display;
    };
    const Case cases[] = {
        {0, 4, 12345.0f, " 12.3"}, {0, 4, 5000.0f, " 5.00"}, {0, 4, 0.0f, " 0.00"},
        {0, 4, 10400.0f, " 10.4"}, {0, 4, 999.0f, " 1.00"},  {1, 4, 0.0f, " 0.00"},
        {1, 4, 0.05f, " 0.05"},    {1, 4, 12.34f, "12.34"},  {1, 4, -0.5f, "-0.50"},
        {2, 4, 0.04f, "  0.0"},    {2, 4, 7.26f, "  7.3"},   {3, 4, -7.9f, "-  7"},
        {3, 4, 120.4f, " 120"},    {3, 3, 0.5f, "   "},      {3, 3, 0.0f, "  0"},
        {3, 3, 42.3f, " 42"},      {3, 4, 0.5f, "   0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.digits << " digits, " << c.value);
        // Zero is the range's end, so it reads back exactly 0.
        ncl::CparLinFloat par(nullptr);
        par.defineLinFloat("x", "X", 0, c.value < 0.0f ? -20000.0f : 0.0f, 20000.0f, 0.01f, "%.2f");
        par.set(c.value);
        ASSERT_NEAR(par.value.load(), c.value, 0.01f);
        Fx7Segment d(140, 60, juce::Image(), c.type, nullptr);
        d.digits = c.digits;
        d.setParam(&par, c.type);
        EXPECT_EQ(shown(d), c.display);
    }
}

TEST_F(SegmentTest, SevenSegmentTextTypesKeepTheirNumber)
{
    ncl::CparLinFloat par(nullptr);
    par.defineLinFloat("x", "X", 0, -100.0f, 100.0f, 0.01f, "%.2f");
    par.set(3.5f);
    Fx7Segment d(140, 60, juce::Image(), 1, nullptr);
    d.setParam(&par, 1);
    ASSERT_EQ(shown(d), " 3.50");
    for (int type : {4, 5, 6})
    {
        SCOPED_TRACE(type);
        d.setParam(&par, type);
        par.set(-42.0f);
        d.listener_callback(0, &par);
        EXPECT_EQ(d.number, 350);
    }
    // The slider follows the parameter's steps when the display is bound.
    EXPECT_EQ(d.getMaximum(), par.steps() - 1);
    EXPECT_EQ(d.getValue(), par.getPos());
}

TEST_F(SegmentTest, SevenSegmentPaintsTintedCellsAndPoint)
{
    // Frame 0 (blank) is empty, every other frame a full 10 x 20 block.
    juce::Image digits(juce::Image::ARGB, 120, 20, true);
    {
        juce::Graphics g(digits);
        g.setColour(juce::Colours::white);
        g.fillRect(10, 0, 110, 20);
    }
    ncl::CparLinFloat par(nullptr);
    par.defineLinFloat("x", "X", 0, 0.0f, 100000.0f, 1.0f, "%.0f");
    par.set(12345.0f);
    Fx7Segment d(140, 40, digits, 0, nullptr);
    d.colour = 0xFF4CF0FA;
    d.setParam(&par, 0);
    host.add(d);
    const juce::Colour tint(0xFF4CF0FA);
    // " 12.3": cells at 26, 50, 74, 98, the first blank; the point square after cell 2.
    EXPECT_EQ(guitest::pixelAt(d, 30, 20).getAlpha(), 0);
    for (int x : {54, 78, 102}) EXPECT_EQ(guitest::pixelAt(d, x, 20), tint) << x;
    EXPECT_EQ(guitest::pixelAt(d, 26 + 3 * 24 - 5 + 1, 40 / 2 + 12), tint);
    EXPECT_EQ(guitest::pixelAt(d, 26 + 2 * 24 - 5 + 1, 40 / 2 + 12).getAlpha(), 0);
}

TEST_F(SegmentTest, ThirteenSegmentCells)
{
    struct Case
    {
        const char* what;
        int width;
        int align;
        const char* text;
        const char* cells;
    };
    const Case cases[] = {
        {"126 wide, centred five letters", 126, 1, "HELLO", "__HELLO___"},
        {"126 wide, left", 126, 0, "  ab  ", "AB________"},
        {"126 wide, right", 126, 2, "MS", "_______MS_"},
        {"longer than the cells starts at 0", 126, 1, "ABCDEFGHIJK", "ABCDEFGHIJ"},
        {"digits, point, signs", 126, 0, "-1.5% >", "-1.5%_>___"},
        {"characters without a glyph leave the cell empty", 126, 0, "A+B/C", "A?B?C_____"},
        {"never more than 16 cells", 400, 0, "WIDE", "WIDE____________"},
        {"a pad beyond 15 cells leaves no text", 400, 2, "X", "________________"},
        {"a 15-character text on a wide display", 400, 1, "ABCDEFGHIJKLMNO", "______ABCDEFGHIJ"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fx13Segment d(c.width, 40, juce::Image(), 7, c.align);
        d.setText(c.text);
        EXPECT_EQ(shown(d), c.cells);
    }
    Fx13Segment d(126, 40, juce::Image(), 7, 0);
    EXPECT_EQ(d.cells, 9);
    d.setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_STREQ(d.text.c_str(), "ABCDEFGHIJKLMNO");
}

TEST_F(SegmentTest, ThirteenSegmentTextByType)
{
    ncl::CparLinFloat par(nullptr);
    par.defineLinFloat("decay", "DECAY", ncl::U_MS, 0.0f, 1000.0f, 1.0f, "%.0f");
    par.set(250.0f);
    struct Case
    {
        int type;
        const char* text;
    };
    const Case cases[] = {{4, "DECAY"}, {5, "250 ms"}, {6, " ms"}, {0, ""}, {7, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Fx13Segment d(126, 40, juce::Image(), c.type, 1);
        d.setText("OLD");
        d.setParam(&par);
        EXPECT_STREQ(d.text.c_str(), c.text);
    }
    // A page that shows a fixed text unbinds first; the text stays.
    Fx13Segment d(126, 40, juce::Image(), 4, 1);
    d.setParam(&par);
    d.setParam(nullptr);
    EXPECT_STREQ(d.text.c_str(), "DECAY");
    d.setText("KHZ");
    par.set(300.0f);
    guitest::pump();
    EXPECT_STREQ(d.text.c_str(), "KHZ");
}

TEST_F(SegmentTest, ThirteenSegmentPaintsFromTheGlyphStrip)
{
    juce::Image glyphs = Pictures::get("Reverb_13Segments_42X7Y8H14_png");
    ASSERT_TRUE(glyphs.isValid());
    ASSERT_EQ(glyphs.getWidth() / 42, 14);
    Fx13Segment d(126, 40, glyphs, 7, 0);
    d.setText("-");
    d.colour = 0xFFFF0000;
    host.add(d);
    // Only the first cell holds a glyph; blank cells paint nothing.
    const auto image = d.createComponentSnapshot(d.getLocalBounds(), true, 1.0f);
    int tinted = 0, elsewhere = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 126; ++x)
        {
            const auto p = image.getPixelAt(x, y);
            if (p.getAlpha() == 0) continue;
            // Only the glyph's alpha counts: it is drawn in the display's colour.
            EXPECT_EQ(p.getGreen(), 0);
            EXPECT_EQ(p.getBlue(), 0);
            (x >= 1 && x < 15 ? tinted : elsewhere)++;
        }
    EXPECT_GT(tinted, 0);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(SegmentTest, ActiveButtonLightsForTheActiveControlsParameter)
{
    ncl::CparInt decay(nullptr, "decay", "DECAY", 0, 0, 10);
    ncl::CparInt size(nullptr, "size", "SIZE", 0, 0, 10);
    juce::Image strip(juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g(strip);
        g.setColour(juce::Colours::red);
        g.fillRect(0, 0, 20, 20);
        g.setColour(juce::Colours::blue);
        g.fillRect(20, 0, 20, 20);
    }
    FxActiveButton decayKey(30, 30, strip);
    decayKey.setParam(&decay);
    FxActiveButton sizeKey(30, 30, strip);
    sizeKey.setParam(&size);
    FxRotary decayKnob(40, 40, juce::Image(), 65, nullptr, 0, 0);
    decayKnob.setParam(&decay);
    FxRotary unbound(40, 40, juce::Image(), 65, nullptr, 0, 0);
    // Never bound: it must not light for an active control without parameter either.
    FxActiveButton idle(30, 30, strip);
    host.add(decayKey);
    host.add(sizeKey, 40, 0);

    struct Step
    {
        const char* what;
        ControlElement* active;
        bool click;
        bool decayLit, sizeLit;
    };
    const Step steps[] = {
        {"nothing active", nullptr, false, false, false},
        {"a click on the decay key", &decayKey, true, true, false},
        {"a click on the size key", &sizeKey, true, false, true},
        {"a click on a knob on the decay parameter", &decayKnob, true, true, false},
        {"a control without parameter", &unbound, false, false, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.click)
            guitest::click(*s.active);
        else
            setActiveControl(s.active);
        EXPECT_EQ(decayKey.isLit(), s.decayLit);
        EXPECT_FALSE(idle.isLit());
        EXPECT_EQ(sizeKey.isLit(), s.sizeLit);
        // The frame of the lit state, centred: (5, 5) .. (24, 24).
        EXPECT_EQ(guitest::pixelAt(decayKey, 15, 15), s.decayLit ? juce::Colours::blue : juce::Colours::red);
    }
    // A page that drops the knob the user last touched leaves no active control behind.
    auto knob = std::make_unique<FxRotary>(40, 40, juce::Image(), 65, nullptr, 0, 0);
    knob->setParam(&decay);
    guitest::click(*knob);
    ASSERT_TRUE(decayKey.isLit());
    knob.reset();
    EXPECT_EQ(getActiveControl(), nullptr);
    EXPECT_FALSE(decayKey.isLit());
}

} // namespace
