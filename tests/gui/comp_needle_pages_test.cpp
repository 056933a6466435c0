// The compressor pages with a needle: what their widgets edit, the needle laws on the tick, the
// lamps and keys, and the off look of each meter window.
#include "dyn_model_test_env.h"
#include "gui/models/CompNeedlePages.h"
#include "gui/widgets/FxRadioButton.h"

namespace
{
using namespace dynmodeltest;

const int needleCodes[] = {15, 18, 20, 21, 22, 23, 24, 28};

TEST_F(DynModelTest, NeedlePageWidgetsEditTheirModelsParameters)
{
    // Widget order matters here too: on page 22 the first four "ratio" widgets are the keys and
    // the fifth is the area that selects all of them.
    const PageBinding cases[] = {
        {22, {"ratio", "ratio", "ratio", "ratio", "ratio", "in", "out", "att", "rel"}},
        {15, {"on", "thr", "comp", "gain"}},
        {18, {"on", "con", "lon", "cfast", "lfast", "crec", "cthr", "cgain", "ratio", "lrec", "lthr"}},
        {24, {"on", "on", "gain", "in", "thr", "time", "bias"}},
        {23, {"on", "mode", "ingain", "peak"}},
        {21, {"on", "auto", "att", "rel", "ratio", "thr", "gain"}},
        {20, {"on", "att", "rel", "ratio", "thr", "gain"}},
        {28, {"att", "rel", "ingain", "gr", "mix", "on"}},
    };
    expectPagesEditTheirParameters(cases);
}

// Ratio positions 0 to 3 belong to one key each, and position 4 shows all four keys lit together.
TEST_F(DynModelTest, LimiterRatioKeysAndNeedleStop)
{
    Shown shown(22);
    auto& page = dynamic_cast<Comp76LA&>(*shown.page);
    ncl::Cpar* ratio = dyn()->slots[4];
    auto lit = [&]
    {
        std::vector<bool> keys;
        for (int i = 0; i < 4; ++i)
            keys.push_back(dynamic_cast<gui_modules::FxRadioButton*>(page.widget(i))->getToggleState());
        return keys;
    };
    ratio->setPos(4);
    guitest::settle();
    EXPECT_EQ(lit(), std::vector<bool>({true, true, true, true}));
    ratio->setPos(2);
    guitest::settle();
    EXPECT_EQ(lit(), std::vector<bool>({false, false, true, false}));
    // The invisible area selects "ALL".
    guitest::click(*dynamic_cast<gui_modules::VexoButton*>(page.widget(4)));
    guitest::settle();
    EXPECT_EQ(ratio->getPos(), 4);

    struct Case
    {
        float gain;
        int pos;
    };
    // The needle stands at 1002 for no gain and at 0 for -1. It stops at 1100 upwards and at -2551
    // downwards, however far the reading goes.
    const Case cases[] = {{0.0f, 1002}, {0.05f, 1100},  {1.0f, 1100},    {127.0f, 1100},
                          {-1.0f, 0},   {-2.0f, -2551}, {-128.0f, -2551}};
    for (const Case& c : cases)
    {
        meters(dyn(), c.gain);
        tick();
        EXPECT_EQ(page.needlePos, c.pos) << c.gain;
    }
}

// Pages 15 and 21 use 670 * (1 - gain), so 0.5 gives 335, and pages 18 and 20 use 1000 * gain.
// Pages 23 and 24 fall from 1002 to 0 as the gain goes from 0 to 1, while page 28 does so towards
// -1. The extreme rows show where a law is held, such as -1000000 on page 15.
TEST_F(DynModelTest, NeedleLawsByPage)
{
    struct Case
    {
        int code;
        float gain;
        int pos;
    };
    const Case cases[] = {{15, 0.0f, 670},    {15, 0.5f, 335},      {21, 0.5f, 335},       {18, 0.5f, 500},
                          {20, -0.25f, -250}, {24, 0.0f, 1002},     {24, 1.0f, 0},         {23, 0.0f, 1002},
                          {23, 1.0f, 0},      {28, -1.0f, 0},       {28, 0.0f, 1002},      {24, -5.0f, 9293},
                          {28, 5.0f, 9293},   {15, 1e6f, -1000000}, {18, -128.0f, -128000}};
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        auto& page = dynamic_cast<CompNeedlePage&>(*shown.page);
        // The position stays 0 until a tick has read the meters.
        EXPECT_EQ(page.needlePos, 0) << c.code;
        meters(dyn(), c.gain);
        tick();
        EXPECT_EQ(page.needlePos, c.pos) << c.code << " gain " << c.gain;
    }
}

