/*
 * Drives InsertView pages against a running engine and checks both the widgets and the engine
 * parameters behind them. A test puts FX units into strip inserts, selects a strip, then clicks a
 * widget or posts a picker answer and reads back what changed. Allocation happens on the engine's
 * update thread, so results are awaited by pumping messages rather than read at once. The
 * fixture's cleanup covers insert positions and modes; a test that changes a unit's model or a
 * strip's name, icon or on switch puts it back itself.
 */
#include "framework_question.h"
#include "fx_test_env.h"
#include "gui/channel/AmixField.h"
#include "gui/channel/InsertView.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"
#include "strip_positions.h"
#include "widget_test_env.h"

namespace
{
using fxtest::unit;

// Expected as the question's name and again as the start of its description, which goes on to say
// where the unit will be removed from.
const juce::String title = "FX PROCESSOR IN USE! WOULD YOU LIKE TO REASSIGN IT?";

// Owns the parent component, the alert box, the slot picker and up to two pages. The global
// fxslotselect only borrows the picker, so it is set after the picker is built and cleared before
// it is destroyed.
class InsertViewTest : public widgettest::RunningEngineTest
{
protected:
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        // Needs the engine that the base SetUp provides, and gives each test inserts without
        // units.
        clearInserts();
        CE->selidx->setPos(ch1);
        CE->popup2->setPos(0);
        guitest::pump();
        area = std::make_unique<juce::Component>();
        area->setBounds(0, 0, 1230, 440);
        alertBox = std::make_unique<AlertWin>(AlertWin::ALERT);
        area->addChildComponent(*alertBox);
        alertUi = std::make_unique<AlertUi>(*alertBox);
        slots = std::make_unique<FxSlotSelect>();
        area->addChildComponent(*slots);
        fxslotselect = slots.get();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave a question open. It is cancelled and the
        // messages pumped while the pages still exist, so that no callback arrives after they are
        // gone.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::pump();
        pages[0].reset();
        pages[1].reset();
        fxslotselect = nullptr;
        // AlertUi was built on a reference to the alert box, so it goes before the box.
        alertUi.reset();
        slots.reset();
        alertBox.reset();
        area.reset();
        // Must come before the base TearDown, as it still writes engine parameters and waits for
        // their effect.
        clearInserts();
        RunningEngineTest::TearDown();
    }

    static void clearInserts()
    {
        // Either insert may be missing (an aux has no postins), and so may an insert's mode, hence
        // the null checks.
        for (int s = 0; s < CaudioEngine::numStrips; s++)
            for (ae::Cinsert* ins : {strip(s)->preins, strip(s)->postins})
                if (ins != nullptr)
                {
                    ins->ins->setPos(0);
                    if (ins->mode != nullptr) ins->mode->setPos(0);
                }
        // Position 0 is only the request; the units are free once each a_chn is back at 0. A
        // failed ASSERT here leaves this helper only, and the calling test runs on.
        ASSERT_TRUE(guitest::pumpUntil(
            []
            {
                for (int u = 0; u < CaudioEngine::numFxUnits; u++)
                    if (unit(u)->a_chn->getPos() != 0) return false;
                return true;
            }));
    }

    InsertView& page(bool first)
    {
        // Built at the first request and kept until TearDown, so a test that asks again inside a
        // loop gets the same page with its state.
        auto& p = pages[first ? 0 : 1];
        if (p == nullptr)
        {
            p = std::make_unique<InsertView>(1206, 438, first, nullptr);
            p->setTopLeftPosition(76, 0);
            area->addAndMakeVisible(*p);
            guitest::pump();
        }
        return *p;
    }
    void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }
    // Puts unit u (0-based) into an insert and waits until the model has given it there. The
    // allocation writes the insert's state, then the unit's owner, then its insert position on the
    // engine's update thread: the wait lasts until that thread has run dry, so that a test's own
    // write of any of them comes after the allocation's.
    static void assign(ae::Cinsert* ins, int u)
    {
        // An insert stores the unit index plus one, because 0 means no unit: index 4 is stored as
        // 5.
        ins->ins->setPos(u + 1);
        ASSERT_TRUE(vexotest::settleTree(AE)) << "the engine's update thread did not settle";
        // The owner alone would not do, since a unit held by another insert has one already. A
        // stat of 1 on this insert shows that the unit came here.
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return unit(u)->a_chn->getPos() != 0 && ins->stat->getPos() == 1; }));
    }
    // The picker's answer as it posts it, then until the page has read it.
    void pick(int kind, int u)
    {
        // Raised to 2 and pumped first, so that the wait for 0 below cannot succeed on a value
        // left from before the answer.
        CE->popup2->setPos(2);
        guitest::pump();
        fxslotselect->answer(kind, u);
        ASSERT_TRUE(guitest::pumpUntil([] { return CE->popup2->getPos() == 0; }));
        guitest::pump();
    }

    std::unique_ptr<juce::Component> area;
    std::unique_ptr<AlertWin> alertBox;
    std::unique_ptr<AlertUi> alertUi;
    std::unique_ptr<FxSlotSelect> slots;
    std::unique_ptr<InsertView> pages[2];
};

