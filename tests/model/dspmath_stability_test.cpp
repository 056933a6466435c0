// Every section design over every setting the model's parameters can give it, at 44.1 and 48 kHz:
// each section is finite, its poles lie inside the unit circle, and its magnitude stays near its
// analogue prototype.
#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel.h"
#include "model/dynamics_eq/dspmath.h"
#include "model/filter_eval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using filtertest::cd;
using filtertest::pi;

// The values of a parameter of `steps` logarithmic steps from lo to hi, as the tree spaces them.
std::vector<float> logGrid(double lo, double hi, int steps)
{
    std::vector<float> v;
    for (int i = 0; i < steps; ++i)
        v.push_back(static_cast<float>(lo * std::pow(hi / lo, i / double(steps - 1))));
    return v;
}

std::vector<float> linGrid(double lo, double hi, double step)
{
    std::vector<float> v;
    const int n = static_cast<int>(std::lround((hi - lo) / step));
    for (int i = 0; i <= n; ++i) v.push_back(static_cast<float>(lo + step * i));
    return v;
}

std::vector<float> joined(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Every frequency a knob of the model can take: the EQ, filter, side-chain and crossover
// frequencies. (Corners that emulations derive from their own knobs are scanned through the EQ
// models, at the end.)
const std::vector<float>& frequencies()
{
    static const std::vector<float> f =
        joined({logGrid(20, 20000, 901), logGrid(20, 20000, 960), logGrid(20, 20000, 961),
                logGrid(20, 2000, 641), logGrid(200, 20000, 641)});
    return f;
}

// Every gain: the EQ bands' 0.1 dB steps and the crossover depth's 0.5 dB steps, to +-30 dB.
const std::vector<float>& gains()
{
    static const std::vector<float> g = linGrid(-30, 30, 0.1);
    return g;
}

// The Q knobs' steps, which the side chains, crossovers and EQ bands give their designs.
const std::vector<float>& knobQs()
{
    static const std::vector<float> q = joined({logGrid(0.442, 10, 181), logGrid(0.4, 4, 121)});
    return q;
}

// The band-pass of an effect halves its Q knob for cuts.
const std::vector<float>& bandPassQs()
{
    static const std::vector<float> q = []
    {
        std::vector<float> halves = logGrid(0.442, 10, 181);
        for (float& h : halves) h /= 2.0f;
        return joined({knobQs(), halves});
    }();
    return q;
}

// The plain filters also serve fixed Qs down to 0.2.
const std::vector<float>& plainQs()
{
    static const std::vector<float> q = joined({knobQs(), {0.2f, 0.25f, 0.3f}});
    return q;
}

// The plain shelves and peak take their Q from no knob, only the fixed ones of their callers (the
// tilt's 0.2, Butterworth).
const std::vector<float>& fixedQs()
{
    static const std::vector<float> q{0.2f, 0.70710677f};
    return q;
}

// For designs of frequency, gain and Q the whole cube would be some 10^8 designs per rate: every step
// of the EQ bands' frequency knob, with every gain at the extreme Qs and 0.707, and with every Q at
// the extreme and the smallest gains.
const std::vector<float>& bandFrequencies()
{
    static const std::vector<float> f = logGrid(20, 20000, 961);
    return f;
}
const std::vector<float> someGains{-30.0f, -0.1f, 0.0f, 0.1f, 30.0f};

enum class Axes
{
    f,
    fg,
    fq,
    fgq
};

enum class Axis
{
    // The prototype on the true frequency axis: designs matched up to Nyquist.
    matched,
    // On the prewarped axis: the bilinear transform maps it exactly.
    prewarped,
    // No prototype to compare with.
    none
};

using DesignFn = void (*)(Cbiquad&, float f, float dB, float Q);
using PrototypeFn = cd (*)(cd p, double A, double Q);

struct Design
{
    const char* name;
    DesignFn design;
    Axes axes;
    // The Qs of designs that take one.
    const std::vector<float>& (*qs)();
    PrototypeFn prototype;
    Axis axis;
    // The largest distance from the prototype, in dB, from a quarter of the corner to twice it.
    double tolerance;
};

bool finite(const Cbiquad& s)
{
    for (float c : s.c)
        if (!std::isfinite(c)) return false;
    return true;
}

// Poles of 1 - a1 z^-1 - a2 z^-2 (a1 and a2 as stored) inside the unit circle.
bool stable(const Cbiquad& s)
{
    const double a1 = s.get(Cbiquad::A1, BQ_LAYOUT), a2 = s.get(Cbiquad::A2, BQ_LAYOUT);
    return std::fabs(a2) < 1.0 && std::fabs(a1) < 1.0 - a2;
}

// |H|^2 of one section at w = 2 pi f / fs.
double power(const Cbiquad& s, double w)
{
    const double b0 = s.get(Cbiquad::B0, BQ_LAYOUT), b1 = s.get(Cbiquad::B1, BQ_LAYOUT),
                 b2 = s.get(Cbiquad::B2, BQ_LAYOUT), a1 = -double(s.get(Cbiquad::A1, BQ_LAYOUT)),
                 a2 = -double(s.get(Cbiquad::A2, BQ_LAYOUT));
    const double c1 = std::cos(w), c2 = std::cos(2.0 * w);
    const double num = b0 * b0 + b1 * b1 + b2 * b2 + 2.0 * (b0 * b1 + b1 * b2) * c1 + 2.0 * b0 * b2 * c2;
    const double den = 1.0 + a1 * a1 + a2 * a2 + 2.0 * (a1 + a1 * a2) * c1 + 2.0 * a2 * c2;
    return num / den;
}

// What went wrong over a scan: counts and the first few settings of each kind.
struct Tally
{
    long designs = 0;
    long faults = 0;
    std::vector<std::string> examples;

    void fault(const char* what, float f, float dB, float Q, double fs, double by = 0.0)
    {
        if (faults++ >= 8) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s at %.2f Hz, %.1f dB, Q %.4f, fs %.0f (%.2f dB)", what, f, dB, Q,
                      fs, by);
        examples.emplace_back(text);
    }
};

