/*
 * Checks that the gate page and the dynamics page show and edit the right block of the selected
 * strip, and that the model picker offers the right tiles. The fixture puts one DynView of each
 * kind over the same selection; a test then changes the strip, the model or a single node and
 * looks at which node each widget listens to and whether the widget is visible. Bindings are
 * compared by node address, so equal names on two strips cannot hide a stale one. Where a reaction
 * may come after the call returns, the test waits with pumpUntil before it goes on.
 */
#include "channel_strips_env.h"
#include "gui/channel/DynSelect.h"
#include "gui/channel/DynView.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace channeltest;

// Reads the node from the widget's own listener, so a widget that still shows the right text but
// listens to the wrong strip is caught.
ncl::Cnode* boundTo(gui_modules::VexoButton& b)
{
    return b.listener.get_par();
}

ncl::Cnode* boundTo(gui_modules::Encoder& e)
{
    return e.listener.get_par();
}

// The name of the slot an encoder edits, "" when none.
std::string slotName(gui_modules::Encoder& e)
{
    ncl::Cnode* p = boundTo(e);
    // A std::string must not be built from a null pointer, so an unbound encoder and a node
    // without a name both give the empty string.
    return p != nullptr && p->name.load() != nullptr ? p->name.load() : "";
}

class DynViewTest : public ChannelPageTest
{
protected:
    // Brings strips, models and key sources to a known state before the pages are built, so each
    // test starts from pages bound to inputStrip with model 13 in the dynamics and model 0 in the
    // gate.
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        // At position 4 of popup2 a page holds on to its old encoder slots, so a value left over
        // from another test would spoil the bindings.
        CE->popup2->setPos(0);
        select(inputStrip);
        for (int pos : {inputStrip, secondInput, auxStrip, busStrip})
        {
            useModel(strip(pos)->dyn, 13);
            // Key source 0 is the state in which the key tap button stays hidden.
            strip(pos)->dyn->sidechain->src->setPos(0);
        }
        useModel(strip(inputStrip)->gate, 0);
        useModel(strip(secondInput)->gate, 0);
        // The last argument picks the block: true for the strip's gate, false for its dynamics.
        gatePage = std::make_unique<DynView>(1206, 438, true);
        dynPage = std::make_unique<DynView>(1206, 438, false);
        host.add(*gatePage);
        host.add(*dynPage);
    }
    void TearDown() override
    {
        // The pages go before the base class cleans up, so none of their listeners is still
        // attached to a strip's nodes by then.
        gatePage.reset();
        dynPage.reset();
        CE->popup2->setPos(0);
        ChannelPageTest::TearDown();
    }

    // Both pages follow the same selection; they differ only in the block they edit.
    std::unique_ptr<DynView> gatePage;
    std::unique_ptr<DynView> dynPage;
};

TEST_F(DynViewTest, EveryWidgetFollowsTheSelectedStrip)
{
    // The pages were built on inputStrip, so a page that never rebinds fails the checks below.
    select(secondInput);
    ae::Cdynamics* gate = strip(secondInput)->gate;
    ae::Cdynamics* dyn = strip(secondInput)->dyn;
    EXPECT_EQ(boundTo(*gatePage->onSwitch), gate->on);
    EXPECT_EQ(boundTo(*gatePage->modelButton), gate->mdl);
    EXPECT_EQ(boundTo(*gatePage->keySource), gate->sidechain->src);
    EXPECT_EQ(boundTo(*gatePage->keySolo), gate->sidechain->solo);
    EXPECT_EQ(boundTo(*gatePage->encoders[0]), gate->slots[0]);
    EXPECT_EQ(gatePage->transferGraph->unit, gate);
    EXPECT_EQ(boundTo(*dynPage->xoverMode), dyn->crossover->type);
    EXPECT_EQ(boundTo(*dynPage->mixEncoder), dyn->mix);
    EXPECT_EQ(boundTo(*dynPage->keyFilter), dyn->sidechain->type);
    // The page has listeners of its own beside those of its widgets, indexed by id, and they must
    // move to the new strip too.
    EXPECT_EQ(dynPage->listeners[DynView::modelId].get_par(), dyn->mdl);
    EXPECT_EQ(dynPage->listeners[DynView::keySourceId].get_par(), dyn->sidechain->src);

    // A bus has no gate: that page hides; showing it again is the home area's, after a rebind.
    select(busStrip);
    EXPECT_FALSE(gatePage->isVisible());
    EXPECT_EQ(boundTo(*dynPage->onSwitch), strip(busStrip)->dyn->on);
    select(inputStrip);
    EXPECT_EQ(boundTo(*gatePage->onSwitch), strip(inputStrip)->gate->on);
}