TEST_F(InsertViewTest, AUnitInUseElsewhereAsksAndTheAnswerDecides)
{
    struct Case
    {
        const char* button;
        // The two insert positions are index plus one, while fxsel is the plain index. Confirm
        // moves unit 4: the bus drops to 0, this insert goes from 3 to 5 and fxsel stays at 4.
        // Cancel keeps 5 and 3 and takes fxsel back to 2.
        int busIns, hereIns, fxsel;
    };
    // This insert holds unit 2 (FX3) before; bus 3's insert 2 holds unit 4 (FX5).
    const Case cases[] = {{"Confirm", 0, 5, 4}, {"Cancel", 5, 3, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Undoes the previous case's outcome, since both cases share one engine and one page.
        clearInserts();
        assign(strip(bus3)->postins, 4);
        assign(strip(ch1)->preins, 2);
        InsertView& view = page(true);
        select(ch1);

        pick(1, 4);
        juce::AlertWindow* box = guitest::frameworkQuestion();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getName(), title);
        EXPECT_EQ(box->getDescription(), title + ". FX WILL BE REMOVED FROM BUS 3 POST");
        // The selection already follows the chosen unit while the question is open, which is why
        // Cancel has something to restore.
        EXPECT_EQ(CE->fxsel->getPos(), 4);
        guitest::answerFrameworkQuestion(*box, c.button);
        EXPECT_EQ(strip(bus3)->postins->ins->getPos(), c.busIns);
        EXPECT_EQ(strip(ch1)->preins->ins->getPos(), c.hereIns);
        EXPECT_EQ(CE->fxsel->getPos(), c.fxsel);
        EXPECT_TRUE(view.isAvailable());
    }
}

TEST_F(InsertViewTest, PickerAnswersWithoutAQuestion)
{
    struct Case
    {
        const char* what;
        int before; // this insert's unit + 1
        int kind, unit;
        int after;
    };
    // Unit 6 is stored as 7, so the second case picks the unit already held and expects 7 to stay.
    // The third passes unit 3, which the insert does not hold, and still expects 0.
    const Case cases[] = {
        {"a free unit is taken", 0, 1, 6, 7},
        {"the unit this insert has changes nothing", 7, 2, 6, 7},
        {"kind 4 clears whatever unit was chosen", 7, 4, 3, 0},
    };
    InsertView& view = page(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        clearInserts();
        // Turns the stored position back into an index. With 0 the insert stays empty; calling
        // assign would ask for unit -1.
        if (c.before > 0) assign(strip(ch1)->preins, c.before - 1);
        select(ch1);
        pick(c.kind, c.unit);
        EXPECT_EQ(guitest::frameworkQuestion(), nullptr);
        EXPECT_EQ(strip(ch1)->preins->ins->getPos(), c.after);
        EXPECT_FALSE(fxslotselect->isVisible());
    }
    (void)view;
}

TEST_F(InsertViewTest, ReassigningFromAnAuxNeverWritesItsMissingSecondInsert)
{
    // assign returns after the update thread has settled, so the a_pos written next is not
    // overwritten by the allocation.
    assign(strip(aux1)->preins, 3);
    // What a console could report for the unit: the aux's insert 2, which an aux lacks.
    unit(3)->a_pos->setPos(1, true, 0);
    page(true);
    select(ch2);

    pick(1, 3);
    juce::AlertWindow* box = guitest::frameworkQuestion();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getDescription(), title + ". FX WILL BE REMOVED FROM AUX 1 POST");
    guitest::answerFrameworkQuestion(*box, "Confirm");
    EXPECT_EQ(strip(ch2)->preins->ins->getPos(), 4);
    // Null from the start; what matters is that the Confirm above got through without writing to
    // it.
    EXPECT_EQ(strip(aux1)->postins, nullptr);
}

