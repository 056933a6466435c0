// The external effect page inside the insert page: the insert page's return picker edits the
// unit's group and input, and a click on the return tile opens it.
#include "fx_insert_page_env.h"
#include "fx_test_env.h"
#include "gui/channel/ExtFxSourceSelect.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxExternal.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/routing/SourceSelector.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "routing_selector_env.h"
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
    ncl::Cpar* group = unit(unit3)->slots[0];
    ncl::Cpar* input = unit(unit3)->slots[1];
    ASSERT_TRUE(fxtest::useModel(unit3, externalCode));
    // The return starts on input 3 of the second source group.
    group->setPos(2);
    input->setPos(2);
    strip(ch5)->preins->ins->setPos(unit3 + 1);
    FxModel& editor = *view->editor;
    ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownCode() == externalCode; }));
    auto* page = dynamic_cast<FxExternal*>(editor.shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->framed);
    SourceSelector& selector = *view->extSource->selector;
    // It opens on the return's group with the return's input marked.
    EXPECT_EQ(selector.shownGroup(), 2);
    EXPECT_TRUE(guitest::pumpUntil([&] { return selector.assignedIndex() == 2; }));

    EXPECT_FALSE(view->extSource->isVisible());
    page->returnTile->mouseDown(guitest::mouseEvent(*page->returnTile, 40, 40));
    EXPECT_TRUE(guitest::pumpUntil([&] { return view->extSource->isVisible(); }));

    struct Case
    {
        const char* what;
        int shownGroup;
        int pick;
        int consoleInput;
        int wantGroup;
        int wantInput;
    };
    // A pick writes the unit's return group and input; the console moving the input moves the mark.
    for (const Case& c :
         {Case{"pick in the shown group", 2, 7, -1, 2, 7}, Case{"pick in another group", 1, 0, -1, 1, 0},
          Case{"console change", 1, -1, 5, 1, 5}})
    {
        showGroup(selector, c.shownGroup);
        if (c.pick >= 0) selector.select(c.pick);
        if (c.consoleInput >= 0) input->setPos(c.consoleInput);
        EXPECT_EQ(group->getPos(), c.wantGroup) << c.what;
        EXPECT_EQ(input->getPos(), c.wantInput) << c.what;
        EXPECT_TRUE(guitest::pumpUntil([&] { return selector.assignedIndex() == c.wantInput; })) << c.what;
        EXPECT_TRUE(guitest::pumpUntil(
            [&] { return page->source == FxExternal::returnSource(c.wantGroup, c.wantInput); }))
            << c.what;
    }

    // Another model leaves the picker bound to nothing of the unit.
    ASSERT_TRUE(fxtest::useModel(unit3, 2));
    ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownCode() == 2; }));
    const int kept = input->getPos();
    selector.select(kept == 3 ? 4 : 3);
    EXPECT_EQ(input->getPos(), kept);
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
    guitest::settle();
    EXPECT_FALSE(view->extSource->isVisible());
}

} // namespace fxexternalinserttest
