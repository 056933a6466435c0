/*
 * Tests the LED and bar meters in two ways. Some tests call set_ledlvl, showGain or showAutomix
 * directly and check lit, the painted pixels or the repainted areas. Others store levels in the
 * engine, send one packet() and check which readings the meters asked for and what they then show,
 * also when they are hidden, scrolled away or covered. On LED types lit is the index of the first
 * lit LED, so a smaller number means a higher level; on bars it tells how far the bar reaches.
 * Meter::nothingRead marks a meter without a current reading.
 */
#include "core/colors.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/OffScreenMeters.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
using gui_modules::Meter;
using gui_modules::MeterScale;
using guitest::RepaintRecorder;
using namespace widgettest;

// A test stores its levels in the model first and calls packet() afterwards, since a meter takes
// its reading when the trigger's message arrives. The engine is online from the end of SetUp to
// the start of TearDown.
class MeterTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Offline, the model's setters store the floor instead of the values.
        CE->setOnline(true);
    }
    void TearDown() override
    {
        CE->setOnline(false);
        EngineTest::TearDown();
    }
    // One meter packet: the trigger's change message reaches the meters on the message thread.
    static void packet()
    {
        // The change travels as a message, so settle() has to run before a test may look at lit or
        // at the requests.
        AE->meterTrigger->notify();
        guitest::settle();
    }
};

int db(double d)
{
    return static_cast<int>(d * 256.0);
}

