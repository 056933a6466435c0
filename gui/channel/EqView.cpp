/*
 * Shows the selected strip's EQ either as the standard editor, with graph, band buttons and
 * encoders, or as a model page when the EQ runs an emulation. rebuild stores the strip's EQ in eq,
 * and the layout steps after it read that pointer, so it must be set first. Parameter changes
 * arrive in listener_callback, which reruns just the steps that depend on them. The selected band
 * lives in the shared CE->bandidx: buttons, graph and encoders follow it, and while solo is on it
 * is tied to the soloed band. switchState decides between editor and model page and leaves the
 * editor half to visibilityChanged while the page is hidden.
 */
#include "gui/channel/EqView.h"

#include "core/colors.h"
#include "core/online_state.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/EqSelect.h"
#include "gui/channel/StripParts.h"
#include "gui/widgets/EqBandTables.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/locals.h"
#include "model/dynamics_eq/dspmath_xover.h"

using gui_modules::Pictures;

using stripparts::inputFilter;

namespace
{
constexpr int lowTypeIndex = 3;
// Read as the tilt only on an EQ of usage EQU_BUS; the callers check this or start from a bus
// strip.
constexpr int tiltIndex = 26;

const ce::Crtaconfig& rtaConfig()
{
    return *CE->cfg->rta;
}

// The high band's type: the slot differs between channel-like strips and the others.
ncl::Cpar* highBandOf(const ae::Cchannel& s)
{
    // Slot 19 on channel and aux strips, slot 25 on the others. The strip must have an EQ, as the
    // pointer is not tested here.
    const bool channelLike = s.kind == ae::CH || s.kind == ae::AUX;
    return s.eq->slots[channelLike ? 19 : 25];
}

// Serves only as the reference for the tilt encoder's double-click. The search stops at the first
// bus strip; without one, or without an EQ on it, the result is null.
ncl::Cpar* firstBusTilt()
{
    ae::Cchannel* bus = nullptr;
    for (int i = 0; i < CaudioEngine::numStrips && bus == nullptr; ++i)
        if (ae::Cchannel* s = CaudioEngine::stripAt(i); s != nullptr && s->kind == ae::BUS) bus = s;
    return bus != nullptr && bus->eq != nullptr ? bus->eq->slots[tiltIndex] : nullptr;
}
} // namespace

