// The mastering effect page: what its widgets edit, its four sections, the tape VU and reels, the
// enhancer needles and the limiter ladder on the meter tick, and the reel timer that turns the
// reels offline only while the page is on screen with the tape on.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/fx/FxMastering.h"
#include "gui/fx/FxPageTable.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/VexoButton.h"
#include "widget_test_env.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fxmasteringtest
{
using fxtest::unit;

class FxMasteringTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(fxtest::useModel(u, 64));
        CE->fxsel->setPos(u);
        std::unique_ptr<FxModelBase> p = fxpages::factory(64)(true);
        page.reset(dynamic_cast<FxMastering*>(p.release()));
        ASSERT_NE(page, nullptr);
        page->setParams(nullptr, unit(u)->slots);
        host.add(*page);
        guitest::pump();
    }
    void TearDown() override
    {
        page.reset();
        unit(u)->mdl->setPos(0);
        CE->fxsel->setPos(0);
        EngineTest::TearDown();
    }

    ncl::Cpar* slot(int i) const { return unit(u)->slots[i]; }
    void section(int s)
    {
        page->sectionParam().setPos(s);
        guitest::pump();
    }
    // One meter packet: both inputs at `level` (1/256 dB) and return value 0 at `rtn`.
    void tick(int level, int rtn = 0)
    {
        unit(u)->inLevel[0] = unit(u)->inLevel[1] = level;
        unit(u)->rtnValue[0] = rtn;
        AE->meterTrigger->notify();
        guitest::pump();
    }

    static constexpr int u = 3;
    guitest::Host host;
    std::unique_ptr<FxMastering> page;
};

TEST_F(FxMasteringTest, WidgetsEditTheirSlotsInFourSectionsStartingOnTheEq)
{
    std::istringstream keys(
        "t_on t_on t_low t_low t_hi t_hi t_drv t_spd "
        "eq_on eq_on sub 40 160 650 2k5 air airm "
        "e_stlvl e_lmf e_mlvl e_st e_m e_bass e_mid e_high e_bassf e_midq e_highf e_on e_on "
        "l_gin l_gout l_sqz l_knee l_att l_rel l_again l_again l_on l_on");
    std::vector<std::string> expected, bound;
    for (std::string k; keys >> k;) expected.push_back(k);
    for (int i = 0; i < page->widgetCount(); ++i)
    {
        ncl::Cpar* p = nullptr;
        if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(&page->widget(i))) p = knob->param;
        if (auto* button = dynamic_cast<gui_modules::VexoButton*>(&page->widget(i))) p = button->getParam();
        bound.emplace_back(p != nullptr ? p->name.load() : "-");
    }
    EXPECT_EQ(bound, expected);
    EXPECT_EQ(page->getHeight(), 408);
    EXPECT_EQ(page->tabCount(), 4);
    EXPECT_EQ(page->section(), 1);
    EXPECT_TRUE(page->tab(1).getToggleState());
    for (int t = 0; t < 4; ++t) EXPECT_EQ(page->tab(t).getPosition(), juce::Point<int>(412 + 66 * t, 0)) << t;
    for (int s = 0; s < 4; ++s)
    {
        section(s);
        for (int i = 0; i < page->widgetCount(); ++i)
            EXPECT_EQ(page->widget(i).isVisible(), page->widgetSection(i) == s) << s << " row " << i;
    }
}

TEST_F(FxMasteringTest, TapeNeedleRisesAtOnceAndFallsByThreePercent)
{
    section(0);
    slot(FxMastering::driveSlot)->set(0.0f, true);
    ASSERT_FLOAT_EQ(slot(FxMastering::driveSlot)->value.load(), 0.0f);
    // The level shown is the input plus 3 dB (and the drive).
    struct Case
    {
        double dB;
        int needle;
    };
    const Case cases[] = {{-20.0, 136}, {-9.0, 292}, {-1.0, 778}, {3.0, 1212}, {-20.0, 1175}, {-20.0, 1140}};
    for (const Case& c : cases)
    {
        tick(static_cast<int>((c.dB - 3.0) * 256.0));
        EXPECT_EQ(page->tapeNeedle, c.needle) << c.dB;
    }
    // The drive raises the level the needle reads.
    slot(FxMastering::driveSlot)->set(8.0f, true);
    page->tapeSmoothed = 0.0f;
    tick(static_cast<int>((-9.0 - 3.0 - 8.0) * 256.0));
    EXPECT_EQ(page->tapeNeedle, 292);
}