void check(const Design& d, Cbiquad& s, double fs, float f, float dB, float Q, Tally& t)
{
    t.designs++;
    if (!finite(s)) return t.fault("non-finite", f, dB, Q, fs);
    if (!stable(s)) return t.fault("unstable", f, dB, Q, fs);
    if (d.axis == Axis::none) return;
    const double A = std::pow(10.0, dB / 20.0);
    for (double probe : {0.25 * f, 0.5 * f, 0.7 * f, double(f), 1.4 * f, 2.0 * f})
    {
        if (probe < 10.0 || probe > 0.45 * fs) continue;
        const cd p = d.axis == Axis::matched ? cd(0.0, probe / f) : filtertest::prewarped(probe, f, fs);
        const double want = std::norm(d.prototype(p, A, Q));
        const double by = std::fabs(10.0 * std::log10(power(s, 2.0 * pi * probe / fs) / want));
        if (!(by <= d.tolerance)) return t.fault("far from its prototype", f, dB, Q, fs, by);
    }
}

class Stability : public filtertest::AtRate
{
protected:
    void scan(const Design& d)
    {
        for (float rateHz : {44100.0f, 48000.0f})
        {
            rate(rateHz);
            Tally t;
            const auto one = [&](float f, float g, float q)
            {
                Cbiquad s{};
                d.design(s, f, g, q);
                check(d, s, rateHz, f, g, q, t);
            };
            switch (d.axes)
            {
            case Axes::f:
                for (float f : frequencies()) one(f, 0.0f, 0.0f);
                break;
            case Axes::fg:
                for (float f : frequencies())
                    for (float g : gains()) one(f, g, 0.0f);
                break;
            case Axes::fq:
                for (float f : frequencies())
                    for (float q : d.qs()) one(f, 0.0f, q);
                break;
            case Axes::fgq:
                for (float f : bandFrequencies())
                {
                    for (float q : {d.qs().front(), 0.70710677f, d.qs().back()})
                        for (float g : gains()) one(f, g, q);
                    for (float g : someGains)
                        for (float q : d.qs()) one(f, g, q);
                }
                break;
            }
            EXPECT_EQ(t.faults, 0) << d.name << " at " << rateHz << " Hz, of " << t.designs << " designs";
            for (const std::string& e : t.examples) ADD_FAILURE() << d.name << ": " << e;
        }
    }
};

