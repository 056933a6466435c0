/*
 * Checks a strip's channel filter inside a running engine: that the cached response curve tracks
 * the cut and tool filters, and that the tool type redefines the two tool slots. Each test changes
 * parameters, calls settle() and only then reads the curve or the slots. Curve positions run from
 * 0 to 1 along a logarithmic frequency axis.
 */
#include "equalizer_fixture.h"
#include "model/audio/ae_chfilter.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "par_definition.h"

#include <cmath>

namespace
{

class ChannelFilter : public vexotest::Equalizer
{
protected:
    ae::Cchfilter* flt(int ch = 0) { return AE->strips[ch]->flt; }
    // Points into the DSP input's own biquads, from the low cut section on, so a comparison uses
    // the coefficients the engine holds at that moment.
    const Cbiquad* sections(int ch = 0) { return AE->dspInput->ch[ch]->bq + dsp::Cinputch::SEC_LOWCUT; }
};

TEST_F(ChannelFilter, TheCachedCurveFollowsTheCutsAsTheyChange)
{
    // With both cuts and the tool filter off the curve is flat, which gives the later checks a
    // known baseline.
    flt()->lc->setPos(0);
    flt()->hc->setPos(0);
    flt()->tf->setPos(0);
    settle();
    EXPECT_NEAR(flt()->getResponseCached(0.1f), 0.0f, 1e-3f);
    flt()->lcf->set(400.0f);
    flt()->lcs->setPos(3);
    flt()->lc->setPos(1);
    settle();
    // 20 Hz is far below a 400 Hz cut: the cached curve must have been refilled.
    EXPECT_LT(flt()->getResponseCached(0.0f), -45.0f);
    // Position 0.5 is the middle of a 20 Hz to 20 kHz log axis: 20 * 1000^0.5 = 632.456 Hz.
    EXPECT_NEAR(flt()->getResponseCached(0.5f), bq_ser_response(632.456f, sections(), 4, BQ_LAYOUT), 0.2f);
    // The top of the axis and beyond read the last point.
    EXPECT_FLOAT_EQ(flt()->getResponseCached(0.999f), flt()->cache[ae::Cchfilter::cachePoints - 1]);
    // A position past 1 has to be clamped, or the lookup would index beyond the cache.
    EXPECT_FLOAT_EQ(flt()->getResponseCached(3.0f), flt()->cache[ae::Cchfilter::cachePoints - 1]);
    flt()->lc->setPos(0);
    settle();
    EXPECT_NEAR(flt()->getResponseCached(0.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(flt()->getTiltOffset(0.3f), 0.0f);
}

TEST_F(ChannelFilter, TheToolFilterShapesTheCurveOnlyWhileOn)
{
    flt()->mdl->setPos(0);
    flt()->slot[0]->set(6.0f);
    settle();
    // The slot already holds 6, the top of the tilt range, but must not show while the tool filter
    // is off.
    EXPECT_NEAR(flt()->getResponseCached(0.95f), 0.0f, 1e-3f);
    flt()->tf->setPos(1);
    settle();
    // Only the size of the difference between the two ends is checked, not which end is raised.
    EXPECT_GT(std::fabs(flt()->getResponseCached(0.95f) - flt()->getResponseCached(0.05f)), 6.0f);
    flt()->tf->setPos(0);
    settle();
}

// NaN equals no value, not even itself, so it can't be confused with a real default; test for it
// with std::isnan.
constexpr float noDefault = NAN;

// Each tool type defines its two slots, or leaves the second unused; offline it also sets their
// starting values, online the console sends its own. Every type is reached from every other.
TEST_F(ChannelFilter, TheToolTypeDefinesTheToolSlots)
{
    using striptest::ParDef;
    // The step counts include both ends: 49 steps from -6 to 6 lie 12 / 48 = 0.25 apart.
    const ParDef tilt{"tilt", "TILT", ncl::T_LIN, -6, 6, 49, ncl::U_DB, 0x2, "%+.2f", noDefault, nullptr};
    const ParDef low{"low", "LOW CONT", ncl::T_LIN, 0, 100, 101, ncl::U_PCT, 0x2, "%.f", noDefault, nullptr};
    const ParDef proc{"proc",     "HIGH PROC", ncl::T_LIN, 0,         100,    101,
                      ncl::U_PCT, 0x2,         "%.f",      noDefault, nullptr};
    const ParDef freq{"f", "FREQ", ncl::T_LOG, 100, 10000, 101, ncl::U_HZ, 0x2, "%kf", noDefault, nullptr};
    const ParDef q{"q", "Q", ncl::T_LIN, 0.5f, 5, 46, 0, 0x2, "%.1f", noDefault, nullptr};
    struct Case
    {
        int type;
        const ParDef* first;
        const ParDef* second; // null: unused
        float firstValue;
        float secondValue;
    };
    const Case cases[] = {
        {0, &tilt, nullptr, 0.0f, 0.0f},
        {1, &low, &proc, 0.0f, 0.0f},
        {2, &freq, nullptr, 1000.0f, 0.0f},
        {3, &freq, &q, 1000.0f, 2.5f},
    };
    for (const bool online : {false, true})
        for (const Case& from : cases)
            for (const Case& to : cases)
            {
                if (from.type == to.type) continue;
                SCOPED_TRACE(std::to_string(from.type) + " to " + std::to_string(to.type) +
                             (online ? ", online" : ""));
                // The previous pass may have ended online, and the type to start from is always
                // set up offline.
                ncl::setOnline(false);
                flt()->mdl->setPos(from.type);
                // Values away from the starting ones, which only an offline switch resets.
                flt()->slot[0]->setRaw(0.3f);
                if (flt()->slot[1]->isEnabled()) flt()->slot[1]->setRaw(0.7f);
                // Changed only now, so that the switch below is the one step that runs in the
                // state under test.
                ncl::setOnline(online);
                flt()->mdl->setPos(to.type);
                settle();
                striptest::expectPar(flt(), *to.first);
                if (to.second != nullptr)
                    striptest::expectPar(flt(), *to.second);
                else
                    EXPECT_TRUE(vexotest::isNa(flt()->slot[1]));
                if (online)
                {
                    EXPECT_FLOAT_EQ(flt()->slot[0]->position.load(), 0.3f);
                    continue;
                }
                EXPECT_NEAR(flt()->slot[0]->value.load(), to.firstValue, 1e-3f);
                if (to.second != nullptr)
                {
                    EXPECT_NEAR(flt()->slot[1]->value.load(), to.secondValue, 1e-3f);
                }
            }
    // The last passes ran online, and the flag outlives the loop.
    ncl::setOnline(false);
}

} // namespace
