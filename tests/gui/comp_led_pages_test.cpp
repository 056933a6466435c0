// The compressor pages with LED ladders: what their widgets edit, the ladders on the tick and what
// the page paints from them.
#include "dyn_model_test_env.h"
#include "gui/models/CompLedPages.h"
#include "gui/widgets/FxRadioButton.h"

namespace
{
using namespace dynmodeltest;

TEST_F(DynModelTest, LedPageWidgetsEditTheirModelsParameters)
{
    // Each row gives a page code and then the parameter behind each widget, in widget order. A
    // name repeats where several widgets edit one parameter: page 26 has a step switch at index 2
    // and eight lamps at 3 to 10, all on "ratio".
    const PageBinding cases[] = {
        {16, {"easy", "easy", "on", "on", "thr", "ratio", "gain"}},
        {25, {"glon", "on", "afast", "alog", "att", "rel", "ratio", "thr", "gain", "glim"}},
        {17, {"on", "on", "auto", "auto", "thr", "ratio", "att", "rel", "gain", "lim", "lrel"}},
        {29, {"on", "on", "thrpull", "thrpull", "knee", "knee", "att", "att", "thr", "ratio", "rel"}},
        {26,
         {"on", "on", "ratio", "ratio", "ratio", "ratio", "ratio", "ratio", "ratio", "ratio", "ratio", "in",
          "att", "rel", "out"}},
        {27, {"thr", "ratio", "att", "rel", "knee", "type", "on"}},
        {19, {"on", "fast", "peak", "on", "fast", "peak", "thr", "rel", "ratio"}},
    };
    expectPagesEditTheirParameters(cases);
}

// The meter values are set and the messages settled before any tick, yet the ladders must stay
// dark, because they take their readings on the tick alone.
TEST_F(DynModelTest, NoLedIsLitBeforeTheFirstTick)
{
    struct Case
    {
        int code;
        const char* picture;
        int x, y;
        // The pictures do not agree on frame order: frame 1 is the dark one in all of these but
        // the red PIA LED, where it is frame 0.
        int darkFrame;
    };
    const Case cases[] = {{16, soulLed, 356, 20, 1},
                          {16, bdxLed, 708, 84, 1},
                          {25, "BlissLED2_2X12Y12H24_png", 94, 26, 1},
                          {17, bdxLed, 268, 68, 1},
                          {17, bdxLed, 1036, 68, 1},
                          {29, "EvenLED1_2X24Y16H48_png", 102, 249, 1},
                          {26, "StressorLED1_2X12Y12H24_png", 524, 44, 1},
                          {27, "PIALEDredX12Y9H25_png", 573, 46, 0},
                          {19, soulLed, 180, 268, 1}};
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        dyn()->on->setPos(1);
        // These readings are high enough to light each probed LED on the first tick. Page 17 is
        // probed on both its ladders, so it needs the state value of 200 as well as the gain.
        meters(dyn(), 3.0f, 200, 0);
        guitest::settle();
        EXPECT_EQ(drawnAt(*shown.page, c.picture, c.x, c.y), frameColour(c.picture, c.darkFrame)) << c.code;
        // The first tick lights it.
        tick();
        EXPECT_EQ(drawnAt(*shown.page, c.picture, c.x, c.y), frameColour(c.picture, 1 - c.darkFrame))
            << c.code;
    }
}