TEST_F(MeterTest, LedGeometryAndThresholdsByType)
{
    struct Case
    {
        Meter::Type type;
        // pitch is the distance from the start of one LED to the next, so pitch less length is the
        // gap: 7 - 4 = 3 pixels for leds37 and none for leds10. yellow is the index of the last
        // yellow LED; LED 0 is red and those after yellow are green.
        int count, thickness, length, pitch, yellow;
        int lastDb;
    };
    const Case cases[] = {
        {Meter::Type::leds37, 37, 12, 4, 7, 15, -60},     {Meter::Type::leds19, 19, 12, 6, 9, 7, -60},
        {Meter::Type::leds32, 32, 4, 5, 6, 13, -74},      {Meter::Type::leds11, 11, 7, 2, 3, 5, -60},
        {Meter::Type::leds11Spaced, 11, 7, 3, 5, 5, -60}, {Meter::Type::leds37Fine, 37, 10, 2, 3, 15, -60},
        {Meter::Type::leds19Wide, 19, 13, 6, 9, 7, -60},  {Meter::Type::leds15, 15, 6, 2, 3, 7, -60},
        {Meter::Type::leds9, 9, 6, 2, 3, 4, -60},         {Meter::Type::leds10, 10, 6, 2, 2, 4, -60},
        {Meter::Type::leds16, 16, 12, 6, 9, 3, -60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Meter m(20, 300, c.type, Meter::Source::stripInput, Meter::Orientation::vertical);
        EXPECT_EQ(m.ledCount, c.count);
        EXPECT_EQ(m.ledThickness, c.thickness);
        EXPECT_EQ(m.ledLength, c.length);
        EXPECT_EQ(m.ledPitch, c.pitch);
        EXPECT_EQ(m.yellowLimit, c.yellow);
        // A threshold is the step in dB times 256, less this offset. The last LED of leds37 stands
        // for -60 dB: -60 * 256 - 25 = -15385.
        const int offset = c.type == Meter::Type::leds16 ? 2 : 25;
        // The first step is -0.2 dB, which is -51 after the cut: -51 - 25 = -76, or -51 - 2 = -53
        // for leds16.
        EXPECT_EQ(m.thresholds[0], c.type == Meter::Type::leds16 ? -53 : -76);
        EXPECT_EQ(m.thresholds[c.count - 1], c.lastDb * 256 - offset);
        // lit is the first LED whose threshold the level reaches, so the thresholds must fall
        // strictly. Of two equal ones, the second could never be the first one lit.
        for (int j = 1; j < c.count; ++j) EXPECT_LT(m.thresholds[j], m.thresholds[j - 1]) << j;
        EXPECT_EQ(m.lit, Meter::nothingRead);
    }
    // A few steps in between.
    Meter t0(20, 300, Meter::Type::leds37, Meter::Source::stripInput, Meter::Orientation::vertical);
    // LEDs 12 and 13 are 2 dB apart, at -3097 and -3609.
    EXPECT_EQ(t0.thresholds[12], -12 * 256 - 25);
    EXPECT_EQ(t0.thresholds[13], -14 * 256 - 25);
    Meter t7(20, 300, Meter::Type::leds15, Meter::Source::stripInput, Meter::Orientation::vertical);
    EXPECT_EQ(t7.thresholds[4], -9 * 256 - 25);
    EXPECT_EQ(t7.thresholds[8], -24 * 256 - 25);
    Meter t10(20, 300, Meter::Type::leds16, Meter::Source::stripInput, Meter::Orientation::vertical);
    EXPECT_EQ(t10.thresholds[7], -16 * 256 - 2);
    EXPECT_EQ(t10.thresholds[10], -30 * 256 - 2);
}

TEST_F(MeterTest, BarGeometryDependsOnTheHeight)
{
    struct Case
    {
        Meter::Type type;
        int count, thickness, pitch, lit;
    };
    // At a height of 300 a pitch of 3 gives 100 LEDs and a pitch of 5 gives 60, while barBothWays
    // has 5 and barAroundMarker 10. The types that fill from the top start at lit 0, an empty bar;
    // the others start at nothingRead.
    for (const Case c :
         {Case{Meter::Type::barFromTop, 100, 7, 3, 0}, Case{Meter::Type::barFromTopTriple, 100, 7, 3, 0},
          Case{Meter::Type::barFromTopCoarse, 60, 10, 5, 0},
          Case{Meter::Type::barFromBottom, 100, 7, 3, Meter::nothingRead},
          Case{Meter::Type::barBothWays, 5, 7, 3, Meter::nothingRead},
          Case{Meter::Type::barAroundMarker, 10, 7, 3, Meter::nothingRead}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Meter m(10, 300, c.type, Meter::Source::gateGain, Meter::Orientation::vertical);
        EXPECT_EQ(m.ledCount, c.count);
        EXPECT_EQ(m.ledThickness, c.thickness);
        EXPECT_EQ(m.ledPitch, c.pitch);
        EXPECT_EQ(m.lit, c.lit);
    }
}

TEST_F(MeterTest, LevelLightsTheLedsFromTheFirstReachedThreshold)
{
    struct Case
    {
        Meter::Type type;
        int level;
        int lit;
    };
    // Reaching a threshold means being equal to it or above it. LED 12 of leds37 has the threshold
    // -3097, so -3097 gives 12 and -3098 gives 13. -30720 is -120 dB, below the last threshold of
    // -15385, and gives 37, the index after the last LED.
    const Case cases[] = {
        {Meter::Type::leds37, 0, 0},
        {Meter::Type::leds37, -3000, 12},          // about -11.7 dB: -12 dB and below
        {Meter::Type::leds37, -12 * 256 - 25, 12}, // exactly a threshold lights that LED
        {Meter::Type::leds37, -12 * 256 - 26, 13}, //
        {Meter::Type::leds37, -76, 0},             // the -0.2 dB step
        {Meter::Type::leds37, -77, 1},             //
        {Meter::Type::leds37, -30720, 37},         // below the last: nothing lit
        {Meter::Type::leds16, -53, 0},             //
        {Meter::Type::leds16, -54, 1},             //
        {Meter::Type::leds9, db(-3.0) - 2, 1},     //
        {Meter::Type::leds11, db(-59.0), 10},      //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " level " << c.level);
        Meter m(20, 300, c.type, Meter::Source::stripInput, Meter::Orientation::vertical);
        m.set_ledlvl(c.level, false);
        EXPECT_EQ(m.lit, c.lit);
    }
}

TEST_F(MeterTest, LedColoursByStateAndPosition)
{
    const juce::Colour red(col_fixcol[12]), yellow(col_fixcol[15]), green(col_fixcol[13]),
        dark(col_greyscale[0]);
    Meter m(12, 260, Meter::Type::leds37, Meter::Source::stripInput, Meter::Orientation::vertical);
    m.set_ledlvl(0, false);
    // Paints the meter for each call and takes one pixel from the middle of LED j, so it shows the
    // state after the latest set_ledlvl.
    auto ledColour = [&](int j) { return guitest::pixelAt(m, 5, m.ledRect(j).getCentreY()); };
    // Level 0 lies above the first threshold, so the whole meter is lit: LED 0 red, LEDs 1 to 15
    // yellow because yellowLimit is 15, and the rest green.
    EXPECT_EQ(ledColour(0), red);
    EXPECT_EQ(ledColour(1), yellow);
    EXPECT_EQ(ledColour(15), yellow);
    EXPECT_EQ(ledColour(16), green);
    EXPECT_EQ(ledColour(36), green);

    // Clip while the level is low: LED 0 red, the LEDs below it dark.
    m.set_ledlvl(-3000, true);
    EXPECT_EQ(ledColour(0), red);
    EXPECT_EQ(ledColour(1), dark);
    EXPECT_EQ(ledColour(11), dark);
    // -3000 gives lit 12, so this is the first LED lit by the level. Its colour comes from its
    // position, not from the level.
    EXPECT_EQ(ledColour(12), yellow);
    EXPECT_EQ(ledColour(16), green);
    // The level stays the same and the clip goes, so LED 0 follows the level again and turns dark.
    m.set_ledlvl(-3000, false);
    EXPECT_EQ(ledColour(0), dark);
}

// What a user sees of an LED meter, pixel for pixel, at several levels and with the clip LED: its
// background with each LED filled in its state's colour, whether the meter is painted whole or only
// in the band of LEDs a level change repaints (painted over what it showed before).
TEST_F(MeterTest, LedMetersLookTheSameWholeOrRepaintedInBands)
{
    struct Case
    {
        int w, h;
        Meter::Type type;
        Meter::Orientation orientation;
    };
    const Case cases[] = {{12, 260, Meter::Type::leds37, Meter::Orientation::vertical},
                          {9, 112, Meter::Type::leds37Fine, Meter::Orientation::vertical},
                          {3, 200, Meter::Type::leds32, Meter::Orientation::vertical},
                          {27, 6, Meter::Type::leds9, Meter::Orientation::horizontal},
                          {20, 8, Meter::Type::leds10, Meter::Orientation::horizontal}};
    struct Level
    {
        int level;
        bool clip;
    };
    // The order matters, since each level is painted over the picture the one before it left. The
    // sequence falls, rises and falls again, switches the clip LED on and off, and includes -90
    // dB, which lies below the last threshold of these types.
    const Level levels[] = {{0, false},     {db(-6), false}, {db(-20), true}, {db(-90), false},
                            {db(-1), true}, {db(-3), false}, {db(-60), false}};
    const juce::Colour back(0xFF242024);
    // The reference picture uses the meter's own lit, clip, yellowLimit and ledRect. It therefore
    // checks the painting alone, not how a level is turned into lit.
    auto expected = [&](const Meter& m)
    {
        juce::Image image(juce::Image::RGB, m.getWidth(), m.getHeight(), false);
        juce::Graphics g(image);
        g.fillAll(back);
        for (int j = 0; j < m.ledCount; ++j)
        {
            // LEDs before the first lit one are dark, except LED 0 while the clip is on.
            const bool dark = j < m.lit && !(j == 0 && m.clip);
            const uint32_t c =
                dark ? col_greyscale[0]
                     : (j == 0 ? col_fixcol[12] : (j <= m.yellowLimit ? col_fixcol[15] : col_fixcol[13]));
            g.setColour(juce::Colour(c));
            g.fillRect(m.ledRect(j));
        }
        return image;
    };
    // Counts the pixels that differ, so a failure also tells how far the pictures are apart. Both
    // images need the same size, as b is read at a's coordinates.
    auto differing = [](const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x) n += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        return n;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Meter m(c.w, c.h, c.type, Meter::Source::stripInput, c.orientation);
        m.backColour = back.getARGB();
        m.setVisible(true);
        // The component takes ownership of the recorder. The plain pointer is good until
        // setCachedComponentImage(nullptr) below deletes the recorder.
        auto* recorder = new RepaintRecorder;
        m.setCachedComponentImage(recorder);
        // What the window shows: painted whole before anything was read, then only where it changed.
        juce::Image shown(juce::Image::RGB, c.w, c.h, false);
        {
            // The Graphics lives in its own block so that drawing has ended before the image's
            // pixels are read.
            juce::Graphics g(shown);
            m.paintEntireComponent(g, false);
        }
        EXPECT_EQ(differing(shown, expected(m)), 0);
        for (const Level& l : levels)
        {
            SCOPED_TRACE(l.level);
            // Drops what was recorded before, so that band holds only the repaints of this level.
            recorder->areas.clear();
            m.set_ledlvl(l.level, l.clip);
            juce::RectangleList<int> band;
            for (const juce::Rectangle<int>& a : recorder->areas) band.add(a);
            // When nothing was repainted, nothing is painted here either, and the picture from the
            // level before must still be right.
            if (!band.isEmpty())
            {
                juce::Graphics g(shown);
                // With the painting clipped to the band, an LED that changed outside it keeps its
                // old colour in shown and counts as a difference from want.
                g.reduceClipRegion(band);
                m.paintEntireComponent(g, false);
            }
            const juce::Image want = expected(m);
            EXPECT_EQ(differing(shown, want), 0);
            // The same state painted in one go into a new image must match as well, so the result
            // does not depend on the levels shown earlier.
            juce::Image whole(juce::Image::RGB, c.w, c.h, false);
            {
                juce::Graphics g(whole);
                m.paintEntireComponent(g, false);
            }
            EXPECT_EQ(differing(whole, want), 0);
        }
        m.setCachedComponentImage(nullptr);
    }
}

// A meter is opaque, so that its repaints paint nothing behind it: it fills every pixel, the gaps
// between its LEDs and the rest of its bounds in its background colour.
TEST_F(MeterTest, MetersPaintEveryPixelOfTheirBounds)
{
    struct Case
    {
        int w, h;
        Meter::Type type;
        Meter::Orientation orientation;
        int level;
    };
    // leds37 has LEDs of 4 pixels at a pitch of 7, so 3 rows out of 7 are gap. The background
    // count at the end relies on such gaps or margins in each row of this table.
    const Case cases[] = {{12, 260, Meter::Type::leds37, Meter::Orientation::vertical, db(-20)},
                          {3, 200, Meter::Type::leds32, Meter::Orientation::vertical, 0},
                          {27, 6, Meter::Type::leds9, Meter::Orientation::horizontal, db(-6)},
                          {7, 34, Meter::Type::barFromTop, Meter::Orientation::vertical, 0},
                          {7, 34, Meter::Type::barBothWays, Meter::Orientation::vertical, 0}};
    const juce::Colour back(0xFF242024);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Meter m(c.w, c.h, c.type, Meter::Source::stripInput, c.orientation);
        // A colour known to the test, so that a background pixel can be found by comparing for
        // equality.
        m.backColour = back.getARGB();
        m.set_ledlvl(c.level, false);
        EXPECT_TRUE(m.isOpaque());
        const juce::Image image = m.createComponentSnapshot(m.getLocalBounds(), false);
        int transparent = 0, background = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
            {
                const juce::Colour p = image.getPixelAt(x, y);
                transparent += p.getAlpha() < 255 ? 1 : 0;
                background += p == back ? 1 : 0;
            }
        EXPECT_EQ(transparent, 0);
        // The LEDs leave gaps or a margin that show the background colour.
        EXPECT_GT(background, 0);
    }
}

