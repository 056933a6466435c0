#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ncl
{
class Cpar;
}
namespace ae
{
class Cequalizer;
class Cchfilter;
} // namespace ae

namespace gui_modules
{

class EqGraph;

// 0 thumbnail, 1 full editor, 2 overview with band crosses, 3 pre-EQ editor (three handles).
using EqType = int32_t;

// The round handle of one EQ band: drags move frequency and gain, ctrl or right drags the Q.
class EqDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    EqDrag(EqGraph& graph, int band);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override;

    EqGraph& graph;
    const int band;
    bool pressed = false;
    int storedX = 0;
    int storedY = 0;
    int margin = 0;
    uint32_t colour;
    int lastX = 0;
    int lastY = 0;
};

// The row of frequency captions under an EQ graph.
class EqScale : public juce::Component
{
public:
    EqScale(int width, int height, int margin);
    void resized() override;

    std::array<juce::Label, 15> labels;
    const int margin;
};

// The magnitude response of one EQ block (plus the channel's input filter, where one is set) on
// the logarithmic frequency axis, with a draggable handle per band for the editor types. Edits go
// through the band parameters' relative adjust, so their range and step rules hold.
class EqGraph : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    enum class Style : EqType
    {
        thumbnail = 0,
        editor = 1,
        overview = 2,
        preEqEditor = 3
    };

    EqGraph(int width, int height, ncl::Cnode* eqNode, Style style, ncl::Cpar* bandSelect);
    ~EqGraph() override;

    void setEqNode(ncl::Cnode* node);
    void setFilterNode(ncl::Cnode* node);
    void setBandSelect(ncl::Cpar* p) { bandSelect = p; }
    void setNumBands(int n);
    void showHandle(int band, bool show);
    void setActiveBand(int band);
    void setFilterText(int band, const char* text);
    // kind 0 select only, 1 frequency, 2 gain, 3 Q.
    void changeEqValue(int band, int kind, int delta);
    void resetPosition(int band);
    // Makes `band` active and points the band-select parameter at it; `mirrorSolo` also moves the
    // soloed band of the selected strip's EQ while online.
    void selectBand(int band, bool mirrorSolo);

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The curve's row at column i, as painted.
    float columnY(int i) const;
    // Band markers are drawn at this column.
    int markerColumn(int band) const;
    // Drives the bands: no model parameter, or the standard model.
    bool standardModel() const;
    ncl::Cpar* bandParam(const int32_t (&offsets)[5][8], int band) const;
    int usage() const;

    const EqType type;
    const bool grid;
    int32_t span = 30;
    int32_t shownBands = 0;
    int32_t activeBand = 0;
    std::array<float, 8> bandFreq{};
    std::array<std::unique_ptr<EqDrag>, 8> handles;
    std::array<juce::Label, 8> labels;
    ncl::Cpar* bandSelect = nullptr;
    ae::Cequalizer* eq = nullptr;
    ae::Cchfilter* filter = nullptr;
    std::unique_ptr<ncl::Clistener> eqListener;
    std::unique_ptr<ncl::Clistener> filterListener;
    const uint32_t gridColour;
    const uint32_t onColour;
    const uint32_t offColour;

private:
    float dbAt(float p) const;
    void paintGrid(juce::Graphics& g) const;
    void paintMarkers(juce::Graphics& g, float pixelsPerDb, int half) const;
    void paintCrosses(juce::Graphics& g, float pixelsPerDb, int half) const;
    bool crossHidden(int band) const;
    void placeLabels();
};

} // namespace gui_modules
