// The channel-strip effect pages: what each widget edits, the section tabs (one section shown, kept
// over rebinding and hiding), which return value each section meters and when, and what the meters
// paint.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxStripPages.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "widget_test_env.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fxstriptest
{
using fxtest::unit;

// Gives the parameter a widget edits, or null for a widget that is neither a knob nor a button, or
// one that is not bound. Comparing these pointers tells one unit's slots from another's.
ncl::Cpar* boundParam(juce::Component& w)
{
    if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(&w)) return knob->param;
    if (auto* button = dynamic_cast<gui_modules::VexoButton*>(&w)) return button->getParam();
    return nullptr;
}

// Splits at any white space, so a key table can run over several adjacent string literals as long
// as each ends with a space.
std::vector<std::string> words(const char* text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class FxStripPagesTest : public widgettest::EngineTest
{
protected:
    // The effect selection is put on the unit under test after the engine is up; TearDown sets it
    // back to 0.
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->fxsel->setPos(u);
    }
    // The page goes first because its widgets are bound to the slots of these units. Then both
    // units that show() gave a model are emptied.
    void TearDown() override
    {
        page.reset();
        for (int i : {u, u + 1}) unit(i)->mdl->setPos(0);
        CE->fxsel->setPos(0);
        EngineTest::TearDown();
    }

    // The page of `code` on screen, bound to unit u running that model.
    FxStripPage& show(int code)
    {
        // The old page must be gone before the models change, since its widgets are bound to the
        // slots. Any reference from an earlier show() is dead from here on.
        page.reset();
        EXPECT_TRUE(fxtest::useModel(u, code)) << code;
        // The next unit gets the same model, so a test can rebind the page to slots of the same
        // layout.
        EXPECT_TRUE(fxtest::useModel(u + 1, code)) << code;
        std::unique_ptr<FxModelBase> p = fxpages::factory(code)(true);
        page.reset(dynamic_cast<FxStripPage*>(p.release()));
        EXPECT_NE(page, nullptr) << code;
        page->setParams(nullptr, unit(u)->slots);
        host.add(*page);
        guitest::pump();
        return *page;
    }

    void tick(int rtn0, int rtn2)
    {
        // Stored as a console's packet stores them (offline the unit keeps zeros).
        unit(u)->rtnValue[0] = rtn0;
        unit(u)->rtnValue[2] = rtn2;
        // The page takes in the stored values only on this trigger, so the section has to be
        // chosen before tick(), not after it.
        AE->meterTrigger->notify();
        guitest::pump();
    }

    // Switches through the parameter rather than a tab, so the metering tests do not depend on
    // where the tabs lie.
    void showSection(int s)
    {
        page->sectionParam().setPos(s);
        guitest::pump();
    }

    // One flag per widget in row order, not one per section. Compared with expectedShown(), it
    // reveals a widget left over from another section as well as a missing one.
    std::vector<bool> shownSections() const
    {
        std::vector<bool> shown;
        for (int i = 0; i < page->widgetCount(); ++i) shown.push_back(page->widget(i).isVisible());
        return shown;
    }
    std::vector<bool> expectedShown(int s) const
    {
        std::vector<bool> shown;
        for (int i = 0; i < page->widgetCount(); ++i) shown.push_back(page->widgetSection(i) == s);
        return shown;
    }

    // Counts from 0; u + 1 is the second unit that pages are rebound to.
    static constexpr int u = 2;
    // Declared before the page and so destroyed after it, which keeps the host alive as long as
    // the component added to it.
    guitest::Host host;
    std::unique_ptr<FxStripPage> page;
};