// LED 0, the one for the highest level, sits at the right end of a horizontal meter and at the top
// of a vertical one. With a width of 20 and a pitch of 2, LED 0 starts at x = 18 and LED 9 at x =
// 0; upright, LED 9 starts at y = 18.
TEST_F(MeterTest, HorizontalMetersRunFromTheRight)
{
    Meter m(20, 6, Meter::Type::leds10, Meter::Source::stripInput, Meter::Orientation::horizontal);
    EXPECT_EQ(m.ledRect(0), juce::Rectangle<int>(18, 0, 2, 6));
    EXPECT_EQ(m.ledRect(9), juce::Rectangle<int>(0, 0, 2, 6));
    Meter v(6, 20, Meter::Type::leds10, Meter::Source::stripInput, Meter::Orientation::vertical);
    EXPECT_EQ(v.ledRect(9), juce::Rectangle<int>(0, 18, 6, 2));
}

TEST_F(MeterTest, LevelUpdatesRepaintOnlyTheChangedLeds)
{
    Meter m(12, 260, Meter::Type::leds37, Meter::Source::stripInput, Meter::Orientation::vertical);
    m.setVisible(true);
    auto* recorder = new RepaintRecorder;
    m.setCachedComponentImage(recorder);
    // Installing a cached image repaints the component once; that repaint is not part of what is
    // measured.
    recorder->areas.clear();

    // The first reading changes every LED below the first lit one.
    m.set_ledlvl(db(-40), false);
    // Before the first reading the LEDs are dark, so the change runs from the first lit LED to the
    // last one of the meter, as a single area.
    const int atMinus40 = m.lit;
    EXPECT_EQ(recorder->areas,
              std::vector<juce::Rectangle<int>>{m.ledRect(atMinus40).getUnion(m.ledRect(m.ledCount - 1))});

    struct Case
    {
        const char* name;
        int level;
        bool clip;
    };
    const Case cases[] = {{"up", db(-6), false}, {"down", db(-20), false}, {"same", db(-20), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorder->areas.clear();
        const int from = m.lit;
        m.set_ledlvl(c.level, c.clip);
        const int to = m.lit;
        // The same level again leaves lit alone and must not cause a repaint.
        if (from == to)
        {
            EXPECT_TRUE(recorder->areas.empty());
            continue;
        }
        // LED j is lit when j is at least lit, so a move between two readings changes the LEDs lo
        // to hi - 1. From 12 to 7, for example, LEDs 7 to 11 change, while LED 12 is lit before
        // and after.
        const int lo = std::min(from, to);
        const int hi = std::max(from, to);
        EXPECT_EQ(recorder->areas,
                  std::vector<juce::Rectangle<int>>{m.ledRect(lo).getUnion(m.ledRect(hi - 1))});
    }

    // A clip change alone repaints LED 0 only.
    recorder->areas.clear();
    // The level equals the last one of the table, so only the clip differs.
    m.set_ledlvl(db(-20), true);
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{m.ledRect(0)});
}