TEST_F(FxMasteringTest, ReelsTurnWithPacketsWhileTheTapeIsOn)
{
    // Online, where packets alone turn the reels: offline the page's own 50 ms timer turns them too,
    // as often as a loaded machine lets it run between the packets.
    CcontrolEngine::setOnline(true);
    struct Offline
    {
        ~Offline() { CcontrolEngine::setOnline(false); }
    } offlineAfter;
    section(0);
    slot(FxMastering::speedSlot)->set(30.0f, true);
    const float speed = slot(FxMastering::speedSlot)->value.load();
    slot(FxMastering::tapeOnSlot)->setPos(0);
    guitest::pump();
    tick(-30720);
    EXPECT_FLOAT_EQ(page->reelPhase, 0.0f);
    slot(FxMastering::tapeOnSlot)->setPos(1);
    guitest::pump();
    page->reelPhase = 0.0f;
    for (int i = 1; i <= 40; ++i)
    {
        tick(-30720);
        ASSERT_GE(page->reelPhase, 0.0f);
        ASSERT_LT(page->reelPhase, 11.0f);
        EXPECT_EQ(page->reelFrame, static_cast<int>(page->reelPhase));
    }
    EXPECT_NEAR(page->reelPhase, std::fmod(40.0f * speed / 15.0f, 11.0f), 1e-3);
}

TEST_F(FxMasteringTest, LimiterLadderAndEnhancerNeedles)
{
    section(3);
    const int ladder[][2] = {{0, 0}, {12, 2}, {128, 20}, {100000, 20}, {-500, 0}};
    for (const auto& c : ladder)
    {
        tick(-30720, c[0]);
        EXPECT_EQ(page->limiterLeds, c[1]) << c[0];
    }
    // A section not on show is not read.
    section(1);
    tick(-30720, 128);
    EXPECT_EQ(page->limiterLeds, 0);

    section(2);
    slot(FxMastering::stereoSlot)->set(-100.0f, true);
    slot(FxMastering::monoSlot)->set(0.0f, true);
    page->stereoSmoothed = 1240.0f;
    for (int i = 0; i < 200; ++i) tick(-3 * 256);
    EXPECT_EQ(page->stereoNeedle, 100);
    // A level control at 0 with the input at -3 dB reads 0 dB over the input's 3 dB lift.
    EXPECT_EQ(page->monoNeedle, 954);
}

TEST_F(FxMasteringTest, OfflineTheReelTimerRunsOnlyWhileShownWithTheTapeOn)
{
    ASSERT_FALSE(CcontrolEngine::isOnline());
    slot(FxMastering::speedSlot)->set(15.0f, true);
    slot(FxMastering::tapeOnSlot)->setPos(0);
    guitest::pump();
    EXPECT_FALSE(page->reelsTurning());

    slot(FxMastering::tapeOnSlot)->setPos(1);
    guitest::pump();
    EXPECT_TRUE(page->reelsTurning());
    // It turns the reels in every section, a frame a step at this speed.
    for (int s : {2, 0})
    {
        section(s);
        const float from = page->reelPhase;
        EXPECT_TRUE(guitest::pumpUntil([&] { return page->reelPhase != from; })) << s;
    }
    const float from = page->reelPhase;
    page->timerCallback();
    EXPECT_NEAR(page->reelPhase, std::fmod(from + 1.0f, 11.0f), 1e-4);

    // Hidden, or on a hidden host, the page stops it; shown again, it turns again.
    page->setVisible(false);
    EXPECT_FALSE(page->reelsTurning());
    page->setVisible(true);
    EXPECT_TRUE(page->reelsTurning());
    host.window.setVisible(false);
    page->timerCallback();
    EXPECT_FALSE(page->reelsTurning());
    host.window.setVisible(true);
    EXPECT_TRUE(page->reelsTurning());
    // Bound while its window is closed, it starts when the window opens.
    host.window.setVisible(false);
    page->setParams(nullptr, unit(u)->slots);
    EXPECT_FALSE(page->reelsTurning());
    host.window.setVisible(true);
    EXPECT_TRUE(page->reelsTurning());

    // Tape off stops it, and so does unbinding.
    slot(FxMastering::tapeOnSlot)->setPos(0);
    guitest::pump();
    EXPECT_FALSE(page->reelsTurning());
    slot(FxMastering::tapeOnSlot)->setPos(1);
    guitest::pump();
    page->setParams(nullptr, nullptr);
    EXPECT_FALSE(page->reelsTurning());
}

// Offline the tape switch repaints the whole page, so the tape VU's shading follows it at once in
// the tape section, not only at the next change of section.
TEST_F(FxMasteringTest, OfflineTheTapeSwitchRepaintsThePage)
{
    ASSERT_FALSE(CcontrolEngine::isOnline());
    section(0);
    auto* recorder = new guitest::RepaintRecorder;
    page->setCachedComponentImage(recorder);
    for (int on : {1, 0})
    {
        recorder->areas.clear();
        slot(FxMastering::tapeOnSlot)->setPos(on);
        guitest::pump();
        const bool whole = std::any_of(recorder->areas.begin(), recorder->areas.end(),
                                       [&](const auto& a) {
                                           return a == guitest::RepaintRecorder::everything ||
                                                  a.contains(page->getLocalBounds());
                                       });
        EXPECT_TRUE(whole) << "tape on " << on;
    }
    page->setCachedComponentImage(nullptr);
}

} // namespace fxmasteringtest