TEST_F(DynViewTest, AStripWithoutSideChainLeavesNoKeyWidgetOnThePreviousOne)
{
    ae::Cdynamics* busDyn = strip(busStrip)->dyn;
    ae::Cdynsidechain* sc = busDyn->sidechain;
    // The pointer is cleared before the selection changes, so the rebind itself meets the null.
    // The key widgets held inputStrip's nodes until then and have to let go of them.
    busDyn->sidechain = nullptr;
    select(busStrip);
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (gui_modules::VexoButton* b : {static_cast<gui_modules::VexoButton*>(dynPage->keySource.get()),
                                       static_cast<gui_modules::VexoButton*>(dynPage->keyTap.get()),
                                       static_cast<gui_modules::VexoButton*>(dynPage->keySolo.get()),
                                       static_cast<gui_modules::VexoButton*>(dynPage->keyFilter.get())})
    {
        EXPECT_EQ(boundTo(*b), nullptr) << b->getName();
        EXPECT_FALSE(b->isVisible());
    }
    EXPECT_EQ(dynPage->listeners[DynView::keySourceId].get_par(), nullptr);
    // The buttons' own clicks reach nothing either.
    dynPage->buttonClicked(dynPage->keyTap.get());
    EXPECT_TRUE(guitest::callOuts().empty());
    // EXPECT checks carry on after a failure, so this line is still reached. An ASSERT added above
    // could leave the strip without its side chain for the clean-up.
    busDyn->sidechain = sc;
}

// One model code and the visibility expected for it. Some flags cover a group: detector also
// stands for its label and the auto switch, graphs for the scale and the first and last body
// encoders, keySource for the key solo.
struct ModelCase
{
    int code;
    bool accent, encoder2, detector, graphs, modelPage, keyFilter, keySource;
};

TEST_F(DynViewTest, OnlyTheModelsOwnControlsAreShown)
{
    // The cases run in order on one page, so hiding and showing again are both covered: code 1
    // hides the second encoder and code 13 has to bring it back.
    const ModelCase cases[] = {
        {0, true, true, false, true, false, true, true},     // gate
        {1, false, false, false, true, false, true, true},   // ducker
        {13, false, true, true, true, false, true, true},    // compressor
        {14, false, true, true, true, false, true, true},    // expander
        {15, false, false, false, false, true, true, true},  // an emulation
        {5, false, false, false, false, true, false, true},  // dynamic EQ: key source, no key filter
        {8, false, false, false, false, true, false, false}, // de-esser: no key at all
    };
    for (const ModelCase& c : cases)
    {
        SCOPED_TRACE(c.code);
        useModel(strip(inputStrip)->dyn, c.code);
        DynView& p = *dynPage;
        EXPECT_EQ(p.accentEncoder->isVisible(), c.accent);
        EXPECT_EQ(p.encoders[1]->isVisible(), c.encoder2);
        EXPECT_EQ(p.detectorSwitch->isVisible(), c.detector);
        EXPECT_EQ(p.detectorLabel->isVisible(), c.detector);
        EXPECT_EQ(p.autoSwitch->isVisible(), c.detector);
        EXPECT_EQ(p.transferGraph->isVisible(), c.graphs);
        EXPECT_EQ(p.envelopeGraph->isVisible(), c.graphs);
        EXPECT_EQ(p.scale->isVisible(), c.graphs);
        EXPECT_EQ(p.encoders[0]->isVisible(), c.graphs);
        EXPECT_EQ(p.encoders[5]->isVisible(), c.graphs);
        EXPECT_EQ(p.modelPage->isVisible(), c.modelPage);
        EXPECT_EQ(p.keyFilter->isVisible(), c.keyFilter);
        EXPECT_EQ(p.keySource->isVisible(), c.keySource);
        EXPECT_EQ(p.keySolo->isVisible(), c.keySource);
        if (c.modelPage)
        {
            EXPECT_EQ(p.modelPage->block(), strip(inputStrip)->dyn);
        }
    }
}

