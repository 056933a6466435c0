/*
 * Drives the monitor outputs' EQ page through its real widgets and compares them with the
 * parameters of the output selected in the view state. The fixture puts the selector and the EQs
 * in a known state before the base set-up runs. Tests then change a selector, a band or a
 * parameter, settle, and read what the widgets are bound to or show. The EQ parameters are shared
 * application state, so each test first sets the values it relies on.
 */
#include "eqpage_test_env.h"
#include "gui/base/ViewState.h"
#include "gui/channel/MonEqView.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/routing/Monitor.h"
#include "gui/widgets/EqBandTables.h"
#include "model/audio/ae_config.h"

namespace
{

using namespace eqpagetest;

class MonEqViewTest : public PageTest<MonEqView>
{
protected:
    // The index is set in the constructor because the base SetUp runs later and can then find it
    // in place.
    MonEqViewTest() { page = 23; }
    void SetUp() override
    {
        viewState().monitor.monsel->setPos(0);
        for (ae::Cmoncfg* m : AE->cfg->mon) m->eq->init();
        PageTest::SetUp();
    }
    static ae::Cmoncfg* mon(int i) { return AE->cfg->mon[i]; }
    // Finds a band's parameter through the offset table's monitor row: the table gives the slot
    // index, the output gives the EQ. The reference to a 5 by 8 array makes the compiler reject a
    // table of another shape.
    static ncl::Cpar* slot(int output, const int32_t (&offs)[5][8], int b)
    {
        return mon(output)->eq->slots[offs[ae::EQU_MONITOR][b]];
    }
};

TEST_F(MonEqViewTest, FollowsTheChosenMonitorOutput)
{
    // Set-up leaves output 0 chosen, so starting with 1 makes both passes a real change.
    for (int output : {1, 0})
    {
        SCOPED_TRACE(output);
        viewState().monitor.monsel->setPos(output);
        // Band 3 is a peak band, so its Q is in use as well as gain and frequency.
        view->band.setPos(3);
        settle();
        EXPECT_EQ(view->title.getText(), output == 1 ? "SPEAKERS" : "PHONES");
        EXPECT_EQ(view->eqGraph.eq, mon(output)->eq);
        EXPECT_EQ(view->onSwitch.getParam(), mon(output)->eq->on);
        EXPECT_EQ(view->pan.param, mon(output)->pan);
        EXPECT_EQ(view->width.param, mon(output)->wid);
        EXPECT_EQ(view->gain.param, slot(output, gui_modules::gainOffs, 3));
        EXPECT_EQ(view->q.param, slot(output, gui_modules::qualOffs, 3));
        EXPECT_EQ(view->freq.param, slot(output, gui_modules::freqOffs, 3));
    }
}

TEST_F(MonEqViewTest, ShelfBandsHaveNoQ)
{
    for (int b = 0; b < 8; ++b)
    {
        SCOPED_TRACE(b);
        view->band.setPos(b);
        settle();
        const bool shelf = b == 0 || b == 7;
        EXPECT_TRUE(view->gain.isVisible());
        EXPECT_TRUE(view->freq.isVisible());
        EXPECT_EQ(view->q.isVisible(), !shelf);
        EXPECT_EQ(view->bandButtons[static_cast<size_t>(b)]->nameLabel.getText(), shelf ? "SHV" : "PEQ");
        EXPECT_EQ(view->bandButtons[static_cast<size_t>(b)]->icon.isValid(), shelf);
    }
}

TEST_F(MonEqViewTest, ResetSwitchesTheEqOffAndRestoresItsBandsOnlyWhenConfirmed)
{
    AlertWin alert(AlertWin::CONFIRM);
    AlertUi alertUi(alert);
    ae::Cequalizer* eq = mon(0)->eq;
    // Cancel comes first and must leave the switch at 1 and the gain at 5. The second pass sets
    // both again, then confirms and expects 0 for each.
    for (bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm);
        eq->on->setPos(1);
        slot(0, gui_modules::gainOffs, 2)->set(5.0f);
        settle();
        guitest::clickAndWait(view->reset);
        EXPECT_EQ(alert.line2Label->getText(), "YOU WILL LOSE CURRENT FILTER SETTINGS!");
        guitest::clickAndWait(confirm ? *alert.confirmButton : *alert.cancelButton);
        settle();
        EXPECT_FALSE(alert.isVisible());
        EXPECT_EQ(eq->on->getPos(), confirm ? 0 : 1);
        EXPECT_FLOAT_EQ(slot(0, gui_modules::gainOffs, 2)->value.load(), confirm ? 0.0f : 5.0f);
    }
}

TEST_F(MonEqViewTest, HoldingABandResetsItAndCloseReturnsToTheMonitorPage)
{
    // With the hold's clock replaced by an empty function, the ticks below are the test's own and
    // the hold needs no real waiting.
    view->hold.clock = [](bool) {};
    slot(0, gui_modules::gainOffs, 4)->set(3.0f);
    // The neighbouring band gets the same gain, so a reset that reached beyond the held band would
    // show.
    slot(0, gui_modules::gainOffs, 5)->set(3.0f);
    settle();
    const auto at = view->bandButtons[4]->getBounds().getCentre();
    view->mouseDown(guitest::mouseEvent(*view, at.x, at.y));
    settle();
    for (int i = 0; i < 10; ++i) view->hold.tick();
    EXPECT_FLOAT_EQ(slot(0, gui_modules::gainOffs, 4)->value.load(), 0.0f);
    EXPECT_FLOAT_EQ(slot(0, gui_modules::gainOffs, 5)->value.load(), 3.0f);

    guitest::clickAndWait(view->close);
    EXPECT_EQ(CE->pageidx->getPos(), 22);
}

} // namespace
