#include "equalizer_fixture.h"
#include "model/audio/ae_chfilter.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <cmath>
#include <cstring>

namespace
{

class ChannelFilter : public vexotest::Equalizer
{
protected:
    ae::Cchfilter* flt(int ch = 0) { return AE->strips[ch]->flt; }
    const Cbiquad* sections(int ch = 0) { return AE->dspInput->ch[ch]->bq + dsp::Cinputch::SEC_LOWCUT; }
};

TEST_F(ChannelFilter, ToolTypesRedefineTheTwoSlots)
{
    struct Case
    {
        int type;
        const char* first;
        float firstValue;
        const char* second;
        float secondValue;
    };
    const Case cases[] = {
        {1, "low", 0.0f, "proc", 0.0f},
        {2, "f", 1000.0f, nullptr, 0.0f},
        {3, "f", 1000.0f, "q", 2.5f},
        {0, "tilt", 0.0f, nullptr, 0.0f},
    };
    for (const auto& c : cases)
    {
        flt()->mdl->setPos(c.type);
        settle();
        EXPECT_STREQ(flt()->slot[0]->name, c.first) << c.type;
        EXPECT_TRUE(flt()->slot[0]->isEnabled()) << c.type;
        EXPECT_NEAR(flt()->slot[0]->value.load(), c.firstValue, 1e-3f * std::max(1.0f, c.firstValue))
            << c.type;
        if (c.second == nullptr)
            EXPECT_TRUE(vexotest::isNa(flt()->slot[1])) << c.type;
        else
        {
            EXPECT_STREQ(flt()->slot[1]->name, c.second) << c.type;
            EXPECT_TRUE(flt()->slot[1]->isEnabled()) << c.type;
            EXPECT_NEAR(flt()->slot[1]->value.load(), c.secondValue, 1e-3f) << c.type;
        }
    }
}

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
    settle();
    flt()->slot[0]->set(6.0f);
    settle();
    EXPECT_NEAR(flt()->getResponseCached(0.95f), 0.0f, 1e-3f);
    flt()->tf->setPos(1);
    settle();
    EXPECT_GT(std::fabs(flt()->getResponseCached(0.95f) - flt()->getResponseCached(0.05f)), 6.0f);
    flt()->tf->setPos(0);
    settle();
}

} // namespace