// Prototypes at p = s / corner. A cut is the exact inverse of the boost of the same size.
cd unity(cd, double, double)
{
    return 1.0;
}
cd lowPass1(cd p, double, double)
{
    return 1.0 / (p + 1.0);
}
cd highPass1(cd p, double, double)
{
    return p / (p + 1.0);
}
cd lowPass2(cd p, double, double Q)
{
    return 1.0 / (p * p + p / Q + 1.0);
}
cd highPass2(cd p, double, double Q)
{
    return p * p / (p * p + p / Q + 1.0);
}
cd bandPass2(cd p, double, double Q)
{
    return (p / Q) / (p * p + p / Q + 1.0);
}
cd lowShelf1(cd p, double A, double)
{
    return A >= 1.0 ? (p + A) / (p + 1.0) : (p + 1.0) / (p + 1.0 / A);
}
cd highShelf1(cd p, double A, double)
{
    return A >= 1.0 ? (A * p + 1.0) / (p + 1.0) : (p + 1.0) / (p / A + 1.0);
}
cd lowShelf2(cd p, double A, double Q)
{
    if (A < 1.0) return 1.0 / lowShelf2(p, 1.0 / A, Q);
    return (p * p + std::sqrt(A) / Q * p + A) / (p * p + p / Q + 1.0);
}
cd highShelf2(cd p, double A, double Q)
{
    if (A < 1.0) return 1.0 / highShelf2(p, 1.0 / A, Q);
    return (A * p * p + std::sqrt(A) / Q * p + 1.0) / (p * p + p / Q + 1.0);
}
// The peaking prototype with the bandwidth of the cut mirrored from the boost.
cd peak(cd p, double A, double Q)
{
    if (A < 1.0) return 1.0 / peak(p, 1.0 / A, Q);
    return (p * p + A / Q * p + 1.0) / (p * p + p / Q + 1.0);
}
cd butterworthLowShelf(cd p, double A, double)
{
    return lowShelf2(p, A, 0.70710677);
}
cd butterworthHighShelf(cd p, double A, double)
{
    return highShelf2(p, A, 0.70710677);
}
cd butterworthHighPass(cd p, double, double)
{
    return highPass2(p, 0.0, 0.70710677);
}
cd quarterHighShelf(cd p, double A, double)
{
    return highShelf2(p, std::clamp(A, 0.25118864, 3.98107171), 0.4);
}

constexpr double matchedTolerance = 1.5;
// The peak and band-pass pull a band edge that would pass Nyquist below it, and part from the
// prototype a little more on the way there.
constexpr double bandTolerance = 2.5;
constexpr double plainTolerance = 1.0;

TEST_F(Stability, TableCorrectedDesigns)
{
    const Design designs[] = {
        {"hqls6", [](Cbiquad& s, float f, float g, float) { s.hqls6(f, g, BQ_LAYOUT); }, Axes::fg, plainQs,
         lowShelf1, Axis::matched, matchedTolerance},
        {"hqhs6", [](Cbiquad& s, float f, float g, float) { s.hqhs6(f, g, BQ_LAYOUT); }, Axes::fg, plainQs,
         highShelf1, Axis::matched, matchedTolerance},
        {"hqls12", [](Cbiquad& s, float f, float g, float) { s.hqls12(f, g, BQ_LAYOUT); }, Axes::fg, plainQs,
         butterworthLowShelf, Axis::matched, matchedTolerance},
        {"hqhs12", [](Cbiquad& s, float f, float g, float) { s.hqhs12(f, g, BQ_LAYOUT); }, Axes::fg, plainQs,
         butterworthHighShelf, Axis::matched, matchedTolerance},
        {"hqhs12q25",
         [](Cbiquad& s, float f, float g, float) { s.hqhs12q25(std::min(f, 15000.0f), g, BQ_LAYOUT); },
         Axes::fg, plainQs, quarterHighShelf, Axis::matched, matchedTolerance},
        {"hqhp6", [](Cbiquad& s, float f, float, float) { s.hqhp6(f, BQ_LAYOUT); }, Axes::f, plainQs,
         highPass1, Axis::matched, matchedTolerance},
        {"hqhp12", [](Cbiquad& s, float f, float, float) { s.hqhp12(f, BQ_LAYOUT); }, Axes::f, plainQs,
         butterworthHighPass, Axis::matched, matchedTolerance},
    };
    for (const Design& d : designs) scan(d);
}

