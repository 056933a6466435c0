// The effect model picker: the tab it opens on, the positions its tiles offer in each unit's model
// list, the tile of the model in use, and a choice.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/fx/FxSelect.h"
#include "gui/widgets/TabButton.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <map>
#include <memory>

namespace fxselecttest
{

using fxtest::strip;
using fxtest::unit;
using fxtest::useModel;

class FxSelectTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        category.setPos(0);
        CE->fxsel->setPos(0);
    }
    void TearDown() override
    {
        picker.reset();
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) unit(u)->mdl->setPos(0);
        CE->fxsel->setPos(0);
        EngineTest::TearDown();
    }
    FxSelect& open(int fx)
    {
        picker = std::make_unique<FxSelect>(&category, fx);
        host.add(*picker);
        guitest::pump();
        return *picker;
    }
    int visibleTiles() const
    {
        int n = 0;
        for (int j = 0; j < FxSelect::numTiles; ++j) n += picker->tile(j).isVisible() ? 1 : 0;
        return n;
    }

    ncl::CparInt category{nullptr, "", nullptr, 0, 0, 2};
    guitest::Host host;
    std::unique_ptr<FxSelect> picker;
};

TEST_F(FxSelectTest, AUnitOpensOnTheTabOfItsModel)
{
    struct Case
    {
        int unit, code, remembered, tab;
        bool premiumTab;
    };
    // Units 1..8 open on the tab of their model; units 9..16 keep the remembered tab, never the first.
    const Case cases[] = {{2, 2, 2, 0, true},   {2, 59, 0, 1, true},   {2, 60, 0, 2, true},
                          {2, 37, 2, 1, true},  {2, 26, 1, 0, true},   {2, 53, 0, 2, true},
                          {11, 1, 0, 1, false}, {11, 37, 2, 2, false}, {11, 60, 1, 1, false}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(useModel(c.unit, c.code));
        category.setPos(c.remembered);
        FxSelect& p = open(c.unit);
        EXPECT_EQ(category.getPos(), c.tab) << c.unit << " " << c.code;
        EXPECT_EQ(p.tab(0).isEnabled(), c.premiumTab) << c.unit;
        EXPECT_EQ(p.tab(c.tab).getToggleState(), true) << c.unit << " " << c.code;
    }
}

TEST_F(FxSelectTest, TheTileOfTheModelInUseIsBordered)
{
    ASSERT_TRUE(useModel(2, 2));
    FxSelect& p = open(2);
    ASSERT_EQ(p.tile(6).position(), 2);
    EXPECT_TRUE(p.tile(6).inUse());
    EXPECT_EQ(guitest::pixelAt(p.tile(6), 3, 40), juce::Colour(0xFFFAC536));
    EXPECT_EQ(guitest::pixelAt(p.tile(7), 3, 40), juce::Colour(col_greyscale[0]));
    for (int j = 0; j < FxSelect::numTiles; ++j)
        if (j != 6)
        {
            EXPECT_FALSE(p.tile(j).inUse()) << j;
        }
    // The highlight follows the unit's model while the picker is open.
    ASSERT_TRUE(useModel(2, 3));
    EXPECT_TRUE(p.tile(7).inUse());
    EXPECT_FALSE(p.tile(6).inUse());
}

TEST_F(FxSelectTest, PremiumUnitsGetFullListPositionsOnTheStandardTabs)
{
    struct Case
    {
        int tab, tile, unit, position;
    };
    const Case cases[] = {{1, 6, 11, 2},  {1, 6, 2, 28},   {1, 0, 2, 0},   {1, 1, 2, 1},
                          {0, 12, 2, 26}, {2, 16, 15, 38}, {2, 16, 0, 64}, {2, 17, 0, -1},
                          {0, 2, 2, -1},  {3, 0, 2, -1},   {0, 42, 2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FxSelect::offered(c.tab, c.tile, c.unit), c.position) << c.tab << "/" << c.tile;
    // Those positions name the same model in both lists.
    EXPECT_EQ(unit(11)->getModelCode(2), 37);
    EXPECT_EQ(unit(2)->getModelCode(28), 37);
    EXPECT_EQ(unit(2)->getModelCode(64), 64);
}

TEST_F(FxSelectTest, TheStandardTabsOfferEveryReducedModelOnce)
{
    std::map<int, int> seen;
    for (int tab : {1, 2})
        for (int j = 0; j < FxSelect::numTiles; ++j)
            if (const int p = FxSelect::offered(tab, j, 11); p >= 0) ++seen[p];
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[1], 2);
    for (int p = 2; p <= 38; ++p) EXPECT_EQ(seen[p], 1) << p;
    EXPECT_EQ(seen.size(), 39u);
    EXPECT_EQ(unit(11)->mdl->steps(), 39);
}