TEST_F(InsertViewTest, PickerOpensFromTheProcessorButtonOnlyOnTheShownPage)
{
    InsertView& first = page(true);
    InsertView& second = page(false);
    // Both pages exist, but just the first is shown; the owner check below tells which of them
    // opened the picker.
    second.setVisible(false);
    // triggerClick posts the click as a message, so the picker can appear only after pumping.
    first.processor->triggerClick();
    ASSERT_TRUE(guitest::pumpUntil([] { return fxslotselect->isVisible(); }));
    EXPECT_EQ(fxslotselect->getOwner(), &first);
    EXPECT_EQ(fxslotselect->getInsert(), strip(ch1)->preins->ins);

    // Another channel closes the picker.
    select(ch2);
    EXPECT_EQ(CE->popup2->getPos(), 0);
    EXPECT_FALSE(fxslotselect->isVisible());
}

TEST_F(InsertViewTest, EditorAndTypeNeedAUnitThatIsOk)
{
    InsertView& view = page(true);
    EXPECT_FALSE(view.fxType->isVisible());
    EXPECT_FALSE(view.editor->isVisible());
    EXPECT_FALSE(view.popOut->isVisible());

    // Set back to 0 at the end, because clearInserts does not touch models.
    unit(5)->mdl->setPos(1);
    assign(strip(ch1)->preins, 5);
    guitest::pump();
    EXPECT_TRUE(view.fxType->isVisible());
    EXPECT_TRUE(view.editor->isVisible());
    EXPECT_TRUE(view.popOut->isVisible());
    ASSERT_NE(view.editor->shownPage(), nullptr);
    EXPECT_EQ(view.editor->shownPage()->bound(FxModelBase::insertSlot), strip(ch1)->preins->on);
    EXPECT_EQ(view.editor->shownPage()->unitIndex(), 5);
    EXPECT_EQ(view.fxType->getParam(), unit(5)->mdl);

    // Another strip's earlier insert takes the unit: this one is no longer OK.
    strip(ch2)->postins->ins->setPos(6);
    // A stat of 2 marks an insert that still names a unit it has lost to another insert.
    ASSERT_TRUE(guitest::pumpUntil([] { return strip(ch1)->preins->stat->getPos() == 2; }));
    guitest::pump();
    // The position is still 6, so the widgets below must be hidden because of stat, not because
    // the insert is empty.
    EXPECT_EQ(strip(ch1)->preins->ins->getPos(), 6);
    EXPECT_FALSE(view.fxType->isVisible());
    EXPECT_FALSE(view.editor->isVisible());
    EXPECT_FALSE(view.popOut->isVisible());
    unit(5)->mdl->setPos(0);
}

TEST_F(InsertViewTest, EachStripKindShowsItsOwnInsertPages)
{
    InsertView& first = page(true);
    InsertView& second = page(false);
    struct Case
    {
        int pos;
        bool second, modeSwitch;
    };
    // Channels have a second page with a mode switch, an aux has no second page, and the bus and
    // position 64 have one without the switch.
    const Case cases[] = {{ch2, true, true}, {aux1, false, false}, {bus3, true, false}, {64, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pos);
        // Shown again before each selection, so that a hidden second page is the page's own doing
        // and not left over from the aux case.
        first.setVisible(true);
        second.setVisible(true);
        select(c.pos);
        EXPECT_TRUE(first.isAvailable());
        EXPECT_EQ(second.isAvailable(), c.second);
        EXPECT_EQ(second.isVisible(), c.second);
        EXPECT_FALSE(first.modeSwitch->isVisible());
        // Also keeps postins from being read on the aux, where it is null.
        if (c.second)
        {
            EXPECT_EQ(second.modeSwitch->isVisible(), c.modeSwitch);
            EXPECT_EQ(second.onSwitch->getParam(), strip(c.pos)->postins->on);
        }
        EXPECT_EQ(first.onSwitch->getParam(), strip(c.pos)->preins->on);
        EXPECT_EQ(first.processor->getParam(), strip(c.pos)->preins->ins);
    }
}

TEST_F(InsertViewTest, EditsOfTheOnSwitchReachTheSelectedStrip)
{
    InsertView& view = page(true);
    // The page was built while ch1 was selected, so the click reaches ch2 only if the switch was
    // bound anew.
    select(ch2);
    strip(ch2)->preins->on->setPos(0);
    guitest::clickAndWait(*view.onSwitch);
    EXPECT_EQ(strip(ch2)->preins->on->getPos(), 1);
    EXPECT_EQ(strip(ch1)->preins->on->getPos(), 0);
    strip(ch2)->preins->on->setPos(0);
}