TEST_F(FxStripPagesTest, EveryWidgetEditsTheSlotOfItsKey)
{
    struct Case
    {
        int code;
        const char* keys;
    };
    // Parameter names in widget order. A key repeats when several widgets edit one parameter: the
    // five d_ratio at the start of 62 are four ratio keys and the area below them.
    const Case cases[] = {
        {61, "g_on g_mode g_fast g_on g_mode g_fast g_rel g_thr g_range g_hld "
             "lmf3 lmf3 hmf3 hmf3 eq_on eq_on mix lg lf lmg lmq lmf hmg hmq hmf hg hf "
             "d_on d_fast d_peak d_on d_fast d_peak d_thr d_rel d_ratio"},
        {60, "g_on g_on g_fast g_m40 g_m40 g_fast g_hyst g_thr g_range g_rel "
             "eq_on lt lq ht hq lf lg lmg hmg hg hf lmq lmf hmf hmq mix "
             "d_con d_lon d_cfast d_lfast d_crec d_cthr d_gain d_ratio d_lrec d_lthr"},
        {62, "d_ratio d_ratio d_ratio d_ratio d_ratio d_in d_out d_att d_rel d_on "
             "eq5 eq5 eq1 eq1 5lf 5mf 5hf 1latt 1lf 1hw 1hf 1hatt 5lb 5md 5hb 1lb 1hb 1hattf "
             "l_on l_mode l_ingain l_peak"},
        {63, "w_on w_on w_hrm w_drv w_trim w_col w_mix "
             "eq_on mq g lf lg mf mg hf hg mix "
             "d_on d_att d_rel d_ratio d_thr d_gain"},
    };
    for (const Case& c : cases)
    {
        FxStripPage& p = show(c.code);
        std::vector<std::string> bound;
        for (int i = 0; i < p.widgetCount(); ++i)
        {
            ncl::Cpar* par = boundParam(p.widget(i));
            // An unbound widget adds "-" instead of being skipped, so the names after it keep
            // their places in the comparison.
            bound.emplace_back(par != nullptr ? par->name.load() : "-");
        }
        EXPECT_EQ(bound, words(c.keys)) << c.code;
        // The pictures the page draws all exist with the frames the table gives.
        for (const FxStripSection& section : p.look.sections)
        {
            EXPECT_TRUE(gui_modules::Pictures::exists(section.background)) << section.background;
            for (const PageRow& row : section.rows)
                if (row.picture != nullptr)
                {
                    EXPECT_TRUE(gui_modules::Pictures::exists(row.picture)) << row.picture;
                    EXPECT_EQ(gui_modules::Pictures::frameCount(row.picture), row.frames) << row.picture;
                }
        }
    }
}

TEST_F(FxStripPagesTest, OneSectionShowsAndItSurvivesRebindingAndHiding)
{
    for (int code : {60, 61, 62, 63})
    {
        FxStripPage& p = show(code);
        EXPECT_EQ(p.getHeight(), 408);
        // A new page opens on section 1. The test then moves to section 0, so a page that fell
        // back to its start after rebinding or hiding would be noticed.
        EXPECT_EQ(p.section(), 1) << code;
        EXPECT_TRUE(p.tab(1).getToggleState()) << code;
        EXPECT_FALSE(p.tab(0).getToggleState()) << code;
        EXPECT_EQ(shownSections(), expectedShown(1)) << code;
        // The tabs are 76 wide but only 66 apart, so neighbours overlap by 10 pixels.
        const juce::Rectangle<int> tabs[] = {{444, 0, 76, 48}, {510, 0, 76, 48}, {576, 0, 76, 48}};
        for (int t = 0; t < 3; ++t) EXPECT_EQ(p.tab(t).getBounds(), tabs[t]) << code;

        // Taken before the tab click to show that changing the section only hides widgets and
        // leaves every binding alone.
        std::vector<ncl::Cpar*> before;
        for (int i = 0; i < p.widgetCount(); ++i) before.push_back(boundParam(p.widget(i)));
        guitest::click(p.tab(0));
        guitest::pump();
        EXPECT_EQ(p.section(), 0) << code;
        EXPECT_TRUE(p.tab(0).getToggleState()) << code;
        EXPECT_EQ(shownSections(), expectedShown(0)) << code;
        for (int i = 0; i < p.widgetCount(); ++i)
            EXPECT_EQ(boundParam(p.widget(i)), before[static_cast<size_t>(i)]) << code << " row " << i;

        // Rebinding keeps the section while the widgets move to the other unit's slots.
        p.setParams(nullptr, unit(u + 1)->slots);
        EXPECT_EQ(p.section(), 0) << code;
        EXPECT_EQ(shownSections(), expectedShown(0)) << code;
        p.setVisible(false);
        p.setVisible(true);
        EXPECT_EQ(p.section(), 0) << code;
        EXPECT_EQ(shownSections(), expectedShown(0)) << code;
        // Nothing of the page stays on the first unit.
        for (int i = 0; i < p.widgetCount(); ++i)
        {
            ncl::Cpar* par = boundParam(p.widget(i));
            for (ncl::Cpar* old : unit(u)->slots) EXPECT_NE(par, old) << code << " row " << i;
        }
    }
}

