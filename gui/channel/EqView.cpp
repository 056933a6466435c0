#include "gui/channel/EqView.h"

#include "core/colors.h"
#include "core/online_state.h"
#include "gui/base/Page.h"
#include "gui/channel/EqSelect.h"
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

namespace
{
constexpr int lowTypeIndex = 3;
constexpr int tiltIndex = 26;

const ce::Crtaconfig& rtaConfig()
{
    return *CE->cfg->rta;
}

ncl::Cpar* firstBusTilt()
{
    ae::Cchannel* bus = nullptr;
    for (int i = 0; i < CaudioEngine::numStrips && bus == nullptr; ++i)
        if (ae::Cchannel* s = CaudioEngine::stripAt(i); s != nullptr && s->kind == ae::BUS) bus = s;
    return bus != nullptr && bus->eq != nullptr ? bus->eq->slots[tiltIndex] : nullptr;
}
} // namespace

EqView::EqView(int width, int height)
    : filterGraph(840, 364, nullptr, true), eqGraph(840, 364, nullptr, 1, CE->bandidx),
      rta(840, 364, rtaConfig().eqdisp, rtaConfig().eqcol), scale(856, 18, 8),
      onSwitch(44, 36, nullptr, false, 0xFFF0CB5C),
      modelButton(182, 36, Pictures::get("actionArrowDownX12Y12_png"), "EQ MODEL", false, 0),
      freeze(110, 36, AE->cfg->rta->freeze, "FREEZE", {}, true), mix(120, 36, 8, nullptr),
      filterButton(160, 36, Pictures::get("arrowRX16Y16_png"), "FILTER", false, 0), tilt(120, 36, 5, nullptr),
      loBand(120, 40, Pictures::get("listboxX4Y16_png"), "LO BAND", false, 0),
      hiBand(120, 40, Pictures::get("listboxX4Y16_png"), "HI BAND", false, 0),
      bandSolo(96, 36, nullptr, "BAND SOLO", {}, true), model(width, 380), gain(120, 36, 2, nullptr),
      q(120, 36, 4, nullptr), freq(120, 36, 6, nullptr),
      locut(56, 56, Pictures::get("locutX16Y16_png"), "LOCUT", 1, col_fixcol[14], col_greyscale[5],
            col_greyscale[8]),
      hicut(56, 56, Pictures::get("hicutX16Y16_png"), "HICUT", 1, col_fixcol[14], col_greyscale[5],
            col_greyscale[8]),
      lcf(136, 36, 6, nullptr), hcf(136, 36, 6, nullptr),
      setup(rtaConfig().eqdisp, rtaConfig().eqcol, rtaConfig().cheqtap, true),
      reset(120, 36, Pictures::get("resetX24Y24_png"), "RESET", 4, 0xFF8E8E8E, 0xFF8E8E8E, 0xFF8E8E8E),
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
    stripListener.reassign(CE->selidx);

    rta.setInterceptsMouseClicks(false, false);
    modelButton.stripColor = col_greyscale[1];
    filterButton.stripColor = col_greyscale[1];
    freeze.onColor = col_fixcol[17];
    mix.indicatorColour = col_fixcol[16];
    gain.indicatorColour = col_greyscale[8];
    q.indicatorColour = col_fixcol[13];
    for (auto* e : {&freq, &lcf, &hcf}) e->indicatorColour = col_fixcol[14];
    bandSolo.onColor = 0xFFE7E600;

    ae::Cchannel* first = CaudioEngine::stripAt(0);
    if (first != nullptr && first->eq != nullptr) eqpage::returnTo(mix, first->eq->mix, 0.8);
    eqpage::returnTo(gain, eqpage::referenceGain(), 0.5);
    eqpage::returnTo(q, eqpage::referenceQ(), 0.5);
    eqpage::returnTo(tilt, firstBusTilt(), 0.5);

    // Stacking order: later children lie over earlier ones, so the analyser is over the EQ graph.
    addAndMakeVisible(filterGraph);
    addAndMakeVisible(eqGraph);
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

    listener_callback(stripId, nullptr);
    listener_callback(modelId, nullptr);
    tapListener.assign(rtaConfig().cheqtap);
    displayListener.assign(rtaConfig().eqdisp);
    bandListener.assign(CE->bandidx);
    setSize(width, height);
}

