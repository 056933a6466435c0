#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cchfilter;
}
namespace ncl
{
class Cpar;
}

namespace gui_modules
{

class FilterGraph;

// A handle that moves one filter frequency sideways: 0 low cut, 1 high cut, 2 the all-pass tool.
class FilterDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    FilterDrag(FilterGraph& graph, int index, int margin);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override;

    FilterGraph& graph;
    const int index;
    bool pressed = false;
    int storedX = 0;
    const int margin;
    uint32_t colour;
    int lastX = 0;
};

// The response of a channel's input filter block (low cut, high cut and tool filter) on the
// logarithmic frequency axis, with a drag handle per cut frequency and one for an all-pass tool.
class FilterGraph : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // Whether the filters' frequencies can be dragged by handles on the curve.
    enum class Handles
    {
        shown,
        none
    };

    FilterGraph(int width, int height, ncl::Cnode* node, Handles shown);
    ~FilterGraph() override;

    void setNode(ncl::Cnode* node);
    void setEqColor(unsigned on, unsigned off);
    void setFilterText(int index, const char* text);
    void changeValue(int index, int delta);
    // The frequency parameter a handle moves, or null.
    ncl::Cpar* frequencyParam(int index) const;
    void placeHandle(int index);

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    float columnY(int i) const;
    bool active() const;
    // The column of a marker at frequency f.
    int markerColumn(float f) const;
    // The tool type's step, or -1 without a node.
    int toolType() const;

    std::unique_ptr<ncl::Clistener> listener;
    int32_t span = 40;
    int32_t lastToolType = -1;
    std::array<float, 3> handleFreq{};
    std::array<std::unique_ptr<FilterDrag>, 3> handles;
    std::array<juce::Label, 3> labels;
    ae::Cchfilter* filter = nullptr;
    uint32_t onColour;
    uint32_t offColour;
    const bool noHandles;
};

} // namespace gui_modules