// A return value of 2048 is 0 dB, 205 about -20 dB, 1024 about -6 dB; 0 is silence.
TEST_F(FxStripPagesTest, EachSectionMetersItsOwnReturnValueOnlyWhileShown)
{
    // The cast to a reference throws if the factory made another kind of page. The reference is
    // used only until the next show() deletes that page.
    auto& soul = dynamic_cast<FxSoulChannel&>(show(61));
    struct Soul
    {
        int section, rtn0, rtn2, gate, comp;
    };
    // The rows build on each other, as a meter keeps its last value while its section is hidden.
    // Row four meters the compressor (1024 gives 2) and the gate stays at 2 from row three; in
    // section 1 neither moves.
    const Soul soulCases[] = {{0, 0, 2048, 5, 0}, {0, 2048, 0, 0, 0}, {0, 1024, 0, 2, 0},
                              {2, 0, 1024, 2, 2}, {2, 2048, 0, 2, 5}, {1, 0, 2048, 2, 5}};
    for (const Soul& c : soulCases)
    {
        showSection(c.section);
        tick(c.rtn0, c.rtn2);
        EXPECT_EQ(soul.gateLeds, c.gate) << c.section << " " << c.rtn0 << " " << c.rtn2;
        EXPECT_EQ(soul.compLeds, c.comp) << c.section << " " << c.rtn0 << " " << c.rtn2;
    }

    auto& even = dynamic_cast<FxEvenChannel&>(show(60));
    struct Pair
    {
        int section, rtn0, rtn2, first, second;
    };
    // The needle stands at 50 per dB of reduction: 1024 is -6.02 dB and gives 301, silence rests
    // at 1000. The gate ladder keeps its 0 from row two through the last three rows.
    const Pair evenCases[] = {{0, 0, 2048, 9, 0},
                              {0, 2048, 0, 0, 0},
                              {2, 0, 1024, 0, 301},
                              {2, 2048, 0, 0, 1000},
                              {1, 0, 2048, 0, 1000}};
    for (const Pair& c : evenCases)
    {
        showSection(c.section);
        tick(c.rtn0, c.rtn2);
        EXPECT_EQ(even.gateLeds, c.first) << c.section << " " << c.rtn0 << " " << c.rtn2;
        EXPECT_EQ(even.needle, c.second) << c.section << " " << c.rtn0 << " " << c.rtn2;
    }

    auto& vintage = dynamic_cast<FxVintageChannel&>(show(62));
    // 4096 is about +6 dB: the limiting needle stops at 1100, while the leveling needle runs on to
    // 2328. In row five 2048 would put limiting at 1002, so its 1100 shows that the value was not
    // read.
    const Pair vintageCases[] = {{0, 2048, 0, 1002, 0},    {0, 0, 2048, 0, 0},    {0, 4096, 0, 1100, 0},
                                 {2, 0, 4096, 1100, 2328}, {2, 2048, 0, 1100, 0}, {1, 2048, 2048, 1100, 0}};
    for (const Pair& c : vintageCases)
    {
        showSection(c.section);
        tick(c.rtn0, c.rtn2);
        EXPECT_EQ(vintage.limitingNeedle, c.first) << c.section << " " << c.rtn0 << " " << c.rtn2;
        EXPECT_EQ(vintage.levelingNeedle, c.second) << c.section << " " << c.rtn0 << " " << c.rtn2;
    }

    // The bus compressor reads return value 0, and only while its own section shows.
    auto& bus = dynamic_cast<FxBusChannel&>(show(63));
    struct Bus
    {
        int section, rtn0, rtn2, needle;
    };
    // Row two has 2048 only in return value 2 and still gives 1000, so that value is ignored. The
    // 301 from row three is held through sections 0 and 1 until section 2 reads silence.
    const Bus busCases[] = {{2, 2048, 0, 0},      {2, 0, 2048, 1000}, {2, 1024, 2048, 301},
                            {0, 2048, 2048, 301}, {1, 0, 0, 301},     {2, 0, 0, 1000}};
    for (const Bus& c : busCases)
    {
        showSection(c.section);
        tick(c.rtn0, c.rtn2);
        EXPECT_EQ(bus.needle, c.needle) << c.section << " " << c.rtn0 << " " << c.rtn2;
    }
}

