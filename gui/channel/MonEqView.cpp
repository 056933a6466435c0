/*
 * Edits the EQ, pan and width of one of two monitor outputs. output() works out the shown output
 * afresh at each use, and when the choice changes rebind() points the widgets at the other
 * output's parameters. The page's own band number links the band buttons, the curve and the three
 * encoders, with two listeners passing its changes on. The analyser and the curve are placed by
 * layOutAnalyser() according to the display setting, not by resized(). The constructor has to
 * create the children before its setSize(), which runs resized().
 */
#include "gui/channel/MonEqView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/widgets/EqBandTables.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"

using gui_modules::Encoder;
using gui_modules::IconButton;
using gui_modules::Pictures;

namespace
{
// Selects the row of the offset tables that gives the monitor EQ's slot numbers.
constexpr int usage = ae::EQU_MONITOR;

// The outer bands of the monitor EQ are shelves, the others bells.
int monitorBandType(int band)
{
    // With eight bands, 0 and 7 give 1, and 1 to 6 give 0.
    return band == 0 || band == MonEqView::bands - 1 ? 1 : 0;
}
} // namespace

MonEqView::MonEqView()
    : onSwitch(44, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard),
      title(148, 44, 24.0f, col_greyscale[7], "PHONES", juce::Justification::centred),
      pan(120, 36, Encoder::Style::dotWithCentreMark, nullptr),
      width(120, 36, Encoder::Style::symmetricWidth, nullptr),
      reset(108, 36, Pictures::get("resetX24Y24_png"), "RESET", IconButton::Style::nameBesideBare,
            colours::midGrey, colours::midGrey, colours::midGrey),
      close(96, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE", IconButton::Style::nameLeftIconRight,
            col_greyscale[8], col_greyscale[2], col_greyscale[6]),
      rta(1080, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol),
      eqGraph(1080, 364, nullptr, gui_modules::EqGraph::Style::editor, &band), scale(856, 18, 8),
      gain(120, 36, Encoder::Style::barFromCentre, nullptr),
      q(120, 36, Encoder::Style::inverseWidth, nullptr), freq(120, 36, Encoder::Style::dot, nullptr),
      setup(CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol, CE->cfg->rta->cheqtap, false),
      hold([this] { resetHeldBand(); }), resetQuestion(
                                             [this]
                                             {
                                                 // The output is looked up when this callback runs,
                                                 // so the reset applies to the one shown then, not to
                                                 // the one shown at construction.
                                                 if (ae::Cmoncfg* out = output()) out->eq->init();
                                             })
{
    setName("MonEqView");
    // Lets presses pass through the analyser, which can lie over the curve, to the graph.
    rta.setInterceptsMouseClicks(false, false);
    pan.indicatorColour = col_greyscale[8];
    width.indicatorColour = colours::lime;
    gain.indicatorColour = col_greyscale[8];
    q.indicatorColour = col_fixcol[13];
    freq.indicatorColour = col_fixcol[14];
    // These calls are given the phones' parameters, and rebind() does not repeat them when it
    // moves the encoders to the speakers.
    ae::Cmoncfg* first = AE->cfg->mon[0];
    eqpage::returnTo(pan, first->pan, 0.5);
    eqpage::returnTo(width, first->wid, 5.0 / 6.0);
    eqpage::returnTo(gain, eqpage::referenceGain(), 0.5);
    eqpage::returnTo(q, eqpage::referenceQ(), 0.5);

    addAndMakeVisible(onSwitch);
    addAndMakeVisible(title);
    addAndMakeVisible(pan);
    addAndMakeVisible(width);
    addAndMakeVisible(reset);
    addAndMakeVisible(close);
    addChildComponent(rta);
    addAndMakeVisible(eqGraph);
    addAndMakeVisible(scale);
    eqGraph.setNumBands(bands);
    // The buttons must exist before setSize() below, because resized() dereferences each of them.
    for (int k = 0; k < bands; ++k)
    {
        auto& b = bandButtons[static_cast<size_t>(k)];
        b = std::make_unique<eqpage::BandButton>(k, 32);
        b->altPos = k;
        b->setParam(&band);
        b->showType(monitorBandType(k), bands);
        addAndMakeVisible(*b);
        eqGraph.setFilterText(k, eqpage::bandLabel(k, bands));
    }
    for (auto* e : {&gain, &q, &freq}) addAndMakeVisible(*e);
    addChildComponent(setup);
    reset.addListener(this);
    close.addListener(this);

    toolListener.reassign(CE->tool);
    outputListener.reassign(viewState().monitor.monsel.get());
    encoderListener.reassign(&band);
    displayListener.assign(CE->cfg->rta->eqdisp);
    bandListener.assign(&band);
    rebind();
    listener_callback(encoderId, nullptr);
    // Places the graph and the analyser for the first time, as resized() does not include them.
    listener_callback(displayId, nullptr);
    setSize(1230, 440);
}

