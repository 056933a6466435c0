/*
 * Checks the TimeCurve widget, which draws three times of a dynamics unit as a trapezoid centred
 * on the middle of its width. The tests write the times into the unit's slots, settle, and then
 * read the corners x0 to x3, the handles and the painted pixels. One test goes the other way and
 * drags the handles to see the times change. Every test picks the model with useModel() before it
 * builds its curve, because the model decides which slots the curve reads.
 */
#include "graph_test_env.h"
#include "gui/widgets/TimeCurve.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "widget_test_env.h"

namespace timecurve_test
{
using gui_modules::TimeCurve;

constexpr int width = 584, height = 208;

class TimeCurveTest : public graphtest::GraphTest
{
protected:
    static ae::Cdynamics* gate() { return AE->strips[0]->gate; }
    static ae::Cdynamics* dyn() { return AE->strips[0]->dyn; }

    // Numbered slots (1..19) of the unit.
    static ncl::Cpar* slot(ae::Cdynamics* unit, int k) { return unit->slots[k - 1]; }

    // The three times sit in consecutive slots: the rising ramp, the hold, the falling ramp. The
    // closing settle() also covers slot writes made just before the call, such as slot 9 in the
    // first test.
    static void setTimes(ae::Cdynamics* unit, int firstSlot, float a, float h, float r)
    {
        slot(unit, firstSlot)->setRaw(a);
        slot(unit, firstSlot + 1)->setRaw(h);
        slot(unit, firstSlot + 2)->setRaw(r);
        settle();
    }
};

TEST_F(TimeCurveTest, ModelsChooseTheirSlotsAndColour)
{
    struct Case
    {
        ae::Cdynamics* unit;
        int code, firstSlot;
        bool automatic;
        uint32_t colour;
    };
    // Gates ignore slot 9; a compressor with automatic timing is drawn grey.
    const Case cases[] = {{gate(), 0, 3, true, TimeCurve::green},
                          {gate(), 1, 3, false, TimeCurve::green},
                          {dyn(), 13, 5, true, TimeCurve::automatic},
                          {dyn(), 13, 5, false, TimeCurve::green}};
    for (const auto& c : cases)
    {
        useModel(c.unit, c.code);
        slot(c.unit, 9)->setRaw(c.automatic ? 1.0f : 0.0f);
        setTimes(c.unit, c.firstSlot, 1.0f, 1.0f, 1.0f);
        // A time of 1 is 151 pixels wide. The hold is centred on 292 and reaches 75 to each side,
        // so x0 = 292 - 75 - 151 = 66 and x3 = 292 + 75 + 151 = 518.
        TimeCurve curve(width, height, c.unit);
        EXPECT_EQ(curve.timeScale, 151);
        EXPECT_EQ(curve.top, 41);
        EXPECT_EQ(curve.x0, 66) << c.code;
        EXPECT_EQ(curve.x3, 518) << c.code;
        EXPECT_EQ(curve.colour, c.colour) << c.code << " auto " << c.automatic;
        // Only the model's own three slots move the curve.
        slot(c.unit, c.firstSlot - 1)->setRaw(0.0f);
        slot(c.unit, c.firstSlot + 3)->setRaw(0.0f);
        settle();
        EXPECT_EQ(curve.x0, 66) << c.code;
        EXPECT_EQ(curve.x3, 518) << c.code;
        // With no hold both upper corners meet at 292. The ramps are 0.5 * 151 = 75.5, placed as
        // 76, and 0.25 * 151 = 37.75, placed as 38.
        setTimes(c.unit, c.firstSlot, 0.5f, 0.0f, 0.25f);
        EXPECT_EQ(curve.x1, width / 2);
        EXPECT_EQ(curve.x2, width / 2);
        EXPECT_EQ(curve.x0, 292 - 76) << c.code;
        EXPECT_EQ(curve.x3, 292 + 38) << c.code;
    }
}

TEST_F(TimeCurveTest, HandlesSitOnTheRampEnds)
{
    useModel(gate(), 0);
    setTimes(gate(), 3, 0.5f, 0.5f, 1.0f);
    TimeCurve curve(width, height, nullptr);
    // The curve was built without a unit, so setNode() alone has to bring corners and handles into
    // place.
    curve.setNode(gate());
    // Hold 76: x1 = 254, x2 = 330.
    ASSERT_EQ(curve.x1, 254);
    ASSERT_EQ(curve.x2, 330);
    // Each handle's origin lies 20 left of and 20 above its point. The outer two points are at y =
    // 208 - 41 = 167, the hold's is on the top line.
    EXPECT_EQ(curve.handles[0]->getPosition(), juce::Point<int>(254 - 76 - 20, 208 - 41 - 20));
    EXPECT_EQ(curve.handles[1]->getPosition(), juce::Point<int>(330 - 20, 41 - 20));
    EXPECT_EQ(curve.handles[2]->getPosition(), juce::Point<int>(330 + 151 - 20, 208 - 41 - 20));
}

TEST_F(TimeCurveTest, DragsSetTheTimesAndClampAtTheHold)
{
    useModel(dyn(), 13);
    setTimes(dyn(), 5, 0.5f, 0.5f, 0.5f);
    TimeCurve curve(width, height, dyn());
    struct Case
    {
        int handle, dx;
        float position;
    };
    // The hold handle counts double (the hold stays centred); past the hold a time is 0.
    const Case cases[] = {{1, 15, 0.5f + 30.0f / 151.0f},
                          {0, -30, 0.5f + 30.0f / 151.0f},
                          {2, 15, 0.5f + 15.0f / 151.0f},
                          {1, -200, 0.0f},
                          {0, 400, 0.0f},
                          {2, 1000, 1.0f}};
    // The cases share one curve, so each starts from the times the earlier ones left.
    for (const auto& c : cases)
    {
        const float before = curve.timeParam(c.handle)->position.load();
        widgettest::dragBy(*curve.handles[static_cast<size_t>(c.handle)], c.dx, 0);
        settle();
        // Handle 0 lengthens its time when moved left, so its dx is negated: -30 adds 30 / 151,
        // about 0.2. The hold and the clamped cases are compared with the table's value.
        const float expected = c.handle == 1 || c.position == 0.0f || c.position == 1.0f
                                   ? c.position
                                   : before + static_cast<float>(c.handle == 0 ? -c.dx : c.dx) / 151.0f;
        // At this scale 0.01 is about one and a half pixels, which leaves room for whole-pixel
        // positions.
        EXPECT_NEAR(curve.timeParam(c.handle)->position.load(), expected, 0.01f)
            << c.handle << " by " << c.dx;
        EXPECT_FALSE(curve.handles[static_cast<size_t>(c.handle)]->pressed);
    }
}

TEST_F(TimeCurveTest, PaintsTheTrapezoidInTheCurveColour)
{
    useModel(gate(), 0);
    setTimes(gate(), 3, 1.0f, 0.5f, 1.0f);
    TimeCurve curve(width, height, gate());
    juce::Image image(juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g(image);
        curve.paint(g);
    }
    const juce::Colour line(TimeCurve::green);
    // The top line at top + 2 between the guides, the ramps' feet at the bottom.
    EXPECT_EQ(image.getPixelAt(curve.x1 + 20, 41 + 2), line);
    // Halfway along a ramp in x is also halfway in y: x0 = 103 and x1 = 254 give the point (178,
    // 124).
    EXPECT_EQ(image.getPixelAt((curve.x0 + curve.x1) / 2, (208 + 41) / 2), line);
    EXPECT_EQ(image.getPixelAt((curve.x2 + curve.x3) / 2, (208 + 41) / 2), line);
    // Under the top: the shaded area, lighter than the line; above it the background.
    const juce::Colour under = image.getPixelAt(curve.x1 + 20, 120);
    EXPECT_NE(under, line);
    EXPECT_NE(under, juce::Colour(col_greyscale[1]));
    EXPECT_EQ(image.getPixelAt(curve.x1 + 20, 20), juce::Colour(col_greyscale[1]));
    // Outside the ramps nothing is shaded.
    EXPECT_EQ(image.getPixelAt(curve.x0 - 10, 200), juce::Colour(col_greyscale[1]));
}

} // namespace timecurve_test
