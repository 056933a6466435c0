// The external effect page inside the insert page: the insert page's return picker edits the
// unit's group and input, and a click on the return tile opens it.
#include "fx_insert_page_env.h"
#include "fx_test_env.h"
#include "gui/channel/ExtFxSourceSelect.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxExternal.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSlotSelect.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "widget_test_env.h"

#include <memory>

namespace fxexternalinserttest
{

using fxtest::strip;
using fxtest::unit;

constexpr int ch5 = 4;
constexpr int unit3 = 2;
constexpr int externalCode = 1;

class FxExternalInsertTest : public fxtest::InsertPageTest
{
};

TEST_F(FxExternalInsertTest, TheReturnPickerEditsTheUnitAndTheTileOpensIt)
{
    ncl::Cpar* group = nullptr;
    ncl::Cpar* input = nullptr;
    view->extSource->bindSelector = [&](ncl::Cpar* g, ncl::Cpar* i)
    {
        group = g;
        input = i;
    };
    ASSERT_TRUE(fxtest::useModel(unit3, externalCode));
    strip(ch5)->preins->ins->setPos(unit3 + 1);
    FxModel& editor = *view->editor;
    ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownCode() == externalCode; }));
    auto* page = dynamic_cast<FxExternal*>(editor.shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->framed);
    EXPECT_EQ(group, unit(unit3)->slots[0]);
    EXPECT_EQ(input, unit(unit3)->slots[1]);

    EXPECT_FALSE(view->extSource->isVisible());
    page->returnTile->mouseDown(guitest::mouseEvent(*page->returnTile, 40, 40));
    EXPECT_TRUE(guitest::pumpUntil([&] { return view->extSource->isVisible(); }));
}

TEST_F(FxExternalInsertTest, AnEffectWindowsPageOpensNoPicker)
{
    ASSERT_TRUE(fxtest::useModel(unit3, externalCode));
    FxModel window(1184, 416, false);
    view->addAndMakeVisible(window);
    ASSERT_GT(window.setParams(nullptr, unit3), 0);
    auto* page = dynamic_cast<FxExternal*>(window.shownPage());
    ASSERT_NE(page, nullptr);
    page->returnTile->mouseDown(guitest::mouseEvent(*page->returnTile, 40, 40));
    guitest::pump(100);
    EXPECT_FALSE(view->extSource->isVisible());
}

} // namespace fxexternalinserttest