ae::Cmoncfg* MonEqView::output() const
{
    // Position 1 means the speakers; any other position falls back to the phones.
    const int shown = viewState().monitor.monsel->getPos();
    return AE->cfg->mon[shown == 1 ? 1 : 0];
}

void MonEqView::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case outputId:
        rebind();
        break;
    case toolId:
        setup.followTool();
        break;
    // Two listeners watch the band under different ids: this one moves the encoders, and bandId
    // sets the curve's active band.
    case encoderId:
        setEncoders();
        break;
    case bandId:
        eqGraph.setActiveBand(band.getPos());
        break;
    // Reached by displayId, the one listener id without a case of its own.
    default:
        layOutAnalyser();
        break;
    }
}

void MonEqView::rebind()
{
    ae::Cmoncfg* out = output();
    const bool speakers = out == AE->cfg->mon[1];
    title.setText(speakers ? "SPEAKERS" : "PHONES", juce::dontSendNotification);
    eqGraph.setEqNode(out->eq);
    onSwitch.setParam(out->eq->on);
    eqpage::showOn(pan, out->pan);
    eqpage::showOn(width, out->wid);
    setEncoders();
    // paint() picks the icon by the shown output, so the page has to be redrawn as well.
    repaint();
}

// Points the encoders at the slots of the chosen band. Shelves are shown without Q, so for band 0
// or 7 that encoder gets null; for band 3, a bell, it gets the slot named by qualOffs unless that
// number is negative.
void MonEqView::setEncoders()
{
    ae::Cequalizer* eq = output()->eq;
    const int b = band.getPos();
    const int type = monitorBandType(b);
    const int qIndex = gui_modules::qualOffs[usage][b];
    eqpage::showOn(gain, type < 2 ? eq->slots[gui_modules::gainOffs[usage][b]] : nullptr);
    eqpage::showOn(q, type == 0 && qIndex >= 0 ? eq->slots[qIndex] : nullptr);
    eqpage::showOn(freq, eq->slots[gui_modules::freqOffs[usage][b]]);
}

void MonEqView::layOutAnalyser()
{
    const eqpage::AnalyserPlace place = eqpage::analyserPlace(CE->cfg->rta->eqdisp->getPos());
    // The analyser lies under or over the EQ curve; it takes no clicks.
    layout::apply({
        {"eq graph", eqGraph, place.graph, layout::Overlap::group3},
        {"analyser", rta, place.analyser, layout::Overlap::group3},
    });
    // The analyser was added hidden, so this line alone decides whether it is seen.
    rta.setVisible(place.analyserShown);
    eqGraph.setEqNode(output()->eq);
}

void MonEqView::resetHeldBand()
{
    // Acts on the band chosen at the moment the hold completes, not on a button handed in.
    output()->eq->init_band(band.getPos());
    eqGraph.repaint();
}

void MonEqView::mouseDown(const juce::MouseEvent& e)
{
    eqpage::pressBand(bandButtons, e, hold);
}

void MonEqView::mouseUp(const juce::MouseEvent&)
{
    hold.release();
}

// Reset only asks here; the settings are cleared in the callback given to resetQuestion in the
// constructor.
void MonEqView::buttonClicked(juce::Button* b)
{
    if (b == &close)
        pages::open(Page::monitor);
    else if (b == &reset)
        resetQuestion.ask("YOU WILL LOSE CURRENT FILTER SETTINGS!");
}

void MonEqView::resized()
{
    using layout::Overlap;
    // The settings panel covers the whole page and so follows its size, while the other children
    // have fixed places.
    layout::apply({
        {"on", onSwitch, {16, 10}},
        {"title", title, {364, 6}},
        {"pan", pan, {558, 10}},
        {"width", width, {706, 10}},
        {"reset", reset, {868, 10}},
        {"close", close, {1000, 10}},
        {"scale", scale, {0, 420}},
        {"gain", gain, {1000, 112}},
        {"q", q, {1000, 162}},
        {"frequency", freq, {1000, 212}},
        {"rta settings", setup, getLocalBounds(), Overlap::cover},
    });
    // Rows lie 40 apart from y 72 on, so the last button, k = 7, starts at 352.
    for (int k = 0; k < bands; ++k)
        layout::apply({{"band", *bandButtons[static_cast<size_t>(k)], {880, 72 + 40 * k}}});
}

void MonEqView::paint(juce::Graphics& g)
{
    eqpage::paintPage(g, getWidth(), {852, 56, 396, 378});
    const bool speakers = output() == AE->cfg->mon[1];
    const juce::Image icon = Pictures::get(speakers ? "monitorX24Y24_png" : "headphonesX24Y24_png");
    // An invalid image is skipped; the title text still tells the outputs apart.
    if (icon.isValid()) g.drawImageAt(icon, 324, 2);
}
