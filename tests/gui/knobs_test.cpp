// The labelled knob (arc types, name rule) and the filmstrip knob (frame choice, moving image,
// value label on hover).
#include "core/colors.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/Rotary.h"
#include "widget_test_env.h"

#include <framework/FrameworkText.h>

#include <gtest/gtest.h>

namespace
{
using gui_modules::FxRotary;
using gui_modules::Rotary;
using namespace widgettest;

// A strip of `frames` frames of 10 x 20, opaque white.
juce::Image filmstrip(int frames)
{
    // A count of 0 still gives one frame's width, since an image needs a width above zero.
    juce::Image image(juce::Image::ARGB, 10 * std::max(frames, 1), 20, true);
    juce::Graphics(image).fillAll(juce::Colours::white);
    return image;
}

class KnobTest : public EngineTest
{
protected:
    void TearDown() override
    {
        // A clicked knob becomes the active control, which is shared state that would carry over
        // into the next test. The knobs local to the test body are already destroyed here.
        gui_modules::setActiveControl(nullptr);
        EngineTest::TearDown();
    }
    guitest::Host host;
};

TEST_F(KnobTest, RotaryArcFollowsThePositionByType)
{
    struct Case
    {
        int type;
        int steps, step;
        int start, end;
        uint32_t colour;
    };
    const uint32_t grey6 = col_greyscale[6];
    const uint32_t red = 0xFFE50041, green = 0xFE41AB1F;
    // Angles are in degrees, with 180 at the top. On a 300-step parameter the value lies at 30 +
    // step, so step 100 gives 130. Other step counts are scaled so that the last step lands on
    // 329, as in the row with 101 steps. The type 3 rows with 270 steps reach as far to each side
    // as the step is from 135: step 0 gives 180 - 135 = 45 and 315, step 269 gives 46 and 314. The
    // rows of types 4 and 5 span 10 degrees either side of the value, and type 6 spans the whole
    // arc.
    const Case cases[] = {
        // From the value to the top, never thinner than 178..182.
        {2, 300, 148, 178, 182, grey6},
        {2, 300, 150, 178, 182, grey6},
        {2, 300, 152, 178, 182, grey6},
        {2, 300, 100, 130, 182, grey6},
        {2, 300, 200, 178, 230, grey6},
        // Symmetric about the top: zero length at the centre, red below it.
        {3, 270, 135, 180, 180, green},
        {3, 270, 134, 179, 181, red},
        {3, 270, 0, 45, 315, red},
        {3, 270, 269, 46, 314, green},
        // On the 300-step scale of a parameter with other step counts.
        {3, 1001, 500, 180, 180, green},
        {0, 300, 0, 30, 30, grey6},
        {0, 101, 100, 30, 329, grey6},
        {1, 300, 100, 130, 330, grey6},
        {4, 300, 10, 30, 50, grey6},
        {5, 300, 299, 319, 339, grey6},
        {6, 300, 77, 30, 330, grey6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " step " << c.step << " of " << c.steps);
        ncl::CparInt par(nullptr, "x", "X", 0, 0, c.steps - 1);
        // The position is set before the knob exists, so the constructor alone must work out the
        // arc.
        par.setPos(c.step);
        Rotary knob(200, 100, &par, nullptr, c.type, true, false);
        EXPECT_EQ(knob.startAngle, c.start);
        EXPECT_EQ(knob.endAngle, c.end);
        EXPECT_EQ(knob.arcColour, c.colour);
        // The slider counts in the parameter's own steps, whatever scale the arc uses.
        EXPECT_EQ(knob.getValue(), c.step);
        EXPECT_EQ(knob.getMaximum(), c.steps - 1);
    }
}

TEST_F(KnobTest, RotaryArcIsMeasuredFromTheBottom)
{
    // With 300 steps, type 0 at step 299 ends at 329 and so covers the top at 180, while step 100
    // stops short at 130. Type 6 is drawn in full even at step 0. No arc reaches the bottom, as
    // the ends stay 30 degrees away from it.
    struct Case
    {
        int type;
        int step;
        bool top, bottom;
    };
    // A 100 x 100 knob: the arc's middle line passes (50, 8) at the top and (50, 92) at the bottom.
    const Case cases[] = {{0, 299, true, false}, {0, 100, false, false}, {6, 0, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " step " << c.step);
        ncl::CparInt par(nullptr, "x", "X", 0, 0, 299);
        par.setPos(c.step);
        Rotary knob(100, 100, &par, nullptr, c.type, true, true);
        // Two plain colours replace the computed ones, so an exact pixel match tells arc from
        // background.
        knob.arcColour = 0xFF829900;
        knob.backColour = 0xFF000000;
        host.add(knob);
        EXPECT_EQ(guitest::pixelAt(knob, 50, 8) == juce::Colour(0xFF829900), c.top);
        EXPECT_EQ(guitest::pixelAt(knob, 50, 92) == juce::Colour(0xFF829900), c.bottom);
        EXPECT_EQ(guitest::pixelAt(knob, 50, 50), juce::Colour(0xFF000000));
    }
}

TEST_F(KnobTest, RotaryBackgroundOneIsLeftUnpainted)
{
    Rotary knob(100, 100, nullptr, "X", 7, true, false);
    host.add(knob);
    EXPECT_EQ(guitest::pixelAt(knob, 2, 2), juce::Colour(col_greyscale[1]));
    // The value 1 is a marker for no background rather than a colour to fill with, so the pixel
    // that was grey above stays clear.
    knob.backColour = 1;
    EXPECT_EQ(guitest::pixelAt(knob, 2, 2).getAlpha(), 0);
    // Type 7 shows neither labels nor arc, and drags vertically.
    EXPECT_FALSE(knob.nameLabel.isVisible());
    EXPECT_FALSE(knob.valueLabel.isVisible());
    EXPECT_EQ(knob.getSliderStyle(), juce::Slider::LinearVertical);
}

TEST_F(KnobTest, RotaryNameComesFromTheParameterFirst)
{
    ncl::CparInt named(nullptr, "gain", "GAIN", 0, 0, 10);
    ncl::CparInt shortOnly(nullptr, "gain", nullptr, 0, 0, 10);
    // An empty name with no long name is the one case that shows a question mark; the name given
    // to the constructor is not used in its place.
    ncl::CparInt nameless(nullptr, "", nullptr, 0, 0, 10);
    struct Case
    {
        const char* what;
        ncl::Cpar* par;
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"long name over the given name", &named, "LEVEL", "GAIN"},
        {"the name without a long name", &shortOnly, "LEVEL", "gain"},
        {"neither", &nameless, "LEVEL", "?"},
        {"no parameter", nullptr, "LEVEL", "LEVEL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rotary knob(200, 100, c.par, c.name, 0, true, false);
        EXPECT_EQ(knob.nameLabel.getText(), c.shown);
        EXPECT_TRUE(knob.nameLabel.isVisible());
        EXPECT_EQ(knob.getSliderStyle(), juce::Slider::LinearHorizontal);
    }
    named.setPos(7);
    Rotary knob(200, 100, &named, nullptr, 0, true, false);
    EXPECT_EQ(knob.valueLabel.getText(), "7");
    named.setPos(3);
    // The label and the slider are only expected to follow a changed parameter once messages have
    // been pumped.
    guitest::pump();
    EXPECT_EQ(knob.valueLabel.getText(), "3");
    EXPECT_EQ(knob.getValue(), 3.0);
}

TEST_F(KnobTest, FilmstripFrameSpansFirstToLastFrame)
{
    struct Case
    {
        int steps, frames, step, frame;
    };
    // The frame is step * (frames - 1) / (steps - 1), rounded to the nearest with halves going up.
    // Step 1 of 11 gives 6.4 and so frame 6, step 1 of 101 gives 0.64 and so frame 1, and step 3
    // of 7 with 4 frames gives 1.5 and so frame 2. With two frames the switch comes at the middle:
    // step 149 of 301 shows frame 0, step 150 frame 1.
    const Case cases[] = {
        {11, 65, 0, 0},    {11, 65, 10, 64}, {11, 65, 5, 32},     {11, 65, 1, 6},       {101, 65, 1, 1},
        {101, 65, 50, 32}, {2, 65, 1, 64},   {1024, 65, 512, 32}, {1024, 65, 1023, 64}, {7, 4, 2, 1},
        {7, 4, 3, 2},      {7, 4, 6, 3},     {301, 2, 150, 1},    {301, 2, 149, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "step " << c.step << " of " << c.steps << ", " << c.frames << " frames");
        ncl::CparInt par(nullptr, "x", "X", 0, 0, c.steps - 1);
        par.setPos(c.step);
        FxRotary knob(40, 40, filmstrip(c.frames), c.frames, nullptr, 0, 0);
        // The parameter was moved before it is attached, so setParam itself must take over its
        // position and choose the frame.
        knob.setParam(&par);
        EXPECT_EQ(knob.frame, c.frame);
        // One slider value past the last step.
        EXPECT_EQ(knob.getMaximum(), c.steps);
        EXPECT_EQ(knob.getValue(), c.step);
    }
}

TEST_F(KnobTest, KnobsOfAPageShareOneStrip)
{
    // A page asks for its strip by name for every knob; none may keep a copy of its own, before or
    // after painting.
    const char* name = "BdxKnob1_65X40Y40H80_png";
    const juce::Image strip = gui_modules::Pictures::get(name);
    // Without this, a picture that failed to load would have null pixel data everywhere and the
    // comparison below would pass for nothing.
    ASSERT_TRUE(strip.isValid());
    ncl::CparInt par(nullptr, "x", "X", 0, 0, 100);
    par.setPos(40);
    FxRotary first(80, 80, gui_modules::Pictures::get(name), 65, nullptr, 2, 0);
    FxRotary second(80, 80, gui_modules::Pictures::get(name), 65, nullptr, 2, 0);
    for (FxRotary* knob : {&first, &second})
    {
        knob->setParam(&par);
        host.add(*knob);
        // Reading a pixel makes the knob paint; the colour itself does not matter.
        guitest::pixelAt(*knob, 40, 40);
        // Images share their pixel data by reference, so equal pointers mean that no copy was
        // made.
        EXPECT_EQ(knob->image.getPixelData(), strip.getPixelData());
    }
}

TEST_F(KnobTest, FilmstripDragToTheEndClampsToTheLastStep)
{
    ncl::CparInt par(nullptr, "x", "X", 0, 0, 10);
    FxRotary knob(40, 40, filmstrip(65), 65, nullptr, 0, 0);
    knob.setParam(&par);
    // The parameter has 11 steps, 0 to 10, so 11 is the slider's extra end value. The synchronous
    // notification updates the parameter before the next line reads it.
    knob.setValue(11.0, juce::sendNotificationSync);
    EXPECT_EQ(par.getPos(), 10);
    // Pumping lets the slider come back from 11 to the clamped position.
    guitest::pump();
    EXPECT_EQ(knob.getValue(), 10.0);
    EXPECT_EQ(knob.frame, 64);
}

TEST_F(KnobTest, FilmstripFrameIsDrawnFromItsPlaceInTheStrip)
{
    // Frame k is k + 1 pixels high, so the drawn frame shows which one it is.
    juce::Image image(juce::Image::ARGB, 50, 20, true);
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        for (int k = 0; k < 5; ++k) g.fillRect(10 * k, 0, 10, k + 1);
    }
    ncl::CparInt par(nullptr, "x", "X", 0, 0, 4);
    // Five steps and five frames make the frame number equal to the step.
    FxRotary knob(30, 40, image, 5, nullptr, 0, 0);
    knob.setParam(&par);
    host.add(knob);
    for (int step : {0, 3})
    {
        SCOPED_TRACE(step);
        par.setPos(step);
        guitest::pump();
        // The 10 x 20 frame centred at (10, 10).
        EXPECT_EQ(guitest::pixelAt(knob, 15, 10 + step), juce::Colours::white);
        // Frame 3 is 4 pixels high and fills rows 10 to 13, so row 13 is white and row 14 clear. A
        // neighbouring frame would fail one of the two checks.
        EXPECT_EQ(guitest::pixelAt(knob, 15, 11 + step).getAlpha(), 0);
    }
}