TEST_F(InsertViewTest, AutomixShowsAtMostSixteenChannelsInChannelOrder)
{
    InsertView& view = page(false);
    // Channels 3..22 in automix mode: twenty, of which the fields show the first sixteen.
    for (int c = 2; c < 22; c++) strip(c)->postins->mode->setPos(c % 2 == 0 ? 1 : 2);
    strip(ch1)->postins->mode->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([] { return strip(ch1)->postins->stat->getPos() == 1; }));
    select(ch1);
    // The other channels' automix states arrive through the update thread, each in its own time.
    const auto shownFields = [&]
    {
        int shown = 0;
        for (int j = 0; j < InsertView::fieldCount; j++)
            if (view.fields[static_cast<size_t>(j)]->isVisible()) shown++;
        return shown;
    };
    // A count of sixteen is not enough: higher channels may arrive first and fill the fields, so
    // the last field must also show strip 16. The result is left to the checks below, which report
    // what differs.
    guitest::pumpUntil([&] { return shownFields() == 16 && view.fields[15]->getChannel() == strip(16); });
    EXPECT_EQ(shownFields(), 16);
    // The selected ch1 takes field 0 and strips 2 to 16 fill fields 1 to 15, leaving strips 17 to
    // 21 without one. Strip 1 is not in automix mode and is skipped.
    EXPECT_EQ(view.fields[0]->getChannel(), strip(ch1));
    EXPECT_EQ(view.fields[1]->getChannel(), strip(2));
    EXPECT_EQ(view.fields[15]->getChannel(), strip(16));
    EXPECT_TRUE(view.xEnable->isVisible());
    EXPECT_FALSE(view.processor->isVisible());
    EXPECT_FALSE(view.setCust->isVisible());

    // Back to FX mode: no fields.
    strip(ch1)->postins->mode->setPos(0);
    guitest::pump();
    for (int j = 0; j < InsertView::fieldCount; j++)
        EXPECT_FALSE(view.fields[static_cast<size_t>(j)]->isVisible());
    EXPECT_TRUE(view.processor->isVisible());
}

TEST_F(InsertViewTest, SetCustNamesTheChannelAfterItsEffectOrClearsIt)
{
    InsertView& view = page(true);
    ae::Cchannel* s = strip(ch2);
    select(ch2);
    // The insert is empty here, so the button should clear; a name and icon are set first to make
    // that visible.
    s->namePar->setString("VOX");
    s->icon->setPos(3);
    guitest::clickAndWait(*view.setCust);
    EXPECT_STREQ(s->namePar->textCopy().c_str(), "");
    EXPECT_EQ(s->icon->getPos(), 0);

    unit(1)->mdl->setPos(2);
    assign(s->preins, 1);
    guitest::clickAndWait(*view.setCust);
    EXPECT_STREQ(s->namePar->textCopy().c_str(), unit(1)->mdl->getString(false));
    EXPECT_EQ(s->icon->getPos(), 6);
    unit(1)->mdl->setPos(0);
    s->namePar->setString("");
    s->icon->setPos(0);
}

TEST_F(InsertViewTest, ResetAsksAndOnlyTheFirstButtonResets)
{
    InsertView& view = page(true);
    unit(0)->mdl->setPos(2);
    assign(strip(ch1)->preins, 0);
    guitest::pump();
    ncl::Cpar* mix = unit(0)->slots[0];
    // Read once the model is set and the unit assigned, as the value that a confirmed reset must
    // bring back.
    const int initial = mix->getPos();
    // Picks a value sure to differ from the initial one: 1 if that is 0, otherwise 0.
    const int changed = initial == 0 ? 1 : 0;

    // Cancel runs first and must leave the changed value; Confirm then resets the same parameter.
    for (const bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm);
        mix->setPos(changed);
        ASSERT_TRUE(view.reset->isVisible());
        guitest::clickAndWait(*view.reset);
        ASSERT_TRUE(alertBox->isVisible());
        EXPECT_EQ(alertBox->line1Label->getText(), "RESET FX PROCESSOR");
        EXPECT_EQ(alertBox->line2Label->getText(), "ARE YOU SURE?");
        guitest::clickAndWait(confirm ? *alertBox->confirmButton : *alertBox->cancelButton);
        EXPECT_FALSE(alertBox->isVisible());
        EXPECT_EQ(mix->getPos(), confirm ? initial : changed);
    }
    unit(0)->mdl->setPos(0);
}

} // namespace