TEST_F(DynViewTest, BodyEncodersTakeTheModelsSlotsAndColours)
{
    ae::Cdynamics* gate = strip(inputStrip)->gate;
    // Encoder order is not slot order: with model 0 the third encoder edits slots[1], while with
    // the compressor it edits slots[2].
    const char* const gateNames[] = {"thr", "ratio", "range", "att", "hld", "rel"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(slotName(*gatePage->encoders[i]), gateNames[i]) << i;
    // The colour belongs to the model, not to the encoder: this same position is blue here and
    // amber for the compressor below.
    EXPECT_EQ(gatePage->encoders[2]->indicatorColour, 0xFF4A90E2u);
    EXPECT_EQ(boundTo(*gatePage->accentEncoder), gate->slots[5]);

    useModel(gate, 1);
    // The second encoder leaves a gap; the third does not move up into it.
    EXPECT_FALSE(gatePage->encoders[1]->isVisible());
    EXPECT_EQ(gatePage->encoders[2]->indicatorColour, 0xFF4A90E2u);

    const char* const compNames[] = {"thr", "ratio", "knee", "att", "hld", "rel"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(slotName(*dynPage->encoders[i]), compNames[i]) << i;
    EXPECT_EQ(dynPage->encoders[2]->indicatorColour, 0xFFFAC536u);
}

TEST_F(DynViewTest, GatesShowNoCrossoverAndTheDynamicsShowsItWithGainAndMix)
{
    EXPECT_FALSE(gatePage->xoverMode->isVisible());
    EXPECT_FALSE(gatePage->xoverSolo->isVisible());
    EXPECT_FALSE(gatePage->gainEncoder->isVisible());
    EXPECT_TRUE(dynPage->xoverMode->isVisible());
    EXPECT_TRUE(dynPage->gainEncoder->isVisible());
    EXPECT_TRUE(dynPage->mixEncoder->isVisible());
    // The mix returns to fully wet.
    ae::Cdynamics* dyn = strip(inputStrip)->dyn;
    // Any value other than 100 will do, so that the reset below has something to change.
    dyn->mix->set(40.0f);
    // A left press with Ctrl and Shift held is the reset gesture; it acts on the press, without a
    // drag or a release.
    guitest::press(*dynPage->mixEncoder,
                   juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier |
                                      juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ(dyn->mix->value, 100.0f);

    // The aux dynamics has no crossover node.
    select(auxStrip);
    EXPECT_FALSE(dynPage->xoverMode->isVisible());
    EXPECT_TRUE(dynPage->mixEncoder->isVisible());
}

TEST_F(DynViewTest, AutoEnvelopeHidesTheEnvelopeSwitch)
{
    ae::Cdynamics* dyn = strip(inputStrip)->dyn;
    // The index counts from 0, so this is the ninth slot. Position 1 turns the automatic envelope
    // on.
    dyn->slots[8]->setPos(1);
    // An ASSERT, because the label check that follows means nothing until the page has reacted.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !dynPage->envelopeSwitch->isVisible(); }));
    EXPECT_FALSE(dynPage->envelopeLabel->isVisible());
    dyn->slots[8]->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return dynPage->envelopeSwitch->isVisible(); }));
    EXPECT_TRUE(dynPage->envelopeLabel->isVisible());
    // Gates have no envelope switch whatever slot 9 holds.
    EXPECT_FALSE(gatePage->envelopeSwitch->isVisible());
}

TEST_F(DynViewTest, KeyTapShowsOnlyForAnotherSource)
{
    ae::Cdynsidechain* sc = strip(inputStrip)->dyn->sidechain;
    EXPECT_FALSE(dynPage->keyTap->isVisible());
    // The fixture left the source at 0; a non-zero position selects another source.
    sc->src->setPos(3);
    ASSERT_TRUE(guitest::pumpUntil([&] { return dynPage->keyTap->isVisible(); }));
    sc->src->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !dynPage->keyTap->isVisible(); }));
}

TEST_F(DynViewTest, KeySoloCaptionNamesTheBandForDynamicEqs)
{
    // Both captions are padded to ten characters, and the comparison is exact, so the inner spaces
    // count.
    for (const auto& [code, text] : {std::pair{5, "BAND  SOLO"}, std::pair{6, "BAND  SOLO"},
                                     std::pair{13, "KEY   SOLO"}, std::pair{15, "KEY   SOLO"}})
    {
        useModel(strip(inputStrip)->dyn, code);
        EXPECT_EQ(dynPage->keySolo->caption, juce::String(text)) << code;
    }
}

