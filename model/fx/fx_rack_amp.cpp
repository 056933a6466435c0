/*
 * Models an amplifier by turning eight knobs and a cabinet switch into filter and gain
 * coefficients. Fitted quartics map a knob position to a corner frequency or a gain, and the pole
 * helpers turn frequencies into coefficients for the current sample rate. The alginit function
 * loads a complete starting set into cd; the parchg function then recomputes the words that depend
 * on controls and sends the block. Each coefficient is written as a pair, so the word indices are
 * even.
 */
#include "model/fx/fx_amp.h"
#include "model/fx/fx_amp_shared.h"
#include "model/fx/fx_words.h"

#include <cmath>

namespace ae
{

namespace
{
// a0 + a1 x + ... + a4 x^4, evaluated in double.
struct Quartic
{
    double a[5];
    double at(double x) const { return a[0] + x * (a[1] + x * (a[2] + x * (a[3] + x * a[4]))); }
};

// Each control has one fit for its lower half (up to 5 inclusive) and one for its upper half.
struct Fit
{
    // The halves are separate polynomials that only roughly agree at the joint: at 5, fA gives
    // 17.42 from the lower one and 17.37 from the upper. Outside its half a polynomial is not
    // meaningful.
    Quartic low, high;
    float at(float x) const { return static_cast<float>((x <= 5.0f ? low : high).at(x)); }
};

const Fit fA{{8.60805555556, -0.452037037035, 0.780347222221, -0.278935185185, 0.0422916666666},
             {-2457.3149136, 1434.14215209, -302.593332503, 27.2296295546, -0.855833330838}};
const Fit fB{{8920.07234127, 70.5439153429, -353.13048611, 51.6093981478, -2.33687499997},
             {22323.5483756, -8440.96310066, 1571.84082896, -132.532592197, 4.13249998684}};
const Fit gP{{0.0050518145, -0.00050120478, 0.00091189451, -0.00030991727, 4.6690625e-5},
             {-2.4444216, 1.4015104, -0.28883411, 0.025094339, -0.0007413525}};
const Fit kB{{-0.1717702, 0.0091242323, -0.0059930795, 0.0044584078, -0.00045009229},
             {-0.67627175, -0.11150499, 0.090036498, -0.0096364647, 0.00030121958}};
const Quartic u1High{-10.1382789495, 4.92341054582, -0.897026838936, 0.0763076334293, -0.00247936645075};
const Fit u2{{-0.490316072778, -0.000872448981423, 0.0201722680555, -0.00216996240739, 0.000474139999998},
             {-8.64442166384, 4.1979553867, -0.764851776164, 0.0650638701742, -0.00211403749348}};
const Fit fC{{78.764047619, -1.6540079365, 4.03166666666, -1.33111111111, 0.239166666666},
             {22540.8243746, -14085.3483863, 3302.5908251, -344.594073329, 13.6833333086}};
const Fit gC{{0.015780491, -0.0003295773, 0.00080573354, -0.00026606847, 4.7864375e-5},
             {3.8646295, -2.4259195, 0.5726883, -0.060278768, 0.0024223173}};
const Fit fD{{0.810238095238, -0.000873015872969, 0.0270833333333, -0.00972222222221, 0.00208333333333},
             {-87.8427775654, 43.5020369165, -6.8422916416, 0.309212960695, 0.00687500007542}};
const Fit gD{{0.015770751, -7.5053439e-6, 0.00044096757, -0.0001547069, 3.7637292e-5},
             {-1.7622474, 0.87218943, -0.13712692, 0.0061906331, 0.00013817104}};
const Fit gO{{0.013045726, -0.0014035678, 0.0064139601, -0.0013918058, 0.00021724896},
             {-8.7573541, 5.3214144, -1.1806582, 0.11421923, -0.0039732314}};
const Fit kL{{-0.8368141, -0.0026473462, 0.020887248, -0.0048643979, 0.00085922854},
             {-1.9674737, 0.84503069, -0.22270486, 0.030088396, -0.001358484}};
const Fit kH{{-0.0597578177911, -0.00293732652115, 0.0185039898156, -0.00796262583625, 0.00106571335023},
             {5.18718913334, -3.52768917241, 0.808694544997, -0.0734141132505, 0.00235541225572}};

// The negated one-pole coefficient for c = cos(w).
float onePole(double c)
{
    // With b = 2 - c the pole is b - sqrt(b * b - 1), returned with its sign flipped. The result
    // is -1 at zero frequency and about -0.17 at half the sample rate. Low corners put c very near
    // 1, where the difference would lose its digits in float, hence double.
    return static_cast<float>(std::sqrt((2.0 - c) * (2.0 - c) - 1.0) - 2.0 + c);
}

float onePoleAt(float f)
{
    return onePole(std::cos(2.0 * static_cast<double>(f) * 3.141592653589793 / dspmath::fs()));
}

// The shelving controls give twice their corner.
float shelfPole(double x)
{
    // Twice the corner times pi equals the corner times two pi, so 1088.96 stands for a corner of
    // 544.48 Hz.
    return onePole(std::cos(x * 3.141592653589793 / dspmath::fs()));
}

// Slot positions; they must stay in the order in which pardef defines the controls.
enum Rack
{
    PRE,
    BUZZ,
    PUNCH,
    CRUNCH,
    DRIVE,
    OUT,
    LEQ,
    HEQ,
    CAB
};

constexpr int coefCount = 58;
// One value per pair, so entry k goes to words 2k and 2k + 1. The parchg function never writes
// pairs 14, 16 and 18, which therefore keep the 2.7777777, 0 and 1 from here.
constexpr float initialCoefs[coefCount / 2] = {
    0.18028271f, 0.5492932f, -0.9948459f, 2.6015997f,  -0.2005508f, 0.9626822f, 0.20696056f, 2.7777777f,
    0.0f,        1.0f,       0.0f,        -0.0890645f, -0.9932833f, 1.9796876f, -0.9994642f, 84.877625f,
    0.0f,        0.0f,       0.0f,        1.0f,        0.0f,        0.0f,       0.0f,        0.0f,
    1.0f,        0.0f,       0.422016f,   0.0f,        1.0f};
} // namespace

void fx_pardef_rack_amp(ncl::Cpar** s, int& n)
{
    amp::control(s[n++], "pre", "PREAMP");
    amp::control(s[n++], "buzz", "BUZZ");
    amp::control(s[n++], "punch", "PUNCH");
    amp::control(s[n++], "crunch", "CRUNCH");
    amp::control(s[n++], "drive", "DRIVE");
    amp::control(s[n++], "out", "OUT GAIN");
    amp::control(s[n++], "leq", "LOW EQ");
    amp::control(s[n++], "heq", "HIGH EQ");
    amp::toggle(s[n++], "cab", "CAB SIM");
}

void fx_init_rack_amp(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("pre=5,buzz=5,punch=5,crunch=5,drive=5,out=5,leq=5,heq=5,cab=1", -1, 0, nullptr, false);
}

void fx_alginit_rack_amp(int unit, float* cf, float* cd, unsigned*)
{
    for (int k = 0; k < coefCount / 2; ++k) fxw::pair(cd, 2 * k, initialCoefs[k]);
    fxw::initialLoad(unit, cf, 188, cd, coefCount);
}

void fx_parchg_rack_amp(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    const float pre = fxw::val(s, PRE);
    fxw::pair(cd, 4, onePoleAt(fA.at(pre)));
    const float yB = onePoleAt(fB.at(pre));
    // Since onePoleAt returns the negated pole, yB + 1 is one minus the pole, the usual factor
    // that gives a one-pole low-pass unity gain at DC, here scaled by 0.4.
    fxw::pair(cd, 0, (yB + 1.0f) * 0.4f);
    fxw::pair(cd, 2, -yB);
    fxw::pair(cd, 6, 64.0f * gP.at(pre));

    const float buzz = fxw::val(s, BUZZ);
    // The corner drops to a quarter above the middle. Both halves of kB are almost zero at 5, so
    // the shelf's share in pair 12 vanishes just where the corner switches.
    float y = shelfPole(buzz <= 5.0f ? 581.1466666666666 : 145.15333333333334);
    fxw::pair(cd, 12, (y + 1.0f) * kB.at(buzz) + 0.20832503f);
    fxw::pair(cd, 8, 0.20832503f * y);
    fxw::pair(cd, 10, -y);

    // Below 4.9 the first punch word is off; the upper fit applies from just above it.
    const float punch = fxw::val(s, PUNCH);
    // At 4.9 the polynomial is about -0.003, so switching from zero makes hardly any step. Between
    // 4.9 and 5 the second word still comes from the lower fit of u2.
    fxw::pair(cd, 20, punch <= 4.9f ? 0.0f : static_cast<float>(u1High.at(punch)));
    fxw::pair(cd, 22, u2.at(punch));

    const float crunch = fxw::val(s, CRUNCH);
    fxw::pair(cd, 24, onePoleAt(fC.at(crunch) / 3.0f));
    fxw::pair(cd, 26, 64.0f * gC.at(crunch));

    const float drive = fxw::val(s, DRIVE);
    // This pole uses the exponential mapping instead of onePole, but with the same negated sign.
    // As with crunch, the fitted frequency is divided by 3.
    fxw::pair(cd, 28,
              static_cast<float>(-std::exp(-6.283185307179586 * fD.at(drive) * dspmath::invfs() / 3.0)));
    fxw::pair(cd, 30, 345.6f * gD.at(drive));

    fxw::pair(cd, 52, 10.0f * gO.at(fxw::val(s, OUT)));

    const float leq = fxw::val(s, LEQ);
    y = shelfPole(leq <= 5.0f ? 1088.96 : 544.32);
    fxw::pair(cd, 32, -y);
    fxw::pair(cd, 34, 0.0f);
    fxw::pair(cd, 36, y);
    // Pairs 36 and 38 add up to (y + 1) * (1 + kL), which against the pole leaves a gain of 1 + kL
    // at DC: about 0.16 with the knob at 0 and 1.72 at 10.
    fxw::pair(cd, 38, (y + 1.0f) * kL.at(leq) + 1.0f);
    fxw::pair(cd, 40, 0.0f);

    const float heq = fxw::val(s, HEQ);
    y = shelfPole(heq <= 5.0f ? 2180.62 : 18165.7);
    // z is added to one word and taken from the other, so pairs 46 and 48 always sum to 1 + y. The
    // gain at DC thus stays 1 whatever the knob does, and only the highs change.
    const float z = 16.0f * y * kH.at(heq);
    fxw::pair(cd, 42, -y);
    fxw::pair(cd, 44, 0.0f);
    fxw::pair(cd, 46, z + y);
    fxw::pair(cd, 48, 1.0f - z);
    fxw::pair(cd, 50, 0.0f);

    const bool cab = fxw::on(s, CAB);
    // Exactly one of these two gains is 1, so both have to be written on each change.
    fxw::pair(cd, 54, cab ? 0.0f : 1.0f);
    fxw::pair(cd, 56, cab ? 1.0f : 0.0f);

    fxw::sendCoefs(unit, cd, 0, 57);
}

} // namespace ae
