#include "equalizer_fixture.h"
#include "model/audio/ae_chfilter.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <cmath>

namespace
{

class ChannelFilter : public vexotest::Equalizer
{
protected:
    ae::Cchfilter* flt(int ch = 0) { return AE->strips[ch]->flt; }
    const Cbiquad* sections(int ch = 0) { return AE->dspInput->ch[ch]->bq + dsp::Cinputch::SEC_LOWCUT; }
};

TEST_F(ChannelFilter, TheCachedCurveFollowsTheCutsAsTheyChange)
{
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
    EXPECT_NEAR(flt()->getResponseCached(0.5f), bq_ser_response(632.456f, sections(), 4, BQ_LAYOUT), 0.2f);
    // The top of the axis and beyond read the last point.
    EXPECT_FLOAT_EQ(flt()->getResponseCached(0.999f), flt()->cache[ae::Cchfilter::cachePoints - 1]);
    EXPECT_FLOAT_EQ(flt()->getResponseCached(3.0f), flt()->cache[ae::Cchfilter::cachePoints - 1]);
    flt()->lc->setPos(0);
    settle();
    EXPECT_NEAR(flt()->getResponseCached(0.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(flt()->getTiltOffset(0.3f), 0.0f);
}

TEST_F(ChannelFilter, TheToolFilterShapesTheCurveOnlyWhileOn)
{
    flt()->mdl->setPos(0);
    // The tilt slot as the console defines it for this tool type.
    flt()->slot[0]->defineLinFloat("tilt", "TILT", ncl::U_DB | 0x2, -6.0f, 6.0f, 0.25f, "%+.2f");
    flt()->slot[0]->enable(true);
    flt()->slot[0]->set(6.0f);
    settle();
    EXPECT_NEAR(flt()->getResponseCached(0.95f), 0.0f, 1e-3f);
    flt()->tf->setPos(1);
    settle();
    EXPECT_GT(std::fabs(flt()->getResponseCached(0.95f) - flt()->getResponseCached(0.05f)), 6.0f);
    flt()->tf->setPos(0);
    flt()->slot[0]->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
    settle();
}

} // namespace