EqView::EqView(int width, int height)
    : filterGraph(840, 364, nullptr, gui_modules::FilterGraph::Handles::none),
      eqGraph(840, 364, nullptr, gui_modules::EqGraph::Style::editor, CE->bandidx),
      rta(840, 364, rtaConfig().eqdisp, rtaConfig().eqcol), scale(856, 18, 8),
      onSwitch(44, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard),
      modelButton(182, 36, Pictures::get("actionArrowDownX12Y12_png"), "EQ MODEL",
                  gui_modules::MultiButton::Strip::shown, gui_modules::MultiButton::ValueSize::small),
      freeze(110, 36, AE->cfg->rta->freeze, "FREEZE", {}, gui_modules::TxtButton::Fill::outlined),
      mix(120, 36, gui_modules::Encoder::Style::barWithMark, nullptr),
      filterButton(160, 36, Pictures::get("arrowRX16Y16_png"), "FILTER",
                   gui_modules::MultiButton::Strip::shown, gui_modules::MultiButton::ValueSize::small),
      tilt(120, 36, gui_modules::Encoder::Style::dotWithCentreMark, nullptr),
      loBand(120, 40, Pictures::get("listboxX4Y16_png"), "LO BAND", gui_modules::MultiButton::Strip::shown,
             gui_modules::MultiButton::ValueSize::small),
      hiBand(120, 40, Pictures::get("listboxX4Y16_png"), "HI BAND", gui_modules::MultiButton::Strip::shown,
             gui_modules::MultiButton::ValueSize::small),
      bandSolo(96, 36, nullptr, "BAND SOLO", {}, gui_modules::TxtButton::Fill::outlined), model(width, 380),
      gain(120, 36, gui_modules::Encoder::Style::barFromCentre, nullptr),
      q(120, 36, gui_modules::Encoder::Style::inverseWidth, nullptr),
      freq(120, 36, gui_modules::Encoder::Style::dot, nullptr),
      locut(56, 56, Pictures::get("locutX16Y16_png"), "LOCUT", gui_modules::IconButton::Style::iconAboveName,
            col_fixcol[14], col_greyscale[5], col_greyscale[8]),
      hicut(56, 56, Pictures::get("hicutX16Y16_png"), "HICUT", gui_modules::IconButton::Style::iconAboveName,
            col_fixcol[14], col_greyscale[5], col_greyscale[8]),
      lcf(136, 36, gui_modules::Encoder::Style::dot, nullptr),
      hcf(136, 36, gui_modules::Encoder::Style::dot, nullptr),
      setup(rtaConfig().eqdisp, rtaConfig().eqcol, rtaConfig().cheqtap, true),
      reset(120, 36, Pictures::get("resetX24Y24_png"), "RESET",
            gui_modules::IconButton::Style::nameBesideBare, colours::midGrey,
            gui_modules::IconButton::noBackground, colours::midGrey),
      hold([this] { resetHeldBand(); }),
      // The model's defaults apply whether online or not, so the online state is never touched.
      resetQuestion(
          [this]
          {
              if (eq != nullptr) eq->resetModel();
          })
{
    setName("EqView");
    toolListener.reassign(CE->tool);
    pickerListener.reassign(CE->popup);

    // The analyser lies over the EQ graph, so it has to let the mouse through for the graph to be
    // reached.
    rta.setInterceptsMouseClicks(false, false);
    modelButton.stripColor = col_greyscale[1];
    filterButton.stripColor = col_greyscale[1];
    freeze.onColor = col_fixcol[17];
    mix.indicatorColour = col_fixcol[16];
    gain.indicatorColour = col_greyscale[8];
    q.indicatorColour = col_fixcol[13];
    for (auto* e : {&freq, &lcf, &hcf}) e->indicatorColour = col_fixcol[14];
    bandSolo.onColor = colours::lemon;

    ae::Cchannel* first = CaudioEngine::stripAt(0);
    // The mix returns to 0.8 of its steps, the encoders below to the middle. The first strip
    // stands in as reference because no strip is bound at this point.
    if (first != nullptr && first->eq != nullptr) eqpage::returnTo(mix, first->eq->mix, 0.8);
    eqpage::returnTo(gain, eqpage::referenceGain(), 0.5);
    eqpage::returnTo(q, eqpage::referenceQ(), 0.5);
    eqpage::returnTo(tilt, firstBusTilt(), 0.5);

    // Stacking order: later children lie over earlier ones, so the analyser is over the EQ graph.
    addAndMakeVisible(filterGraph);
    addAndMakeVisible(eqGraph);
    // Added hidden, as are the tilt, the model page and the settings panel; each appears when its
    // own condition is met.
    addChildComponent(rta);
    addAndMakeVisible(scale);
    addAndMakeVisible(onSwitch);
    addAndMakeVisible(modelButton);
    addAndMakeVisible(freeze);
    addAndMakeVisible(mix);
    addAndMakeVisible(filterButton);
    addChildComponent(tilt);
    for (size_t k = 0; k < bandButtons.size(); ++k)
    {
        // Button k stands for position k of the shared band index. All eight are made once, and
        // setUpBands shows those the current EQ uses.
        bandButtons[k] = std::make_unique<eqpage::BandButton>(static_cast<int>(k), 32);
        bandButtons[k]->altPos = static_cast<int>(k);
        bandButtons[k]->setParam(CE->bandidx);
        addAndMakeVisible(*bandButtons[k]);
    }
    addAndMakeVisible(loBand);
    addAndMakeVisible(hiBand);
    // The page handles the solo switch itself: it moves the soloed band before switching solo on.
    bandSolo.clickEnabled = false;
    addAndMakeVisible(bandSolo);
    addChildComponent(model);
    for (auto* e : {&gain, &q, &freq}) addAndMakeVisible(*e);
    addAndMakeVisible(locut);
    addAndMakeVisible(hicut);
    addAndMakeVisible(lcf);
    addAndMakeVisible(hcf);
    addChildComponent(setup);
    addAndMakeVisible(reset);
    for (juce::Button* b : std::initializer_list<juce::Button*>{&modelButton, &filterButton, &loBand, &hiBand,
                                                                &bandSolo, &reset})
        b->addListener(this);

    using stripbind::nodeOf;
    // A binding describes how to get from a strip to the node a control works on. The hand-written
    // ones return null where the strip has no such node, so a control without a target is a normal
    // case.
    bind(onListener, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::on>);
    bind(soloBandListener, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::solobd>);
    bind(layoutListener, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::layout>);
    bind(modelListener, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::mdl>);
    bind(toolTypeListener, nodeOf<inputFilter, &ae::Cchfilter::mdl>);
    bind(eqGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return s.eq; });
    bind(filterGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return inputFilter(s); });
    bind(onSwitch, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::on>);
    bind(mix, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::mix>);
    bind(bandSolo, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::solo>);
    bind(modelButton, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::mdl>);
    // Other usages yield null, so the encoder never ends up on whatever their slot at this index
    // holds.
    bind(tilt,
         [](ae::Cchannel& s) -> ncl::Cnode*
         { return s.eq != nullptr && s.eq->usage == ae::EQU_BUS ? s.eq->slots[tiltIndex] : nullptr; });
    bind(locut, nodeOf<inputFilter, &ae::Cchfilter::lc>);
    bind(hicut, nodeOf<inputFilter, &ae::Cchfilter::hc>);
    bind(lcf, nodeOf<inputFilter, &ae::Cchfilter::lcf>);
    bind(hcf, nodeOf<inputFilter, &ae::Cchfilter::hcf>);
    bind(loBand,
         [](ae::Cchannel& s) -> ncl::Cnode*
         { return s.eq != nullptr ? s.eq->slots[lowTypeIndex] : nullptr; });
    bind(hiBand, [](ae::Cchannel& s) -> ncl::Cnode* { return s.eq != nullptr ? highBandOf(s) : nullptr; });
    follow(setup);
    followSelection();
    // Runs the model-dependent set-up once by hand: analyser place, bands, then the choice between
    // editor and model page. It does nothing if no EQ is selected.
    listener_callback(modelId, nullptr);
    tapListener.assign(rtaConfig().cheqtap);
    displayListener.assign(rtaConfig().eqdisp);
    bandListener.assign(CE->bandidx);
    setSize(width, height);
}