// At its rest position the needle points straight up, so the tip lies exactly one length above the
// pivot. One unit further turns it by pi / divisor, a half turn divided into 2040 parts on page
// 15.
TEST_F(DynModelTest, NeedleTurnsPerPage)
{
    // The shortened value is deliberate to keep: full pi would move the expected angles by about
    // 2e-13, far beyond the tolerance of 1e-15.
    constexpr double pi = 3.141592654;
    struct Case
    {
        int code, rest, divisor;
    };
    const Case cases[] = {{15, 500, 2040}, {18, 500, 2040}, {20, 500, 2020}, {21, 500, 2020},
                          {22, 500, 2040}, {23, 500, 2040}, {24, 500, 2040}, {28, 600, 2500}};
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        const auto& geometry = dynamic_cast<CompNeedlePage&>(*shown.page).look.needle;
        EXPECT_NEAR(gui_models::needleAngle(geometry, c.rest + 1), pi / c.divisor, 1e-15) << c.code;
        EXPECT_EQ(gui_models::needleTip(geometry, c.rest), juce::Point<int>(0, -geometry.length)) << c.code;
    }
}

TEST_F(DynModelTest, Bdx160StateLamps)
{
    Shown shown(15);
    auto& page = dynamic_cast<CompBDX160&>(*shown.page);
    const juce::Colour lit = ledColour("BdxLED1_2X12Y12H24_png", true);
    const juce::Colour dark = ledColour("BdxLED1_2X12Y12H24_png", false);
    // If both frames had the same colour at the probe point, the comparisons below would prove
    // nothing.
    ASSERT_NE(lit, dark);
    struct Case
    {
        int state;
        bool left, right;
    };
    // State 0 lights the left lamp and state 2 the right one. State 1 and the out-of-range 5 light
    // neither, though the index still becomes state + 1.
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, false, true}, {5, false, false}};
    for (const Case& c : cases)
    {
        meters(dyn(), 0.0f, c.state);
        tick();
        EXPECT_EQ(page.stateIndex, c.state + 1);
        EXPECT_EQ(guitest::pixelAt(page, 124 + 12, 84 + 12), c.left ? lit : dark) << c.state;
        EXPECT_EQ(guitest::pixelAt(page, 188 + 12, 84 + 12), c.right ? lit : dark) << c.state;
    }
}

// With the compressor off each window is dimmed or covered and the needle takes its off colours;
// on, the window shows the meter's face and the needle its on colours.
TEST_F(DynModelTest, NeedleWindowsOffAndOn)
{
    struct Case
    {
        int code;
        // Indexes into the grey scale for the needle's second line, with the compressor on and
        // off.
        int on2, off2;
        // A point of the window away from the needle; where an off picture covers the window, on
        // that picture's edge.
        juce::Point<int> probe;
    };
    const Case cases[] = {{22, 4, 2, {994, 75}}, {15, 4, 2, {959, 80}}, {18, 6, 4, {1004, 39}},
                          {24, 4, 0, {357, 63}}, {23, 4, 2, {661, 90}}, {21, 4, 1, {950, 60}},
                          {20, 6, 4, {360, 55}}, {28, 4, 2, {718, 100}}};
    for (const Case& c : cases)
    {
        Shown shown(c.code);
        auto& page = dynamic_cast<CompNeedlePage&>(*shown.page);
        const auto& n = page.look.needle;
        // A probe outside the window would read the page picture and say nothing about the meter's
        // face.
        ASSERT_TRUE(n.window.contains(c.probe)) << c.code;
        // Three quarters along the second line towards its tip.
        const auto tip = gui_models::needleTip(n, 0);
        // No tick has run, so the needle is still at position 0, the one the tip was computed for.
        // The second line lies one pixel up and left of the pivot, hence the two subtractions.
        const juce::Point<int> onNeedle(n.pivot.x - 1 + tip.x * 3 / 4, n.pivot.y - 1 + tip.y * 3 / 4);
        ASSERT_TRUE(n.window.contains(onNeedle)) << c.code;
        for (bool on : {false, true})
        {
            dyn()->on->setPos(on ? 1 : 0);
            guitest::settle();
            const auto snap = page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
            // The bare face colour at the probe means that the window is neither dimmed nor
            // covered, which must hold exactly when the compressor is on.
            const bool plain =
                snap.getPixelAt(c.probe.x, c.probe.y) == juce::Colour(CompNeedlePage::faceColour);
            EXPECT_EQ(plain, on) << c.code << " on " << on;
            const juce::Colour needle(col_greyscale[on ? c.on2 : c.off2]);
            EXPECT_TRUE(guitest::nearColour(snap.getPixelAt(onNeedle.x, onNeedle.y), needle, 24))
                << c.code << " on " << on;
        }
    }
}

} // namespace
