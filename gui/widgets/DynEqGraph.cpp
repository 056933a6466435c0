/*
 * Draws two response curves from two chains of filter sections. The set functions design `base`
 * from the parameters and remember the source; updateCurve designs `live` from the gain reported
 * now and repaints. An edited parameter therefore reaches the static curve only when the set
 * function is called again. paint asks curveRow for a height per column, and curveRow evaluates
 * the first sectionCount() sections of the chosen chain. If several sources are set, sectionCount
 * and markerFrequency take the effects before the dynamics units.
 */
#include "gui/widgets/DynEqGraph.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/GraphAxis.h"
#include "gui/widgets/GraphCurve.h"
#include "model/audio/ae.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/fx/ae_fx.h"

#include <algorithm>
#include <cmath>

namespace gui_modules
{
namespace
{
constexpr unsigned layout = BQ_LAYOUT;
// The dynamic band's parameters: in a dynamic-EQ unit's slots from slot 5 on (a dual unit's
// second band 9 slots further), in the 3-band effect's array from parameter 4 on (9 per band).
constexpr int deqType = 0, deqGain = 1, deqFreq = 2, deqQ = 3;
// The speaker processor's parameters.
constexpr int spkHpf = 0, spkHpType = 1, spkLpf = 2, spkLpType = 3, spkTiltF = 4, spkTiltG = 5, spkDynEq = 10,
              spkDeqFilt = 15, spkDeqG = 16, spkDeqF = 17, spkDeqQ = 18;

float value(const ncl::Cpar* p)
{
    // Null reads as 0 here and in `step`, so a band with a missing parameter can still be
    // designed.
    return p != nullptr ? p->value.load() : 0.0f;
}

int step(const ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}

// One section from the model's filter type code; a peaking cut is narrowed to twice its Q, except
// where the caller keeps the Q (the dual unit).
void design(Cbiquad& s, int type, float f, float dB, float q, bool keepCutQ)
{
    switch (type)
    {
    case 0:
        s.byp(layout);
        s.trim(dB, layout);
        break;
    case 1:
        // At -6 dB a Q of 1.5 is designed as 3.0, or stays 1.5 with keepCutQ; at +6 dB it is 1.5
        // either way.
        s.hqpeq(f, dB, dB < 0.0f && !keepCutQ ? 2.0f * q : q, layout);
        break;
    case 2:
        s.hqls6(f, dB, layout);
        break;
    case 3:
        s.hqls12(f, dB, layout);
        break;
    case 4:
        s.hqhs6(f, dB, layout);
        break;
    case 5:
        s.hqhs12(f, dB, layout);
        break;
    // An unknown type leaves the section with whatever design it had.
    default:
        break;
    }
}

// Band of four consecutive parameters (type, gain, frequency, Q) starting at `first`.
void designBand(Cbiquad& s, ncl::Cpar* const* first, float dB, bool keepCutQ)
{
    design(s, step(first[deqType]), value(first[deqFreq]), dB, value(first[deqQ]), keepCutQ);
}

void designBand(Cbiquad& s, ncl::Cpar* const* first, bool keepCutQ)
{
    designBand(s, first, value(first[deqGain]), keepCutQ);
}

// A unit's numbered slot k (1..19).
ncl::Cpar* const* slotsFrom(const ae::Cdynamics* unit, int k)
{
    // Slot 5 is slots[4], so a band read from there has its gain in slots[5] and its frequency in
    // slots[6], the indices updateCurve and markerFrequency use directly.
    return unit->slots + (k - 1);
}
} // namespace

DynEqGraph::DynEqGraph(int w, int h) : gridColour(col_greyscale[8])
{
    for (int k = 0; k < maxSections; ++k)
    {
        // Sections start bypassed, so the curves can be evaluated before a source is set, when
        // sectionCount still returns 1.
        base[k].byp(layout);
        live[k].byp(layout);
    }
    setSize(w, h);
}

int DynEqGraph::sectionCount() const
{
    if (deq3 != nullptr) return 3;
    // Section 0 is the dynamic band, `hp` starts at 1, `lp` at 5, and 9 is the tilt; the order
    // must match setSpkPro.
    if (spkpro != nullptr) return 10;
    return deq2 != nullptr ? 2 : 1;
}

bool DynEqGraph::enabled() const
{
    if (deq3 != nullptr || spkpro != nullptr) return true;
    const ae::Cdynamics* unit = deq != nullptr ? deq : deq2;
    return unit != nullptr && unit->on->getPos() != 0;
}

void DynEqGraph::setDynDeq(ae::Cdynamics* unit)
{
    deq = unit;
    if (unit != nullptr) designBand(base[0], slotsFrom(unit, 5), false);
}

void DynEqGraph::setDynDeq2(ae::Cdynamics* unit, int b)
{
    band = b;
    deq2 = unit;
    if (unit == nullptr) return;
    designBand(base[0], slotsFrom(unit, 5), true);
    designBand(base[1], slotsFrom(unit, 14), true);
}

void DynEqGraph::set3DEQFx(ncl::Cpar** params, int unit, int b)
{
    deq3 = params;
    fxUnit = unit;
    band = b;
    if (params == nullptr) return;
    // The bands start at parameters 4, 13 and 22. `b` does not affect the design; it only picks
    // the band whose frequency gets the marker.
    for (int k = 0; k < 3; ++k) designBand(base[k], params + 4 + 9 * k, false);
}

void DynEqGraph::setSpkPro(ncl::Cpar** p, int unit)
{
    spkpro = p;
    fxUnit = unit;
    if (p == nullptr) return;
    const bool dynEq = step(p[spkDynEq]) != 0;
    // With the dynamic band switched off the gain is 0 dB whatever its parameter says; updateCurve
    // applies the same rule to the live section.
    design(base[0], step(p[spkDeqFilt]), value(p[spkDeqF]), dynEq ? value(p[spkDeqG]) : 0.0f,
           value(p[spkDeqQ]), false);
    const Cxover48 hp(step(p[spkHpType]), false, value(p[spkHpf]), layout);
    const Cxover48 lp(step(p[spkLpType]), true, value(p[spkLpf]), layout);
    std::copy(std::begin(hp.bq), std::end(hp.bq), base + 1);
    std::copy(std::begin(lp.bq), std::end(lp.bq), base + 5);
    // The tilt turns about its corner: raised below by the tilt, lowered above by as much.
    const float tilt = value(p[spkTiltG]);
    const float corner = value(p[spkTiltF]) * linmap3(std::abs(tilt), 0.0f, 6.0f, 1.0f, 1.2002f, 1.4233f);
    // For a tilt of 3 the shelf takes 6 dB off above the corner and the trim adds 3 dB everywhere,
    // which leaves +3 dB below and -3 dB above.
    base[9].hqhs12q25(corner, -2.0f * tilt, layout);
    base[9].trim(tilt, layout);
    // Only section 0 moves with the gain reduction, so updateCurve leaves these nine alone and
    // they are copied here.
    std::copy(base + 1, base + maxSections, live + 1);
}

// The effect's reported linear deviation (2048 = +100 %) as a gain within the band's +-15 dB.
float DynEqGraph::liveFxGain(int rtn) const
{
    // A report of 0 gives a = 1 and 0 dB, 2048 gives 2 and about +6 dB, -1024 gives 0.5 and about
    // -6 dB. At -2048 a is 0, which has no logarithm, hence the floor below.
    const float a = static_cast<float>(AE->fx->units[fxUnit]->getRtnValue(rtn)) / 2048.0f + 1.0f;
    if (a <= 5e-7f) return -15.0f;
    return std::clamp(20.0f * std::log10(a), -15.0f, 15.0f);
}

void DynEqGraph::updateCurve()
{
    if (deq != nullptr) designBand(live[0], slotsFrom(deq, 5), 15.0f * deq->getGain(), false);
    if (deq2 != nullptr)
        for (int k = 0; k < 2; ++k)
        {
            const float g = value(deq2->slots[5 + 9 * k]);
            const float r = k == 0 ? deq2->getRawState() : deq2->getRawGain();
            // The exponential is 10^(g/20), so 6 dB gives about 1.995; -98 dB and below count as
            // silence. s is the reported r, negated, as a share of the band's full linear
            // deviation power - 1. At g = 0 that deviation is zero and the division must be
            // skipped.
            const float power = g <= -98.0f ? 0.0f : std::exp(0.115129255f * g);
            const float s = g == 0.0f ? 0.0f : -r / (power - 1.0f);
            // Starts again from the static design on each update, so setDynDeq2 must have filled
            // `base` first.
            live[k] = base[k];
            live[k].xnsubbq(layout);
            live[k].trim_f(s, layout);
            live[k].xnaddbq(layout);
        }
    // The three bands read the effect's return values 0, 2 and 4.
    if (deq3 != nullptr)
        for (int k = 0; k < 3; ++k) designBand(live[k], deq3 + 4 + 9 * k, liveFxGain(2 * k), false);
    if (spkpro != nullptr)
    {
        const bool dynEq = step(spkpro[spkDynEq]) != 0;
        design(live[0], step(spkpro[spkDeqFilt]), value(spkpro[spkDeqF]), dynEq ? liveFxGain(0) : 0.0f,
               value(spkpro[spkDeqQ]), false);
    }
    repaint();
}

float DynEqGraph::markerFrequency() const
{
    if (deq3 != nullptr) return value(deq3[6 + 9 * band]);
    if (spkpro != nullptr) return -1.0f;
    if (deq2 != nullptr) return value(deq2->slots[6 + 9 * band]);
    return deq != nullptr ? value(deq->slots[6]) : -1.0f;
}

float DynEqGraph::curveRow(int i, bool liveCurve) const
{
    const int h = getHeight();
    const int half = h / 2;
    const float ppd = static_cast<float>(h) / static_cast<float>(span);
    const float f = graphFrequency(static_cast<float>(i) / static_cast<float>(getWidth()));
    float r = bq_ser_response(f, liveCurve ? live : base, sectionCount(), layout);
    if (std::isnan(r)) r = 0.0f;
    // At height 240 and span 30 a decibel is 8 pixels, so +6 dB lands on row 72. The limit lies 5
    // pixels outside the component, so a curve beyond the span leaves the picture instead of
    // running along its edge.
    const float lim = static_cast<float>(half + 5);
    return static_cast<float>(half) + std::clamp(-r * ppd, -lim, lim);
}

void DynEqGraph::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int half = h / 2;
    const float ppd = static_cast<float>(h) / static_cast<float>(span);
    if (grid)
    {
        g.setColour(juce::Colour(gridColour).withMultipliedAlpha(0.25f));
        paintGraphGrid(g, w, h, span, 0.0f, static_cast<float>(h));
        g.setColour(juce::Colour(col_greyscale[5]).withMultipliedAlpha(0.25f));
        g.drawHorizontalLine(half, 1.0f, static_cast<float>(w - 1));
        g.setColour(juce::Colour(gridColour));
        g.setFont(fonts::plain(10.0f));
        paintGraphAxisNumbers(g, w, h, span);
    }
    const auto curve = [&](bool liveCurve)
    { return columnCurve(w - 1, [&](int i) { return curveRow(i, liveCurve); }); };
    const float centre = static_cast<float>(h) * 0.5f;
    paintShadedCurve(g, curve(false), w, centre, enabled() ? staticColour : col_greyscale[5], 3.0f);

    const float mf = markerFrequency();
    if (grid && mf >= 0.0f)
    {
        // The marker is 30 dB long on the graph's scale: the full height at a span of 30, half of
        // it at 60.
        const int length = static_cast<int>(ppd * 30.0f);
        const int top = static_cast<int>(static_cast<float>(half) - static_cast<float>(length) * 0.5f);
        float x = graphPosition(mf) * static_cast<float>(w);
        if (x >= static_cast<float>(w)) x = static_cast<float>(w - 1);
        g.setColour(juce::Colour(col_greyscale[5]));
        for (int col : {static_cast<int>(x), static_cast<int>(x + 1.0f)})
            g.drawVerticalLine(col, static_cast<float>(top), static_cast<float>(top + length));
    }
    // Painted last so that the live curve lies over the static one and the marker.
    paintShadedCurve(g, curve(true), w, centre, liveColour, 3.0f);
}

} // namespace gui_modules
