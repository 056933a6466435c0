/*
 * Checks the amplifier models by reading back the words they post. A test selects a model, and
 * where needed a rate and unit, with use(), changes controls with set(), then reads cd(), cf() or
 * section(), or walks the list of posts. Expected numbers come from the amps table, from literals,
 * or from filters designed again here with Cbiquad. Control settings carry over from one set() to
 * the next, so the order of the calls inside a test is part of what it checks.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx_model_posts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;
using vexotest::FxPost;

// Empty fields in the middle are kept, but a trailing separator adds none: "a,,b" gives three
// items, "a," gives one and an empty string gives an empty vector.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, sep);) out.push_back(item);
    return out;
}

// One amplifier with its expected slots and posts. The keys of preset and the entries of labels
// are matched by position, so an added control needs an entry in both at the same place.
struct AmpCase
{
    const char* code;
    // Does double duty: it is split into names and expected start values, and also run as a
    // command string.
    const char* preset; // the default preset, whose keys are the slots in order
    const char* labels;
    // Lowest value of the continuous controls, from which their step count is derived.
    float min;
    std::vector<FxPost> sends; // ranges of a full update, in order
};

// Each range reads as area, first word, word count and initial flag, so {cd, 241, 3, false} stands
// for words 241 to 243. Ranges are compared by index, which makes their order within a row
// significant.
const AmpCase amps[] = {
    {"DELUXE",
     "vol=5.5,bass=5.5,treb=5.5,out=5.5,sag=5.5,cab=1",
     "VOLUME,BASS,TREBLE,OUT GAIN,SAG,CAB SIM",
     1,
     {{FxArea::cd, 241, 3, false},
      {FxArea::cd, 5, 51, false},
      {FxArea::cd, 106, 14, false},
      {FxArea::cf, 0, 2, false},
      {FxArea::cf, 40, 16, false},
      {FxArea::cf, 94, 16, false},
      {FxArea::cf, 148, 2, false}}},
    {"JAZZC",
     "vol=5,bass=5,mid=5,treb=5,out=5,bri=0,cab=1",
     "VOLUME,BASS,MIDDLE,TREBLE,OUT GAIN,BRIGHT,CAB SIM",
     0,
     {{FxArea::cd, 183, 3, false}, {FxArea::cd, 12, 44, false}}},
    {"UKROCK",
     "gain=5,bass=5,mid=5,treb=5,pres=5,mstr=5,out=5,sag=5,cab=1",
     "GAIN,BASS,MIDDLE,TREBLE,PRESENCE,MASTER,OUT GAIN,SAG,CAB SIM",
     0,
     {{FxArea::cd, 0, 162, false},
      {FxArea::cd, 283, 3, false},
      {FxArea::cf, 0, 2, false},
      {FxArea::cf, 40, 16, false},
      {FxArea::cf, 94, 16, false},
      {FxArea::cf, 148, 16, false},
      {FxArea::cf, 202, 2, false}}},
    {"ANGEL",
     "gain=5,bass=5,mid=5,treb=5,pres=5,mstr=5,out=5,sag=5,cab=1,midb=0,bri=0,bot=0",
     "GAIN,BASS,MIDDLE,TREBLE,PRESENCE,MASTER,OUT GAIN,SAG,CAB SIM,MID BOOST,BRIGHT,BOTTOM",
     0,
     {{FxArea::cd, 303, 3, false},
      {FxArea::cd, 14, 30, false},
      {FxArea::cd, 65, 117, false},
      {FxArea::cf, 0, 2, false},
      {FxArea::cf, 40, 16, false},
      {FxArea::cf, 94, 7, false},
      {FxArea::cf, 138, 58, false}}},
    {"RACKAMP",
     "pre=5,buzz=5,punch=5,crunch=5,drive=5,out=5,leq=5,heq=5,cab=1",
     "PREAMP,BUZZ,PUNCH,CRUNCH,DRIVE,OUT GAIN,LOW EQ,HIGH EQ,CAB SIM",
     0,
     {{FxArea::cd, 0, 58, false}}},
};

// Runs all five rows on units 0 and 8 at both rates, 20 combinations in total. The expected ranges
// are the same for each combination, because unit and rate may change the values of the words but
// not where they are.
TEST_F(FxModel, AmplifierSlotsDefaultsAndSendsInBothUnitsAndRates)
{
    for (const AmpCase& a : amps)
        for (int u : {0, 8})
            for (float rate : {48000.0f, 44100.0f})
            {
                SCOPED_TRACE(std::string(a.code) + " unit " + std::to_string(u) + " " + std::to_string(rate));
                use(a.code, rate, u);
                const std::vector<std::string> items = split(a.preset, ',');
                const std::vector<std::string> labels = split(a.labels, ',');
                // Fatal on purpose: the loop below indexes labels with the length of items, so a
                // missing label would read past the end.
                ASSERT_EQ(items.size(), labels.size());
                for (size_t i = 0; i < items.size(); ++i)
                {
                    const std::vector<std::string> kv = split(items[i], '=');
                    ncl::Cpar* s = unit()->slots[i];
                    EXPECT_STREQ(s->name, kv[0].c_str());
                    EXPECT_STREQ(s->longName, labels[i].c_str());
                    EXPECT_EQ(s->getUpdateCode(), 1u);
                    EXPECT_FLOAT_EQ(s->value, std::stof(kv[1])) << kv[0];
                    // A slot with two steps counts as a switch, like cab. The others must cover
                    // min to 10 in tenths: DELUXE has (10 - 1) * 10 + 1 = 91 steps, the models
                    // starting at 0 have 101. lround keeps a float product just under a whole
                    // number from losing a step.
                    const bool isSwitch = s->steps() == 2;
                    EXPECT_EQ(s->steps(),
                              isSwitch ? 2 : static_cast<int>(std::lround((10 - a.min) * 10)) + 1);
                }
                // The slot after the last control must be the "n/a" placeholder, which catches a
                // model with more controls than the table lists.
                EXPECT_STREQ(unit()->slots[items.size()]->name, "n/a");
                EXPECT_EQ(unit()->exec(a.preset), 0);

                // The defaults' update posts every range of the model once, in its order, none of
                // them initial.
                set("cab=0");
                // Only the cab switch was changed, yet all ranges are expected. The size check has
                // to stop the test, as the loop below uses one index for both lists.
                ASSERT_EQ(posts.size(), a.sends.size());
                for (size_t i = 0; i < posts.size(); ++i)
                {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(posts[i].area, a.sends[i].area);
                    EXPECT_EQ(posts[i].first, a.sends[i].first);
                    EXPECT_EQ(posts[i].count, a.sends[i].count);
                    EXPECT_FALSE(posts[i].flag);
                }
            }
}

// The cab words are checked on both sides of the switch. CAB SIM starts at 1, so the first reads
// need no set(): the bypass word is 0 and the level word carries a value that depends on the rate.
// Switching off must turn these into 1 and 0.
TEST_F(FxModel, CabSimWordsOfEveryAmplifier)
{
    struct Case
    {
        const char* code;
        // First word of the three-word cab range in the amps table, for example 241 for DELUXE.
        // The level is two words on, at 243.
        int bypass;
        float cab48, cab44;
    };
    const Case cases[] = {
        {"DELUXE", 241, 0.0011246715f, 0.001694485f},
        {"JAZZC", 183, 0.2910297f, 0.3100539f},
        {"UKROCK", 283, 0.01401552f, 0.01925844f},
        {"ANGEL", 303, 0.003059901f, 0.004653012f},
    };
    for (const Case& c : cases)
        for (float rate : {48000.0f, 44100.0f})
        {
            SCOPED_TRACE(std::string(c.code) + " " + std::to_string(rate));
            use(c.code, rate);
            EXPECT_EQ(cd(c.bypass), 0.0f);
            // 46000 merely separates the two rates used here, so that no floats are compared for
            // equality.
            EXPECT_EQ(cd(c.bypass + 2), rate > 46000 ? c.cab48 : c.cab44);
            set("cab=0");
            EXPECT_EQ(cd(c.bypass), 1.0f);
            EXPECT_EQ(cd(c.bypass + 2), 0.0f);
        }

    // RACKAMP has no rate-dependent level. It carries two pairs of words, 54/55 and 56/57, that
    // swap 0 and 1 with the switch; comparing them as vectors shows all four in a failure message.
    use("RACKAMP");
    EXPECT_EQ(std::vector<float>({cd(54), cd(55), cd(56), cd(57)}), std::vector<float>({0, 0, 1, 1}));
    set("cab=0");
    EXPECT_EQ(std::vector<float>({cd(54), cd(55), cd(56), cd(57)}), std::vector<float>({1, 1, 0, 0}));
}

// The DELUXE tone stack, built from the bass and treble resistances, as the words should carry it.
std::vector<float> deluxeStack(double B, double T)
{
    // U is what remains of 250 k when T is taken off: for T = 50 k it is 200 k. T has to stay
    // within 0 to 250 k for both parts to be resistances.
    const double U = 250000.0 - T;
    const float num[4] = {0.0f, static_cast<float>(10025.0 * B + 1.0013e8 + 25.0 * T),
                          static_cast<float>(3.57149 * B + 2499.0 + 0.39249 * T + 0.625 * B + 0.02499 * U),
                          static_cast<float>(1.2549e-8 * T * B + 7.99e-5 * B + 7.99e-10 * U * B)};
    // Rounded to float before the remaining products are added in double, so den[2] includes this
    // intermediate rounding.
    const float head = static_cast<float>(50.89109 * B + 2499.0 + 0.39249 * T + 5.2696e-5 * T * B +
                                          0.394989 * U + 2.87549e-6 * U * B);
    const float den[4] = {static_cast<float>(100000.0 * (T + B) + 1.0068e11),
                          static_cast<float>(11526.96 * B + 1.580126e9 + 1594.96 * T + 0.01 * T * B +
                                             25.17 * U + 2.5e-5 * U * (T + B)),
                          static_cast<float>(head + 2.5e-12 * U * T * B + 3.9249e-7 * U * T),
                          static_cast<float>(0.00313725 * B + 7.99e-5 * B + 1.2549e-14 * U * T * B)};
    // The shelf's five coefficients are placed in the vector before bilin_z_trans_3 is called, and
    // the vector is widened to ten because the caller compares s[0] to s[9]. The resize must come
    // before data() is taken, as it may move the storage.
    Cbiquad first;
    first.ls6(26.0f, -3.0f, BQ_LAYOUT);
    std::vector<float> s(first.c, first.c + 5);
    s.resize(10);
    bilin_z_trans_3(0.430527f, num, den, s.data());
    return s;
}

TEST_F(FxModel, DeluxeTaperAndSagMaps)
{
    use("DELUXE");
    // BASS 1, 5.5 and 10 are 250, 50 k and 250 kOhm.
    const struct
    {
        const char* bass;
        double B;
    } tapers[] = {{"1", 250.0}, {"5.5", 50000.0}, {"10", 250000.0}};
    for (const auto& t : tapers)
    {
        SCOPED_TRACE(t.bass);
        set(std::string("bass=") + t.bass);
        // TREBLE is left at its default of 5.5, which the same taper maps to 50 k, hence the fixed
        // second argument.
        const std::vector<float> want = deluxeStack(t.B, 50000.0);
        for (int k = 0; k < 10; ++k)
        {
            const float v = want[static_cast<size_t>(k)];
            // The ten coefficients sit in every second word, 12 to 30. The tolerance is absolute
            // up to a magnitude of 1 and relative above it: a coefficient of 3 may be off by 6e-5.
            EXPECT_NEAR(cd(12 + 2 * k), v, 2e-5f * std::max(1.0f, std::fabs(v))) << k;
        }
    }

    // SAG 1 and 10 are E = 0.05 and 0.95: the maps stop short of their end points.
    struct Sag
    {
        // The fields are named after words, but each covers a group: c0 is checked at cf 0 and 40,
        // c54 at cf 54, 55, 94 and 95 and at cd 106 and 107, c112 at cd 112 and 113, and c116 at
        // cd 116 alone.
        const char* sag;
        float rate;
        float c0, c54, c112, c116;
    };
    // Each value is a blend of two neighbouring map points. The weights fit points 0.25 apart for
    // c0 and c54 and 0.5 apart for c112 and c116: E = 0.05 gives 0.05 / 0.25 = 0.2 and 0.05 / 0.5
    // = 0.1, E = 0.95 gives 0.8 and 0.9. For SAG 1, c0 is 0.000008 + 0.027 = 0.027008. The last
    // factor of c116 differs between the two rows, which use different rates.
    const Sag sags[] = {
        {"1", 48000, 1e-5f * 0.8f + 0.135f * 0.2f, 1e-4f * 0.8f + 0.08505f * 0.2f,
         1000.6613f * 0.9f + 11.577477f * 0.1f,
         (0.00099933916f * 0.9f + 0.086374834f * 0.1f) * 0.00013088252f},
        {"10", 44100, 0.335f * 0.2f + 0.45f * 0.8f, 0.2975f * 0.2f + 0.45f * 0.8f,
         11.577477f * 0.1f + 3.8024189f * 0.9f, (0.086374834f * 0.1f + 0.26299044f * 0.9f) * 0.00014245557f},
    };
    for (const Sag& s : sags)
    {
        SCOPED_TRACE(s.sag);
        use("DELUXE", s.rate);
        set(std::string("sag=") + s.sag);
        for (int i : {0, 40}) EXPECT_NEAR(cf(i), s.c0, 1e-6f) << i;
        for (int i : {54, 55, 94, 95}) EXPECT_NEAR(cf(i), s.c54, 1e-6f) << i;
        EXPECT_NEAR(cd(106), s.c54, 1e-6f);
        EXPECT_NEAR(cd(107), s.c54, 1e-6f);
        EXPECT_NEAR(cd(112), s.c112, 1e-3f);
        EXPECT_NEAR(cd(113), s.c112, 1e-3f);
        // The value at SAG 1 is about 1.25e-6, so the 1e-6 used for the other words would accept
        // nearly anything here.
        EXPECT_NEAR(cd(116), s.c116, 1e-9f);
    }
}

TEST_F(FxModel, JazzVolumeShelf)
{
    use("JAZZC");
    // At VOLUME 10 without BRIGHT the shelf is flat and only the trim remains.
    set("vol=10");
    const std::vector<float> w = section(32);
    // -2.19 dB is a factor of about 0.777. Finding it at DC and at Nyquist alike is what shows
    // that the shelf is flat.
    const float trim = std::pow(10.0f, -2.19f / 20.0f);
    EXPECT_NEAR(vexotest::dcGain(w.data()), trim, 1e-4f);
    EXPECT_NEAR(vexotest::nyquistGain(w.data()), trim, 1e-4f);
    // BRIGHT changes the corner and Q as well, not just the gain.
    set("bri=1");
    const std::vector<float> bright = section(32);
    EXPECT_NEAR(vexotest::nyquistGain(bright.data()), std::pow(10.0f, -2.673f / 20.0f), 1e-3f);
    EXPECT_NE(bright[4], w[4]);
    // MIDDLE 0 leaves a finite tone stack.
    set("mid=0");
    // VOLUME 10 and BRIGHT are still set here. A division by a resistance that reaches zero would
    // show up as infinity or NaN in one of the ten words.
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(std::isfinite(cd(12 + 2 * k))) << k;
    // OUT GAIN at its minimum is small but not zero.
    set("out=0");
    // About 8.39e-5. EXPECT_FLOAT_EQ works in units of the last place, so the check remains tight
    // at this size.
    EXPECT_FLOAT_EQ(cd(55), 0.084041573f * 0.00099887548f);
}

TEST_F(FxModel, AngelInputShelfAndSwitches)
{
    // The fixed section at DC and Nyquist, per rate.
    const struct
    {
        // Both ratios have the form (1 - a) / (1 + a), the Nyquist gain of a one-pole low-pass
        // with its pole at a and gain 1 at DC. For 48 kHz a is 0.10139096 and the gain about
        // 0.816.
        float rate, nyq;
    } rates[] = {{48000, 0.89860904f / 1.10139096f}, {44100, 0.90644854f / 1.09355146f}};
    for (const auto& r : rates)
    {
        SCOPED_TRACE(r.rate);
        use("ANGEL", r.rate);
        // GAIN 0 with BRIGHT: a -60 dB low shelf; without: flat, scaled by 0.001.
        set("gain=0,bri=1");
        std::vector<float> w = section(14);
        EXPECT_NEAR(vexotest::dcGain(w.data()), 0.001f, 1e-6f);
        // The shelf passes the top unchanged, so what is left at Nyquist is the fixed section
        // alone. With BRIGHT off the factor 0.001 applies there too, and the limit shrinks to
        // match.
        EXPECT_NEAR(vexotest::nyquistGain(w.data()), r.nyq, 2e-3f);
        set("bri=0");
        w = section(14);
        EXPECT_NEAR(vexotest::dcGain(w.data()), 0.001f, 1e-6f);
        EXPECT_NEAR(vexotest::nyquistGain(w.data()), 0.001f * r.nyq, 1e-6f);
    }

    // MID BOOST off: both peaks present and flat.
    set("midb=0");
    for (int first : {97, 107})
    {
        const std::vector<float> w = section(first);
        EXPECT_NEAR(vexotest::dcGain(w.data()), 1.0f, 1e-3f) << first;
        EXPECT_NEAR(vexotest::nyquistGain(w.data()), 1.0f, 1e-3f) << first;
    }
    set("midb=1");
    EXPECT_NE(cd(99), cd(98));

    // BOTTOM moves the high-pass from 600 to 200 Hz; the fixed section stays.
    const auto bottom = [&](float f)
    {
        // Multiplies out two first-order sections: the high-pass and a fixed one with numerator
        // 0.8128532, -0.7269258 and pole 0.9140725. The five words come out as b2, b0, b1, then
        // minus the product of the poles and their sum. The fixed numerator adds up to 0.0859274,
        // practically 1 - 0.9140725, so that section has unity gain at DC.
        Cbiquad h;
        h.hp6(f, BQ_LAYOUT);
        return std::vector<float>({h.c[2] * -0.7269258f, h.c[1] * 0.8128532f,
                                   h.c[1] * -0.7269258f + h.c[2] * 0.8128532f, -h.c[4] * 0.9140725f,
                                   h.c[4] + 0.9140725f});
    };
    set("bot=1");
    // Compared exactly, so the sums in the lambda must keep their float arithmetic; regrouping
    // them can change the last bit. The high-pass is designed at 44.1 kHz, the rate left by the
    // last pass of the loop above.
    EXPECT_EQ(section(24), bottom(200));
    set("bot=0");
    EXPECT_EQ(section(24), bottom(600));

    // PRESENCE words go out as pairs.
    for (int i = 126; i < 158; i += 2) EXPECT_EQ(cd(i), cd(i + 1)) << i;
}

TEST_F(FxModel, HeadSagIsContinuousAtFive)
{
    struct Case
    {
        const char* code;
        const char* sag;
        float c0;
    };
    // The weights fit map points 0.25 apart. At 4.9, A is 0.49 and (0.49 - 0.25) / 0.25 = 0.96,
    // which gives 0.003 + 0.144 = 0.147, just under the 0.15 at 5. At 10, 0.8 lies 0.2 and 0.9
    // lies 0.6 of the way from 0.75 to 1.
    const Case cases[] = {
        // UKROCK: A = 0.5 at 5 from both sides, 0.8 at 10.
        {"UKROCK", "5", 0.15f},
        {"UKROCK", "4.9", 0.075f * 0.04f + 0.15f * 0.96f},
        {"UKROCK", "10", 0.2625f * 0.8f + 0.79987788f * 0.2f},
        // ANGEL: 0.5 at 5, 0.9 at 10.
        {"ANGEL", "5", 0.04f},
        {"ANGEL", "10", 0.07f * 0.4f + 0.79982418f * 0.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + c.sag);
        use(c.code);
        set(std::string("sag=") + c.sag);
        EXPECT_NEAR(cf(0), c.c0, 1e-6f);
        EXPECT_EQ(cf(40), cf(0));
    }
}

TEST_F(FxModel, UkRockGainPoles)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("UKROCK", rate);
        // Maps a corner frequency to a real pole. At 48 kHz, 20024.7 Hz gives about 0.073 and
        // 2396.3 Hz about 0.731.
        const auto pole = [&](double f) { return std::exp(-2.0 * M_PI * f / rate); };
        // Up to GAIN 5 the first pole stays at 20024.7 Hz.
        set("gain=5");
        // Two real poles appear in the feedback words as their sum, about 0.803, and their negated
        // product, about -0.053.
        EXPECT_NEAR(cd(32), pole(20024.7) + pole(2396.3), 1e-6);
        EXPECT_NEAR(cd(30), -pole(20024.7) * pole(2396.3), 1e-6);
        set("gain=10");
        EXPECT_NEAR(cd(32), pole(11982.8) + pole(20024.7), 1e-6);
        // With words 24 and 28 at zero this is the whole numerator. It equals 1 - sum + product of
        // the poles, so the section keeps unity gain at DC whatever the two corners are.
        EXPECT_NEAR(cd(26), (1 - pole(11982.8)) * (1 - pole(20024.7)), 1e-6);
        EXPECT_EQ(cd(24), 0.0f);
        EXPECT_EQ(cd(28), 0.0f);
    }
}

TEST_F(FxModel, RackAmpPolynomialHalves)
{
    use("RACKAMP");
    // Every word is a pair.
    for (int i = 0; i < 58; i += 2) EXPECT_EQ(cd(i), cd(i + 1)) << i;
    // At exactly 5 the low fit applies, above it the high one.
    set("out=5");
    EXPECT_NEAR(cd(52), 1.281817645f, 1e-5f);
    set("out=5.1");
    EXPECT_NEAR(cd(52), 1.362637327f, 1e-5f);
    set("pre=5");
    EXPECT_NEAR(cd(6), 1.0102486544f, 1e-5f);
    // PUNCH at or below 4.9 leaves coefficient 20 at zero; above, the high fit applies at once.
    set("punch=4.9");
    EXPECT_EQ(cd(20), 0.0f);
    EXPECT_EQ(cd(21), 0.0f);
    set("punch=5");
    EXPECT_NEAR(cd(20), 0.04195295314f, 1e-6f);
    // Coefficients 14-19 belong to the initial load alone.
    for (int i = 14; i < 20; ++i) EXPECT_FALSE(cdWords.count(i) && cd(i) != 0.0f) << i;

    // The shelving controls switch their corner at 5.
    const auto y = [](double x)
    {
        // The negated result, 2 - c - sqrt((2 - c)^2 - 1), is the pole of a one-pole low-pass
        // whose power is halved at the angle x * pi / 48000. For x = 1088.96 it is about 0.931,
        // and a smaller x moves it towards 1.
        const double c = std::cos(x * M_PI / 48000.0);
        return static_cast<float>(std::sqrt((2 - c) * (2 - c) - 1) - 2 + c);
    };
    set("leq=5,heq=5,buzz=5");
    // The value 5 itself still belongs to the lower side, so 5 and 5.1 stand directly on either
    // side of the switch.
    EXPECT_FLOAT_EQ(cd(32), -y(1088.96));
    EXPECT_FLOAT_EQ(cd(42), -y(2180.62));
    EXPECT_FLOAT_EQ(cd(10), -y(581.1466666666666));
    set("leq=5.1,heq=5.1,buzz=5.1");
    EXPECT_FLOAT_EQ(cd(32), -y(544.32));
    EXPECT_FLOAT_EQ(cd(42), -y(18165.7));
    EXPECT_FLOAT_EQ(cd(10), -y(145.15333333333334));
}

TEST_F(FxModel, AmplifierInitialLoads)
{
    struct Case
    {
        const char* code;
        int constants, coefficients;
    };
    const Case cases[] = {
        {"DELUXE", 154, 244}, {"JAZZC", 108, 186},  {"UKROCK", 208, 286},
        {"ANGEL", 200, 306},  {"RACKAMP", 188, 58},
    };
    for (const Case& c : cases)
    {
        expectInitialLoad(c.code, c.constants, c.coefficients);
        // Must stop the test on a mismatch, since posts[2] is read next.
        ASSERT_EQ(posts.size(), 3u);
        EXPECT_EQ(posts[2].area, FxArea::cdTarget);
        EXPECT_EQ(posts[2].count, c.coefficients);
    }
    // Reads the words left by the last pass of the loop, so RACKAMP has to stay the last row of
    // cases. The 29 values, each sent twice, make up its 58 coefficients.
    const float rack[] = {0.18028271f, 0.5492932f,  -0.9948459f, 2.6015997f, -0.2005508f,
                          0.9626822f,  0.20696056f, 2.7777777f,  0,          1.0f,
                          0,           -0.0890645f, -0.9932833f, 1.9796876f, -0.9994642f,
                          84.877625f,  0,           0,           0,          1,
                          0,           0,           0,           0,          1,
                          0,           0.422016f,   0,           1};
    for (int k = 0; k < 29; ++k)
    {
        EXPECT_EQ(cd(2 * k), rack[k]) << k;
        EXPECT_EQ(cd(2 * k + 1), rack[k]) << k;
    }
}

} // namespace