TEST_F(KnobTest, ImageWithoutFramesRisesAlongItsTravel)
{
    // The image is centred on the value, which lies step * 159 / 100 pixels above y 180, rounded.
    // Step 0 puts the top at 180 - 5 = 175, step 50 (79.5, so 80) at 95 and step 100 at 16.
    struct Case
    {
        int step;
        int top;
    };
    // A 200-pixel knob: the 160-pixel travel runs from y 20 to 180, the image is 10 high.
    const Case cases[] = {{100, 20 + 160 - 159 - 5}, {0, 180 - 0 - 5}, {50, 180 - 80 - 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        ncl::CparInt par(nullptr, "x", "X", 0, 0, 100);
        par.setPos(c.step);
        juce::Image cap(juce::Image::ARGB, 10, 10, true);
        juce::Graphics(cap).fillAll(juce::Colours::white);
        // A frame count of 0 makes the knob move the whole image instead of choosing a frame from
        // it.
        FxRotary fader(40, 200, cap, 0, nullptr, 0, 0);
        fader.setParam(&par);
        host.add(fader);
        EXPECT_EQ(fader.travel, 160);
        EXPECT_EQ(guitest::pixelAt(fader, 20, c.top), juce::Colours::white);
        EXPECT_EQ(guitest::pixelAt(fader, 20, c.top + 9), juce::Colours::white);
        // The clear rows just above and below pin the image to exactly 10 rows, so an error of one
        // pixel shows.
        EXPECT_EQ(guitest::pixelAt(fader, 20, c.top - 1).getAlpha(), 0);
        EXPECT_EQ(guitest::pixelAt(fader, 20, c.top + 10).getAlpha(), 0);
    }
}

TEST_F(KnobTest, ValueLabelShowsOnHoverOrAlwaysByShowValue)
{
    // Values 1 and 3 put the label near the top, 2 and 4 near the bottom; 1 and 2 show it on
    // hover, 3 and 4 always. The bounds give its exact y and height, but only an upper limit for
    // its width.
    struct Case
    {
        int show;
        bool atRest, hovered, afterExit, clicked, strip;
        float font;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        {1, false, true, false, true, true, 20.0f, {0, 7, 60, 16}},
        {2, false, true, false, true, true, 20.0f, {0, 47, 60, 16}},
        {3, true, true, true, true, false, 14.0f, {0, 7, 60, 16}},
        {4, true, true, true, true, false, 14.0f, {0, 47, 60, 16}},
    };
    ncl::CparInt par(nullptr, "x", "X", 0, 0, 10);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.show);
        // The null image draws nothing, so the box behind the label can be read without a knob
        // picture around it.
        FxRotary knob(60, 60, juce::Image(), 65, nullptr, c.show, 5);
        knob.setParam(&par);
        host.add(knob);
        EXPECT_TRUE(knob.editOnHold);
        // At its height, centred, as wide as the widest value needs and no wider than the knob.
        const auto label = knob.valueLabel.getBounds();
        EXPECT_EQ(label.getY(), c.bounds.getY());
        EXPECT_EQ(label.getHeight(), c.bounds.getHeight());
        EXPECT_NEAR(label.getCentreX(), c.bounds.getCentreX(), 1);
        // The range is 0 to 10, which makes "10" the widest text.
        EXPECT_GE(label.getWidth(), framework_text::widthInt(knob.valueLabel.getFont(), "10"));
        EXPECT_LE(label.getWidth(), c.bounds.getWidth());
        EXPECT_FLOAT_EQ(knob.valueLabel.getFont().getHeight(), c.font);
        EXPECT_EQ(knob.valueLabel.isVisible(), c.atRest);
        knob.mouseEnter(guitest::mouseEvent(knob, 30, 30));
        EXPECT_EQ(knob.valueLabel.isVisible(), c.hovered);
        // The box behind a hover label, in the mark colour, beside the value; none behind a label
        // always shown.
        const int y = c.show == 1 || c.show == 3 ? 10 : 50;
        EXPECT_EQ(guitest::pixelAt(knob, 20, y) == juce::Colour(col_greyscale[8]), c.strip);
        knob.mouseExit(guitest::mouseEvent(knob, 30, 30));
        EXPECT_EQ(knob.valueLabel.isVisible(), c.afterExit);
        // A click makes the knob the active control, which keeps a hover label visible although
        // the mouse has left.
        guitest::click(knob);
        EXPECT_EQ(knob.valueLabel.isVisible(), c.clicked);
        // Giving up the active control hides a hover label again, and no knob of this round stays
        // active once it is destroyed.
        gui_modules::setActiveControl(nullptr);
        EXPECT_EQ(knob.valueLabel.isVisible(), c.atRest);
    }
    FxRotary bare(60, 60, juce::Image(), 65, nullptr, 0, 0);
    EXPECT_FALSE(bare.editOnHold);
    // With a show value of 0 the label is not even added to the knob, so hovering has nothing to
    // reveal.
    EXPECT_EQ(bare.valueLabel.getParentComponent(), nullptr);
}

} // namespace
