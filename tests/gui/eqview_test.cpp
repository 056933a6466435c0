/*
 * Runs the channel EQ page against a live engine and checks that it follows the selected strip,
 * the selected band, the band types, the EQ model and the analyser's display mode. Changes are
 * mostly made on the engines' parameters and reach the page through settle(), after which
 * visibility, bounds and bindings are compared. Presses on bands go to the page itself, which
 * works out the band from the position. The later tests cover the model picker, alone and opened
 * from the page, where tiles are numbered differently from the rows of a strip's model list.
 */
#include "core/colors.h"
#include "eqpage_test_env.h"
#include "gui/base/Page.h"
#include "gui/channel/EqSelect.h"
#include "gui/channel/EqView.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/models/EqPages.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/EqBandTables.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce_config.h"
#include "model/control/locals.h"

#include <set>

namespace
{

using namespace eqpagetest;

// Band types as the outer bands' type lists number them.
constexpr int peq = 0, shelf = 1, cut = 2, lr24 = 10, bw48 = 11, lr48 = 12;

// Gives the parameter that a band uses on this EQ. The offset tables are indexed by usage first,
// so the same band number leads to different slots on a bus and on an input.
ncl::Cpar* bandSlot(ae::Cequalizer* eq, const int32_t (&offs)[5][8], int band)
{
    return eq->slots[offs[eq->usage][band]];
}

// The high band's type sits behind the gains, frequencies and Qs, so its slot depends on the
// usage. The low band's type is in slot 3 on the strips used here.
ncl::Cpar* highType(ae::Cequalizer* eq)
{
    return eq->slots[eq->usage == ae::EQU_BUS ? 25 : 19];
}

// The EQ page on screen, bound to the control engine's selected strip.
class EqViewTest : public PageTest<EqView>
{
protected:
    // isVisible() is the component's own flag and ignores hidden parents, so the set tells which
    // bands the page itself has switched on.
    std::set<int> shownBands() const
    {
        std::set<int> shown;
        for (int k = 0; k < 8; ++k)
            if (view->bandButtons[static_cast<size_t>(k)]->isVisible()) shown.insert(k);
        return shown;
    }
    // Handles are tested for null first, because a graph may have been built without them.
    std::set<int> shownHandles() const
    {
        std::set<int> shown;
        for (int k = 0; k < 8; ++k)
            if (auto& h = view->eqGraph.handles[static_cast<size_t>(k)]; h != nullptr && h->isVisible())
                shown.insert(k);
        return shown;
    }
    // A press on band k's button, through the page (the buttons let clicks through).
    void pressBand(int k)
    {
        // The buttons are children of the page, so their bounds are already in the page's
        // coordinates. The press is not released here: the hold goes on until the test calls
        // mouseUp() or ticks it to its end.
        const auto at = view->bandButtons[static_cast<size_t>(k)]->getBounds().getCentre();
        view->mouseDown(guitest::mouseEvent(*view, at.x, at.y));
        settle();
    }
};

TEST_F(EqViewTest, TheHomeAreaBuildsTheEqPage)
{
    // 4 is the page number of the EQ page, the same one that the fixture puts into pageidx.
    const pages::Row* row = pages::find(4, pages::homeRows());
    ASSERT_NE(row, nullptr);
    auto built = row->view(nullptr);
    EXPECT_NE(dynamic_cast<EqView*>(built.get()), nullptr);
    EXPECT_EQ(built->getBounds().getWidth(), 1206);
}

TEST_F(EqViewTest, ABusAfterAnInputChannelShowsEightBandsTiltAndNoFilterControls)
{
    // The fixture starts on the input strip, so the first checks need no select().
    EXPECT_EQ(shownBands(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(view->hiBand.getY(), 260);
    EXPECT_FALSE(view->tilt.isVisible());
    for (juce::Component* c : std::initializer_list<juce::Component*>{&view->filterButton, &view->locut,
                                                                      &view->hicut, &view->lcf, &view->hcf})
        EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(view->lcf.param, CaudioEngine::stripAt(inputStrip)->flt->lcf);

    select(busStrip);
    EXPECT_EQ(shownBands(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(shownHandles(), shownBands());
    // With the two extra bands the high band's list sits 80 pixels lower than at its channel place
    // of 260.
    EXPECT_EQ(view->hiBand.getY(), 340);
    EXPECT_TRUE(view->tilt.isVisible());
    EXPECT_EQ(view->tilt.param, eqOf(busStrip)->slots[26]);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &view->filterButton, &view->filterGraph, &view->locut, &view->hicut, &view->lcf, &view->hcf})
        EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(view->hiBand.getParam(), eqOf(busStrip)->slots[25]);

    // Back on the aux: six bands, the high band list at the channel place, no tilt.
    select(auxStrip);
    EXPECT_EQ(shownBands(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(view->hiBand.getY(), 260);
    EXPECT_FALSE(view->tilt.isVisible());
    // The switch must have moved on with the selection and not stayed with the bus.
    EXPECT_EQ(view->onSwitch.getParam(), eqOf(auxStrip)->on);
}

TEST_F(EqViewTest, TheSelectedBandBeyondTheBandCountBecomesTheLastBand)
{
    select(busStrip);
    CE->bandidx->setPos(7);
    settle();
    EXPECT_EQ(view->freq.param, bandSlot(eqOf(busStrip), gui_modules::freqOffs, 7));
    select(inputStrip);
    // Band 7 does not exist on an input with six bands, so the page writes the last one, 5, back
    // to the shared index.
    EXPECT_EQ(CE->bandidx->getPos(), 5);
    // The index's value counts from one while its position counts from zero, so position 5 reads
    // as 6. Both must have been corrected.
    EXPECT_FLOAT_EQ(CE->bandidx->value.load(), 6.0f);
    EXPECT_EQ(view->freq.param, bandSlot(eqOf(inputStrip), gui_modules::freqOffs, 5));
}

TEST_F(EqViewTest, MultiSectionCutsHideTheirNeighbourBands)
{
    struct Case
    {
        int low;
        int high;
        std::set<int> shown;
    };
    // The two ends differ. A 48 dB type on the low side takes bands 1 and 2, on the high side
    // bands 4 to 6. lr24 takes band 6 on the high side but nothing on the low side. Band 3 stays
    // in every case, and with lr48 at both ends only 0, 3 and 7 are left.
    const Case cases[] = {
        {lr48, shelf, {0, 3, 4, 5, 6, 7}},
        {peq, bw48, {0, 1, 2, 3, 7}},
        {peq, lr24, {0, 1, 2, 3, 4, 5, 7}},
        {lr24, peq, {0, 1, 2, 3, 4, 5, 6, 7}},
        {lr48, lr48, {0, 3, 7}},
    };
    select(busStrip);
    ae::Cequalizer* eq = eqOf(busStrip);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.low << " " << c.high);
        eq->slots[3]->setPos(c.low);
        highType(eq)->setPos(c.high);
        settle();
        EXPECT_EQ(shownBands(), c.shown);
        // Buttons and graph handles are updated separately, so both are compared with the same
        // set.
        EXPECT_EQ(shownHandles(), c.shown);
    }
}

TEST_F(EqViewTest, TheBandEncodersFollowTheBandType)
{
    struct Case
    {
        int strip;
        int type;
        bool gain;
        bool q;
    };
    // Input channels offer PEQ and shelf for the outer bands, aux channels also the cut.
    const Case cases[] = {
        {inputStrip, peq, true, true}, {inputStrip, shelf, true, false}, {auxStrip, cut, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        select(c.strip);
        ae::Cequalizer* eq = eqOf(c.strip);
        // The type is set and settled before the band is chosen, so the encoders are laid out for
        // the new type.
        eq->slots[3]->setPos(c.type);
        settle();
        CE->bandidx->setPos(0);
        settle();
        // A shelf has a gain but no Q, and a cut has neither. The frequency remains for all three.
        EXPECT_EQ(view->gain.isVisible(), c.gain);
        EXPECT_EQ(view->q.isVisible(), c.q);
        EXPECT_TRUE(view->freq.isVisible());
        EXPECT_EQ(view->freq.param, bandSlot(eq, gui_modules::freqOffs, 0));
        EXPECT_EQ(view->bandButtons[0]->nameLabel.getText(), c.type == peq     ? "PEQ"
                                                             : c.type == shelf ? "SHV"
                                                                               : "CUT");
    }
    select(inputStrip);
    ae::Cequalizer* eq = eqOf(inputStrip);
    // A middle band edits its own parameters, and an edit reaches the model.
    CE->bandidx->setPos(2);
    settle();
    ASSERT_EQ(view->gain.param, bandSlot(eq, gui_modules::gainOffs, 2));
    EXPECT_EQ(view->q.param, bandSlot(eq, gui_modules::qualOffs, 2));
    // The value is written through the encoder's parameter and read through the slot, which proves
    // that both are the same object.
    view->gain.param->set(6.0f);
    EXPECT_FLOAT_EQ(bandSlot(eq, gui_modules::gainOffs, 2)->value.load(), 6.0f);
}

TEST_F(EqViewTest, HoldingABandForOneSecondResetsExactlyThatBand)
{
    bool ticking = false;
    // The hold's timer is replaced by a flag, so the test supplies the ticks itself and does not
    // depend on real time. The flag also shows when the hold starts and stops its clock.
    view->hold.clock = [&](bool on) { ticking = on; };
    ae::Cequalizer* eq = eqOf(inputStrip);
    // Two neighbouring bands are edited, so a reset that reaches too far would be seen on band 3.
    for (int b : {2, 3}) bandSlot(eq, gui_modules::gainOffs, b)->set(6.0f);
    settle();

    // Released at 0.5 s: nothing reset, and the hold frame is gone.
    pressBand(2);
    EXPECT_TRUE(ticking);
    for (int i = 0; i < 5; ++i) view->hold.tick();
    EXPECT_TRUE(view->bandButtons[2]->holdFrame);
    EXPECT_EQ(view->bandButtons[2]->holdCount, 5);
    // The release is far from the button. It must end the hold wherever the pointer is by then.
    view->mouseUp(guitest::mouseEvent(*view, 0, 0));
    EXPECT_FALSE(ticking);
    EXPECT_FALSE(view->bandButtons[2]->holdFrame);
    EXPECT_FLOAT_EQ(bandSlot(eq, gui_modules::gainOffs, 2)->value.load(), 6.0f);

    // Ten ticks: band 2 returns to its default, band 3 keeps its edit.
    pressBand(2);
    EXPECT_EQ(CE->bandidx->getPos(), 2);
    // Ten ticks make up the second. After nine the value must still be there, which pins the reset
    // to the tenth.
    for (int i = 0; i < 9; ++i) view->hold.tick();
    EXPECT_FLOAT_EQ(bandSlot(eq, gui_modules::gainOffs, 2)->value.load(), 6.0f);
    view->hold.tick();
    // The reset ends the hold by itself: clock and frame are off although the button has not been
    // released.
    EXPECT_FALSE(ticking);
    EXPECT_FALSE(view->bandButtons[2]->holdFrame);
    EXPECT_FLOAT_EQ(bandSlot(eq, gui_modules::gainOffs, 2)->value.load(), 0.0f);
    EXPECT_FLOAT_EQ(bandSlot(eq, gui_modules::gainOffs, 3)->value.load(), 6.0f);
}

TEST_F(EqViewTest, TheAnalyserTakesItsPlaceByDisplayMode)
{
    struct Case
    {
        int display;
        juce::Rectangle<int> graph;
        juce::Rectangle<int> analyser;
        bool shown;
    };
    // The area is 364 high and starts at y 56. Modes 1 to 3 split it, with the analyser on top
    // taking a quarter (91), a third (121) or half (182). In mode 1 the graph thus starts at 56 +
    // 91 = 147. Modes 4 and 5 leave the graph at full size and lay the analyser over its lower
    // part.
    const Case cases[] = {
        {0, {4, 56, 840, 364}, {}, false},
        {1, {4, 147, 840, 273}, {4, 56, 840, 91}, true},
        {2, {4, 177, 840, 242}, {4, 56, 840, 121}, true},
        {3, {4, 238, 840, 182}, {4, 56, 840, 182}, true},
        {4, {4, 56, 840, 364}, {4, 283, 840, 136}, true},
        {5, {4, 56, 840, 364}, {4, 147, 840, 273}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.display);
        CE->cfg->rta->eqdisp->setPos(c.display);
        settle();
        EXPECT_EQ(view->eqGraph.getBounds(), c.graph);
        // The filter curve is drawn over the EQ curve, so the two have to share their bounds in
        // each mode.
        EXPECT_EQ(view->filterGraph.getBounds(), c.graph);
        EXPECT_EQ(view->rta.isVisible(), c.shown);
        // While the analyser is hidden its bounds do not matter, so the empty rectangle of mode 0
        // is not compared.
        if (c.shown)
        {
            EXPECT_EQ(view->rta.getBounds(), c.analyser);
        }
    }
}

TEST_F(EqViewTest, AnEmulationModelShowsItsPageAndTheAnalyserStrip)
{
    // Mode 3 would split the area in half with the standard EQ. It is chosen to show that an
    // emulation ignores the split and uses its own narrow strip.
    CE->cfg->rta->eqdisp->setPos(3);
    eqOf(inputStrip)->mdl->setPos(1);
    settle();
    EXPECT_TRUE(view->model.isVisible());
    auto* page = dynamic_cast<EqSoulAn*>(view->model.shownPage());
    ASSERT_NE(page, nullptr);
    // Widget 6 of this page is the mix control. Its binding shows that the page got the whole-EQ
    // parameters and not only the slots.
    EXPECT_EQ(pageWidgetParam(*page->widget(6)), eqOf(inputStrip)->mix);
    EXPECT_EQ(view->model.getBounds(), juce::Rectangle<int>(2, 54, 1206, 380));
    EXPECT_EQ(view->rta.getBounds(), juce::Rectangle<int>(68, 54, 960, 44));
    EXPECT_TRUE(view->rta.isVisible());
    EXPECT_TRUE(shownBands().empty());
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &view->eqGraph, &view->filterGraph, &view->scale, &view->loBand, &view->hiBand, &view->gain,
             &view->q, &view->freq, &view->locut, &view->lcf})
        EXPECT_FALSE(c->isVisible());

    // The display mode still has a say under an emulation: 0 hides the analyser there as well.
    CE->cfg->rta->eqdisp->setPos(0);
    settle();
    EXPECT_FALSE(view->rta.isVisible());

    // Back to the standard EQ: the band controls return.
    eqOf(inputStrip)->mdl->setPos(0);
    settle();
    EXPECT_FALSE(view->model.isVisible());
    EXPECT_EQ(shownBands().size(), 6u);
    EXPECT_TRUE(view->eqGraph.isVisible());
    EXPECT_TRUE(view->freq.isVisible());
}

TEST_F(EqViewTest, WithBandSoloTheSelectedBandFollowsTheSoloedBand)
{
    ae::Cequalizer* eq = eqOf(inputStrip);
    CE->bandidx->setPos(1);
    settle();
    guitest::clickAndWait(view->bandSolo);
    settle();
    EXPECT_EQ(eq->solo->getPos(), 1);
    // Switching solo on takes the band selected at that moment, here band 1, as the soloed one.
    EXPECT_EQ(eq->solobd->getPos(), 1);

    pressBand(3);
    // The release ends the hold that the press has started, so band 3 is not on its way to a
    // reset.
    view->mouseUp(guitest::mouseEvent(*view, 0, 0));
    settle();
    EXPECT_EQ(eq->solobd->getPos(), 3);
    EXPECT_EQ(CE->bandidx->getPos(), 3);

    CE->bandidx->setPos(0);
    settle();
    // While solo is on the soloed band leads: the index written from outside is pulled back from 0
    // to 3. Once solo is off, the same write stays.
    EXPECT_EQ(CE->bandidx->getPos(), 3);

    guitest::clickAndWait(view->bandSolo);
    settle();
    EXPECT_EQ(eq->solo->getPos(), 0);
    CE->bandidx->setPos(0);
    settle();
    EXPECT_EQ(CE->bandidx->getPos(), 0);
}

TEST_F(EqViewTest, FilterButtonStoresThePageAndShowsTheToolType)
{
    const char* captions[] = {"LC/HC/TILT", "LC/HC/MAX", "LC/HC/AP90", "LC/HC/AP180"};
    ae::Cchfilter* flt = CaudioEngine::stripAt(inputStrip)->flt;
    for (int t = 0; t < 4; ++t)
    {
        flt->mdl->setPos(t);
        settle();
        // The caption stays the same for each type and only the value line changes with the
        // filter's model.
        EXPECT_EQ(view->filterButton.value, juce::String(captions[t]));
        EXPECT_EQ(view->filterButton.caption, juce::String("FILTER"));
    }
    flt->mdl->setPos(0);
    guitest::clickAndWait(view->filterButton);
    // The number of the page being left is stored, so there is something to return to from page
    // 13.
    EXPECT_EQ(CE->local->oldpage->getPos(), 4);
    EXPECT_EQ(CE->pageidx->getPos(), 13);
}

TEST_F(EqViewTest, TheSetUpToolShowsTheSettingsPopupOverThePage)
{
    CE->tool->setPos(1);
    settle();
    EXPECT_TRUE(view->setup.isVisible());
    // JUCE paints children in order, so the last child lies in front of the others. Anywhere else
    // in the list, controls would show through the popup.
    EXPECT_EQ(view->getIndexOfChildComponent(&view->setup), view->getNumChildComponents() - 1);
    // Another tool closes the popup, so it is bound to tool 1 and not to any tool being active.
    CE->tool->setPos(2);
    settle();
    EXPECT_FALSE(view->setup.isVisible());
}

// RESET shows its icon and name over the page's own background, not a box of one grey.
TEST_F(EqViewTest, ResetShowsItsIconAndName)
{
    // The snapshot is taken from the page and cut to the button's area, so it holds whatever shows
    // through the button.
    const juce::Image drawn = view->createComponentSnapshot(view->reset.getBoundsInParent(), true, 1.0f);
    const juce::Colour page = drawn.getPixelAt(0, 0);
    EXPECT_NE(page, juce::Colour(colours::midGrey));
    const int area = drawn.getWidth() * drawn.getHeight();
    EXPECT_GT(guitest::pixelsOf(drawn, drawn.getBounds(), juce::Colour(colours::midGrey)), 50);
    // More than half of the area must be the corner's colour. A filled box in one grey would have
    // no separate background left to count.
    EXPECT_GT(guitest::pixelsOf(drawn, drawn.getBounds(), page), area / 2);
}

TEST_F(EqViewTest, ConfirmedResetRestoresTheModelDefaultsWithoutTouchingTheOnlineState)
{
    AlertWin alert(AlertWin::CONFIRM);
    AlertUi alertUi(alert);
    ae::Cequalizer* eq = eqOf(inputStrip);
    // Cancel comes first and must keep 5 dB and 50 %. The edits are made again in each round, so
    // the confirmed reset starts from the same values.
    for (bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm);
        bandSlot(eq, gui_modules::gainOffs, 1)->set(5.0f);
        eq->mix->set(50.0f);
        settle();
        guitest::clickAndWait(view->reset);
        EXPECT_TRUE(alert.isVisible());
        EXPECT_EQ(alert.line1Label->getText(), "RESET EQ SETTINGS?");
        EXPECT_EQ(alert.line2Label->getText(), "YOU WILL LOSE CURRENT SETTINGS!");
        // Online, a model switch leaves the values to the console: the reset must not.
        ncl::setOnline(true);
        guitest::clickAndWait(confirm ? *alert.confirmButton : *alert.cancelButton);
        // A reset that went offline for the time of the model switch must have come back, or later
        // edits would no longer reach the console.
        EXPECT_TRUE(ncl::isOnline());
        ncl::setOnline(false);
        settle();
        EXPECT_FALSE(alert.isVisible());
        EXPECT_FLOAT_EQ(bandSlot(eq, gui_modules::gainOffs, 1)->value.load(), confirm ? 0.0f : 5.0f);
        EXPECT_FLOAT_EQ(eq->mix->value.load(), confirm ? 100.0f : 50.0f);
    }
}

// The picker, on its own or opened from the page.
class EqSelectTest : public EqViewTest
{
};

TEST_F(EqSelectTest, TilesFollowTheStripKind)
{
    struct Case
    {
        int strip;
        int height;
        std::set<int> slots;
        const char* lastName;
        int lastSlot;
    };
    // Inputs lack tile 7, buses and the main lack tile 6, and the aux has neither. Tile 7 sits in
    // a further row at y 308, which makes the picker 100 pixels higher.
    const Case cases[] = {
        {inputStrip, 308, {0, 1, 2, 3, 4, 5, 6}, "MACH EQ4", 6},
        {auxStrip, 308, {0, 1, 2, 3, 4, 5}, "PULSAR", 5},
        {busStrip, 408, {0, 1, 2, 3, 4, 5, 7}, "PIA 560 GEQ", 7},
        {mainStrip, 408, {0, 1, 2, 3, 4, 5, 7}, "PIA 560 GEQ", 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        EqSelect picker;
        picker.setChannel(c.strip);
        settle();
        EXPECT_EQ(picker.getWidth(), 548);
        EXPECT_EQ(picker.getHeight(), c.height);
        std::set<int> shown;
        for (int j = 0; j < 8; ++j)
            if (picker.frames[static_cast<size_t>(j)]->isVisible()) shown.insert(j);
        EXPECT_EQ(shown, c.slots);
        EXPECT_EQ(picker.frames[0]->name.getText(), "VEXO EQ");
        EXPECT_EQ(picker.frames[1]->name.getText(), "SOUL ANALOGUE");
        const EqFrame& last = *picker.frames[static_cast<size_t>(c.lastSlot)];
        EXPECT_EQ(last.name.getText(), c.lastName);
        // The places of tiles 5, 6 and 7, hence the index lastSlot - 5. A tile keeps its cell even
        // where another is missing, so tile 7 does not move up on a bus.
        const juce::Point<int> cells[] = {{188, 208}, {368, 208}, {8, 308}};
        EXPECT_EQ(last.getPosition(), cells[c.lastSlot - 5]);
    }
}

TEST_F(EqSelectTest, TheCurrentModelIsFramedAndATileClickChoosesItsModel)
{
    ae::Cequalizer* eq = eqOf(busStrip);
    EqSelect picker;
    picker.setChannel(busStrip);
    settle();
    // Collects the visible tiles that claim to be current. Returning a set also reveals two tiles
    // being framed at once.
    auto framed = [&]
    {
        std::set<int> f;
        for (int j = 0; j < 8; ++j)
            if (picker.frames[static_cast<size_t>(j)]->isVisible() &&
                picker.frames[static_cast<size_t>(j)]->current())
                f.insert(j);
        return f;
    };
    EXPECT_EQ(framed(), std::set<int>{0});
    const EqFrame& first = *picker.frames[0];
    EqFrame& frame = *picker.frames[0];
    // The point (3, 40) lies on the tile's left edge, where the frame colour tells the current
    // model from the others.
    EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(frame, 3, 40), juce::Colour(col_fixcol[16])));
    EXPECT_TRUE(
        guitest::nearColour(guitest::pixelAt(*picker.frames[1], 3, 40), juce::Colour(col_greyscale[0])));
    (void)first;

