#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class Cdynsidechain;
class Ccompxover;
} // namespace ae
namespace ncl
{
class Cpar;
}

namespace gui_modules
{

class ScEqGraph;

// The frequency handle of a side-chain graph: horizontal drags only, no wheel.
class EnvDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    explicit EnvDrag(ScEqGraph& graph);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    ScEqGraph& graph;
    bool pressed = false;
    int storedX = 0;
    uint32_t colour;
    int lastX = 0;
};

// The response of a one-section side-chain filter: a gate's or compressor's key filter, or the
// compressor's crossover. 0 dB sits a quarter down; the frequency has one drag handle.
class ScEqGraph : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // Which curve the graph draws: the key filter's or the crossover's.
    enum class Curve
    {
        keyFilter,
        crossover
    };

    ScEqGraph(int w, int h, ncl::Cnode* node, Curve curve);
    ~ScEqGraph() override;

    void setNode(ncl::Cnode* node);
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The node's "f", or null.
    ncl::Cpar* frequency() const;
    // The curve's row at column j, unclamped.
    float columnY(int j) const;
    int markerColumn() const;
    uint32_t curveColour() const { return crossover ? xoverColour : keyColour; }

    const bool grid = true;
    std::unique_ptr<ncl::Clistener> listener;
    ae::Cdynsidechain* keyFilter = nullptr;
    ae::Ccompxover* xover = nullptr;
    EnvDrag handle;
    TextLabel caption;
    const uint32_t gridColour;
    const uint32_t keyColour;
    const uint32_t xoverColour;
    const uint32_t zeroColour;
    const float span = 40.0f;
    const bool crossover;

private:
    void store(ncl::Cnode* node);
    void place();
    float responseAt(float hz) const;
};

} // namespace gui_modules