TEST_F(FxSelectTest, EmptyTilesAreHidden)
{
    struct Case
    {
        int tab, visible;
    };
    for (const Case& c : {Case{0, 28}, Case{1, 28}, Case{2, 13}})
    {
        ASSERT_TRUE(useModel(3, c.tab == 0 ? 2 : c.tab == 1 ? 37 : 60));
        open(3);
        EXPECT_EQ(visibleTiles(), c.visible) << c.tab;
    }
}

// A click on a tab as the user gives it: the button's own click, then its listeners.
void clickTab(FxSelect& p, int k)
{
    gui_modules::TabButton& t = p.tab(k);
    if (t.isEnabled()) guitest::clickAndWait(t);
    guitest::pump();
}

TEST_F(FxSelectTest, ATabClickKeepsOrChangesTheCategoryButNeverShowsTheFirstTabToAStandardUnit)
{
    struct Case
    {
        int unit, code, remembered, click, tab;
    };
    // Unit 3 opens on its model's tab, unit 11 on the remembered one; a click on the lit tab keeps
    // it, and unit 11's first tab takes no click.
    const Case cases[] = {{2, 2, 1, 0, 0},   {2, 2, 1, 1, 1},   {2, 2, 1, 2, 2},
                          {2, 37, 0, 1, 1},  {2, 60, 0, 2, 2},  {10, 37, 1, 1, 1},
                          {10, 37, 1, 2, 2}, {10, 37, 1, 0, 1}, {10, 60, 2, 2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "unit " << c.unit + 1 << " code " << c.code << " click " << c.click);
        ASSERT_TRUE(useModel(c.unit, c.code));
        category.setPos(c.remembered);
        FxSelect& p = open(c.unit);
        clickTab(p, c.click);
        EXPECT_EQ(category.getPos(), c.tab);
        for (int k = 0; k < FxSelect::numTabs; ++k) EXPECT_EQ(p.tab(k).getToggleState(), k == c.tab) << k;
        // The tiles are the shown tab's, in the unit's own model list.
        for (int j : {0, 6, 12}) EXPECT_EQ(p.tile(j).position(), FxSelect::offered(c.tab, j, c.unit)) << j;
    }
}

TEST_F(FxSelectTest, AStandardUnitMovesACategoryOfTheFirstTabToTheSecond)
{
    ASSERT_TRUE(useModel(11, 37));
    category.setPos(2);
    FxSelect& p = open(11);
    // Another writer of the host's category while the picker is open.
    category.setPos(0);
    guitest::pump();
    EXPECT_EQ(category.getPos(), 1);
    EXPECT_FALSE(p.tab(0).getToggleState());
    EXPECT_TRUE(p.tab(1).getToggleState());
    EXPECT_EQ(p.tile(6).position(), 2);
    EXPECT_TRUE(p.tile(6).inUse());
}

TEST_F(FxSelectTest, AClickSetsTheModelAndClosesThePicker)
{
    ASSERT_TRUE(useModel(12, 1));
    CE->fxsel->setPos(12);
    auto owned = std::make_unique<FxSelect>(&category, -1);
    FxSelect* p = owned.get();
    juce::CallOutBox::launchAsynchronously(std::move(owned), {100, 100, 10, 10}, nullptr);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    EXPECT_EQ(p->unitIndex(), 12);
    ASSERT_EQ(category.getPos(), 1);
    ASSERT_EQ(p->tile(6).position(), 2);
    p->tile(6).mouseDown(guitest::mouseEvent(p->tile(6), 20, 20));
    EXPECT_EQ(unit(12)->getModelCode(-1), 37);
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
}

} // namespace fxselecttest
