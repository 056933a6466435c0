/*
 * Edits the three-band pre-EQ of the selected strip. The getters given to bind() name the nodes
 * for the curve, the switch and the solo button, while rebuild() places the graph and
 * setEncoders() picks the band's parameters. Access to the pre-EQ is guarded by preEqOf() or
 * inputChannel(), so a strip without one leads to null nodes or an early return. If the selection
 * has no pre-EQ while this page is showing, rebuild() opens the sends page instead.
 */
#include "gui/channel/PreEqView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/EqPageParts.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"

using gui_modules::Pictures;

namespace
{
// Only input channels have the pre-EQ.
ae::Cequalizer* preEqOf(ae::Cchannel& s)
{
    // Null stands for "no pre-EQ", both for other kinds of strip and for a channel whose peq is
    // null.
    return s.kind == ae::CH ? s.peq : nullptr;
}
} // namespace

PreEqView::PreEqView(int width, int height)
    : onSwitch(44, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard),
      title(120, 36, 24.0f, col_greyscale[8], "TAP EQ", juce::Justification::centred),
      close(96, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE",
            gui_modules::IconButton::Style::nameLeftIconRight, col_greyscale[8], col_greyscale[2],
            col_greyscale[6]),
      rta(840, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol),
      eqGraph(840, 364, nullptr, gui_modules::EqGraph::Style::preEqEditor, &band), scale(856, 18, 8),
      solo(96, 36, nullptr, "SOLO", {}, gui_modules::TxtButton::Fill::outlined),
      gain(120, 36, gui_modules::Encoder::Style::barFromCentre, nullptr),
      q(120, 36, gui_modules::Encoder::Style::inverseWidth, nullptr),
      freq(120, 36, gui_modules::Encoder::Style::dot, nullptr),
      setup(CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol, nullptr, false), hold([this] { resetHeldBand(); })
{
    setName("PreEqView");
    rta.setInterceptsMouseClicks(false, false);
    solo.onColor = colours::lemon;
    gain.indicatorColour = col_greyscale[8];
    q.indicatorColour = col_fixcol[13];
    freq.indicatorColour = col_fixcol[14];
    eqpage::returnTo(gain, eqpage::referenceGain(), 0.5);
    eqpage::returnTo(q, eqpage::referenceQ(), 0.5);

    addAndMakeVisible(onSwitch);
    addAndMakeVisible(title);
    addAndMakeVisible(close);
    addChildComponent(rta);
    addAndMakeVisible(eqGraph);
    addAndMakeVisible(scale);
    static const char* const texts[bands] = {"1", "2", "3"};
    static const char* const names[bands] = {"LOW", "MID", "HIGH"};
    for (int b = 0; b < bands; ++b)
    {
        auto& button = bandButtons[static_cast<size_t>(b)];
        button = std::make_unique<gui_modules::RadioButton>(96, 36, b, texts[b], names[b],
                                                            gui_modules::RadioButton::Name::besideText);
        button->onColor = col_fixcol[0];
        button->offColor = col_greyscale[1];
        button->altPos = b;
        // Presses fall through to the page, whose mouseDown() hands them to pressBand() together
        // with the hold.
        button->setInterceptsMouseClicks(false, false);
        button->setParam(&band);
        addAndMakeVisible(*button);
        eqGraph.setFilterText(b, names[b]);
    }
    eqGraph.setNumBands(bands);
    addAndMakeVisible(solo);
    for (auto* e : {&gain, &q, &freq}) addAndMakeVisible(*e);
    addChildComponent(setup);
    close.addListener(this);

    bind(eqGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return preEqOf(s); });
    bind(onSwitch,
         [](ae::Cchannel& s) -> ncl::Cnode*
         {
             ae::Cequalizer* peq = preEqOf(s);
             return peq != nullptr ? peq->on : nullptr;
         });
    // presolo belongs to the strip, not to the pre-EQ, so the getter checks for a pre-EQ before
    // offering it.
    bind(solo, [](ae::Cchannel& s) -> ncl::Cnode* { return preEqOf(s) != nullptr ? s.presolo : nullptr; });
    toolListener.reassign(CE->tool);
    displayListener.assign(CE->cfg->rta->eqdisp);
    bandListener.assign(&band);
    followSelection();
    // Comes after the buttons are made, because resized() dereferences them.
    setSize(width, height);
}

