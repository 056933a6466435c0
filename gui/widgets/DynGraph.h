#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cdynamics;
}
namespace ncl
{
class Cpar;
}

namespace gui_modules
{

class DynGraph;

// The threshold handle of a dynamics graph: vertical drags and the wheel move the threshold.
class DynDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    explicit DynDrag(DynGraph& graph);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override;

    DynGraph& graph;
    bool pressed = false;
    int lastY = 0;
};

// The static transfer curve of a gate or dynamics unit: output over input level, the threshold as
// a line with a handle, the stretch between the live key level's recent minimum and maximum, and
// the unit's gain-reduction meter at the left edge. Gates and duckers span 80 dB, the others 60.
class DynGraph : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int top = 20;
    // Below the plot: the stretch starts left of it, so nothing is highlighted.
    static constexpr float noKey = -144.0f;

    DynGraph(int w, int h, ae::Cdynamics* unit);
    ~DynGraph() override;

    void setNode(ae::Cdynamics* unit);
    void paint(juce::Graphics& g) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The unit's numbered slot k (1..19; the threshold is slot 1 in every model), or null.
    ncl::Cpar* slot(int k) const;
    ncl::Cpar* thresholdParam() const;
    // The curve's output row offset (0 dB = 0) at column j.
    int curveRow(int j) const;
    // Column of an input level, rounded.
    int keyColumn(float level) const;
    // The area the last meter packet repainted, within the graph (empty when none).
    juce::Rectangle<int> keyRepaint() const { return lastKeyArea; }

    std::unique_ptr<ncl::Clistener> unitListener;
    std::unique_ptr<ncl::Clistener> packetListener;
    ae::Cdynamics* unit = nullptr;
    DynDrag handle;
    Meter compMeter;
    Meter gateMeter;
    const uint32_t onColour = colours::skyBlue;
    const uint32_t offColour = colours::midGrey;
    float threshold = 0.0f;
    float pixelsPerDb = 0.0f;
    float floorLevel = -60.0f;
    int plotSize = 0;
    bool on = false;
    float keyValley = noKey;
    float keyPeak = noKey;
    bool gateMode = false;

private:
    void setScale();
    void place();
    // Something the graph sits in is hidden.
    bool onHiddenPage() const;
    void trackKey();
    float response(float level) const;
    // Input level at column j.
    float columnLevel(float j) const;
    int outputRow(float out, float offset) const;

    juce::Rectangle<int> lastKeyArea;
};

// The dB captions beside a dynamics graph, for its 60 or 80 dB span.
class DynScale : public juce::Component
{
public:
    DynScale(int w, int h);

    void setRange(bool gate);

    std::array<std::unique_ptr<TextLabel>, 9> captions;
};

} // namespace gui_modules
