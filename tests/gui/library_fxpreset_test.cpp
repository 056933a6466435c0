// The effect preset page of the library view: the model preview, the target unit and the question
// before a load into an inserted unit.
#include "library_test_env.h"

#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/library/LibShow.h"
#include "gui/library/Library.h"
#include "gui/pages/LibFx.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/IconButton.h"
#include "library/fx_models.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "model/fx/ae_fx.h"

#include <string>

namespace
{
// Builds the effect page on its own, without the library view around it, and drives it through the
// calls the view would make: a selection, a callback event, a button click. selectSaved writes a
// preset from a unit with the mix set to 7, and tests that load it elsewhere first set the
// target's mix to another value, so a 7 there shows the load took place. The units, the target
// index and the show live in global objects rather than in the page, so each test sets the ones it
// depends on.
class FxPresetPage : public librarytest::PresetTest
{
protected:
    void SetUp() override
    {
        PresetTest::SetUp();
        page = std::make_unique<LibFx>(538, 308, &LibAction::getLibraryFolder);
    }
    // The page goes first, while the base fixture's environment still stands. The show name, scene
    // count and media switch are global and would otherwise carry an edited show into the next
    // test.
    void TearDown() override
    {
        page.reset();
        CE->lib->actshow->setString("");
        CE->lib->sceneCount = 0;
        viewState().library.mediasw->setPos(1);
        PresetTest::TearDown();
    }
    static ae::Cfxunit* unit(int u) { return AE->fx->units[u]; }

    // Saves unit `u` running the shared model as `name` and selects the file.
    void selectSaved(const char* name, int u)
    {
        unit(u)->mdl->setString(libtest::sharedModel().c_str(), -1, true, 0);
        // Set before the save, since the preset takes its values from the unit as it is at that
        // moment.
        unit(u)->fxmix->setPos(7);
        ASSERT_EQ(LibAction::save_fxpreset((std::string(name) + ".fx").c_str(), u), 1);
        select(name);
    }
    // Hands the page a browser entry made by hand. The null second argument is the scene record,
    // so the page treats the selection as a file and not as a scene of the show.
    void select(const char* name)
    {
        FileItem item;
        item.name = name;
        item.filename = juce::String(name) + ".fx";
        item.type = 9;
        item.selected = true;
        page->updateSelection(&item, nullptr, home.getChildFile(item.filename).getFullPathName());
    }