// When this is true, selectedStrip() and its peq are both non-null, and the callers below rely on
// that.
bool PreEqView::inputChannel() const
{
    ae::Cchannel* s = selectedStrip();
    return s != nullptr && preEqOf(*s) != nullptr;
}

// rebuild() may return early for a strip without pre-EQ; setEncoders() still has to run, so that
// the encoders are given null in place of the former strip's parameters.
void PreEqView::stripChanged(ae::Cchannel*)
{
    rebuild();
    setEncoders();
}

void PreEqView::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case displayId:
        rebuild();
        break;
    case toolId:
        setup.followTool();
        break;
    case bandId:
        eqGraph.setActiveBand(band.getPos());
        break;
    default:
        break;
    }
    // Runs after each id, so a single band listener serves both the curve and the encoders.
    setEncoders();
}

void PreEqView::rebuild()
{
    if (!inputChannel())
    {
        // The test keeps a selection change from opening the sends page while the user is on some
        // other page.
        if (pages::showing(Page::preEq)) pages::open(Page::sends);
        return;
    }
    const eqpage::AnalyserPlace place = eqpage::analyserPlace(CE->cfg->rta->eqdisp->getPos());
    // The analyser lies under or over the EQ curve; it takes no clicks.
    layout::apply({
        {"eq graph", eqGraph, place.graph, layout::Overlap::group3},
        {"analyser", rta, place.analyser, layout::Overlap::group3},
    });
    rta.setVisible(place.analyserShown);
    // inputChannel() has already ruled out a null strip and a null peq.
    eqGraph.setEqNode(selectedStrip()->peq);
    repaint();
}

void PreEqView::setEncoders()
{
    if (!inputChannel())
    {
        for (auto* e : {&gain, &q, &freq}) eqpage::showOn(*e, nullptr);
        return;
    }
    const int b = band.getPos();
    ncl::Cpar* const* slots = selectedStrip()->peq->slots;
    // Each band takes three slots in the order gain, frequency, Q, so band 2 uses slots 6, 7 and
    // 8.
    eqpage::showOn(gain, slots[3 * b]);
    eqpage::showOn(q, slots[3 * b + 2]);
    eqpage::showOn(freq, slots[3 * b + 1]);
}

void PreEqView::resetHeldBand()
{
    // Checked here too, since the selection may have changed since the press began.
    if (!inputChannel()) return;
    selectedStrip()->peq->init_band(band.getPos());
    eqGraph.repaint();
}

void PreEqView::mouseDown(const juce::MouseEvent& e)
{
    eqpage::pressBand(bandButtons, e, hold);
}

void PreEqView::mouseUp(const juce::MouseEvent&)
{
    hold.release();
}

void PreEqView::buttonClicked(juce::Button* b)
{
    if (b == &close) pages::open(Page::sends);
}

void PreEqView::resized()
{
    using layout::Overlap;
    // The graph and the analyser are missing from this list because rebuild() places them; their
    // bounds depend on the display setting.
    layout::apply({
        {"on", onSwitch, {16, 10}},
        {"title", title, {348, 8}},
        {"close", close, {880, 10}},
        {"scale", scale, {0, 420}},
        {"solo", solo, {880, 384}},
        {"gain", gain, {1000, 80}},
        {"q", q, {1000, 128}},
        {"frequency", freq, {1000, 176}},
        {"rta settings", setup, getLocalBounds(), Overlap::cover},
    });
    // The buttons start at y 80, 128 and 176, level with the gain, Q and frequency encoders, yet
    // all three encoders edit the one chosen band.
    for (int b = 0; b < bands; ++b)
        layout::apply({{"band", *bandButtons[static_cast<size_t>(b)], {880, 80 + 48 * b}}});
}

void PreEqView::paint(juce::Graphics& g)
{
    eqpage::paintPage(g, getWidth(), {852, 56, 296, 378});
}