bool EqView::emulation() const
{
    return eq != nullptr && eq->mdl != nullptr && eq->getModelCode(-1) != 0;
}

bool EqView::inputChannel() const
{
    return strip != nullptr && strip->kind == ae::CH && strip->flt != nullptr;
}

ncl::Cpar* EqView::highBandType() const
{
    const bool channelLike = strip->kind == ae::CH || strip->kind == ae::AUX;
    return eq->slots[channelLike ? 19 : 25];
}

void EqView::listener_callback(int id, ncl::Cnode*)
{
    if (id == stripId)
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
        if (eq->solo != nullptr && eq->solo->getPos() > 0) CE->bandidx->setPos(eq->solobd->getPos());
        break;
    case toolTypeId:
        showFilterCaption();
        break;
    default:
        break;
    }
}

void EqView::rebuild()
{
    strip = eqpage::selectedStrip();
    eq = strip != nullptr ? strip->eq : nullptr;
    if (eq == nullptr) return;
    onListener.reassign(eq->on);
    soloBandListener.reassign(eq->solobd);
    layoutListener.reassign(eq->layout);
    modelListener.reassign(eq->mdl);
    eqGraph.setEqNode(eq);
    if (inputChannel())
        filterGraph.setNode(strip->flt);
    else
        filterGraph.setVisible(false);
    onSwitch.setParam(eq->on);
    mix.setParam(eq->mix, 13, false, nullptr);
    bandSolo.setParam(eq->solo);
    bandSolo.setVisible(eq->solo != nullptr);
    modelButton.setParam(eq->mdl, nullptr);
    modelButton.setVisible(eq->mdl != nullptr);
    layOutAnalyser();
    setUpBands();
    showFilterCaption();
    switchState();
    placeFilterCurve();
}

void EqView::layOutAnalyser()
{
    if (eq == nullptr) return;
    const int display = rtaConfig().eqdisp->getPos();
    if (emulation())
    {
        rta.setBounds(eqpage::modelAnalyser);
        rta.setVisible(display != 0);
    }
    else
    {
        const eqpage::AnalyserPlace place = eqpage::analyserPlace(display);
        eqGraph.setBounds(place.graph);
        filterGraph.setBounds(place.graph);
        rta.setBounds(place.analyser);
        rta.setVisible(place.analyserShown);
    }
    eqGraph.setEqNode(eq);
    repaint();
}

void EqView::setUpBands()
{
    bands = gui_modules::bandCount[eq->usage];
    eqGraph.setNumBands(bands);
    std::array<bool, 8> shown{};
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
    const int high = bands == 8 ? eqpage::bandType(*eq, 7) : 0;
    if (high > 2)
        for (int k = 6; k >= 8 - Cxover48::getBands(high - 2); --k) shown[static_cast<size_t>(k)] = false;
    for (int k = 0; k < 8; ++k)
    {
        const bool on = shown[static_cast<size_t>(k)];
        if (k >= bands || !on) eqGraph.setFilterText(k, "");
        bandButtons[static_cast<size_t>(k)]->setVisible(on);
        eqGraph.showHandle(k, on);
    }
    eqGraph.repaint();
    filterButton.setVisible(inputChannel());
    if (inputChannel()) toolTypeListener.reassign(strip->flt->mdl);
    placeFilterCurve();
    setEncoders();
    repaint();
}

void EqView::showFilterCaption()
{
    if (!inputChannel()) return;
    static const char* const captions[] = {"LC/HC/TILT", "LC/HC/MAX", "LC/HC/AP90", "LC/HC/AP180"};
    const int type = strip->flt->mdl->getPos();
    filterButton.value = type >= 0 && type < 4 ? captions[type] : "LC/HC";
    filterButton.repaint();
}