    std::unique_ptr<LibFx> page;
};

TEST_F(FxPresetPage, AKnownModelShowsItsPreviewAndAnUnknownOneNothing)
{
    selectSaved("known", 0);
    const std::string model = unit(0)->mdl->getString(true);
    EXPECT_GE(page->getPreview(), 0);
    EXPECT_EQ(page->modelLabel.getText().toStdString(), model);
    EXPECT_EQ(page->unitFrame.getPosition(), juce::Point<int>(240, 160));
    EXPECT_TRUE(page->loadButton.isEnabled());

    // Both files name their model only in info_text and carry an empty fx_data, so the preview and
    // the load button depend on that text alone.
    const struct
    {
        const char* info;
    } unknown[] = {{"NO SUCH MODEL"}, {""}};
    for (const auto& c : unknown)
    {
        SCOPED_TRACE(c.info);
        ASSERT_TRUE(home.getChildFile("odd.fx").replaceWithText(
            std::string(R"({"type":"fxpreset.11","source_fx_engine":1,"info_text":")") + c.info +
            R"(","fx_data":{}})"));
        select("odd");
        EXPECT_EQ(page->getPreview(), -1);
        EXPECT_EQ(page->modelLabel.getText(), "");
        // Without a preview the unit frame stands 100 pixels further left, at 140 instead of 240.
        EXPECT_EQ(page->unitFrame.getPosition(), juce::Point<int>(140, 160));
        EXPECT_FALSE(page->loadButton.isEnabled());
    }
    // Another model's name in another case matches no row either.
    EXPECT_EQ(LibFx::previewFor(juce::String(model).toLowerCase()), -1);
    EXPECT_GE(LibFx::previewFor(model), 0);
}

TEST_F(FxPresetPage, APresetNamingItsSourceUnitMovesTheTargetThere)
{
    for (int u : {4, 11, 0})
    {
        // Unit 8 is none of the three sources, so a target equal to u can only come from the
        // selection.
        LibFx::fxidx().setPos(8);
        selectSaved(("from" + std::to_string(u)).c_str(), u);
        EXPECT_EQ(LibFx::fxidx().getPos(), u);
        guitest::pump();
        EXPECT_EQ(page->unitFrame.fxSlot, u);
    }
}

TEST_F(FxPresetPage, TheUnitPopupOffersNoNoneAndOnlyAnUpperClickChangesTheUnit)
{
    FxSlotSelect popup;
    FxSlotSelect* before = fxslotselect;
    // The page finds the popup through this global pointer, so the test's own popup stands in for
    // it until the pointer is put back at the end, before the local popup is destroyed.
    fxslotselect = &popup;
    const struct
    {
        int value;
        int expected;
    } cases[] = {{FxSlotFrame::upperZone, 9},
                 {FxSlotFrame::lowerZone, 3},
                 {FxSlotFrame::numberZone, 3},
                 {FxSlotSelect::removeAnswer, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Reset in each round, because the upper click of the first case leaves the target at 9.
        LibFx::fxidx().setPos(3);
        popup.setVisible(false);
        // The sender decides what the event means: from the page's unit frame it opens the popup,
        // from one of the popup's tiles it is the answer.
        page->handleMessage(
            CallbackEvent(FxSlotSelect::answerType, FxSlotFrame::upperZone, &page->unitFrame));
        EXPECT_TRUE(popup.isVisible());
        EXPECT_FALSE(popup.none->isVisible());
        EXPECT_EQ(popup.getOwner(), page.get());
        page->handleMessage(CallbackEvent(FxSlotSelect::answerType, c.value, &popup.tile(9)));
        // The popup closes on each of these answers, also on those that leave the unit alone.
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(LibFx::fxidx().getPos(), c.expected);
    }
    fxslotselect = before;
}

TEST_F(FxPresetPage, LoadAsksOnlyForAnInsertedUnitWhileLoadsAreConfirmed)
{
    // insertedOn counts strips from 1, with 0 for a unit inserted nowhere: 5 reads as CH 5 and 41
    // as AUX 1. A null line2 marks the cases that load without asking.
    const struct
    {
        int insertedOn, pos;
        bool confirm;
        const char* name;
        const char* line2;
    } cases[] = {
        {5, 0, true, "", "CH 5  INSERT PRE WILL BE UPDATED"},
        {41, 1, true, "Vox", "AUX 1  'Vox'  INSERT POST WILL BE UPDATED"},
        {0, 0, true, "", nullptr},
        {5, 0, false, "", nullptr},
    };
    selectSaved("loaded", 0);
    unit(6)->mdl->setString(libtest::sharedModel().c_str(), -1, true, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.insertedOn);
        ui.asked.clear();
        // Selecting the preset may have moved the target to its source unit 0, so unit 6 is chosen
        // again here.
        LibFx::fxidx().setPos(6);
        unit(6)->a_chn->setPos(c.insertedOn);
        unit(6)->a_pos->setPos(c.pos);
        // An insertedOn of 0 has no strip, and the index would be -1.
        if (c.insertedOn > 0) AE->strips[c.insertedOn - 1]->namePar->setString(c.name);
        CE->globals->cf_load->setPos(c.confirm ? 1 : 0);
        unit(6)->fxmix->setPos(2);
        // triggerClick only posts the click, so nothing has happened until the pump below.
        page->loadButton.triggerClick();
        guitest::pump();
        if (c.line2 == nullptr)
        {
            EXPECT_TRUE(ui.asked.empty());
            EXPECT_EQ(unit(6)->fxmix->getPos(), 7) << "loaded at once";
            continue;
        }
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].type, UserUi::CONFIRM);
        EXPECT_EQ(ui.asked[0].lines.line1, "LOAD FX PRESET");
        EXPECT_EQ(ui.asked[0].lines.line2.toStdString(), c.line2);
        // The mix is still 2 while the question is open; only the confirming answer brings the
        // preset's 7.
        EXPECT_EQ(unit(6)->fxmix->getPos(), 2);
        ui.asked[0].answer(UserUi::confirmed);
        EXPECT_EQ(unit(6)->fxmix->getPos(), 7);
        AE->strips[c.insertedOn - 1]->namePar->setString("");
    }
}

// A preset saved while the show is edited joins it, and a scene's new unit is stored: both are
// unsaved changes of the show.
TEST_F(FxPresetPage, SavingIntoTheEditedShowAndUpdatingASceneMarkTheShowChanged)
{
    CE->lib->actshow->setString("/show/Gig.show");
    CE->lib->sceneCount = 0;
    viewState().library.mediasw->setPos(2);
    Library view;
    // The view does not take ownership: the fixture still holds the page, and the view, destroyed
    // first, merely lets go of its child.
    view.addChildComponent(*page);
    LibFx::fxidx().setPos(2);
    unit(2)->mdl->setString(libtest::sharedModel().c_str(), -1, true, 0);
    view.libShow().showChanged->setPos(0);
    page->savePreset("verb");
    ASSERT_EQ(CE->lib->sceneCount, 1);
    EXPECT_EQ(CE->lib->records[0].type, 2);
    EXPECT_EQ(view.libShow().showChanged->getPos(), 1);

    // This time the scene record is passed and no browser entry, which makes the page edit that
    // scene.
    page->updateSelection(nullptr, &CE->lib->records[0], home.getChildFile("verb.fx").getFullPathName());
    LibFx::fxidx().setPos(5);
    guitest::pump();
    // Cleared after the pump, so the 1 below comes from the scene button and not from the save
    // before it.
    view.libShow().showChanged->setPos(0);
    page->buttonClicked(&page->sceneButton);
    // Scene targets count from 1, so unit index 5 is stored as 6.
    EXPECT_EQ(CE->lib->records[0].targets[0], 6);
    EXPECT_EQ(view.libShow().showChanged->getPos(), 1);
}

} // namespace
