/*
 * Draws a side-chain filter's response over frequency and lets one handle drag the frequency
 * parameter. A drag changes only the parameter. The handle and caption are moved by place(), which
 * runs from the node's listener callback and from setNode(), so they follow the parameter
 * whichever way it changed. The curve choice is fixed at construction and decides which of the two
 * node pointers is used.
 */
#include "gui/widgets/ScEqGraph.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/GraphAxis.h"
#include "gui/widgets/GraphCurve.h"
#include "gui/widgets/GraphHandle.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <cmath>

namespace gui_modules
{

EnvDrag::EnvDrag(ScEqGraph& g) : graph(g), colour(col_greyscale[8])
{
    setSize(size, size);
}

void EnvDrag::paint(juce::Graphics& g)
{
    paintGraphHandle(g, getWidth(), getHeight(), colour, pressed);
}

void EnvDrag::mouseDown(const juce::MouseEvent& e)
{
    lastX = e.getScreenX();
    pressed = true;
    repaint();
}

void EnvDrag::mouseDrag(const juce::MouseEvent& e)
{
    const int x = e.getScreenX();
    if (x == lastX) return;
    // The drag is relative: each event passes on the pixels moved since the last one as a fraction
    // of the graph's width, so 30 pixels on a 300-pixel graph give 0.1. Screen coordinates are
    // used because the handle itself moves under the mouse.
    if (ncl::Cpar* f = graph.frequency())
        f->adjust(static_cast<float>(x - lastX) / static_cast<float>(graph.getWidth()), false);
    lastX = x;
}

void EnvDrag::mouseUp(const juce::MouseEvent&)
{
    lastX = 0;
    pressed = false;
    repaint();
}

ScEqGraph::ScEqGraph(int w, int h, ncl::Cnode* node, Curve curve)
    : handle(*this), caption(50, 50, 18.0f, col_greyscale[8], "4", juce::Justification::centred, false),
      gridColour(col_greyscale[4]), keyColour(col_fixcol[13]), xoverColour(col_fixcol[14]),
      zeroColour(col_greyscale[5]), crossover(curve == Curve::crossover)
{
    listener = std::make_unique<ncl::Clistener>(this, node, 0);
    addAndMakeVisible(handle);
    addAndMakeVisible(caption);
    setSize(w, h);
    if (node != nullptr)
    {
        store(node);
        // Called by hand for the first layout. It has to follow setSize(), since place() works
        // from the graph's width and height.
        listener_callback(0, node);
    }
}

ScEqGraph::~ScEqGraph() = default;

void ScEqGraph::store(ncl::Cnode* node)
{
    // A node of another type casts to null. frequency() then returns null and responseAt() 0 dB,
    // which leaves a flat curve without a marker.
    if (crossover)
        xover = dynamic_cast<ae::Ccompxover*>(node);
    else
        keyFilter = dynamic_cast<ae::Cdynsidechain*>(node);
}

void ScEqGraph::setNode(ncl::Cnode* node)
{
    listener->reassign(node);
    store(node);
    place();
    repaint();
}

ncl::Cpar* ScEqGraph::frequency() const
{
    if (crossover) return xover != nullptr ? xover->f : nullptr;
    return keyFilter != nullptr ? keyFilter->f : nullptr;
}

float ScEqGraph::responseAt(float hz) const
{
    if (crossover) return xover != nullptr ? xover->getResponse(hz) : 0.0f;
    return keyFilter != nullptr ? keyFilter->getResponse(hz) : 0.0f;
}

void ScEqGraph::place()
{
    const ncl::Cpar* f = frequency();
    if (f == nullptr) return;
    const int w = getWidth();
    const int x = static_cast<int>(static_cast<float>(w) * f->position.load());
    handle.storedX = x - 20;
    handle.setTopLeftPosition(x - 20, getHeight() - 40);
    // The 50-pixel caption is centred on x but held near the edges: at width 300, x = 150 puts it
    // at 125, x = 10 at -3 and x = 280 at 250.
    caption.setTopLeftPosition(x < 22 ? -3 : x < w - 24 ? x - 25 : w - 50, 0);
}

void ScEqGraph::listener_callback(int, ncl::Cnode*)
{
    place();
    repaint();
}

float ScEqGraph::columnY(int j) const
{
    // The height covers 40 dB with 0 dB a quarter down, so from +10 at the top to -30 at the
    // bottom. At height 200 a decibel is 5 pixels, and -6 dB lands on row 50 + 30 = 80.
    const float ppd = static_cast<float>(getHeight()) / span;
    const int z = static_cast<int>(static_cast<float>(getHeight()) * 0.25f);
    const float hz = graphFrequency(static_cast<float>(j) / static_cast<float>(getWidth()));
    return static_cast<float>(z) - responseAt(hz) * ppd;
}

int ScEqGraph::markerColumn() const
{
    const ncl::Cpar* f = frequency();
    const int x = f != nullptr ? static_cast<int>(static_cast<float>(getWidth()) * f->position.load()) : 0;
    // Position 1.0 gives x = width, one past the last column, so it is pulled back to stay
    // visible.
    return x >= getWidth() ? getWidth() - 1 : x;
}

void ScEqGraph::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int z = static_cast<int>(static_cast<float>(h) * 0.25f);
    if (grid)
    {
        g.setColour(juce::Colour(gridColour));
        paintGraphGrid(g, w, h, static_cast<int>(span), 0.0f, static_cast<float>(h));
        g.setColour(juce::Colour(zeroColour));
        g.drawHorizontalLine(z, 1.0f, static_cast<float>(w - 1));
    }
    juce::Path curve = columnCurve(w, [this](int j) { return columnY(j); });
    g.setColour(juce::Colour(curveColour()));
    g.strokePath(curve, juce::PathStrokeType(2.0f));
    // The path is closed along the bottom only after the stroke; otherwise the outline would also
    // run down the sides and along the lower edge.
    curve.lineTo(static_cast<float>(w), static_cast<float>(h));
    curve.lineTo(0.0f, static_cast<float>(h));
    curve.closeSubPath();
    g.setOpacity(0.25f);
    g.fillPath(curve);
    if (grid && frequency() != nullptr)
    {
        g.setColour(juce::Colour(col_greyscale[8]));
        g.drawVerticalLine(markerColumn(), 46.0f, static_cast<float>(h));
    }
}

} // namespace gui_modules