TEST_F(DynViewTest, AnOpenPickerKeepsTheEncodersUntilItCloses)
{
    ae::Cdynamics* dyn = strip(inputStrip)->dyn;
    CE->popup2->setPos(4);
    // Lets the page take in the opened picker before the model changes underneath it.
    guitest::pump();
    useModel(dyn, 0);
    // Only the encoders wait for the picker to close; the on switch stays bound to the block
    // throughout.
    EXPECT_EQ(boundTo(*dynPage->onSwitch), dyn->on);
    // Still the compressor's knee slot, whatever the new model calls it.
    EXPECT_EQ(boundTo(*dynPage->encoders[2]), dyn->slots[2]);
    CE->popup2->setPos(0);
    // Closing the picker is enough to apply the model chosen meanwhile: model 0 puts slots[1] on
    // the third encoder.
    ASSERT_TRUE(guitest::pumpUntil([&] { return boundTo(*dynPage->encoders[2]) == dyn->slots[1]; }));
}

TEST_F(DynViewTest, KeyFilterAndCrossoverButtonsOpenTheirPages)
{
    // Starts on a page that none of the buttons opens, so each expected number must come from its
    // own click.
    CE->pageidx->setPos(2);
    gatePage->buttonClicked(gatePage->keyFilter.get());
    EXPECT_EQ(CE->pageidx->getPos(), 9);
    dynPage->buttonClicked(dynPage->keyFilter.get());
    EXPECT_EQ(CE->pageidx->getPos(), 10);
    dynPage->buttonClicked(dynPage->xoverMode.get());
    EXPECT_EQ(CE->pageidx->getPos(), 11);
}

// Keeps the pages of DynViewTest alive beside the picker, so a choice made in the picker can be
// followed on the dynamics page.
class DynSelectTest : public DynViewTest
{
protected:
    // Tiles shown, by the model code of their list entry.
    static std::map<int, juce::Point<int>> shownTiles(DynSelect& picker, ae::Cdynamics* d)
    {
        // Two visible tiles with the same model code would share one key, so the size checked by
        // the caller also reveals duplicates.
        std::map<int, juce::Point<int>> tiles;
        for (auto& f : picker.frames)
            if (f->isVisible()) tiles[d->getModelCode(f->index)] = f->getPosition();
        return tiles;
    }
};

TEST_F(DynSelectTest, TilesSitInTheirModelsCellAndTheAuxListLacksFour)
{
    for (const auto& [pos, count] : {std::pair{inputStrip, 32}, std::pair{auxStrip, 28}})
    {
        SCOPED_TRACE(pos);
        ae::Cdynamics* d = strip(pos)->dyn;
        DynSelect picker;
        picker.configure(d);
        // The tiles may be filled after configure returns; the first frame taking the block is the
        // sign that the list can be read.
        ASSERT_TRUE(guitest::pumpUntil([&] { return picker.frames[0]->block == d; }));
        const auto tiles = shownTiles(picker, d);
        EXPECT_EQ(static_cast<int>(tiles.size()), count);
        // Code 32 has no tile in either list.
        EXPECT_EQ(tiles.count(32), 0u);
        EXPECT_EQ(tiles.count(5), pos == inputStrip ? 1u : 0u);
        EXPECT_EQ(tiles.count(8), pos == inputStrip ? 1u : 0u);
        // Row 0, row 1 and the rows from 2 on with their extra gap.
        EXPECT_EQ(tiles.at(0), juce::Point<int>(8, 8));
        // Columns are 180 apart and rows 100, with 8 more before row 2: 8 + 2 * 100 + 8 = 216.
        // Code 9 sits in column 1 of row 5, at 8 + 180 = 188 and 216 + 3 * 100 = 516.
        EXPECT_EQ(tiles.at(12), juce::Point<int>(8 + 180 * 4, 108));
        EXPECT_EQ(tiles.at(13), juce::Point<int>(8, 216));
        EXPECT_EQ(tiles.at(27), juce::Point<int>(8 + 180 * 5, 316));
        EXPECT_EQ(tiles.at(9), juce::Point<int>(188, 516));
    }
}