// An EQ without a model parameter counts as standard, as does a model whose code is 0.
bool EqView::emulation() const
{
    return eq != nullptr && eq->mdl != nullptr && eq->getModelCode(-1) != 0;
}

// Decided by whether the strip has an input filter, not by its kind.
bool EqView::inputChannel() const
{
    ae::Cchannel* s = selectedStrip();
    return s != nullptr && inputFilter(*s) != nullptr;
}

// Needs a selected strip with an EQ; buttonClicked makes sure of that by testing eq first.
ncl::Cpar* EqView::highBandType() const
{
    return highBandOf(*selectedStrip());
}

void EqView::stripChanged(ae::Cchannel*)
{
    rebuild();
}

void EqView::listener_callback(int id, ncl::Cnode*)
{
    // Handled ahead of the null test because rebuild fetches the EQ afresh and copes with a
    // missing one itself.
    if (id == tapId)
    {
        rebuild();
        return;
    }
    if (eq == nullptr) return;
    switch (id)
    {
    case onId:
        placeFilterCurve();
        break;
    case soloBandId:
        // While solo is on, the selected band follows the soloed one, also when the soloed band
        // was changed elsewhere.
        if (eq->solo != nullptr && eq->solo->getPos() > 0) CE->bandidx->setPos(eq->solobd->getPos());
        break;
    case layoutId:
        setUpBands();
        break;
    case modelId:
        layOutAnalyser();
        setUpBands();
        switchState();
        break;
    case toolId:
        setup.followTool();
        break;
    case displayId:
        layOutAnalyser();
        setUpBands();
        break;
    case bandId:
        eqGraph.setActiveBand(CE->bandidx->getPos());
        setEncoders();
        // With solo on, a selection that differs from the soloed band is set back to it. To move
        // to another band during solo, solobd has to change, which mouseDown takes care of.
        if (eq->solo != nullptr && eq->solo->getPos() > 0) CE->bandidx->setPos(eq->solobd->getPos());
        break;
    case toolTypeId:
        showFilterCaption();
        break;
    default:
        break;
    }
}

