// The gate emulation pages: what their widgets edit, the LED columns on the tick and what the
// pages paint from them.
#include "dyn_model_test_env.h"
#include "gui/models/GatePages.h"

namespace
{
using namespace dynmodeltest;

TEST_F(DynModelTest, GatePageWidgetsEditTheirModelsParameters)
{
    // Each row is a model number and the parameter names in widget order. A name appears twice
    // when two widgets share a parameter, as a switch and its lamp do on model 3.
    const PageBinding cases[] = {
        {2, {"on", "on", "fast", "m40", "m40", "fast", "hyst", "thr", "range", "rel"}},
        {3, {"on", "slow", "on", "slow", "thr"}},
        {4, {"on", "mode", "fast", "on", "mode", "fast", "rel", "thr", "range", "hld"}},
    };
    expectPagesEditTheirParameters(cases);
}

TEST_F(DynModelTest, Even88GateColumnWhileOn)
{
    Shown shown(2);
    auto& page = dynamic_cast<GateEven88&>(*shown.page);
    const char* const led = "EvenLED1_2X24Y16H48_png";
    struct Case
    {
        float x;
        bool on;
        int leds;
    };
    // A bound counts once it is reached: 0.5 lights the first LED and 0.49 none, 25.0 the seventh
    // and 24.9 six. Nine is the top, so 49 and 90 look alike. With the switch off the column is
    // dark whatever the reading.
    const Case cases[] = {{0.5f, true, 1},  {0.49f, true, 0}, {-5.0f, true, 0}, {3.0f, true, 2},
                          {17.9f, true, 6}, {18.0f, true, 6}, {24.9f, true, 6}, {25.0f, true, 7},
                          {35.0f, true, 8}, {49.0f, true, 9}, {90.0f, true, 9}, {49.0f, false, 0},
                          {0.5f, false, 0}};
    for (const Case& c : cases)
    {
        gate()->on->setPos(c.on ? 1 : 0);
        // The meter is fed x / 20, so the bound at 25 is reached by a reading of 1.25.
        meters(gate(), c.x / 20.0f);
        tick();
        EXPECT_EQ(page.grLeds, c.leds) << c.x << " on " << c.on;
        // Checking the last lit LED and the first dark one is enough to find the edge. With 0 or 9
        // lit one of the two does not exist, and the range test skips it.
        for (int j : {c.leds - 1, c.leds})
            if (j >= 0 && j < 9)
            {
                EXPECT_EQ(drawnAt(page, led, 102, 249 - 16 * j), ledColour(led, j < c.leds))
                    << c.x << " on " << c.on << " led " << j;
            }
    }
}

TEST_F(DynModelTest, Soul9kGateColumnIgnoresTheOnSwitch)
{
    Shown shown(4);
    auto& page = dynamic_cast<GateSoul9k&>(*shown.page);
    struct Case
    {
        float x;
        bool on;
        int leds;
    };
    // The bounds count when reached: 2.99 lights none and 3.0 lights one. The reading keeps its
    // sign, so -19 lights none where 19 lights all five. The rows with the switch off give the
    // same counts as with it on.
    const Case cases[] = {{2.99f, true, 0}, {3.0f, true, 1},  {6.0f, true, 2},   {10.0f, true, 3},
                          {14.0f, true, 4}, {19.0f, true, 5}, {-19.0f, true, 0}, {19.0f, false, 5},
                          {3.0f, false, 1}, {2.99f, false, 0}};
    for (const Case& c : cases)
    {
        gate()->on->setPos(c.on ? 1 : 0);
        meters(gate(), c.x / 20.0f);
        tick();
        EXPECT_EQ(page.grLeds, c.leds) << c.x << " on " << c.on;
        for (int j = 0; j < 5; ++j)
        {
            // The column mixes two pictures: the lower three LEDs use one and the upper two the
            // other, so each has to be compared with its own lit and dark colours.
            const char* led = j < 3 ? soulLed : bdxLed;
            EXPECT_EQ(drawnAt(page, led, 140, 268 - 32 * j), ledColour(led, j < c.leds))
                << c.x << " on " << c.on << " led " << j;
        }
    }
}

// The on switch shows its first frame while on, the slow switch its second; each lamp is lit while
// its switch is on.
TEST_F(DynModelTest, DrawMoreSwitchesUseOppositeFrameOrdersAndTheirLampsLightWhileOn)
{
    Shown shown(3);
    auto& page = *shown.page;
    const char* const drawSwitch = "DrawSwitch1_2X20Y20H40_png";
    const char* const drawLed = "DrawLED1_2X12Y12H24_png";
    // If the two frames had the same colour at the probed point, the checks below would pass with
    // either frame shown.
    ASSERT_NE(frameColour(drawSwitch, 0), frameColour(drawSwitch, 1));
    auto centre = [&](int row)
    {
        const auto b = page.widget(row)->getBounds();
        return guitest::pixelAt(page, b.getCentreX(), b.getCentreY());
    };
    for (int pos : {0, 1})
    {
        gate()->on->setPos(pos);
        // Both switches get the same position, so the opposite frames seen below come from the
        // drawing and not from different values.
        gate()->slots[1]->setPos(pos);
        guitest::settle();
        // At position 1 this switch shows frame 0, while the slow switch shows frame 1; at
        // position 0 they change places.
        EXPECT_EQ(centre(0), frameColour(drawSwitch, pos == 1 ? 0 : 1)) << pos;
        EXPECT_EQ(centre(2), ledColour(bdxLed, pos == 1)) << pos;
        EXPECT_EQ(centre(1), frameColour(drawSwitch, pos == 1 ? 1 : 0)) << pos;
        EXPECT_EQ(centre(3), ledColour(drawLed, pos == 1)) << pos;
    }
}

TEST_F(DynModelTest, DrawMoreGateLampShowsReductionWhileOn)
{
    Shown shown(3);
    auto& page = dynamic_cast<GateDrawMore&>(*shown.page);
    struct Case
    {
        bool on;
        int state;
        bool lit;
    };
    // The lamp needs both the switch on and a state of 1. The last case keeps the state at 1 and
    // turns the switch off, so a lamp that followed the state alone would fail.
    const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const Case& c : cases)
    {
        gate()->on->setPos(c.on ? 1 : 0);
        // The reading stays at 0.0 in all three cases, so the lamp is seen to follow the state and
        // not an amount of reduction.
        meters(gate(), 0.0f, c.state);
        tick();
        EXPECT_EQ(page.ledLit, c.lit) << c.on << " " << c.state;
        // The painted lamp is compared as well as the flag, so a flag that changed without a
        // repaint would be noticed.
        EXPECT_EQ(drawnAt(page, bdxLed, 396, 100), ledColour(bdxLed, c.lit)) << c.on << " " << c.state;
    }
}

} // namespace
