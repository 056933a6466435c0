#pragma once

#include "core/colors.h"
#include "gui/fx/FxCombinatorLaws.h"
#include "gui/fx/FxModelBase.h"
#include "gui/models/PictureRows.h"

#include <array>
#include <memory>

namespace gui_modules
{
class RtaGraph;
} // namespace gui_modules

// The five-band multiband compressor's page: global and per-band controls, and a graph of the five
// bands whose widths follow their width parameters and whose heights follow each band's gain plus
// the console's live gain change, under the analyser. A press into the graph selects a band; the
// band controls then edit that band.
class FxCombinator : public FxModelBase
{
public:
    static constexpr int bandSelectId = 0, shapeId = 1, releaseCoverId = 2, sbcCoverId = 3, gainId = 4;
    static constexpr int bands = fxlaws::combinatorBands;
    static constexpr std::array<uint32_t, bands> cols{
        colours::bandRed, colours::bandOrange, colours::bandViolet, colours::bandLavender, colours::bandTeal};
    // The slots of the model.
    enum Slot
    {
        thr,
        gain,
        ratio,
        slope,
        bandsel,
        att,
        rel,
        arel,
        sbc,
        sbcon,
        bandThr,
        bandGain = bandThr + bands,
        bandBypass = bandGain + bands,
        bandWidth = bandBypass + bands,
        mix = bandWidth + bands,
        bandSolo
    };
    // The table's rows: ATT, REL, AUTO REL, SBC SPEED, SBC ON, THR, GAIN, RATIO, SLOPE, MIX, then the
    // band controls THR, GAIN, BYPASS, SOLO, WIDTH of the band selected.
    static constexpr size_t attack = 0, release = 1, autoRelease = 2, sbcSpeed = 3, sbcOn = 4, threshold = 5,
                            gainKnob = 6, ratioKnob = 7, slopeSwitch = 8, mixKnob = 9, bandThreshold = 10,
                            bandGainKnob = 11, bandBypassSwitch = 12, bandSoloSwitch = 13, bandWidthKnob = 14;

    // The band graph: drawn from the page's edges and its bound parameters.
    class Ccurves : public juce::Component
    {
    public:
        explicit Ccurves(const FxCombinator& page);
        void paint(juce::Graphics& g) override;

    private:
        const FxCombinator& page;
    };

    // Greys out the control it covers and keeps clicks from it.
    class Cdisabler : public juce::Component
    {
    public:
        Cdisabler();
        void paint(juce::Graphics& g) override;
    };

    FxCombinator();
    ~FxCombinator() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void setFxIndex(int index) override;
    void followRta() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The band selected now (0..4); 0 while unbound.
    int selectedBand() const;
    static juce::Rectangle<int> graphArea();
    static juce::Rectangle<int> bandPanelArea();
    // The graph's axes, which the page writes beside it: the gain in dB at its left, and each band's
    // number under it, where the band lies now.
    static juce::Rectangle<int> gainAxisArea();
    static juce::Rectangle<int> bandNumbersArea();

    juce::Component& widget(size_t row) const { return table.widget(row); }

    PictureRows table;
    std::unique_ptr<Cdisabler> releaseCover, sbcCover;
    std::unique_ptr<Ccurves> curves;
    std::unique_ptr<gui_modules::RtaGraph> analyser;
    fxlaws::BandEdges edges{};
    // The live gain changes the graph shows.
    std::array<int, bands> liveChanges{};

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    void computeEdges();
    double bandGainDb(int k) const;

    ncl::Cpar** unitSlots = nullptr;
    juce::Image background;
    // Declared last: released before the widgets they reach.
    ncl::Clistener bandSelect{this, nullptr, bandSelectId};
    ncl::Clistener releaseCoverListener{this, nullptr, releaseCoverId};
    ncl::Clistener sbcCoverListener{this, nullptr, sbcCoverId};
    std::array<ncl::Clistener, 11> shapeListeners{{{this, nullptr, shapeId},
                                                   {this, nullptr, shapeId},
                                                   {this, nullptr, shapeId},
                                                   {this, nullptr, shapeId},
                                                   {this, nullptr, shapeId},
                                                   {this, nullptr, shapeId},
                                                   {this, nullptr, gainId},
                                                   {this, nullptr, gainId},
                                                   {this, nullptr, gainId},
                                                   {this, nullptr, gainId},
                                                   {this, nullptr, gainId}}};
};