// Brings the whole page in line with the selected strip. Without an EQ it stops after clearing eq,
// and the other methods then return early on the null pointer.
void EqView::rebuild()
{
    ae::Cchannel* s = selectedStrip();
    eq = s != nullptr ? s->eq : nullptr;
    if (eq == nullptr) return;
    eqGraph.setEqNode(eq);
    if (!inputChannel()) filterGraph.setVisible(false);
    bandSolo.setVisible(eq->solo != nullptr);
    modelButton.setVisible(eq->mdl != nullptr);
    layOutAnalyser();
    setUpBands();
    showFilterCaption();
    switchState();
    placeFilterCurve();
}

// In an emulation the analyser becomes a narrow strip above the model page, shown unless the
// display mode is 0. In the standard editor the display mode sets the areas of graph and analyser,
// and both curves get the same area so that they line up.
void EqView::layOutAnalyser()
{
    if (eq == nullptr) return;
    const int display = rtaConfig().eqdisp->getPos();
    if (emulation())
    {
        layout::apply({{"analyser", rta, eqpage::modelAnalyser, layout::Overlap::group3}});
        rta.setVisible(display != 0);
    }
    else
    {
        const eqpage::AnalyserPlace place = eqpage::analyserPlace(display);
        // The filter curve lies on the EQ curve, the analyser under or over both.
        layout::apply({
            {"eq graph", eqGraph, place.graph, layout::Overlap::group3},
            {"filter graph", filterGraph, place.graph, layout::Overlap::group3},
            {"analyser", rta, place.analyser, layout::Overlap::group3},
        });
        rta.setVisible(place.analyserShown);
    }
    eqGraph.setEqNode(eq);
    repaint();
}

// Works out which band buttons and graph handles are usable, from the EQ's band count, the
// emulation state and the slopes of the outer bands. Runs again on changes of layout, model or
// display mode.
void EqView::setUpBands()
{
    bands = gui_modules::bandCount[eq->usage];
    eqGraph.setNumBands(bands);
    std::array<bool, 8> shown{};
    // An emulation has no bands to pick, so all eight stay hidden then.
    for (int k = 0; k < 8; ++k) shown[static_cast<size_t>(k)] = k < bands && !emulation();
    for (int k = 0; k < bands; ++k)
    {
        eqGraph.setFilterText(k, eqpage::bandLabel(k, bands));
        bandButtons[static_cast<size_t>(k)]->showType(eqpage::bandType(*eq, k), bands);
    }
    // A multi-section cut takes the bands next to it.
    const int low = eqpage::bandType(*eq, 0);
    if (low > 2)
        for (int k = 1; k <= Cxover48::getBands(low - 2) - 2; ++k) shown[static_cast<size_t>(k)] = false;
    // Band 7 exists only in an eight-band EQ. With fewer bands the type is taken as 0, and no
    // neighbour is hidden on the high side.
    const int high = bands == 8 ? eqpage::bandType(*eq, 7) : 0;
    if (high > 2)
        for (int k = 6; k >= 8 - Cxover48::getBands(high - 2); --k) shown[static_cast<size_t>(k)] = false;
    // Runs over all eight, not just the current bands, so that buttons and handles left from a
    // strip with more bands go away. Label, button and handle of a band are switched together.
    for (int k = 0; k < 8; ++k)
    {
        const bool on = shown[static_cast<size_t>(k)];
        if (k >= bands || !on) eqGraph.setFilterText(k, "");
        bandButtons[static_cast<size_t>(k)]->setVisible(on);
        eqGraph.showHandle(k, on);
    }
    eqGraph.repaint();
    filterButton.setVisible(inputChannel());
    placeFilterCurve();
    // Has to come after the loop above, since the encoders show only if the selected band's button
    // is visible.
    setEncoders();
    repaint();
}

void EqView::showFilterCaption()
{
    if (!inputChannel()) return;
    static const char* const captions[] = {"LC/HC/TILT", "LC/HC/MAX", "LC/HC/AP90", "LC/HC/AP180"};
    const int type = selectedStrip()->flt->mdl->getPos();
    // The caption follows the position of the filter's model; a position outside the table gets
    // the plain "LC/HC".
    filterButton.value = type >= 0 && type < 4 ? captions[type] : "LC/HC";
    filterButton.repaint();
}