// The input ladder has 19 LEDs, the first 12 from one picture and the rest from another, 32 pixels
// apart.
TEST_F(DynModelTest, Bdx560InputLadderAndStateLamps)
{
    Shown shown(16);
    auto& page = dynamic_cast<CompBDX560&>(*shown.page);
    struct Level
    {
        int keyLevel, leds;
    };
    // The first LED needs exactly -60 * 256, and one unit less leaves it dark. The top is reached
    // by -256, and the 16-bit extremes stay within 0 to 19.
    const Level levels[] = {{-60 * 256, 1}, {-60 * 256 - 1, 0}, {-120 * 256, 0}, {-18 * 256, 15}, {-256, 19},
                            {0, 19},        {INT16_MAX, 19},    {INT16_MIN, 0}};
    for (const Level& l : levels)
    {
        meters(dyn(), 0.0f, 0, l.keyLevel);
        tick();
        EXPECT_EQ(page.inLeds, l.leds) << l.keyLevel;
        // Only the edge of the lit run is probed: the last lit LED here and the first dark one
        // below. With 15 lit, that is index 14 at x = 804 and index 15 at x = 836. An empty ladder
        // has no lit LED to probe and a full one no dark LED.
        if (l.leds > 0)
        {
            const int j = l.leds - 1;
            const char* led = j < 12 ? soulLed : bdxLed;
            EXPECT_EQ(drawnAt(page, led, 356 + 32 * j, 20), ledColour(led, true)) << l.keyLevel;
        }
        if (l.leds < 19)
        {
            const int j = l.leds;
            const char* led = j < 12 ? soulLed : bdxLed;
            EXPECT_EQ(drawnAt(page, led, 356 + 32 * j, 20), ledColour(led, false)) << l.keyLevel;
        }
    }
    struct State
    {
        int state;
        bool easy;
        int lamp; // 0 none, else 1..3 from the left
    };
    // State 1 lights the middle lamp only with "easy" on and otherwise the right one. States 0 and
    // 2 have one lamp each, and -1 lights none.
    const State states[] = {{0, true, 1}, {1, true, 2},  {1, false, 3},
                            {2, true, 3}, {2, false, 3}, {-1, true, 0}};
    const char* const lamps[3] = {"DrawLED1_2X12Y12H24_png", soulLed, bdxLed};
    for (const State& s : states)
    {
        dyn()->slots[2]->setPos(s.easy ? 1 : 0);
        meters(dyn(), 0.0f, s.state);
        tick();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(drawnAt(page, lamps[i], 90 + 32 * i, 172), ledColour(lamps[i], s.lamp == i + 1))
                << "state " << s.state << " easy " << s.easy << " lamp " << i;
    }
}

// The pages scale the same reading differently. A gain of 0.7 is 14 after the factor of 20 and
// lights 12 LEDs on pages 16 and 26, while 0.95, or 19, lights only 5 on page 19. Negative gain
// lights none.
TEST_F(DynModelTest, LedLaddersByPage)
{
    struct Case
    {
        int code;
        float gain;
        int state;
        int leds;
    };
    // gain is 20 x the node's value: g 14 = 0.7.
    const Case cases[] = {{16, 0.7f, 0, 12},  {16, 0.85f, 0, 13}, {16, 1.15f, 0, 15}, {16, -0.1f, 0, 0},
                          {26, 0.7f, 0, 12},  {26, -5.0f, 0, 0},  {19, 0.95f, 0, 5},  {19, 0.1f, 0, 0},
                          {25, 0.75f, 1, 10}, {25, -1.0f, 0, 0},  {17, 1.45f, 0, 8},  {17, 0.1f, 0, 2}};
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        meters(dyn(), c.gain, c.state);
        tick();
        // No case expects -1, so a page that matches none of the casts below fails instead of
        // passing as dark.
        int leds = -1;
        if (auto* p = dynamic_cast<CompBDX560*>(shown.page)) leds = p->grLeds;
        if (auto* p = dynamic_cast<CompNostress*>(shown.page)) leds = p->grLeds;
        if (auto* p = dynamic_cast<CompSoul9k*>(shown.page)) leds = p->grLeds;
        if (auto* p = dynamic_cast<CompBliss*>(shown.page)) leds = p->grLeds;
        if (auto* p = dynamic_cast<CompD241*>(shown.page)) leds = p->grLeds;
        EXPECT_EQ(leds, c.leds) << c.code << " gain " << c.gain;
    }
}

// The ladder steps at uneven state values: 10 lights the first LED, 20 the second, and 100 the
// fifth. It stops at 8 for large values and at 0 for negative ones.
TEST_F(DynModelTest, DrawMoreStateLadder)
{
    Shown shown(17);
    auto& page = dynamic_cast<CompD241&>(*shown.page);
    struct Case
    {
        int state, leds;
    };
    const Case cases[] = {{0, 0},  {9, 0},   {10, 1},  {19, 1},  {20, 2},   {39, 2},  {60, 4},
                          {99, 4}, {100, 5}, {109, 5}, {290, 8}, {5000, 8}, {-500, 0}};
    for (const Case& c : cases)
    {
        meters(dyn(), 0.0f, c.state);
        tick();
        EXPECT_EQ(page.stateLeds, c.leds) << c.state;
        // Probes the last lit LED and the next dark one, skipping indexes off the ladder. It grows
        // to the left, so with 5 lit, index 4 at x = 908 is on and index 5 at x = 876 is off.
        for (int j : {c.leds - 1, c.leds})
            if (j >= 0 && j < 8)
            {
                EXPECT_EQ(drawnAt(page, bdxLed, 1036 - 32 * j, 68), ledColour(bdxLed, j < c.leds)) << c.state;
            }
    }
}

