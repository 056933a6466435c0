/*
 * Checks the single parameter: how a write by value, raw position, step or text becomes position,
 * stepIndex and value, and how these read back as text. Small functions each apply one definition
 * to a Cpar, and tables pair such a definition with a write and the state expected after it. Later
 * tests cover notification, read-only, strings, defaults, redefinition and copying of definitions.
 * Where notifications matter, the parameter gets a Crecorder as parent, which counts the calls;
 * many of the others have no parent at all.
 */
#include "core/ncl_par.h"

#include "core/strings.h"
#include "ncl_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace ncl;
using ncltest::Crecorder;
using ncltest::text;

namespace
{
// One table with two halves: three short texts, then the three long texts in the same order. A
// definition that announces long texts needs twice as many entries as it has steps.
const char* const onOffAuto[] = {"off", "on", "auto", "OFF LONG", "ON LONG", "AUTO MODE"};
const char* const shortOnly[] = {"A", "B", "C"};
const float widths[] = {0.5f, 1.0f, 2.0f};
const char* const widthLabels[] = {"LOW", "MID", "HIGH"};

using Define = std::function<void(Cpar&)>;
using Write = std::function<void(Cpar&)>;

void trim(Cpar& p)
{
    // A negative step on a symmetric range makes a detent: positions 0.46 to 0.54 all mean the
    // centre value, and the two halves share the rest. The number of steps is 24 / 0.5 + 1 = 49.
    p.defineLinFloat("trim", "TRIM", U_DB, -12, 12, -0.5f, "%.1f", 0);
}
void mix(Cpar& p)
{
    // A step of 0 means continuous: no steps, so stepIndex stays 0.
    p.defineLinFloat("mix", "MIX", U_PCT, 0, 100, 0, "%.1f");
}
void gain(Cpar& p)
{
    p.defineLinFloat("gain", "GAIN", 0, 0, 10, 0.5f, "%.1f");
}
void falling(Cpar& p)
{
    // The minimum lies above the maximum, so the value falls as the position rises: 3 sits at (10
    // - 3) / 10 = 0.7.
    p.defineLinFloat("fall", "FALL", 0, 10, 0, 1, "%.0f");
}
void release(Cpar& p)
{
    // Each of the 200 intervals multiplies the value by the same factor: value = 10 * 300 ^ (step
    // / 200).
    p.defineLogFloat("rel", "RELEASE", U_MS, 10, 3000, 201, "%.0f");
    p.setEndTexts(nullptr, "AUTO");
}
void fader(Cpar& p)
{
    p.defineLevel("fdr", "FADER", 0);
}
void count(Cpar& p)
{
    p.defineInt("n", "N", 0, 0, 100);
}
void onoff(Cpar& p)
{
    // The range 0..1 turns an integer into a switch that shows and accepts ON and OFF.
    p.defineInt("on", "ON", 0, 0, 1);
}
void mode(Cpar& p)
{
    p.defineEnum("mode", "MODE", 0, 3, onOffAuto, true);
}
void width(Cpar& p)
{
    p.defineFenum("w", "WIDTH", 0, 3, widths, "%.1f", nullptr);
}
void labelled(Cpar& p)
{
    p.defineFenum("w", "WIDTH", 0, 3, widths, "%.1f", widthLabels);
}

// One definition, the write or writes applied to a fresh parameter, and the state that must
// follow.
struct LawCase
{
    const char* what;
    Define define;
    Write write;
    float position;
    int step;
    float value;
    const char* shown;   // with unit, for display; null: not checked
    const char* written; // without unit, not for display; null: not checked
};

const float nan = std::numeric_limits<float>::quiet_NaN();

// Two rows traced. Setting the detent to 6 gives 0.54 + 0.46 * 6 / 12 = 0.77. Setting the release
// to 100 gives ln(10) / ln(300) * 200 = 80.7, so step 81, position 0.405 and value 100.7475.
// Linear and logarithmic values move the position onto the step, but an integer keeps its exact
// position: 33.4 gives position 0.334 with step and value 33.
const LawCase lawCases[] = {
    {"detent set 6", trim, [](Cpar& p) { p.set(6); }, 0.77f, 36, 6, "6.0 dB", "6.0"},
    {"detent zone low edge", trim, [](Cpar& p) { p.setRaw(0.46f); }, 0.46f, 24, 0, "0.0 dB", "0.0"},
    {"detent zone high edge", trim, [](Cpar& p) { p.setRaw(0.54f); }, 0.54f, 24, 0, nullptr, "0.0"},
    {"detent set 0", trim, [](Cpar& p) { p.set(0); }, 0.5f, 24, 0, nullptr, nullptr},
    {"detent set -6", trim, [](Cpar& p) { p.set(-6); }, 0.23f, 12, -6, "-6.0 dB", nullptr},
    {"detent top", trim, [](Cpar& p) { p.set(12); }, 1, 48, 12, nullptr, nullptr},
    {"detent below range", trim, [](Cpar& p) { p.set(-40); }, 0, 0, -12, nullptr, nullptr},
    {"detent setPos", trim, [](Cpar& p) { p.setPos(36); }, 0.77f, 36, 6, nullptr, nullptr},
    {"detent step out of the centre", trim,
     [](Cpar& p)
     {
         p.set(0);
         // The centre is step 24, and the next one starts from the edge of the zone: 0.54 + 0.46 /
         // 24 = 0.5591667.
         p.step(1);
     },
     0.5591667f, 25, 0.5f, nullptr, nullptr},
    {"continuous", mix, [](Cpar& p) { p.set(33.3f); }, 0.333f, 0, 33.3f, "33.3 %", "33.3"},
    {"continuous ignores setPos", mix,
     [](Cpar& p)
     {
         p.set(20);
         // There are no steps to choose from, so this write has no effect and 20 stays.
         p.setPos(5);
     },
     0.2f, 0, 20, nullptr, nullptr},
    {"stepped rounds to a step", gain, [](Cpar& p) { p.set(3.3f); }, 0.35f, 7, 3.5f, "3.5", "3.5"},
    {"falling range", falling, [](Cpar& p) { p.set(3); }, 0.7f, 7, 3, nullptr, "3"},
    {"log bottom", release, [](Cpar& p) { p.set(10); }, 0, 0, 10, "10 ms", "10"},
    {"log middle", release, [](Cpar& p) { p.set(100); }, 0.405f, 81, 100.7475f, "101 ms", nullptr},
    {"log position", release, [](Cpar& p) { p.setRaw(0.5f); }, 0.5f, 100, 173.2051f, nullptr, nullptr},
    {"log last step shows its text", release, [](Cpar& p) { p.set(3000); }, 1, 200, 3000, "AUTO", "3000"},
    {"log last text selects the last step", release, [](Cpar& p) { p.setString("auto"); }, 1, 200, 3000,
     "AUTO", nullptr},
    {"fader 0 dB", fader, [](Cpar& p) { p.set(0); }, 0.75f, 767, 0, "0.0 dB", "0.0"},
    {"fader -oo", fader, [](Cpar& p) { p.set(-144); }, 0, 0, -144, "-oo dB", "-oo"},
    {"fader above +10", fader, [](Cpar& p) { p.set(20); }, 1, 1023, 10, "10.0 dB", "10.0"},
    {"fader -10", fader, [](Cpar& p) { p.set(-10); }, 0.5f, 512, -10, nullptr, "-10.0"},
    {"fader -30", fader, [](Cpar& p) { p.set(-30); }, 0.25f, 256, -30, nullptr, "-30.0"},
    {"fader -60", fader, [](Cpar& p) { p.set(-60); }, 0.0625f, 64, -60, nullptr, "-60.0"},
    {"fader -89", fader, [](Cpar& p) { p.set(-89); }, 1.0f / 480, 2, -89, "-89.0 dB", nullptr},
    {"fader -90 is the bottom", fader, [](Cpar& p) { p.set(-90); }, 0, 0, -144, nullptr, "-oo"},
    {"fader text -oo", fader,
     [](Cpar& p)
     {
         // A fresh parameter stands at position 0, which is already -oo. Starting from 0 dB makes
         // sure that the text does the work.
         p.set(0);
         p.setString("-oo");
     },
     0, 0, -144, nullptr, nullptr},
    {"fader not a number is 0 dB", fader, [](Cpar& p) { p.set(nan); }, 0.75f, 767, 0, nullptr, nullptr},
    {"fader step", fader,
     [](Cpar& p)
     {
         p.set(0);
         // 0 dB lies at 0.75, and 0.75 * 1023 rounds to step 767. One step up gives position 768 /
         // 1023, where the law 40 * position - 30 yields about 0.03 dB.
         p.step(1);
     },
     768.0f / 1023, 768, 40.0f * 768 / 1023 - 30, nullptr, nullptr},
    {"fader text number", fader, [](Cpar& p) { p.setString("-20"); }, 0.375f, 384, -20, nullptr, nullptr},
    {"integer", count, [](Cpar& p) { p.setInt(50); }, 0.5f, 50, 50, "50", "50"},
    {"integer clamps low", count, [](Cpar& p) { p.set(-5); }, 0, 0, 0, nullptr, nullptr},
    {"integer clamps high", count, [](Cpar& p) { p.set(150); }, 1, 100, 100, nullptr, nullptr},
    {"integer rounds", count, [](Cpar& p) { p.set(33.4f); }, 0.334f, 33, 33, nullptr, nullptr},
    {"detent infinite", trim, [](Cpar& p) { p.set(std::numeric_limits<float>::infinity()); }, 1, 48, 12,
     nullptr, nullptr},
    {"detent minus infinite", trim, [](Cpar& p) { p.set(-std::numeric_limits<float>::infinity()); }, 0, 0,
     -12, nullptr, nullptr},
    {"detent huge", trim, [](Cpar& p) { p.set(1e30f); }, 1, 48, 12, nullptr, nullptr},
    {"log infinite", release, [](Cpar& p) { p.set(std::numeric_limits<float>::infinity()); }, 1, 200, 3000,
     nullptr, nullptr},
    {"log zero", release, [](Cpar& p) { p.set(0); }, 0, 0, 10, nullptr, nullptr},
    {"fenum infinite", width, [](Cpar& p) { p.set(std::numeric_limits<float>::infinity()); }, 0, 0, 0.5f,
     nullptr, nullptr},
    {"integer not a number is 0", count,
     [](Cpar& p)
     {
         // Moves away from 0 first, to show that NaN is written as 0 and not ignored.
         p.set(40);
         p.set(nan);
     },
     0, 0, 0, nullptr, nullptr},
    {"switch on", onoff, [](Cpar& p) { p.set(1); }, 1, 1, 1, "ON", "1"},
    {"switch off", onoff, [](Cpar& p) { p.set(0); }, 0, 0, 0, "OFF", "0"},
    {"switch click", onoff, [](Cpar& p) { p.click(); }, 1, 1, 1, nullptr, nullptr},
    {"switch text on", onoff, [](Cpar& p) { p.setString("On"); }, 1, 1, 1, nullptr, nullptr},
    {"switch text off", onoff,
     [](Cpar& p)
     {
         p.set(1);
         p.setString("OFF");
     },
     0, 0, 0, nullptr, nullptr},
    {"enum by index text", mode, [](Cpar& p) { p.setString("#2"); }, 1, 2, 2, "AUTO MODE", "auto"},
    {"enum by short text in other case", mode, [](Cpar& p) { p.setString("ON"); }, 0.5f, 1, 1, "ON LONG",
     "on"},
    {"enum long text is not accepted", mode, [](Cpar& p) { p.setString("ON LONG"); }, 0, 0, 0, nullptr,
     nullptr},
    {"enum click wraps", mode,
     [](Cpar& p)
     {
         // Starts on the last of three steps, so the click has to wrap round to the first.
         p.setPos(2);
         p.click();
     },
     0, 0, 0, nullptr, "off"},
    {"enum setInt", mode, [](Cpar& p) { p.setInt(1); }, 0.5f, 1, 1, nullptr, nullptr},
    {"fenum nearest", width, [](Cpar& p) { p.set(1.4f); }, 0.5f, 1, 1, "1.0", "1.0"},
    {"fenum first of two equally near", width, [](Cpar& p) { p.set(1.5f); }, 0.5f, 1, 1, nullptr, nullptr},
    {"fenum above the middle", width, [](Cpar& p) { p.set(1.6f); }, 1, 2, 2, nullptr, nullptr},
    {"fenum below the table", width, [](Cpar& p) { p.set(-3); }, 0, 0, 0.5f, nullptr, nullptr},
    {"fenum label", labelled, [](Cpar& p) { p.set(2); }, 1, 2, 2, "HIGH", "2.0"},
    {"fenum text", labelled, [](Cpar& p) { p.setString("1"); }, 0.5f, 1, 1, "MID", nullptr},
};

TEST(NclParLaws, ValueLawsByEveryWrite)
{
    for (const auto& c : lawCases)
    {
        SCOPED_TRACE(c.what);
        Cnode owner;
        Cpar p(&owner);
        c.define(p);
        c.write(p);
        EXPECT_NEAR(p.position.load(), c.position, 1e-5f);
        EXPECT_EQ(p.stepIndex.load(), c.step);
        // The tolerance is 0.001 for small values and grows with the value, to 3 at 3000.
        EXPECT_NEAR(p.value.load(), c.value, 1e-3f * std::max(1.0f, std::fabs(c.value)));
        // nonZero follows the step, not the value. A trim at 0 dB is on step 24 and counts as
        // non-zero; at -12 dB, or for a continuous parameter, the step is 0 and it does not.
        EXPECT_EQ(p.nonZero.load(), c.step > 0);
        if (c.shown != nullptr)
        {
            EXPECT_EQ(text(p, true, true), c.shown);
        }
        if (c.written != nullptr)
        {
            EXPECT_EQ(text(p, false, false), c.written);
        }
    }
}

TEST(NclParLaws, FaderLawKnots)
{
    struct Knot
    {
        float position;
        float db;
        int step;
    };
    // The law has four straight pieces: 40 * p - 30 from 0.5 up, 80 * p - 50 from 0.25, 160 * p -
    // 70 from 0.0625 and 480 * p - 90 below that. 1 / 1024 gives -89.53125, but the smaller 0.0009
    // already counts as -144, although it still rounds to step 1. Positions outside 0..1 are
    // clamped.
    const Knot knots[] = {
        {1.0f, 10.0f, 1023},   {0.75f, 0.0f, 767},           {0.5f, -10.0f, 512},   {0.25f, -30.0f, 256},
        {0.0625f, -60.0f, 64}, {1.0f / 1024, -89.53125f, 1}, {0.0009f, -144.0f, 1}, {0.0f, -144.0f, 0},
        {0.6f, -6.0f, 614},    {0.375f, -20.0f, 384},        {2.0f, 10.0f, 1023},   {-1.0f, -144.0f, 0},
    };
    for (const auto& k : knots)
    {
        SCOPED_TRACE(k.position);
        Cpar p(nullptr);
        fader(p);
        p.setRaw(k.position);
        EXPECT_NEAR(p.value.load(), k.db, 1e-4f);
        EXPECT_EQ(p.stepIndex.load(), k.step);
    }
}

TEST(NclParDefine, StepsAndSizes)
{
    Cpar p(nullptr);
    trim(p);
    EXPECT_TRUE(p.detent());
    EXPECT_EQ(p.steps(), 49);
    EXPECT_FLOAT_EQ(p.stepSize(), 0.5f);
    EXPECT_EQ(p.getType(), T_LIN);
    EXPECT_EQ(p.getUnit(), U_DB);
    EXPECT_TRUE(p.hasDefault());

    mix(p);
    EXPECT_FALSE(p.detent());
    EXPECT_EQ(p.steps(), 0);
    // Without steps, the step size is the whole range.
    EXPECT_FLOAT_EQ(p.stepSize(), 100.0f);
    EXPECT_FALSE(p.hasDefault());
    // No default was given, yet asking for its value is allowed and gives 0.
    EXPECT_FLOAT_EQ(p.defaultValue(), 0.0f);

    falling(p);
    EXPECT_EQ(p.steps(), 11);
    EXPECT_FLOAT_EQ(p.stepSize(), -1.0f);

    // A negative step without a symmetric range makes no detent.
    p.defineLinFloat("x", nullptr, 0, 0, 10, -1, "%.0f");
    EXPECT_FALSE(p.detent());
    EXPECT_EQ(p.steps(), 11);

    release(p);
    EXPECT_EQ(p.steps(), 201);
    // On a logarithmic range the step size is a distance in natural logarithms: ln(3000 / 10) /
    // 200.
    EXPECT_NEAR(p.stepSize(), std::log(300.0f) / 200, 1e-7f);
    EXPECT_EQ(p.lastText(), std::string("AUTO"));

    fader(p);
    EXPECT_EQ(p.steps(), 1024);
    EXPECT_EQ(p.getUnit(), U_DB); // the level definition adds the unit itself
    // The "AUTO" set by the definition before this one must not survive into the new one.
    EXPECT_EQ(p.lastText(), nullptr);

    p.defineInt("i", nullptr, 0, -5, 5);
    EXPECT_EQ(p.steps(), 11);
    EXPECT_FLOAT_EQ(p.minValue(), -5.0f);

    mode(p);
    EXPECT_EQ(p.steps(), 3);
    // The long table starts at the second half of the texts, so it takes the same index as the
    // short one.
    EXPECT_EQ(p.longTable()[2], std::string("AUTO MODE"));
    p.defineEnum("e", nullptr, 0, 3, shortOnly, false);
    EXPECT_EQ(p.def().longTexts, nullptr);
}

TEST(NclParDefine, RedefinitionKeepsPositionAndTrackingAndSetsFirstSend)
{
    Cnode owner;
    Cpar p(&owner, 3);
    count(p);
    p.set(25);
    p.recflag(true);
    p.readonly(true);
    p.setEndTexts(nullptr, "MAX");

    // The position survives while the rest is worked out anew: 25 of 100 is 0.25, and on the new
    // 20 intervals that is step 5 with value 2.5.
    p.defineLinFloat("x", "X", 0x40, 0, 10, 0.5f, "%.1f");
    EXPECT_FLOAT_EQ(p.position.load(), 0.25f);
    EXPECT_EQ(p.stepIndex.load(), 5);
    EXPECT_FLOAT_EQ(p.value.load(), 2.5f);
    EXPECT_EQ(p.lastText(), nullptr);
    const unsigned f = p.flags.load();
    EXPECT_EQ(f & F_UPDATE, 0x40u);
    EXPECT_NE(f & F_TRACKING, 0u);
    EXPECT_NE(f & F_FIRSTSEND, 0u);
    EXPECT_EQ(f & F_READONLY, 0u); // taken from the new flags
    EXPECT_EQ(p.index, 3);
    EXPECT_STREQ(p.name, "x");
}

TEST(NclParWrite, FirstSendNotifiesOnceAndTriggersAlways)
{
    Crecorder owner(nullptr, "owner", nullptr, 0);
    Cpar p(&owner);
    p.defineInt("n", nullptr, 0x8, 0, 10);
    // The value is 0 already, but the first write after a definition is reported all the same. The
    // repeats below change nothing and stay silent.
    p.set(0);
    EXPECT_EQ(owner.direct.load(), 1);
    EXPECT_EQ(owner.lastDirectBits.load(), 0x8u);
    p.set(0);
    p.setRaw(0);
    EXPECT_EQ(owner.direct.load(), 1);
    p.set(4);
    EXPECT_EQ(owner.direct.load(), 2);

    CparTrigger t(&owner, "go", nullptr, 0x2);
    // A trigger reports each write, also when the value is the same: two earlier calls plus three
    // make 5.
    t.set(1);
    t.set(1);
    t.set(1);
    EXPECT_EQ(owner.direct.load(), 5);
    EXPECT_EQ(owner.lastDirectBits.load(), 0x2u);
}

TEST(NclParWrite, ReadOnlyRefusesWithoutForce)
{
    Crecorder owner(nullptr, "owner", nullptr, 0);
    Cpar p(&owner);
    count(p);
    p.set(10);
    p.readonly(true);
    const int before = owner.direct.load();

    p.set(20);
    p.setRaw(0.9f);
    p.setPos(30);
    p.setInt(40);
    // For texts, the result tells whether the text could be read, not whether it was stored.
    EXPECT_TRUE(p.setString("50")); // refused, but the text was understood
    EXPECT_FALSE(p.setString("x")); // not a number at all
    p.adjust(0.1f, false);
    p.step(1);
    p.click();
    EXPECT_EQ(p.stepIndex.load(), 10);
    EXPECT_EQ(owner.direct.load(), before);

    p.set(20, true);
    EXPECT_EQ(p.stepIndex.load(), 20);
    // "#" introduces a step index instead of a value, and the third argument forces the write.
    p.setString("#30", -1, true);
    EXPECT_EQ(p.stepIndex.load(), 30);
}

TEST(NclParWrite, ReadOnlyAcceptsTheCurrentStepIndex)
{
    Crecorder owner(nullptr, "owner", nullptr, 0);
    Cpar p(&owner);
    mode(p);
    p.setPos(1);
    p.readonly(true);
    // The redefinition keeps step 1 but arms the first-send again. F_READONLY is passed because
    // the read-only state comes from the new flags.
    p.defineEnum("mode", "MODE", F_READONLY, 3, onOffAuto, true); // first-send again
    const int before = owner.direct.load();
    p.setPos(1);
    EXPECT_EQ(owner.direct.load(), before + 1); // unchanged, but first-send lets it through
    // The first-send is used up by now. This text and the next name the step already set, so they
    // are accepted without a notification.
    EXPECT_TRUE(p.setString("#1"));
    EXPECT_TRUE(p.setString("on"));
    EXPECT_TRUE(p.setString("auto")); // refused: another step
    EXPECT_EQ(p.stepIndex.load(), 1);
    EXPECT_EQ(owner.direct.load(), before + 1);
}

TEST(NclParWrite, TextWrites)
{
    Cpar p(nullptr);
    mode(p);
    EXPECT_FALSE(p.setString("ON LONG"));
    EXPECT_FALSE(p.setString(""));
    EXPECT_FALSE(p.setString(nullptr));
    EXPECT_FALSE(p.setString("#x"));
    // The count of 6 includes two NULs after the four letters. They are dropped, as otherwise the
    // text would not match "auto".
    EXPECT_TRUE(p.setString("auto\0\0", 6)); // trailing NULs within the count do not count
    EXPECT_EQ(p.stepIndex.load(), 2);
    // The count ends the text after "on"; the letters behind it are not looked at.
    EXPECT_TRUE(p.setString("onxx", 2));
    EXPECT_EQ(p.stepIndex.load(), 1);

    Cpar f(nullptr);
    f.defineLinFloat("f", "FREQ", U_HZ, 0, 20000, 0, "%.0f");
    EXPECT_TRUE(f.setString("1k5")); // "k" is the decimal mark of thousands
    EXPECT_FLOAT_EQ(f.value.load(), 1500.0f);
    // A text that is not a number is refused and leaves the former 1500 in place.
    EXPECT_FALSE(f.setString("abc"));
    EXPECT_FLOAT_EQ(f.value.load(), 1500.0f);
    EXPECT_FALSE(f.setString(""));

    Cpar q(nullptr);
    q.defineLinFloat("q", "Q", 0, 0, 10, 0, "%.2f");
    // The last argument converts the number as a width: 2 is stored as 0.7071, and 0 remains 0.
    EXPECT_TRUE(q.setString("2", -1, false, 0, true)); // a width where a Q is meant
    EXPECT_NEAR(q.value.load(), 0.70710678f, 1e-5f);
    EXPECT_TRUE(q.setString("0", -1, false, 0, true));
    EXPECT_FLOAT_EQ(q.value.load(), 0.0f);

    Cpar g(nullptr);
    g.defineLinFloat("g", "G", 0, 0, 10, 1, "%.0f");
    g.setEndTexts("OFF", nullptr);
    EXPECT_TRUE(g.setString("5"));
    // An end text selects its end of the range, in either case. The 5 written before it makes the
    // move to step 0 visible.
    EXPECT_TRUE(g.setString("off"));
    EXPECT_EQ(g.stepIndex.load(), 0);
}

TEST(NclParWrite, EmptyTextNotifiesATriggerEnumeration)
{
    Crecorder owner(nullptr, "owner", nullptr, 0);
    Cpar p(&owner);
    p.defineEnum("act", nullptr, F_FORCENOTIFY, 3, shortOnly, false);
    const int before = owner.direct.load();
    // Both texts are refused, yet each one notifies because of F_FORCENOTIFY.
    EXPECT_FALSE(p.setString(""));
    EXPECT_FALSE(p.setString("nosuch"));
    EXPECT_EQ(owner.direct.load(), before + 2);
}

TEST(NclParWrite, AdjustScalesByTheNumberOfSteps)
{
    struct AdjustCase
    {
        const char* what;
        Define define;
        float delta;
        float expected;
    };
    // Scaling divides the movement by 384 for 101 steps and for a continuous range: 3.84 becomes
    // 0.01. More steps divide by more, 1023 for the fader and 522 for the detent, whose 480
    // intervals share 0.92 of the travel. With just 3 steps the movement grows by 16 / 3, so that
    // it does not take too long to reach the next one.
    const AdjustCase cases[] = {
        {"unscaled", count, 0.1f, 0.1f},
        {"101 steps", count, 3.84f, 0.01f},
        {"3 steps", mode, 3.84f, 0.01f * 16 / 3},
        {"continuous", mix, 3.84f, 0.01f},
        {"1024 steps", fader, 10.23f, 0.01f},
        {"481 steps with detent", [](Cpar& p) { p.defineLinFloat("t", nullptr, 0, -24, 24, -0.1f, "%.1f"); },
         5.22f, 0.01f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cpar p(nullptr);
        c.define(p);
        // Starting at 0 makes the resulting position equal to the distance moved.
        p.setRaw(0);
        // The row's own text decides whether scaling is on, so renaming "unscaled" would change
        // what that row tests.
        p.adjust(c.delta, std::string(c.what) != "unscaled");
        EXPECT_NEAR(p.position.load(), c.expected, 1e-6f);
    }
}

TEST(NclParWrite, StepAndClickLimits)
{
    Cpar p(nullptr);
    count(p);
    p.set(99);
    // Stepping stops at the ends, 99 + 5 giving 100, whereas a click wraps round.
    p.step(5);
    EXPECT_EQ(p.stepIndex.load(), 100);
    p.step(-200);
    EXPECT_EQ(p.stepIndex.load(), 0);

    Cpar one(nullptr);
    // With a minimum equal to the maximum there is a single step, and neither call can leave it.
    one.defineInt("one", nullptr, 0, 3, 3);
    one.click();
    one.step(1);
    EXPECT_FLOAT_EQ(one.value.load(), 3.0f);

    Cpar s(nullptr);
    s.defineStr("s", nullptr, 0, 8);
    s.setString("ab");
    // Clicks, steps and numeric writes do not apply to a string and must leave its text alone.
    s.click();
    s.step(1);
    s.set(5);
    s.setPos(1);
    EXPECT_STREQ(s.getString(false), "ab");
}

TEST(NclParString, WritesCutHashAndScope)
{
    Crecorder owner(nullptr, "owner", nullptr, 0);
    CparStr s(&owner, "name", "NAME", 0, 8);
    EXPECT_EQ(s.getType(), T_STR);
    // For a string, steps() is the capacity and stepIndex the current length.
    EXPECT_EQ(s.steps(), 8);
    EXPECT_EQ(s.getStrHash(), 0u);

    EXPECT_TRUE(s.setString("abc"));
    EXPECT_STREQ(s.getString(false), "abc");
    EXPECT_EQ(s.stepIndex.load(), 3);
    EXPECT_EQ(s.getStrHash(), 0xaac86121u);
    EXPECT_EQ(text(s, false, false, true), "abc");
    const int afterFirst = owner.direct.load();
    EXPECT_TRUE(s.setString("abc"));
    EXPECT_EQ(owner.direct.load(), afterFirst);

    // A text that is too long is cut to the capacity of 8 and still counts as accepted.
    EXPECT_TRUE(s.setString("0123456789"));
    EXPECT_STREQ(s.getString(false), "01234567");
    EXPECT_EQ(s.stepIndex.load(), 8);

    EXPECT_TRUE(s.setString(""));
    EXPECT_EQ(s.getStrHash(), 0u);
    EXPECT_EQ(s.stepIndex.load(), 0);

    s.setString("ab");
    // Writing behind the end fills the gap: "ab" gets blanks at indexes 2 and 3 before the x at 4.
    s.setStrChr(4, 'x');
    EXPECT_STREQ(s.getString(false), "ab  x");
    const int beforeSame = owner.direct.load();
    s.setStrChr(4, 'x');
    EXPECT_EQ(owner.direct.load(), beforeSame);

    // Each "+" is a set switch and its index is the switch number; indexes outside the text count
    // as not set.
    s.setString("+-++");
    EXPECT_TRUE(s.isSet(0));
    EXPECT_FALSE(s.isSet(1));
    EXPECT_FALSE(s.isSet(4));
    EXPECT_FALSE(s.isSet(-1));
    EXPECT_FALSE(s.isAllSet());
    EXPECT_FALSE(s.isNoneSet());
    s.setString("++++");
    EXPECT_FALSE(s.isAllSet()); // every character of the capacity counts
    s.setString("++++++++");
    EXPECT_TRUE(s.isAllSet());
    s.setString("----");
    // Unlike isAllSet(), this does not need a full text: four "-" in a capacity of eight are
    // enough.
    EXPECT_TRUE(s.isNoneSet());
    // The reference is the parameter's own buffer, not a copy, so its content changes with later
    // writes.
    EXPECT_EQ(s.getStrRef(), s.text);

    s.readonly(true);
    EXPECT_TRUE(s.setString("other"));
    EXPECT_STREQ(s.getString(false), "----");
    s.setStrChr(0, '+');
    EXPECT_STREQ(s.getString(false), "----");
    EXPECT_TRUE(s.setString("other", -1, true));
    EXPECT_STREQ(s.getString(false), "other");

    Cpar n(nullptr);
    count(n);
    // On a parameter that is not a string, the string queries give neutral answers: null, 0 and
    // nothing set.
    EXPECT_EQ(n.getStrRef(), nullptr);
    EXPECT_EQ(n.getStrHash(), 0u);
    EXPECT_TRUE(n.isNoneSet());
    EXPECT_FALSE(n.isAllSet());
}

TEST(NclParInit, RedefinitionDropsTheFormerDefault)
{
    Cnode owner(nullptr, "owner", nullptr, 0);
    Cpar slot(&owner, 1);
    slot.defineLogFloat("f", "FREQ", 0, 20.0f, 20000.0f, 961, "%kf", 1000.0f);
    static const char* const texts[2] = {"COMP", "LIM"};
    slot.defineEnum("mode", "MODE", 0, 2, texts, false);
    EXPECT_FALSE(slot.hasDefault());
    // Moves to the second text first. If the former default of 1000 were still in force, init()
    // would not be expected to end on step 0.
    slot.setPos(1);
    slot.init();
    EXPECT_EQ(slot.getPos(), 0);
}

TEST(NclParInit, DefaultsByType)
{
    Cnode owner(nullptr, "owner", nullptr, 0);
    Cpar lin(&owner);
    trim(lin);
    lin.setDefault(3);
    lin.set(-6);
    Cpar in(&owner);
    in.defineInt("in", nullptr, 0, -10, 10);
    in.set(7);
    Cpar en(&owner);
    mode(en);
    en.setDefault(2);
    Cpar fd(&owner);
    fader(fd);
    fd.set(0);
    Cpar fe(&owner);
    width(fe);
    fe.set(2);
    CparStr st(&owner, "s", nullptr, 0, 8);
    st.setString("abc");
    Cpar hidden(&owner);
    hidden.defineInt("~h", nullptr, 0, 0, 10);
    hidden.set(5);
    Cpar nostore(&owner);
    nostore.defineInt("$n", nullptr, 0, 0, 10);
    nostore.set(5);
    Cpar ro(&owner);
    ro.defineInt("ro", nullptr, 0, 0, 10);
    ro.set(5);
    ro.readonly(true);
    Cpar off(&owner);
    off.defineInt("off", nullptr, 0, 0, 10);
    off.set(5);
    off.enable(false);

    // Initialises through the parent, whose walk passes over some children. The direct calls that
    // follow show that the parameters refuse by themselves too.
    owner.init();
    // The parameter's own guards hold when it is initialised directly.
    hidden.init();
    nostore.init();
    ro.init();
    off.init();
    EXPECT_FLOAT_EQ(lin.value.load(), 3.0f);
    // Without a default, an integer goes to 0 even though its range starts at -10. A level goes to
    // its bottom and a value table to its first entry.
    EXPECT_FLOAT_EQ(in.value.load(), 0.0f);
    EXPECT_EQ(en.stepIndex.load(), 2);
    EXPECT_FLOAT_EQ(fd.value.load(), -144.0f);
    EXPECT_FLOAT_EQ(fe.value.load(), 0.5f);
    EXPECT_STREQ(st.getString(false), "");
    // These four keep their 5, each for its own reason: the "~" name, the "$" name, read-only and
    // disabled.
    EXPECT_FLOAT_EQ(hidden.value.load(), 5.0f);
    EXPECT_FLOAT_EQ(nostore.value.load(), 5.0f);
    EXPECT_FLOAT_EQ(ro.value.load(), 5.0f);
    EXPECT_FLOAT_EQ(off.value.load(), 5.0f);
}

TEST(NclParText, EnumerationTexts)
{
    Cpar p(nullptr);
    mode(p);
    p.setPos(1);
    EXPECT_STREQ(p.getString(true), "ON LONG");
    EXPECT_STREQ(p.getString(false), "on");
    // The flags have opposite senses: getString(true) returns the long text, while getEnum(...,
    // true) returns the short one.
    EXPECT_STREQ(p.getEnum(2, false), "AUTO MODE");
    EXPECT_STREQ(p.getEnum(2, true), "auto");
    EXPECT_STREQ(p.getEnum(7, true), "auto"); // clamped to the last step
    // An index above the last step is clamped, but a negative one gives an empty text.
    EXPECT_STREQ(p.getEnum(-1, false), "");
    EXPECT_EQ(text(p, false, false, true), "on");
    EXPECT_EQ(text(p, false, true), "ON LONG");

    Cpar s(nullptr);
    s.defineEnum("e", nullptr, 0, 3, shortOnly, false);
    s.setPos(2);
    // The long text is asked for, but the definition has none, so the short one is returned.
    EXPECT_STREQ(s.getString(true), "C");
    EXPECT_EQ(text(s, false, true), "C");

    Cpar i(nullptr);
    onoff(i);
    EXPECT_STREQ(i.getEnum(0, false), "OFF");
    EXPECT_STREQ(i.getEnum(1, false), "ON");

    Cpar f(nullptr);
    labelled(f);
    EXPECT_STREQ(f.getEnum(1, false), "MID");
    Cpar w(nullptr);
    width(w);
    EXPECT_STREQ(w.getEnum(1, false), "");
    EXPECT_STREQ(w.getString(true), "");
}

TEST(NclParText, RangesAsText)
{
    struct RangeCase
    {
        const char* what;
        Define define;
        const char* min;
        const char* max;
    };
    // The texts belong to the ends of the travel, so the falling range starts at "10". The release
    // shows "3000 ms" and not its end text "AUTO". Enumerations give the long text where there is
    // one, and strings have no range.
    const RangeCase cases[] = {
        {"detent", trim, "-12.0 dB", "12.0 dB"},
        {"continuous", mix, "0.0 %", "100.0 %"},
        {"falling", falling, "10", "0"},
        {"log", release, "10 ms", "3000 ms"},
        {"fader", fader, "-oo dB", "10.0 dB"},
        {"integer", [](Cpar& p) { p.defineInt("i", nullptr, 0, -5, 5); }, "-5", "5"},
        {"enum", mode, "OFF LONG", "AUTO MODE"},
        {"enum short only", [](Cpar& p) { p.defineEnum("e", nullptr, 0, 3, shortOnly, false); }, "A", "C"},
        {"fenum", width, "0.5", "2.0"},
        {"fenum labels", labelled, "LOW", "HIGH"},
        {"string", [](Cpar& p) { p.defineStr("s", nullptr, 0, 4); }, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cpar p(nullptr);
        c.define(p);
        Cstr<64> lo;
        Cstr<64> hi;
        p.getMinMaxString(&lo, false, true);
        p.getMinMaxString(&hi, true, true);
        EXPECT_STREQ(lo.c_str(), c.min);
        EXPECT_STREQ(hi.c_str(), c.max);
    }
}

TEST(NclParText, UnitsAndScaledPositions)
{
    // Runs in parallel with the suffixes below. The last code stands for no known unit and adds no
    // text.
    const unsigned units[] = {U_NONE, U_DB, U_PCT, U_MS, U_HZ, U_M, U_S, U_FT, 8u << 16};
    const char* const suffixes[] = {"", " dB", " %", " ms", " Hz", " m", " s", " ft", ""};
    for (int i = 0; i < 9; ++i)
    {
        Cpar p(nullptr);
        p.defineInt("n", nullptr, units[i], 0, 3);
        Cstr<16> s;
        p.getUnitString(&s);
        EXPECT_STREQ(s.c_str(), suffixes[i]);
    }

    Cpar p(nullptr);
    count(p);
    p.set(50);
    EXPECT_EQ(p.getPos(), 50);
    // A count maps the travel onto 0 to count - 1: halfway gives 5 of 10, and the very top gives
    // 9, not 10. With a count of 1 the answer is 0.
    EXPECT_EQ(p.getPos(10), 5);
    EXPECT_EQ(p.getPos(1), 0);
    p.set(100);
    EXPECT_EQ(p.getPos(10), 9);
    Cpar one(nullptr);
    one.defineInt("one", nullptr, 0, 1, 1);
    // A parameter with one step has no travel to scale, and the result is 0.
    EXPECT_EQ(one.getPos(10), 0);
}

TEST(NclParCopyDef, TakesTheDefinitionButKeepsNameCodeAndPosition)
{
    Cnode owner;
    Cpar src(&owner);
    src.defineLinFloat("src", "SOURCE", U_DB | F_READONLY | 0x4, -12, 12, -0.5f, "%.1f", 0);
    src.setEndTexts("LOW", nullptr);
    Cpar dst(&owner);
    dst.defineInt("dst", "DEST", 0x10, 0, 100);
    dst.recflag(true);
    dst.set(25);

    // Law, range, unit, end texts and the read-only state come from the source. Name, update code
    // 0x10, tracking and position stay with the target, so 0.25 is read anew under the detent law.
    dst.copyDef(&src);
    EXPECT_STREQ(dst.name, "dst");
    EXPECT_STREQ(dst.longName, "DEST");
    EXPECT_EQ(dst.getUpdateCode(), 0x10u);
    EXPECT_TRUE(dst.isRO());
    EXPECT_NE(dst.flags.load() & F_TRACKING, 0u);
    EXPECT_EQ(dst.getType(), T_LIN);
    EXPECT_EQ(dst.getUnit(), U_DB);
    EXPECT_TRUE(dst.detent());
    EXPECT_EQ(dst.steps(), 49);
    EXPECT_STREQ(dst.firstText(), "LOW");
    EXPECT_FLOAT_EQ(dst.position.load(), 0.25f);
    EXPECT_EQ(dst.stepIndex.load(), 13); // round(48 * 0.25 * 0.5 / 0.46)
    // Step 13 counted from the bottom: -12 + 13 * 0.5 = -5.5.
    EXPECT_FLOAT_EQ(dst.value.load(), -5.5f);

    // An enumeration copy brings its own long texts along.
    Cpar e(&owner);
    e.defineEnum("e", nullptr, 0, 3, shortOnly, false);
    // First turns the enumeration into a linear parameter, so that the long texts checked below
    // can come from the last copy alone.
    e.copyDef(&dst);
    Cpar m(&owner);
    mode(m);
    e.copyDef(&m);
    e.setPos(2);
    EXPECT_STREQ(e.getString(true), "AUTO MODE");
}

} // namespace

// Integer writes count from the range's minimum, also when it is negative.
TEST(NclParWrite, SetIntWithNegativeMinimum)
{
    struct Case
    {
        int min, max, value, step;
    };
    // The step is the value less the minimum: in -5..25, writing 3 gives step 8. Taking the value
    // itself as the step would pass for ranges starting at 0 and fail in these rows.
    for (const Case c : {Case{-1, 76, -1, 0}, Case{-1, 76, 0, 1}, Case{-1, 76, 76, 77}, Case{-5, 25, -5, 0},
                         Case{-5, 25, 3, 8}, Case{10, 20, 12, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " <- " << c.value);
        Cpar p(nullptr);
        p.defineInt("n", "N", 0, c.min, c.max);
        p.setInt(c.value);
        EXPECT_EQ(p.stepIndex.load(), c.step);
        EXPECT_FLOAT_EQ(p.value.load(), static_cast<float>(c.value));
    }
}