// Swaps between the model page and the standard editor. The emulation half is done at once, even
// on a hidden page.
void EqView::switchState()
{
    if (emulation())
    {
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{&filterGraph, &eqGraph, &scale, &tilt, &loBand, &hiBand})
            c->setVisible(false);
        for (auto& b : bandButtons) b->setVisible(false);
        // The model page gets its parameters before it is shown, so it does not appear with those
        // of the previous strip.
        model.setParams();
        model.setVisible(true);
        repaint();
        return;
    }
    // The model pages kept for a quick return let go of the strip.
    model.setParams();
    if (!isVisible()) return;
    eqGraph.setVisible(true);
    filterGraph.setVisible(inputChannel());
    scale.setVisible(true);
    rta.setVisible(rtaConfig().eqdisp->getPos() != 0);
    model.setVisible(false);
    // The tilt belongs to bus EQs alone, the filter curve to strips with an input filter.
    tilt.setVisible(eq->usage == ae::EQU_BUS);
    loBand.setVisible(true);
    hiBand.setVisible(true);
    resized();
    repaint();
}

// The input filter's curve is drawn in one place at a time. With the EQ on, the EQ graph takes it
// in and the separate filter graph is hidden; with the EQ off, the filter graph shows it alone,
// except in an emulation.
void EqView::placeFilterCurve()
{
    if (eq == nullptr) return;
    if (!inputChannel())
    {
        eqGraph.setFilterNode(nullptr);
        return;
    }
    if (eq->on->getPos() > 0)
    {
        eqGraph.setFilterNode(selectedStrip()->flt);
        filterGraph.setVisible(false);
    }
    else
    {
        eqGraph.setFilterNode(nullptr);
        filterGraph.setVisible(!emulation());
    }
}

// Points the gain, Q and frequency encoders at the selected band, or hides them when the band has
// no visible button.
void EqView::setEncoders()
{
    if (eq == nullptr) return;
    int b = CE->bandidx->getPos();
    // The band index is shared between strips, so it can exceed what this EQ has: with 6 bands, an
    // index of 7 becomes 5 and is written back.
    if (b >= bands)
    {
        b = bands - 1;
        CE->bandidx->setPos(b);
    }
    const bool bandShown = !emulation() && b >= 0 && bandButtons[static_cast<size_t>(b)]->isVisible();
    // The cut controls follow the input channel's filter through their bindings and show with a band.
    for (juce::Component* c : std::initializer_list<juce::Component*>{&locut, &hicut, &lcf, &hcf})
        c->setVisible(bandShown && inputChannel());
    if (!bandShown)
    {
        for (auto* e : {&gain, &q, &freq}) eqpage::showOn(*e, nullptr);
        return;
    }
    const int type = eqpage::bandType(*eq, b);
    const int usage = eq->usage;
    const int qIndex = gui_modules::qualOffs[usage][b];
    // Gain applies to types 0 and 1 (PEQ and SHV), Q to PEQ alone and only where the table gives a
    // slot, since a negative index means the band has none. From CUT upwards just the frequency
    // remains.
    eqpage::showOn(gain, type < 2 ? eq->slots[gui_modules::gainOffs[usage][b]] : nullptr);
    eqpage::showOn(q, type == 0 && qIndex >= 0 ? eq->slots[qIndex] : nullptr);
    eqpage::showOn(freq, eq->slots[gui_modules::freqOffs[usage][b]]);
}

void EqView::visibilityChanged()
{
    // The standard layout waits while the page is hidden; complete it once it shows.
    if (isVisible() && eq != nullptr) switchState();
}

// Acts on the band that is selected when the hold runs out, which relies on the press having
// selected it. An index beyond the current bands is ignored.
void EqView::resetHeldBand()
{
    const int b = CE->bandidx->getPos();
    if (eq == nullptr || b >= bands) return;
    eq->init_band(b);
    eqGraph.repaint();
}

void EqView::mouseDown(const juce::MouseEvent& e)
{
    const int k = eqpage::pressBand(bandButtons, e, hold);
    if (k < 0) return;
    // With solo off, the click sent by pressBand is all that is needed. With solo on, the soloed
    // band must move too, or the selection would be pulled back to the old one.
    if (eq == nullptr || eq->solo == nullptr || eq->solo->getPos() == 0) return;
    // CCE keeps its own band index; it is moved along only while it has the same strip selected.
    if (CCE != nullptr && CCE->selidx->getPos() == CE->selidx->getPos()) CCE->bandidx->setPos(k);
    eq->solobd->setPos(k);
}