TEST_F(Stability, ClosedFormMatchedDesigns)
{
    const Design designs[] = {
        {"hqlp6", [](Cbiquad& s, float f, float, float) { s.hqlp6(f, BQ_LAYOUT); }, Axes::f, plainQs,
         lowPass1, Axis::matched, matchedTolerance},
        {"hqlp12", [](Cbiquad& s, float f, float, float q) { s.hqlp12(f, q, BQ_LAYOUT); }, Axes::fq, knobQs,
         lowPass2, Axis::matched, matchedTolerance},
        {"hqbp", [](Cbiquad& s, float f, float, float q) { s.hqbp(f, q, BQ_LAYOUT); }, Axes::fq, bandPassQs,
         bandPass2, Axis::matched, bandTolerance},
        {"hqpeq", [](Cbiquad& s, float f, float g, float q) { s.hqpeq(f, g, q, BQ_LAYOUT); }, Axes::fgq,
         knobQs, peak, Axis::matched, bandTolerance},
    };
    for (const Design& d : designs) scan(d);
}

TEST_F(Stability, PlainDesigns)
{
    const Design designs[] = {
        {"lp6", [](Cbiquad& s, float f, float, float) { s.lp6(f, BQ_LAYOUT); }, Axes::f, plainQs, lowPass1,
         Axis::prewarped, plainTolerance},
        {"hp6", [](Cbiquad& s, float f, float, float) { s.hp6(f, BQ_LAYOUT); }, Axes::f, plainQs, highPass1,
         Axis::prewarped, plainTolerance},
        {"ap1o", [](Cbiquad& s, float f, float, float) { s.ap1o(f, BQ_LAYOUT); }, Axes::f, plainQs, unity,
         Axis::prewarped, plainTolerance},
        {"lp12", [](Cbiquad& s, float f, float, float q) { s.lp12(f, q, BQ_LAYOUT); }, Axes::fq, plainQs,
         lowPass2, Axis::prewarped, plainTolerance},
        {"hp12", [](Cbiquad& s, float f, float, float q) { s.hp12(f, q, BQ_LAYOUT); }, Axes::fq, plainQs,
         highPass2, Axis::prewarped, plainTolerance},
        {"bp", [](Cbiquad& s, float f, float, float q) { s.bp(f, q, BQ_LAYOUT); }, Axes::fq, plainQs,
         bandPass2, Axis::prewarped, plainTolerance},
        {"ap2o", [](Cbiquad& s, float f, float, float q) { s.ap2o(f, q, BQ_LAYOUT); }, Axes::fq, plainQs,
         unity, Axis::prewarped, plainTolerance},
        {"ls6", [](Cbiquad& s, float f, float g, float) { s.ls6(f, g, BQ_LAYOUT); }, Axes::fg, plainQs,
         lowShelf1, Axis::prewarped, plainTolerance},
        {"hs6", [](Cbiquad& s, float f, float g, float) { s.hs6(f, g, BQ_LAYOUT); }, Axes::fg, plainQs,
         highShelf1, Axis::prewarped, plainTolerance},
        {"ls12", [](Cbiquad& s, float f, float g, float q) { s.ls12(f, g, q, BQ_LAYOUT); }, Axes::fgq,
         fixedQs, lowShelf2, Axis::prewarped, plainTolerance},
        {"hs12", [](Cbiquad& s, float f, float g, float q) { s.hs12(f, g, q, BQ_LAYOUT); }, Axes::fgq,
         fixedQs, highShelf2, Axis::prewarped, plainTolerance},
        {"peq", [](Cbiquad& s, float f, float g, float q) { s.peq(f, g, q, BQ_LAYOUT); }, Axes::fgq, plainQs,
         peak, Axis::prewarped, plainTolerance},
    };
    for (const Design& d : designs) scan(d);
}

// The tone curve of the input tool, every percent of its two amounts.
TEST_F(Stability, ToneCurve)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        Tally t;
        for (int low = 0; low <= 100; ++low)
            for (int high = 0; high <= 100; ++high)
            {
                Cbiquad s{};
                s.sonic(float(low), float(high), BQ_LAYOUT);
                check({"sonic", nullptr, Axes::f, plainQs, nullptr, Axis::none, 0.0}, s, rateHz, float(low),
                      float(high), 0.0f, t);
            }
        EXPECT_EQ(t.faults, 0) << rateHz;
        for (const std::string& e : t.examples) ADD_FAILURE() << "sonic: " << e;
    }
}

