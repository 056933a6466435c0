#include "gui/channel/PreEqView.h"

#include "core/colors.h"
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
} // namespace

PreEqView::PreEqView(int width, int height)
    : onSwitch(44, 36, nullptr, false, 0xFFF0CB5C),
      title(120, 36, 24.0f, col_greyscale[8], "TAP EQ", juce::Justification::centred, false),
      close(96, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE", 5, col_greyscale[8], col_greyscale[2],
            col_greyscale[6]),
      rta(840, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol), eqGraph(840, 364, nullptr, 3, &band),
      scale(856, 18, 8), solo(96, 36, nullptr, "SOLO", {}, true), gain(120, 36, 2, nullptr),
      q(120, 36, 4, nullptr), freq(120, 36, 6, nullptr),
      setup(CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol, nullptr, false), hold([this] { resetHeldBand(); })
{
    setName("PreEqView");
    rta.setInterceptsMouseClicks(false, false);
    solo.onColor = 0xFFE7E600;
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
        button = std::make_unique<gui_modules::RadioButton>(96, 36, b, texts[b], names[b], true);
        button->onColor = col_fixcol[0];
        button->offColor = col_greyscale[1];
        button->altPos = b;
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

    stripListener.reassign(CE->selidx);
    toolListener.reassign(CE->tool);
    displayListener.assign(CE->cfg->rta->eqdisp);
    bandListener.assign(&band);
    listener_callback(stripId, nullptr);
    listener_callback(displayId, nullptr);
    setSize(width, height);
}

bool PreEqView::inputChannel() const
{
    return strip != nullptr && strip->kind == ae::CH && strip->peq != nullptr;
}

void PreEqView::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case stripId:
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
    setEncoders();
}

void PreEqView::rebuild()
{
    strip = eqpage::selectedStrip();
    if (!inputChannel())
    {
        if (pages::showing(Page::preEq)) pages::open(Page::sends);
        return;
    }
    const eqpage::AnalyserPlace place = eqpage::analyserPlace(CE->cfg->rta->eqdisp->getPos());
    eqGraph.setBounds(place.graph);
    rta.setBounds(place.analyser);
    rta.setVisible(place.analyserShown);
    eqGraph.setEqNode(strip->peq);
    onSwitch.setParam(strip->peq->on);
    solo.setParam(strip->presolo);
    repaint();
}

void PreEqView::setEncoders()
{
    if (!inputChannel()) return;
    const int b = band.getPos();
    ncl::Cpar* const* slots = strip->peq->slots;
    eqpage::showOn(gain, slots[3 * b]);
    eqpage::showOn(q, slots[3 * b + 2]);
    eqpage::showOn(freq, slots[3 * b + 1]);
}

void PreEqView::resetHeldBand()
{
    if (!inputChannel()) return;
    strip->peq->init_band(band.getPos());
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
    onSwitch.setTopLeftPosition(16, 10);
    title.setTopLeftPosition(348, 8);
    close.setTopLeftPosition(880, 10);
    scale.setTopLeftPosition(0, 420);
    for (int b = 0; b < bands; ++b) bandButtons[static_cast<size_t>(b)]->setTopLeftPosition(880, 80 + 48 * b);
    solo.setTopLeftPosition(880, 384);
    gain.setTopLeftPosition(1000, 80);
    q.setTopLeftPosition(1000, 128);
    freq.setTopLeftPosition(1000, 176);
    setup.setBounds(getLocalBounds());
}

void PreEqView::paint(juce::Graphics& g)
{
    eqpage::paintPage(g, getWidth(), {852, 56, 296, 378});
}