void EqView::mouseUp(const juce::MouseEvent&)
{
    hold.release();
}

void EqView::soloClicked()
{
    if (eq == nullptr || eq->solo == nullptr) return;
    // Switching on takes the selected band as the soloed one; otherwise solo would first come on
    // with the band left from last time. Switching off leaves solobd as it is.
    if (eq->solo->getPos() == 0)
    {
        const int band = CE->bandidx->getPos();
        if (CCE != nullptr && CCE->selidx->getPos() == CE->selidx->getPos()) CCE->bandidx->setPos(band);
        eq->solobd->setPos(band);
        eq->solo->setPos(1);
    }
    else
        eq->solo->setPos(0);
}

void EqView::openList(gui_modules::MultiButton& at, ncl::Cpar* par)
{
    // The band types belong to the standard EQ, so no list opens in an emulation or for a missing
    // parameter.
    if (par == nullptr || emulation()) return;
    auto list = std::make_unique<gui_modules::VexoListBox>(216, 40, 0, par, 0);
    juce::CallOutBox::launchAsynchronously(std::move(list), at.getScreenBounds(), nullptr);
}

void EqView::buttonClicked(juce::Button* b)
{
    if (eq == nullptr) return;
    if (b == &modelButton)
    {
        if (eq->mdl == nullptr) return;
        // The strip is read as the picker opens, so the tiles match the selection of that moment.
        modelPicker.open(modelButton, [](EqSelect& p) { p.setChannel(CE->selidx->getPos()); });
    }
    else if (b == &loBand)
        openList(loBand, eq->slots[lowTypeIndex]);
    else if (b == &hiBand)
        openList(hiBand, highBandType());
    else if (b == &filterButton)
        pages::openFrom(Page::filter);
    else if (b == &bandSolo)
        soloClicked();
    else if (b == &reset)
        resetQuestion.ask("YOU WILL LOSE CURRENT SETTINGS!");
}

void EqView::resized()
{
    const ae::Cchannel* s = selectedStrip();
    // On channel and aux strips the high band's button sits at y 260 to 300, clear of the cut
    // controls that start at 314. The other strips have it lower, at 340, where it would run into
    // the low cut encoder at 324.
    const bool busLayout = s != nullptr && s->kind != ae::CH && s->kind != ae::AUX;
    using layout::Overlap;
    // The filter button and the tilt overlap, at x 816 to 976 and 856 to 976: the first shows on
    // strips with an input filter, the second on bus EQs. The model page and the settings panel
    // are entered as covers because they lie over other controls.
    layout::apply({
        {"scale", scale, {0, 420}},
        {"on", onSwitch, {16, 10}},
        {"model", modelButton, {82, 10}},
        {"freeze", freeze, {700, 10}},
        {"mix", mix, {294, 10}},
        {"filter", filterButton, {816, 10}},
        {"tilt", tilt, {856, 10}},
        {"low band type", loBand, {1000, 62}},
        {"high band type", hiBand, {1000, busLayout ? 340 : 260}},
        {"band solo", bandSolo, {880, 384}},
        {"model page", model, {2, 54, getWidth(), 380}, Overlap::cover},
        {"gain", gain, {1000, 112}},
        {"q", q, {1000, 162}},
        {"frequency", freq, {1000, 212}},
        {"low cut", locut, {870, 314}},
        {"high cut", hicut, {930, 314}},
        {"low cut frequency", lcf, {992, 324}},
        {"high cut frequency", hcf, {992, 374}},
        {"rta settings", setup, getLocalBounds(), Overlap::cover},
        {"reset", reset, {1000, 10}},
    });
    // Buttons 32 high at a pitch of 40: the last starts at 64 + 280 = 344 and ends at 376, just
    // above BAND SOLO at 384.
    for (size_t k = 0; k < bandButtons.size(); ++k)
        layout::apply({{"band", *bandButtons[k], {880, 64 + 40 * static_cast<int>(k)}}});
}

void EqView::paint(juce::Graphics& g)
{
    // The model page brings its own surface, so the right-hand panel is passed as an empty
    // rectangle while that page is visible.
    eqpage::paintPage(g, getWidth(),
                      model.isVisible() ? juce::Rectangle<int>() : juce::Rectangle<int>(852, 56, 296, 378));
}
