// The insert page's effect editor: the page of the unit's model shows there bound to the unit, and
// a unit taken away by another strip leaves nothing of the page bound to it.
#include "fx_insert_page_env.h"
#include "fx_test_env.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxEqPages.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/fx/FxStandardReverb.h"
#include "gui/models/PageWidgets.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <memory>

namespace fxinserteditortest
{

using fxtest::boundTo;
using fxtest::strip;
using fxtest::unit;
using fxtest::useModel;

// Runs the insert page's editor against a running engine and checks which page it shows and what
// that page is bound to. A test loads a model into unit index 2, assigns the unit to an insert of
// strip index 4 and waits for the insert's state to become 1, then for the editor to show a page.
// Engine and message loop both need time, so each such change is awaited with pumpUntil before the
// results are read.
constexpr int ch5 = 4;
constexpr int unit3 = 2;

class FxInsertEditorTest : public fxtest::InsertPageTest
{
};

TEST_F(FxInsertEditorTest, TheUnitsModelShowsOnTheInsertPageBoundToTheUnit)
{
    ASSERT_TRUE(useModel(unit3, 2));
    // The insert's position is the unit's index plus one: 3 here for index 2.
    strip(ch5)->preins->ins->setPos(unit3 + 1);
    ASSERT_TRUE(guitest::pumpUntil([] { return strip(ch5)->preins->stat->getPos() == 1; }));
    FxModel& editor = *view->editor;
    // The page follows the insert's state through the message loop.
    ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownPage() != nullptr; }));
    ASSERT_TRUE(editor.isVisible());
    const auto* reverb = dynamic_cast<FxStandardReverb*>(editor.shownPage());
    ASSERT_NE(reverb, nullptr);
    EXPECT_EQ(reverb->type, 2);
    EXPECT_EQ(editor.shownPage()->bound(0), unit(unit3)->slots[0]);
    // The insert switch belongs to the strip, not to the unit, so it is bound under its own slot
    // number.
    EXPECT_EQ(editor.shownPage()->bound(FxModelBase::insertSlot), strip(ch5)->preins->on);
    EXPECT_EQ(editor.shownPage()->unitIndex(), unit3);

    struct Case
    {
        int code;
        bool eqPage;
    };
    // Code 55 comes twice, so the EQ page is also tested when the editor returns to it from
    // another model.
    for (const Case& c : {Case{55, true}, Case{18, false}, Case{55, true}})
    {
        ASSERT_TRUE(useModel(unit3, c.code));
        ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownCode() == c.code; })) << c.code;
        FxModelBase* shown = editor.shownPage();
        EXPECT_EQ(dynamic_cast<FxEqPage<EqEven84>*>(shown) != nullptr, c.eqPage) << c.code;
        EXPECT_TRUE(boundTo(*shown, unit3)) << c.code;
        EXPECT_EQ(shown->getPosition(), juce::Point<int>(24, 44));
        // STEREO DELAY's time is the host's tap parameter; the EQ has none.
        EXPECT_EQ(editor.tap, c.code == 18 ? unit(unit3)->slots[0] : nullptr) << c.code;
    }
}

TEST_F(FxInsertEditorTest, AUnitTakenAwayLeavesNothingBoundToIt)
{
    ASSERT_TRUE(useModel(unit3, 55));
    strip(ch5)->preins->ins->setPos(unit3 + 1);
    ASSERT_TRUE(guitest::pumpUntil([] { return strip(ch5)->preins->stat->getPos() == 1; }));
    FxModel& editor = *view->editor;
    ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownPage() != nullptr; }));
    FxModelBase& page = *editor.shownPage();
    // Proves that boundTo can find the binding, without which the checks for false at the end
    // would mean nothing.
    ASSERT_TRUE(boundTo(page, unit3));

    // A unit serves one insert at a time: assigning it to the next strip turns the first insert's
    // state from 1 to 2.
    strip(ch5 + 1)->postins->ins->setPos(unit3 + 1);
    ASSERT_TRUE(guitest::pumpUntil([] { return strip(ch5)->preins->stat->getPos() == 2; }));
    EXPECT_TRUE(guitest::pumpUntil([&] { return !editor.isVisible(); }));
    EXPECT_EQ(editor.shownPage(), nullptr);
    // The editor can still hold pages it no longer shows, so each one that exists is searched;
    // codes without a page give null and are skipped.
    for (int code = 0; code < fxpages::numCodes; ++code)
        if (FxModelBase* p = editor.page(code))
        {
            EXPECT_FALSE(boundTo(*p, unit3)) << code;
        }
}

} // namespace fxinserteditortest