TEST_F(DynModelTest, Even88LadderFollowsOnlyWhileOn)
{
    Shown shown(29);
    auto& page = dynamic_cast<CompEven88&>(*shown.page);
    const char* const led = "EvenLED1_2X24Y16H48_png";
    // This is 49 after the factor of 20, enough for nine LEDs. The same reading must give none
    // while the compressor is off.
    meters(dyn(), 49.0f / 20.0f);
    dyn()->on->setPos(0);
    tick();
    EXPECT_EQ(page.grLeds, 0);
    EXPECT_EQ(drawnAt(page, led, 102, 249), ledColour(led, false));
    dyn()->on->setPos(1);
    tick();
    EXPECT_EQ(page.grLeds, 9);
    // The ladder climbs by 16 pixels per LED, so the ninth sits at 249 - 128 = 121.
    EXPECT_EQ(drawnAt(page, led, 102, 249 - 16 * 8), ledColour(led, true));
    // A reading of 0.4 after scaling is too small for the first LED, even with the compressor on.
    meters(dyn(), 0.02f);
    tick();
    EXPECT_EQ(page.grLeds, 0);
}

TEST_F(DynModelTest, Pia2250LedsLightCumulativelyAndGreenOnlyOnceBound)
{
    const char* const green = "PIALEDgreenX12Y9H25_png";
    const char* const red = "PIALEDredX12Y9H25_png";
    {
        // Unbound, the background shows where the green LED would be.
        CompPIA2250 page;
        // The background is read at the spot that corresponds to the LED's probe point, so equal
        // colours show that nothing was drawn over it.
        const auto bg = gui_modules::Pictures::get("PIA2250RGB_png");
        EXPECT_EQ(drawnAt(page, green, 328, 46), bg.getPixelAt(328 + 12, 46 + 10));
    }
    Shown shown(27);
    auto& page = dynamic_cast<CompPIA2250&>(*shown.page);
    for (bool on : {false, true})
    {
        dyn()->on->setPos(on ? 1 : 0);
        // No tick is needed here, because the green LED follows the parameter and not the meters.
        guitest::settle();
        EXPECT_EQ(drawnAt(page, green, 328, 46), frameColour(green, on ? 1 : 0)) << on;
    }
    struct Case
    {
        float g;
        int lit;
    };
    // The LEDs come on at 1, 2, 3, 6 and 12, and the lower ones stay lit, so 5.9 still shows
    // three.
    const Case cases[] = {{0.0f, 0}, {0.99f, 0}, {1.0f, 1},  {2.0f, 2},  {3.0f, 3},
                          {5.9f, 3}, {6.0f, 4},  {12.0f, 5}, {-20.0f, 0}};
    // Ordered by threshold, so the ladder runs from right to left.
    const int xs[5] = {573, 554, 535, 516, 497};
    for (const Case& c : cases)
    {
        meters(dyn(), c.g / 20.0f);
        tick();
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(drawnAt(page, red, xs[j], 46), frameColour(red, j < c.lit ? 1 : 0))
                << c.g << " led " << j;
    }
}

TEST_F(DynModelTest, NostressRatioLampsAndStepSwitch)
{
    Shown shown(26);
    auto& page = *shown.page;
    ncl::Cpar* ratio = dyn()->slots[4];
    // The eight lamps follow the step switch, so lamp j is widget 3 + j.
    auto lamp = [&](int j) { return dynamic_cast<gui_modules::FxRadioButton*>(page.widget(3 + j)); };
    auto* step = dynamic_cast<gui_modules::VexoButton*>(page.widget(2));
    ratio->setPos(2);
    guitest::settle();
    for (int j = 0; j < 8; ++j) EXPECT_EQ(lamp(j)->getToggleState(), j == 2) << j;
    // The lit lamp shows its first frame.
    EXPECT_EQ(drawnAt(page, "StressorLED1_2X12Y12H24_png", 92 + 48 * 2, 220),
              frameColour("StressorLED1_2X12Y12H24_png", 0));
    guitest::click(*lamp(5));
    EXPECT_EQ(ratio->getPos(), 5);
    // Clicking the lamp that is already lit returns the ratio to 0.
    guitest::click(*lamp(5));
    EXPECT_EQ(ratio->getPos(), 0);
    // The step switch wraps from the last ratio, 7, to 0 and then goes up one at a time.
    ratio->setPos(7);
    guitest::click(*step);
    EXPECT_EQ(ratio->getPos(), 0);
    guitest::click(*step);
    EXPECT_EQ(ratio->getPos(), 1);
}

} // namespace