// The picker's previews, by row: the titles the picture generator writes on the strip's rows.
std::vector<std::string> previewTitles()
{
    std::ifstream manifest(std::string(VEXO_SOURCE_DIR) + "/resources/pictures/pictures.manifest");
    for (std::string line; std::getline(manifest, line);)
    {
        // With a start position of 0, rfind only tests the prefix. The trailing space keeps longer
        // picture names that begin the same way from matching.
        if (line.rfind("dynpreviewV48RGB_png ", 0) != 0) continue;
        std::istringstream fields(line);
        std::vector<std::string> titles;
        std::string field;
        // Drops the first seven fields, the picture name among them; the titles are what remains.
        for (int k = 0; k < 7; ++k) fields >> field;
        while (fields >> field)
        {
            // Fields are split at white space, so the manifest writes the spaces inside a title as
            // underscores.
            std::replace(field.begin(), field.end(), '_', ' ');
            titles.push_back(field);
        }
        return titles;
    }
    // A manifest that cannot be opened ends up here as well, and the caller's check on the number
    // of titles then stops the test.
    return {};
}

// Every tile, on the gate block and on the dynamics blocks of an input channel and an aux, shows
// the preview of the model it selects.
TEST_F(DynSelectTest, EveryTilesPreviewIsThatOfItsModel)
{
    const auto titles = previewTitles();
    ASSERT_EQ(titles.size(), 33u);
    for (ae::Cdynamics* d : {strip(inputStrip)->gate, strip(inputStrip)->dyn, strip(auxStrip)->dyn})
    {
        DynSelect picker;
        picker.configure(d);
        ASSERT_TRUE(guitest::pumpUntil([&] { return picker.frames[0]->block == d; }));
        int shown = 0;
        for (auto& f : picker.frames)
        {
            if (!f->isVisible()) continue;
            SCOPED_TRACE(f->name.getText());
            ++shown;
            const int row = f->previewRow();
            // The range is asserted because the row indexes the titles just below.
            ASSERT_GE(row, 0);
            ASSERT_LT(row, 33);
            EXPECT_EQ(titles[static_cast<size_t>(row)], f->name.getText().toStdString());
            // Ties the tile's text to the model list, so picture, text and list entry must all
            // agree.
            EXPECT_EQ(f->name.getText(), juce::String::fromUTF8(d->mdl->getEnum(f->index, false)));
        }
        // Without a lower bound the loop would pass with no tile visible; 28 is the length of the
        // shorter aux list.
        EXPECT_GE(shown, 28);
    }
}

TEST_F(DynSelectTest, AClickedTileChoosesItsModelAndTheDynamicsPageFollows)
{
    ae::Cdynamics* d = strip(inputStrip)->dyn;
    DynSelect picker;
    picker.configure(d);
    ASSERT_TRUE(guitest::pumpUntil([&] { return picker.frames[0]->block == d; }));
    for (auto& f : picker.frames)
        if (f->isVisible() && d->getModelCode(f->index) == 23)
        {
            // Makes sure the click has something to change; the fixture chose model 13.
            EXPECT_NE(d->mdl->getPos(), f->index);
            guitest::click(*f);
            EXPECT_EQ(d->mdl->getPos(), f->index);
        }
    settle();
    // An index of -1 asks for the code of the current model. It also catches a missing tile for
    // code 23, since the loop above would then have clicked nothing.
    EXPECT_EQ(d->getModelCode(-1), 23);
    EXPECT_TRUE(dynPage->modelPage->isVisible());
    EXPECT_FALSE(dynPage->transferGraph->isVisible());
}

} // namespace

namespace
{

TEST_F(DynViewTest, TheModelSlotShowsTheEmulationsOwnPage)
{
    // A page built here takes up the current selection at construction, without a new select call.
    DynView page(1206, 438, false);
    EXPECT_EQ(page.modelPage->getBounds(), juce::Rectangle<int>(2, 54, 1206, 380));
    useModel(strip(inputStrip)->dyn, 22);
    EXPECT_TRUE(page.modelPage->isVisible());
    // Two null pointers would compare equal in the next check, so null is ruled out first.
    ASSERT_NE(page.modelPage->shownPage(), nullptr);
    EXPECT_EQ(page.modelPage->shownPage(), page.modelPage->page(22));
    EXPECT_EQ(page.modelPage->modelCode, 22);
}

} // namespace