void EqView::switchState()
{
    if (emulation())
    {
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{&filterGraph, &eqGraph, &scale, &tilt, &loBand, &hiBand})
            c->setVisible(false);
        for (auto& b : bandButtons) b->setVisible(false);
        model.setParams();
        model.setVisible(true);
        repaint();
        return;
    }
    if (!isVisible()) return;
    eqGraph.setVisible(true);
    filterGraph.setVisible(inputChannel());
    scale.setVisible(true);
    rta.setVisible(rtaConfig().eqdisp->getPos() != 0);
    model.setVisible(false);
    if (eq->usage == ae::EQU_BUS)
        tilt.setParam(eq->slots[tiltIndex], 13, false, nullptr);
    else
        tilt.setVisible(false);
    loBand.setVisible(true);
    hiBand.setVisible(true);
    loBand.setParam(eq->slots[lowTypeIndex], nullptr);
    hiBand.setParam(highBandType(), nullptr);
    resized();
    repaint();
}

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
        eqGraph.setFilterNode(strip->flt);
        filterGraph.setVisible(false);
    }
    else
    {
        eqGraph.setFilterNode(nullptr);
        filterGraph.setVisible(!emulation());
    }
}

void EqView::setEncoders()
{
    if (eq == nullptr) return;
    int b = CE->bandidx->getPos();
    if (b >= bands)
    {
        b = bands - 1;
        CE->bandidx->setPos(b);
    }
    std::initializer_list<juce::Component*> filterControls{&locut, &hicut, &lcf, &hcf};
    if (emulation() || b < 0 || !bandButtons[static_cast<size_t>(b)]->isVisible())
    {
        for (juce::Component* c : {&gain, &q, &freq}) c->setVisible(false);
        for (juce::Component* c : filterControls) c->setVisible(false);
        return;
    }
    const int type = eqpage::bandType(*eq, b);
    const int usage = eq->usage;
    const int qIndex = gui_modules::qualOffs[usage][b];
    eqpage::showOn(gain, type < 2 ? eq->slots[gui_modules::gainOffs[usage][b]] : nullptr);
    eqpage::showOn(q, type == 0 && qIndex >= 0 ? eq->slots[qIndex] : nullptr);
    eqpage::showOn(freq, eq->slots[gui_modules::freqOffs[usage][b]]);
    if (!inputChannel())
    {
        for (juce::Component* c : filterControls) c->setVisible(false);
        return;
    }
    locut.setParam(strip->flt->lc);
    hicut.setParam(strip->flt->hc);
    eqpage::showOn(lcf, strip->flt->lcf);
    eqpage::showOn(hcf, strip->flt->hcf);
    for (juce::Component* c : filterControls) c->setVisible(true);
}

void EqView::visibilityChanged()
{
    // The standard layout waits while the page is hidden; complete it once it shows.
    if (isVisible() && eq != nullptr) switchState();
}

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
    if (eq == nullptr || eq->solo == nullptr || eq->solo->getPos() == 0) return;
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
        auto select = std::make_unique<EqSelect>();
        EqSelect* picker = select.get();
        juce::CallOutBox::launchAsynchronously(std::move(select), modelButton.getScreenBounds(), nullptr);
        picker->setChannel(CE->selidx->getPos());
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
    const bool busLayout = strip != nullptr && strip->kind != ae::CH && strip->kind != ae::AUX;
    scale.setTopLeftPosition(0, 420);
    onSwitch.setTopLeftPosition(16, 10);
    modelButton.setTopLeftPosition(82, 10);
    freeze.setTopLeftPosition(700, 10);
    mix.setTopLeftPosition(294, 10);
    filterButton.setTopLeftPosition(816, 10);
    tilt.setTopLeftPosition(856, 10);
    for (size_t k = 0; k < bandButtons.size(); ++k)
        bandButtons[k]->setTopLeftPosition(880, 64 + 40 * static_cast<int>(k));
    loBand.setTopLeftPosition(1000, 62);
    hiBand.setTopLeftPosition(1000, busLayout ? 340 : 260);
    bandSolo.setTopLeftPosition(880, 384);
    model.setBounds(2, 54, getWidth(), 380);
    gain.setTopLeftPosition(1000, 112);
    q.setTopLeftPosition(1000, 162);
    freq.setTopLeftPosition(1000, 212);
    locut.setTopLeftPosition(870, 314);
    hicut.setTopLeftPosition(930, 314);
    lcf.setTopLeftPosition(992, 324);
    hcf.setTopLeftPosition(992, 374);
    setup.setBounds(getLocalBounds());
    reset.setTopLeftPosition(1000, 10);
}

void EqView::paint(juce::Graphics& g)
{
    eqpage::paintPage(g, getWidth(),
                      model.isVisible() ? juce::Rectangle<int>() : juce::Rectangle<int>(852, 56, 296, 378));
}