    // A change made elsewhere moves the frame while the picker is open.
    eq->mdl->setPos(3);
    settle();
    EXPECT_EQ(framed(), std::set<int>{3});

    // A tile click inside the call-out sets the model and closes the box.
    auto& box = guitest::openCallOut(picker, {400, 300, 10, 10});
    (void)box;
    ASSERT_EQ(guitest::callOuts().size(), 1u);
    guitest::click(*picker.frames[7]);
    settle();
    // The list of a bus has no entry for tile 6, so tile 7 is row 6. Writing the tile number
    // straight into the parameter would be wrong here.
    EXPECT_EQ(eq->mdl->getPos(), 6);
    // Passing -1 asks for the code of the model that is running, which must match the chosen row.
    EXPECT_EQ(eq->getModelCode(-1), eq->getModelCode(6));
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    // The picker belongs to the test and not to the call-out, so it can still be read after the
    // box has closed.
    EXPECT_EQ(framed(), std::set<int>{7});
}

TEST_F(EqSelectTest, TheModelButtonOpensThePickerForTheSelectedStrip)
{
    select(auxStrip);
    guitest::clickAndWait(view->modelButton);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    EqSelect* picker = nullptr;
    for (auto* child : guitest::callOuts()[0]->getChildren())
        if (auto* p = dynamic_cast<EqSelect*>(child)) picker = p;
    ASSERT_NE(picker, nullptr);
    // The button must hand over the selected strip. The aux differs from the fixture's input
    // strip, so a picker that ignores the selection is caught.
    EXPECT_EQ(picker->strip, auxStrip);
    EXPECT_EQ(picker->getHeight(), 308);
    // The call-out is modal and would otherwise stay open into the next test.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    settle();
}

} // namespace