TEST_F(FxStripPagesTest, AClickBelowTheRatioKeysSelectsTheFifthRatio)
{
    FxStripPage& p = show(62);
    showSection(0);
    ncl::Cpar* ratio = unit(u)->slots[4];
    // Five steps are positions 0 to 4; the fifth has no key of its own and is reached through the
    // area below the keys.
    ASSERT_EQ(ratio->steps(), 5);
    // The click lands on the page where the area lies: the widget that takes it is the area's.
    for (int pos : {4, 0, 3, 4})
    {
        // The keys climb 48 pixels per position from y = 284, which puts position 3 at 140. The
        // area for position 4 lies below them all, at 348.
        const juce::Point<int> at =
            pos == 4 ? juce::Point<int>(721, 348) : juce::Point<int>(721, 284 - 48 * pos);
        juce::Component* target = p.getComponentAt(at);
        ASSERT_NE(target, nullptr) << pos;
        guitest::click(*target);
        guitest::pump();
        EXPECT_EQ(ratio->getPos(), pos);
    }
}

TEST_F(FxStripPagesTest, LaddersLightFromTheBottomAndOffStagesDimTheirMeters)
{
    const char* const soulLed = "SoulLED1_2X12Y12H24_png";
    const char* const bdxLed = "BdxLED1_2X12Y12H24_png";
    const juce::Image soulPic = gui_modules::Pictures::get(soulLed);
    const juce::Image bdxPic = gui_modules::Pictures::get(bdxLed);
    // The two frames lie side by side, 24 pixels wide, lit first. The sample is taken at the
    // centre of a frame: x = 12 when lit, 36 when not.
    auto frame = [](const juce::Image& led, bool lit) { return led.getPixelAt((lit ? 0 : 24) + 12, 12); };
    // If both frames had the same colour here, the pixel checks below could not tell lit from
    // unlit.
    ASSERT_NE(frame(soulPic, true), frame(soulPic, false));
    FxStripPage& soul = show(61);
    showSection(0);
    tick(1024, 0); // two of five
    for (int j = 0; j < 5; ++j)
    {
        // The lower three LEDs use one picture and the upper two the other. They stack upwards
        // from y = 312 in steps of 32, so the top one is at 184.
        const juce::Image& led = j < 3 ? soulPic : bdxPic;
        EXPECT_EQ(guitest::pixelAt(soul, 140 + 12, 312 - 32 * j + 12), frame(led, j < 2)) << j;
    }

    // The vintage limiting meter: amber dimming while its stage is off.
    FxStripPage& vintage = show(62);
    showSection(0);
    // Silence puts the needle at 0 for both samples, so the stage switch is what changes between
    // them.
    tick(0, 0);
    unit(u)->slots[5]->setPos(1);
    guitest::pump();
    const juce::Colour on = guitest::pixelAt(vintage, 790, 120);
    unit(u)->slots[5]->setPos(0);
    // The repaint is asked for here, so the test covers how the off state is painted, not whether
    // the switch triggers a repaint.
    vintage.repaint();
    guitest::pump();
    const juce::Colour off = guitest::pixelAt(vintage, 790, 120);
    EXPECT_NE(on, off);
    EXPECT_LT(off.getBrightness(), on.getBrightness());
}

} // namespace fxstriptest