// EVEN 84's derived shape tables: every switch combination of each band at every gain the gain
// knob (0.1 dB steps to 5 dB) and the EQ's mix (to 125 %) give it.
TEST_F(Stability, DerivedEqShapes)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        Tally t;
        for (int lf = 0; lf < 5; ++lf)
            for (int hf = 0; hf < 4; ++hf)
                for (int mf = 0; mf < 7; ++mf)
                    for (int mq = 0; mq < 2; ++mq)
                        for (float gain : linGrid(-5, 5, 0.1))
                            for (float mix : {0.5f, 1.0f, 1.25f})
                            {
                                // Slot order: gain, LF, LF gain, MID, MID gain, MID Q, HF, HF gain.
                                const float v[8] = {0.0f, float(lf), gain,      float(mf),
                                                    gain, float(mq), float(hf), gain};
                                Cbiquad bq[10] = {};
                                ae::neve84_design(v, mix, ae::EQU_CHANNEL, bq);
                                for (Cbiquad& s : bq)
                                    check({"even84", nullptr, Axes::f, plainQs, nullptr, Axis::none, 0.0}, s,
                                          rateHz, float(lf * 100 + hf * 10 + mf), gain * mix, float(mq), t);
                            }
        EXPECT_EQ(t.faults, 0) << rateHz;
        for (const std::string& e : t.examples)
            ADD_FAILURE() << "even84 (switches 100 LF + 10 HF + MID as f, gain x mix as dB, MID Q as Q): "
                          << e;
    }
}

// The state-variable band-pass of the dynamics effect: at 1 kHz, with the Q its mid knob (1..50)
// maps to 0.25..1.
TEST_F(Stability, StateVariableBandPass)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        Tally t;
        for (float knob : linGrid(1, 50, 0.1))
        {
            const float q = linmap3(knob, 1.0f, 50.0f, 0.25f, 0.5f, 1.0f);
            Cbiquad s{};
            s.sv12(1000.0f, q, BQ_LAYOUT);
            check({"sv12", nullptr, Axes::f, plainQs, nullptr, Axis::none, 0.0}, s, rateHz, 1000.0f, 0.0f, q,
                  t);
        }
        EXPECT_EQ(t.faults, 0) << rateHz;
        for (const std::string& e : t.examples) ADD_FAILURE() << "sv12: " << e;
    }
}

// Every EQ model of the channel, aux and bus tables, through its own parameter definitions: every
// step of each knob, with the other knobs at their defaults, at their lowest and at their highest
// positions, and the mix at 100 and 125 %.
TEST_F(Stability, EveryEqModelKnob)
{
    struct Table
    {
        const ae::Ceqmodel* models;
        int count;
        int usage;
    };
    const Table tables[] = {{ae::f_table_ch, ae::nummodels_ch, ae::EQU_CHANNEL},
                            {ae::f_table_aux, ae::nummodels_aux, ae::EQU_AUX},
                            {ae::f_table_bus, ae::nummodels_bus, ae::EQU_BUS}};
    constexpr int maxSlots = 40;
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (const Table& table : tables)
            for (int m = 0; m < table.count; ++m)
            {
                const ae::Ceqmodel& model = table.models[m];
                std::vector<std::unique_ptr<ncl::Cpar>> owned;
                ncl::Cpar* slots[maxSlots];
                for (ncl::Cpar*& p : slots)
                {
                    owned.push_back(std::make_unique<ncl::Cpar>(nullptr));
                    p = owned.back().get();
                }
                int count = 0;
                model.pardef(slots, count, table.usage);
                std::vector<int> defaults;
                for (int i = 0; i < count; ++i) defaults.push_back(slots[i]->getPos());
                Tally t;
                const auto design = [&](float mix, int knob, int step)
                {
                    Cbiquad bq[10] = {};
                    model.parchg(-1, slots, mix, ~0u, table.usage, bq);
                    for (int k = 0; k < 10; ++k)
                        check({model.code, nullptr, Axes::f, plainQs, nullptr, Axis::none, 0.0}, bq[k],
                              rateHz, float(knob), float(step), float(k), t);
                };
                for (int others = 0; others < 3; ++others)
                    for (float mix : {1.0f, 1.25f})
                        for (int knob = 0; knob < count; ++knob)
                        {
                            for (int i = 0; i < count; ++i)
                                slots[i]->setPos(others == 0   ? defaults[size_t(i)]
                                                 : others == 1 ? 0
                                                               : slots[i]->steps() - 1);
                            for (int step = 0; step < slots[knob]->steps(); ++step)
                            {
                                slots[knob]->setPos(step);
                                design(mix, knob, step);
                            }
                        }
                EXPECT_EQ(t.faults, 0) << model.code << " usage " << table.usage << " at " << rateHz;
                for (const std::string& e : t.examples)
                    ADD_FAILURE() << model.code << " (knob, step, section as f, dB, Q): " << e;
            }
    }
}

} // namespace