TEST_F(MeterTest, VisibleMeterReadsItsSourceAndAsksForIt)
{
    // Collects the readings the meters ask for; it is made before any meter so that no request is
    // missed.
    MeterRequests requests;
    struct Case
    {
        const char* name;
        Meter::Source source;
        int index;
        bool side;
        // What the meter has to ask for: a kind, an index within that kind, and whether it wants
        // the automix reading. Strip 50 is asked for as bus index 2, not by its place in the strip
        // table.
        std::tuple<int, int, bool> request;
        int expectLit;
    };
    ae::Cchannel* bus = AE->strips[50];
    // The 25 taken off puts a whole dB step exactly on its threshold: -12 dB lights LED 4 of
    // leds11. -3 dB falls between the steps -2 and -4 and gives 2. The last argument is false for
    // the input pair and true for the output pair.
    bus->setChLevels(db(-3) - 25, db(-12) - 25, false);
    bus->setChLevels(db(-24) - 25, db(-48) - 25, true);
    // The last argument picks the second pair, the one dcaPairB shows.
    AE->dcas[3]->setDcaLevels(db(-6) - 25, 0, true);
    AE->fx->units[5]->setOutLevels(0, db(-36) - 25);
    AE->cfg->mon[1]->setMonitorLevels(db(-4) - 25, db(-18) - 25);
    // The level is stored at the router input that this source names, and the source meter has to
    // find it by way of the source.
    ae::Csource* localIn3 = AE->io->source(3);
    AE->io->setRouterInLevel(localIn3->rtrInL, db(-3) - 25);
    AE->io->setRouterOutLevel(10, db(-24) - 25);
    AE->cfg->solo->setSoloLevels(db(-6) - 25, db(-36) - 25);
    // -2560 is -10 * 256, so 10 dB of gain reduction and 10 LEDs. The setter takes the signed
    // value in an unsigned integer.
    AE->strips[4]->automixInsert()->setAutomixGain(static_cast<unsigned int>(-2560));
    const Case cases[] = {
        // Meter::Type 3 steps: -0.2, -2, -4, -6, -12, -18, -24, -30, -36, -48, -60.
        {"strip input left", Meter::Source::stripInput, 50, false, {ae::BUS, 2, false}, 2},
        {"strip input right", Meter::Source::stripInput, 50, true, {ae::BUS, 2, false}, 4},
        {"strip output left", Meter::Source::stripOutput, 50, false, {ae::BUS, 2, false}, 6},
        {"strip output right", Meter::Source::stripOutput, 50, true, {ae::BUS, 2, false}, 9},
        {"DCA second pair", Meter::Source::dcaPairB, 3, false, {5, 3, false}, 3},
        {"effect output right", Meter::Source::effectOutput, 5, true, {6, 5, false}, 8},
        {"speakers left", Meter::Source::monitor, 1, false, {9, 0, false}, 2},
        {"speakers right", Meter::Source::monitor, 1, true, {9, 0, false}, 5},
        {"LOCAL IN 3 by its router input", Meter::Source::source, 3, false, {7, 0, false}, 2},
        {"AUX OUT 3 by its router output", Meter::Source::routerOutput, 10, false, {8, 1, false}, 6},
        {"solo bus left", Meter::Source::solo, 0, false, {9, 0, false}, 3},
        {"solo bus right", Meter::Source::solo, 0, true, {9, 0, false}, 8},
        // Channel 5's automix gain, one LED per dB, asked for as the automix reading of channel 5.
        {"automix of channel 5", Meter::Source::automixGain, 4, false, {0, 4, true}, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        guitest::Host host;
        Meter m(7, 40, Meter::Type::leds11, c.source, Meter::Orientation::vertical);
        m.index = c.index;
        m.side = c.side;
        host.add(m, 10, 10);
        // Whatever was asked for while the meter was being put up does not count, only the
        // requests of this one packet.
        requests.clear();
        packet();
        // Comparing with a set of one shows both that the right reading was asked for and that no
        // other was.
        EXPECT_EQ(requests.distinct(), std::set<MeterRequests::Request>{c.request});
        EXPECT_EQ(m.lit, c.expectLit);
    }
}

TEST_F(MeterTest, MetersNotOnScreenAskForNothing)
{
    MeterRequests requests;
    struct Case
    {
        const char* name;
        bool inWindow;
        bool visible;
        bool parentVisible;
        int index;
        Meter::Source source;
    };
    // The first three rows differ in why the meter does not show; the others show but point at
    // nothing. The tables end at 76 strips, 16 DCAs and 16 effect units, so 76 and 16 are the
    // first indexes outside them, and such an index has to be turned down before it is used.
    const Case cases[] = {
        {"not in a window", false, true, true, 3, Meter::Source::stripInput},
        {"hidden", true, false, true, 3, Meter::Source::stripInput},
        {"parent hidden", true, true, false, 3, Meter::Source::stripInput},
        {"no index", true, true, true, -1, Meter::Source::stripInput},
        {"strip past the table", true, true, true, 76, Meter::Source::stripInput},
        {"output past the table", true, true, true, 76, Meter::Source::stripOutput},
        {"DCA past the table", true, true, true, 16, Meter::Source::dcaPairA},
        {"unit past the table", true, true, true, 16, Meter::Source::effectInput},
        {"source above 12", true, true, true, 0, static_cast<Meter::Source>(13)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        guitest::Host host;
        juce::Component parent;
        parent.setSize(100, 100);
        Meter m(12, 260, Meter::Type::leds37, c.source, Meter::Orientation::vertical);
        m.index = c.index;
        parent.addAndMakeVisible(m);
        m.setVisible(c.visible);
        if (c.inWindow) host.add(parent);
        // The parent is hidden once it is in place, so the meter's own visible flag stays true
        // although it does not show. A test of that flag alone would not be enough.
        parent.setVisible(c.parentVisible);
        requests.clear();
        packet();
        EXPECT_EQ(requests.count(), 0u);
        EXPECT_EQ(m.lit, Meter::nothingRead);
    }
}

TEST_F(MeterTest, HidingAMeterStopsItsRequestsAndDarkensIt)
{
    MeterRequests requests;
    AE->strips[4]->setChLevels(0, 0, false);
    guitest::Host host;
    Meter m(12, 260, Meter::Type::leds37, Meter::Source::stripInput, Meter::Orientation::vertical);
    m.index = 4;
    host.add(m);
    packet();
    // Level 0 lights the meter from LED 0 down, so lit is 0 here and not merely different from
    // nothingRead.
    EXPECT_EQ(m.lit, 0);
    EXPECT_EQ(requests.count(), 1u);

    m.setVisible(false);
    requests.clear();
    packet();
    EXPECT_EQ(requests.count(), 0u);
    // The old reading is dropped, so a meter that is shown again does not start with a level from
    // before it was hidden.
    EXPECT_EQ(m.lit, Meter::nothingRead);

    m.setVisible(true);
    // Showing the meter again takes no other call; the next packet brings its reading back.
    packet();
    EXPECT_EQ(requests.count(), 1u);
    EXPECT_EQ(m.lit, 0);
}

// 96 strip meters side by side in a viewport showing 20 of them: exactly the visible ones ask.
TEST_F(MeterTest, ScrolledAwayMetersAskForNothing)
{
    MeterRequests requests;
    guitest::Host host;
    juce::Viewport view;
    view.setScrollBarsShown(false, false);
    // 20 meters of 12 pixels fill the view's width of 240 exactly. Meter 20 starts at x = 240,
    // just outside.
    view.setSize(20 * 12, 300);
    juce::Component strip;
    strip.setSize(96 * 12, 260);
    std::vector<std::unique_ptr<Meter>> meters;
    for (int i = 0; i < 96; ++i)
    {
        meters.push_back(std::make_unique<Meter>(12, 260, Meter::Type::leds37, Meter::Source::stripInput,
                                                 Meter::Orientation::vertical));
        // 96 meters share 76 strips, so meters 76 to 95 repeat strips 0 to 19. The two ranges
        // looked at, 0 to 19 and 30 to 49, hold no repeats, and 20 meters therefore mean 20
        // different strips.
        meters.back()->index = i % 76;
        meters.back()->setTopLeftPosition(i * 12, 0);
        strip.addAndMakeVisible(*meters.back());
    }
    // False leaves the ownership here: strip is a local object and the viewport must not delete
    // it.
    view.setViewedComponent(&strip, false);
    host.add(view);

    auto asked = [&]
    {
        std::set<int> strips;
        // Packs kind and index into one number, kind * 100 + index, which keeps them apart as long
        // as an index stays below 100. With a strip count other than 76 the keys collapse into 0
        // and the size check fails.
        for (const auto& r : requests.distinct())
            strips.insert(ae::Cchannel::stripCount == 76 ? std::get<0>(r) * 100 + std::get<1>(r) : 0);
        return strips;
    };
    requests.clear();
    packet();
    // 20 requests for 20 different strips: each visible meter asked once.
    EXPECT_EQ(requests.count(), 20u);
    EXPECT_EQ(asked().size(), 20u);
    EXPECT_EQ(meters[19]->lit == Meter::nothingRead, false);
    EXPECT_EQ(meters[20]->lit, Meter::nothingRead);

    // Scrolls by 30 meters, so 30 to 49 show. The checks take both sides of each edge, and meter 0
    // must have lost the reading it had before.
    view.setViewPosition(30 * 12, 0);
    requests.clear();
    packet();
    EXPECT_EQ(requests.count(), 20u);
    EXPECT_EQ(meters[29]->lit, Meter::nothingRead);
    EXPECT_NE(meters[30]->lit, Meter::nothingRead);
    EXPECT_NE(meters[49]->lit, Meter::nothingRead);
    EXPECT_EQ(meters[50]->lit, Meter::nothingRead);
    EXPECT_EQ(meters[0]->lit, Meter::nothingRead);
}

// A page in front of the mix view's columns: meters that an opaque component in front covers whole
// ask for nothing and go dark; any part left showing, a cover that lets them show through, is
// hidden or lies behind them keeps them metering.
TEST_F(MeterTest, MetersCoveredByAnOpaqueComponentAskForNothing)
{
    MeterRequests requests;
    AE->strips[4]->setChLevels(0, 0, false);
    struct Case
    {
        const char* name;
        // In the window's coordinates. The meter covers rows 50 to 309, so a cover of height 259
        // ends at row 308 and leaves the last row showing.
        juce::Rectangle<int> cover;
        bool opaque;
        bool visible;
        bool inFront;
        bool metering;
    };
    // The meter sits at (20, 10) in a column at (30, 40): (50, 50, 12, 260) in the window.
    const Case cases[] = {
        {"covered whole", {0, 0, 200, 400}, true, true, true, false},
        {"covered exactly", {50, 50, 12, 260}, true, true, true, false},
        {"one row left", {50, 50, 12, 259}, true, true, true, true},
        {"not opaque", {0, 0, 200, 400}, false, true, true, true},
        {"hidden", {0, 0, 200, 400}, true, false, true, true},
        {"behind", {0, 0, 200, 400}, true, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        guitest::Host host;
        juce::Component window;
        window.setSize(300, 400);
        juce::Component column;
        column.setBounds(30, 40, 100, 300);
        Meter m(12, 260, Meter::Type::leds37, Meter::Source::stripInput, Meter::Orientation::vertical);
        m.index = 4;
        m.setTopLeftPosition(20, 10);
        column.addAndMakeVisible(m);
        juce::Component cover;
        cover.setBounds(c.cover);
        cover.setOpaque(c.opaque);
        window.addAndMakeVisible(column);
        // Added after the column and therefore in front of it. addChildComponent does not make it
        // visible, which is left to the case.
        window.addChildComponent(cover);
        cover.setVisible(c.visible);
        if (!c.inFront) cover.toBack();
        host.add(window);
        requests.clear();
        packet();
        EXPECT_EQ(requests.count(), c.metering ? 1u : 0u);
        EXPECT_EQ(m.lit != Meter::nothingRead, c.metering);
    }
}

// Meters in columns in blocks, as the mix view nests them: every change between two packets to what
// shows of them (a block hidden or moved out of the window, a page in front, a column moved out of
// its block) is seen at the next packet, and undoing it brings the meters back.
TEST_F(MeterTest, NestedMetersFollowEveryChangeBetweenPackets)
{
    MeterRequests requests;
    // Level 0 gives lit 0 on a metering meter, so a value of nothingRead can only mean that it did
    // not read.
    for (int s = 0; s < 8; ++s) AE->strips[s]->setChLevels(0, 0, false);
    guitest::Host host;
    // A section of two blocks, each of two columns holding two meters: meter k reads strip k.
    juce::Component section;
    section.setBounds(10, 10, 400, 300);
    std::array<juce::Component, 2> blocks;
    std::array<juce::Component, 4> columns;
    std::vector<std::unique_ptr<Meter>> meters;
    for (int b = 0; b < 2; ++b)
    {
        // The blocks span x 10 to 150 and 160 to 300 within the section.
        blocks[static_cast<size_t>(b)].setBounds(10 + 150 * b, 10, 140, 280);
        section.addAndMakeVisible(blocks[static_cast<size_t>(b)]);
    }
    for (int c = 0; c < 4; ++c)
    {
        juce::Component& column = columns[static_cast<size_t>(c)];
        column.setBounds(70 * (c % 2), 0, 64, 280);
        blocks[static_cast<size_t>(c / 2)].addAndMakeVisible(column);
        for (int side = 0; side < 2; ++side)
        {
            meters.push_back(std::make_unique<Meter>(12, 260, Meter::Type::leds37, Meter::Source::stripInput,
                                                     Meter::Orientation::vertical));
            // Column c holds meters 2c and 2c + 1, so the first block has meters 0 to 3 and the
            // second 4 to 7.
            meters.back()->index = 2 * c + side;
            meters.back()->setTopLeftPosition(20 + 20 * side, 10);
            column.addAndMakeVisible(*meters.back());
        }
    }
    // In front of the blocks, covering the first block whole once shown.
    juce::Component cover;
    cover.setOpaque(true);
    // Reaches from x 0 to 160: it takes in the whole first block and ends where the second begins.
    cover.setBounds(0, 0, 160, 300);
    section.addChildComponent(cover);
    host.add(section);

    // The steps build on each other: apply changes the state the step before left, and metering
    // names the meters that must read afterwards. Moving or leaving out a step changes what the
    // later ones start from.
    struct Step
    {
        const char* name;
        std::function<void()> apply;
        std::set<int> metering;
    };
    const std::set<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    // Moving the section to x = -152 puts the first block at -142 to -2, outside the window, and
    // the second at 8. A turned page does not count as a cover, so everything behind it reads
    // until the transform is taken away. A column at x = 150 lies outside its block of width 140;
    // widened to 220, the block holds it again, as 150 + 64 = 214.
    const Step steps[] = {
        {"everything shows", [] {}, all},
        {"the second block hidden", [&] { blocks[1].setVisible(false); }, {0, 1, 2, 3}},
        {"shown again", [&] { blocks[1].setVisible(true); }, all},
        {"the section moved half out of the window",
         [&] { section.setTopLeftPosition(10 - 160 - 2, 10); },
         {4, 5, 6, 7}},
        {"back in", [&] { section.setTopLeftPosition(10, 10); }, all},
        {"a page in front of the first block", [&] { cover.setVisible(true); }, {4, 5, 6, 7}},
        {"the page sent behind the blocks", [&] { cover.toBack(); }, all},
        {"the page in front again", [&] { cover.toFront(false); }, {4, 5, 6, 7}},
        {"the page made see-through", [&] { gui_modules::setOpaqueShown(cover, false); }, all},
        {"opaque again", [&] { gui_modules::setOpaqueShown(cover, true); }, {4, 5, 6, 7}},
        {"the page taken out", [&] { section.removeChildComponent(&cover); }, all},
        {"put back in front", [&] { section.addAndMakeVisible(cover); }, {4, 5, 6, 7}},
        {"the page turned", [&] { cover.setTransform(juce::AffineTransform::rotation(0.1f)); }, all},
        {"straight again", [&] { cover.setTransform({}); }, {4, 5, 6, 7}},
        {"a packet with nothing changed", [] {}, {4, 5, 6, 7}},
        {"the page gone", [&] { cover.setVisible(false); }, all},
        {"a page over the last column alone",
         [&]
         {
             // Exactly the bounds of the last column within the section: its block starts at x =
             // 160 and the column 70 further on. Only meters 6 and 7 are covered.
             cover.setBounds(160 + 70, 10, 64, 280);
             cover.setVisible(true);
         },
         {0, 1, 2, 3, 4, 5}},
        {"that page gone", [&] { cover.setVisible(false); }, all},
        {"the last column moved out of its block",
         [&] { columns[3].setTopLeftPosition(150, 0); },
         {0, 1, 2, 3, 4, 5}},
        {"the block widened to hold it", [&] { blocks[1].setSize(220, 280); }, all},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.apply();
        // Cleared after the change, so only the packet's own requests are counted.
        requests.clear();
        packet();
        std::set<int> metering;
        // Collected from lit, apart from the request count, so a meter that asks but stays dark
        // fails just like one that keeps an old reading.
        for (size_t k = 0; k < meters.size(); ++k)
            if (meters[k]->lit != Meter::nothingRead) metering.insert(static_cast<int>(k));
        EXPECT_EQ(metering, step.metering);
        EXPECT_EQ(requests.count(), step.metering.size());
        // The others sleep: the next packet does not call them.
        EXPECT_EQ(gui_modules::OffScreenMeters::instance().sleeperCount(),
                  static_cast<int>(meters.size() - step.metering.size()));
    }
    // The instance of OffScreenMeters is not tied to these meters, so it may not hold on to any of
    // them once they are destroyed.
    meters.clear();
    EXPECT_EQ(gui_modules::OffScreenMeters::instance().sleeperCount(), 0);
}

// Records on which thread the meter updates.
class MeterThreadProbe : public Meter
{
public:
    using Meter::Meter;
    // Counts the call and notes the thread before handing it on, so Meter still does its normal
    // update.
    void listener_callback(int id, ncl::Cnode* node) override
    {
        calls++;
        if (!guitest::onMessageThread()) offThread++;
        Meter::listener_callback(id, node);
    }
    // Atomic because a callback could come from another thread while the test reads the counters.
    std::atomic<int> calls{0};
    std::atomic<int> offThread{0};
};

TEST_F(MeterTest, TriggerFromAnotherThreadUpdatesOnTheMessageThread)
{
    AE->strips[7]->setChLevels(0, 0, false);
    guitest::Host host;
    MeterThreadProbe m(12, 260, Meter::Type::leds37, Meter::Source::stripInput, Meter::Orientation::vertical);
    m.index = 7;
    host.add(m);
    // Joined before the checks, so notify() has returned by then. That calls is still 0 shows that
    // the update was queued and did not run on the notifying thread.
    std::thread other([] { AE->meterTrigger->notify(); });
    other.join();
    EXPECT_EQ(m.calls, 0);
    EXPECT_EQ(m.lit, Meter::nothingRead);
    // The message is delivered while the loop is pumped here, so lit can be read once a call has
    // been counted.
    ASSERT_TRUE(guitest::pumpUntil([&] { return m.calls > 0; }));
    EXPECT_EQ(m.lit, 0);
    EXPECT_EQ(m.offThread, 0);
}

TEST_F(MeterTest, GainLedsByType)
{
    struct Case
    {
        Meter::Type type;
        bool on;
        float gain;
        // On barAroundMarker this is the slot reached: 0 above the marker, 1 the marker alone,
        // more below it. A gain of 0.025 still stays on the marker and 0.03 goes above it. -0.5
        // reaches 5 of 10 LEDs past the marker, so 6, while -0.026 rounds to no LED and stays at
        // 1.
        int lit;
    };
    // A unit that is off shows no gain, whatever its value. At 300 pixels barFromTop turns 0.1
    // into 10 of its 100 LEDs and barFromTopTriple into three times that. barBothWays keeps the
    // sign as the direction and has 5 LEDs each way: 0.3 is 1.5 and rounds to 2, -0.25 is -1.25
    // and rounds to -1.
    const Case cases[] = {
        {Meter::Type::barFromTop, false, -3.0f, 0},       {Meter::Type::barAroundMarker, false, -3.0f, 1},
        {Meter::Type::barAroundMarker, true, 0.03f, 0},   {Meter::Type::barAroundMarker, true, 0.025f, 1},
        {Meter::Type::barAroundMarker, true, -0.025f, 1}, {Meter::Type::barAroundMarker, true, -0.5f, 6},
        {Meter::Type::barAroundMarker, true, -0.026f, 1}, {Meter::Type::barFromTopTriple, true, 0.1f, 30},
        {Meter::Type::barFromTop, true, 0.1f, 10},        {Meter::Type::barBothWays, true, -0.25f, -1},
        {Meter::Type::barBothWays, true, 0.3f, 2},        {Meter::Type::barFromBottom, true, 1.0f, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " on " << c.on << " gain " << c.gain);
        Meter m(10, 300, c.type, Meter::Source::dynamicsGain, Meter::Orientation::vertical);
        m.showGain(c.on, c.gain);
        EXPECT_EQ(m.lit, c.lit);
    }
}

TEST_F(MeterTest, GainSourcesShowTheirStripsUnit)
{
    struct Case
    {
        const char* name;
        Meter::Source source;
        int index;
        bool on;
        float gain;
        int expectLit;
    };
    // 0.62 gives floor(6.7) = 6. A gate that is off gives 0, which is a reading; a strip without a
    // gate has nothing to read, so its meter stays at nothingRead.
    const Case cases[] = {
        // 10 LEDs: lit = floor(10 g + 0.5).
        {"gate on", Meter::Source::gateGain, 3, true, 0.3f, 3},
        {"gate off", Meter::Source::gateGain, 3, false, 0.3f, 0},
        {"bus dynamics", Meter::Source::dynamicsGain, 50, true, 0.62f, 6},
        {"aux without a gate", Meter::Source::gateGain, 41, true, 0.5f, Meter::nothingRead},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ae::Cchannel* strip = AE->strips[c.index];
        // An entry is null where the strip has no such unit, hence the check before use.
        for (ae::Cdynamics* unit : strip->dynamics)
            if (unit != nullptr)
            {
                unit->on->setPos(c.on ? 1 : 0);
                unit->setGain(c.gain);
            }
        guitest::Host host;
        Meter m(7, 30, Meter::Type::barFromBottom, c.source, Meter::Orientation::vertical);
        m.index = c.index;
        host.add(m, 10, 10);
        packet();
        EXPECT_EQ(m.lit, c.expectLit);
    }
}

TEST_F(MeterTest, AutomixGainLightsOneLedPerDb)
{
    struct Case
    {
        int value;
        int lit;
    };
    // The gain is negative, in 1/256 dB, and is rounded to whole LEDs: -100 is 0.39 dB and lights
    // none, -200 is 0.78 dB and lights one.
    for (const Case c : {Case{0, 0}, Case{-2560, 10}, Case{-256, 1}, Case{-100, 0}, Case{-200, 1}})
    {
        SCOPED_TRACE(c.value);
        Meter m(7, 90, Meter::Type::barFromTop, Meter::Source::automixGain, Meter::Orientation::vertical);
        // The value is passed as unsigned, as the model stores it, and showAutomix has to take it
        // as signed again.
        m.showAutomix(static_cast<uint32_t>(c.value));
        EXPECT_EQ(m.lit, c.lit);
    }
}

TEST_F(MeterTest, BarPainting)
{
    const juce::Colour on(0xFFF25056), off(col_greyscale[0]), marker(col_greyscale[5]);
    struct Case
    {
        const char* name;
        Meter::Type type;
        int h;
        bool gainOn;
        float gain;
        // Slots count from the top, 3 pixels each. The three lists name the slots that must be
        // lit, dark or marker; dark slots are only sampled.
        std::vector<int> onSlots;
        std::vector<int> offSlots;
        std::vector<int> markerSlots;
    };
    // At height 30, 0.3 lights 3 of 10 LEDs. At height 36 barBothWays has its marker in slot 5,
    // and 0.4 lights 2 of the 5 LEDs on one side of it. barAroundMarker has its marker in slot 1,
    // with room for one LED above: 0.5 lights just that one, while -0.5 lights 5 below.
    const Case cases[] = {
        // 10 LEDs (h 30).
        {"12 from the top", Meter::Type::barFromTop, 30, true, 0.3f, {0, 1, 2}, {3, 9}, {}},
        {"15 from the bottom", Meter::Type::barFromBottom, 30, true, 0.3f, {7, 8, 9}, {0, 6}, {}},
        {"16 upwards", Meter::Type::barBothWays, 36, true, 0.4f, {3, 4}, {0, 2, 6, 10}, {5}},
        {"16 downwards", Meter::Type::barBothWays, 36, true, -0.4f, {6, 7}, {0, 4, 8, 10}, {5}},
        {"17 above the marker", Meter::Type::barAroundMarker, 36, true, 0.5f, {0}, {2, 10}, {1}},
        {"17 below the marker",
         Meter::Type::barAroundMarker,
         36,
         true,
         -0.5f,
         {2, 3, 4, 5, 6},
         {0, 7, 10},
         {1}},
        {"17 nothing", Meter::Type::barAroundMarker, 36, true, 0.0f, {}, {0, 2, 10}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Meter m(7, c.h, c.type, Meter::Source::dynamicsGain, Meter::Orientation::vertical);
        m.onColour = on.getARGB();
        m.showGain(c.gainOn, c.gain);
        // Slot s starts at y = 3s, so this reads its first row, near the middle of the width of 7.
        for (int s : c.onSlots) EXPECT_EQ(guitest::pixelAt(m, 3, s * 3), on) << "slot " << s;
        for (int s : c.offSlots) EXPECT_EQ(guitest::pixelAt(m, 3, s * 3), off) << "slot " << s;
        for (int s : c.markerSlots) EXPECT_EQ(guitest::pixelAt(m, 3, s * 3), marker) << "slot " << s;
    }
}

TEST_F(MeterTest, BarMetersBeforeAnyReadingAreDark)
{
    // These types start at nothingRead, which the painting must not take for a length of the bar.
    // The types that fill from the top start at lit 0 and are left out.
    for (const Meter::Type type :
         {Meter::Type::barFromBottom, Meter::Type::barBothWays, Meter::Type::barAroundMarker})
    {
        SCOPED_TRACE(static_cast<int>(type));
        Meter m(7, 30, type, Meter::Source::dynamicsGain, Meter::Orientation::vertical);
        ASSERT_EQ(m.lit, Meter::nothingRead);
        for (const int s : {0, 2, 4, 9})
            EXPECT_NE(guitest::pixelAt(m, 3, s * 3), juce::Colour(m.onColour)) << s;
    }
}

TEST_F(MeterTest, ScaleCaptionsAndPlaces)
{
    struct Case
    {
        Meter::Type type;
        MeterScale::Captions captions;
        int count;
        // Bounds of the caption after CLIP. In a column it lies six pitches down on leds37 (6 * 7
        // = 42) and leds37Fine (6 * 3 = 18), and three on leds19 and leds16 (3 * 9 = 27).
        juce::Rectangle<int> second;
        juce::Justification just;
    };
    // leds16 is given row but lays its captions out as a column, at x = 0 and right-aligned.
    // leds11 has no captions.
    const Case cases[] = {
        {Meter::Type::leds37,
         MeterScale::Captions::column,
         7,
         {0, 42, 30, 14},
         juce::Justification::centredRight},
        {Meter::Type::leds37, MeterScale::Captions::row, 7, {275, 0, 30, 14}, juce::Justification::centred},
        {Meter::Type::leds19,
         MeterScale::Captions::column,
         7,
         {0, 27, 30, 14},
         juce::Justification::centredRight},
        {Meter::Type::leds37Fine,
         MeterScale::Captions::row,
         7,
         {140, 0, 30, 14},
         juce::Justification::centred},
        {Meter::Type::leds37Fine,
         MeterScale::Captions::column,
         7,
         {0, 18, 30, 14},
         juce::Justification::centredRight},
        {Meter::Type::leds16,
         MeterScale::Captions::row,
         6,
         {0, 27, 30, 14},
         juce::Justification::centredRight},
        {Meter::Type::leds11, MeterScale::Captions::column, 0, {}, juce::Justification::centredRight},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " captions " << static_cast<int>(c.captions));
        MeterScale s(400, 400, c.type, c.captions);
        int shown = 0;
        // Labels a type does not use are hidden rather than missing, so the visible ones are
        // counted.
        for (auto& l : s.labels) shown += l->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.count);
        // Without captions, the texts and places below have nothing to be compared with.
        if (c.count == 0) continue;
        EXPECT_EQ(s.labels[0]->getText(), "CLIP");
        EXPECT_EQ(s.labels[1]->getBounds(), c.second);
        EXPECT_EQ(s.labels[1]->getJustificationType(), c.just);
        // The visible captions come first in labels, so the last one sits at count - 1.
        EXPECT_EQ(s.labels[static_cast<size_t>(c.count - 1)]->getText(), "-60");
        if (c.type == Meter::Type::leds16)
        {
            EXPECT_EQ(s.labels[4]->getText(), "-48");
        }
    }
}

} // namespace
