/*
 * Draws a channel filter's response over the frequency axis, with handles that move sideways to
 * set its frequencies. A drag or wheel move adjusts the parameter that frequencyParam gives for
 * the handle's index; listener_callback reads the parameters back into handleFreq and places
 * handles and labels from there, so they follow the model rather than the mouse. Handles are made
 * only when the constructor gets a node and they are wanted, so the other methods test them for
 * null.
 */
#include "gui/widgets/FilterGraph.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/GraphAxis.h"
#include "gui/widgets/GraphCurve.h"
#include "gui/widgets/GraphHandle.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/control/ce.h"

namespace gui_modules
{

namespace
{
// The tool types from this step on are all-pass filters with a frequency of their own.
constexpr int firstAllPass = 2;
} // namespace

FilterDrag::FilterDrag(FilterGraph& g, int i, int m) : graph(g), index(i), margin(m), colour(col_greyscale[8])
{
    setSize(size, size);
}

void FilterDrag::paint(juce::Graphics& g)
{
    paintGraphHandle(g, getWidth(), getHeight(), colour, pressed);
}

void FilterDrag::mouseDown(const juce::MouseEvent& e)
{
    // Screen position, because placeHandle moves this component during the drag and local
    // coordinates would move with it.
    lastX = e.getScreenX();
    pressed = true;
    repaint();
}

void FilterDrag::mouseDrag(const juce::MouseEvent& e)
{
    const int x = e.getScreenX();
    if (x == lastX) return;
    graph.changeValue(index, x - lastX);
    lastX = x;
}

void FilterDrag::mouseUp(const juce::MouseEvent&)
{
    lastX = 0;
    graph.placeHandle(index);
    pressed = false;
    repaint();
}

void FilterDrag::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& w)
{
    if (!prefMouseWheel()) return;
    if (ncl::Cpar* f = graph.frequencyParam(index))
    {
        // One column's worth per event; the size of deltaY does not count.
        const float step = 1.0f / static_cast<float>(graph.getWidth());
        f->adjust(w.deltaY < 0.0f ? -step : step, false);
    }
}

FilterGraph::FilterGraph(int width, int height, ncl::Cnode* node, Handles shown)
    : onColour(col_fixcol[14]), offColour(col_greyscale[5]), noHandles(shown == Handles::none)
{
    // Fallback for a null node. A node given below replaces it, and leaves filter null if it is
    // not a Cchfilter.
    if (AE != nullptr && AE->strips[0] != nullptr) filter = AE->strips[0]->flt;
    if (!noHandles)
        for (auto& l : labels)
        {
            l.setBorderSize(juce::BorderSize<int>(0));
            l.setFont(fonts::bold(18.0f));
            l.setJustificationType(juce::Justification::centred);
            l.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
            l.setText(" ", juce::dontSendNotification);
            l.setSize(32, 32);
            addAndMakeVisible(l);
        }
    setSize(width, height);
    if (node != nullptr)
    {
        listener = std::make_unique<ncl::Clistener>(this, node, 0);
        filter = dynamic_cast<ae::Cchfilter*>(node);
        if (!noHandles)
        {
            // A quarter of half the height, so 25 at height 200. placeHandle keeps this gap below
            // the handle.
            const int margin = static_cast<int>((1.0f - 30.0f / 40.0f) * static_cast<float>(height / 2));
            for (int j = 0; j < 3; ++j)
            {
                handles[static_cast<size_t>(j)] = std::make_unique<FilterDrag>(*this, j, margin);
                addAndMakeVisible(*handles[static_cast<size_t>(j)]);
            }
            listener_callback(0, node);
        }
    }
}

FilterGraph::~FilterGraph() = default;

// The listener is made on the first call and moved after that. A null node also leaves filter
// null, which columnY treats as 0 dB.
void FilterGraph::setNode(ncl::Cnode* node)
{
    if (listener == nullptr)
        listener = std::make_unique<ncl::Clistener>(this, node, 0);
    else
        listener->reassign(node);
    filter = dynamic_cast<ae::Cchfilter*>(node);
    if (node != nullptr) listener_callback(0, node);
}

void FilterGraph::setEqColor(unsigned on, unsigned off)
{
    onColour = on;
    offColour = off;
    repaint();
}

void FilterGraph::setFilterText(int index, const char* text)
{
    if (index < 0 || index >= 3) return;
    labels[static_cast<size_t>(index)].setText(text, juce::dontSendNotification);
    labels[static_cast<size_t>(index)].setVisible(true);
}

int FilterGraph::toolType() const
{
    // -1 lies below firstAllPass, so a missing filter does not count as all-pass.
    return filter != nullptr ? filter->mdl->getPos() : -1;
}

// Handle 2 maps to slot[0] whatever the tool type. Null means no filter or an unknown index, and
// callers test for it.
ncl::Cpar* FilterGraph::frequencyParam(int index) const
{
    if (filter == nullptr) return nullptr;
    switch (index)
    {
    case 0:
        return filter->lcf;
    case 1:
        return filter->hcf;
    case 2:
        return filter->slot[0];
    default:
        return nullptr;
    }
}

void FilterGraph::changeValue(int index, int delta)
{
    // The step is a fraction of the width: 10 px on a 400 px graph adjusts by 0.025.
    if (ncl::Cpar* f = frequencyParam(index))
        f->adjust(static_cast<float>(delta) / static_cast<float>(getWidth()), false);
}

int FilterGraph::markerColumn(float f) const
{
    const int x = graphColumn(f, getWidth());
    // The last column is width - 1, so column 400 on a 400 px graph becomes 399 and its line stays
    // in view.
    return x >= getWidth() ? getWidth() - 1 : x;
}

void FilterGraph::placeHandle(int index)
{
    auto* h = handles[static_cast<size_t>(index)].get();
    if (h == nullptr) return;
    h->storedX = graphColumn(handleFreq[static_cast<size_t>(index)], getWidth()) - 20;
    h->setTopLeftPosition(h->storedX, getHeight() - h->margin - FilterDrag::size);
}

void FilterGraph::listener_callback(int, ncl::Cnode*)
{
    if (filter == nullptr) return;
    const int tool = toolType();
    if (tool != lastToolType)
    {
        // Stored before notify, so that a callback arriving during it does not notify again.
        lastToolType = tool;
        if (CE != nullptr) CE->bandidx->notify();
    }
    const bool allPass = tool >= firstAllPass;
    handleFreq[0] = filter->lcf->value.load();
    handleFreq[1] = filter->hcf->value.load();
    if (allPass) handleFreq[2] = filter->slot[0]->value.load();
    const bool cuts = handles[0] != nullptr && handles[1] != nullptr;
    for (int j = 0; j < 2; ++j) placeHandle(j);
    if (handles[2] != nullptr)
    {
        placeHandle(2);
        handles[2]->setVisible(allPass);
    }
    const int w = getWidth();
    const auto placeLabel = [&](int j)
    {
        // Held to the last column, then shifted by half the 32 px label: position 0.5 at width 400
        // gives a left edge of 184.
        const float x = std::min(graphPosition(handleFreq[static_cast<size_t>(j)]) * static_cast<float>(w),
                                 static_cast<float>(w - 1));
        labels[static_cast<size_t>(j)].setTopLeftPosition(static_cast<int>(x) - 16, 0);
    };
    if (cuts)
    {
        placeLabel(0);
        placeLabel(1);
    }
    if (handles[2] != nullptr && allPass) placeLabel(2);
    repaint();
}

bool FilterGraph::active() const
{
    return filter != nullptr && (filter->lc->nonZero || filter->hc->nonZero || filter->tf->nonZero);
}

float FilterGraph::columnY(int i) const
{
    const float p = static_cast<float>(i) / static_cast<float>(getWidth());
    const float db = filter != nullptr ? filter->getResponseCached(p) - filter->getTiltOffset(p) : 0.0f;
    // span is the dB range over the full height: 300 px and a span of 30 give 10 px per dB, with 0
    // dB at row 150.
    return graphRow(db, static_cast<float>(getHeight()) / static_cast<float>(span), getHeight() / 2);
}

void FilterGraph::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // While active() is false the curve is left out, unless both colours are the same.
    if (active() || onColour == offColour)
        paintShadedCurve(g, columnCurve(w, [this](int i) { return columnY(i); }), w,
                         static_cast<float>(h) * 0.5f, onColour);
    if (filter == nullptr) return;
    if (handles[0] != nullptr && handles[1] != nullptr)
    {
        g.setColour(juce::Colour(col_greyscale[5]));
        // Runs from row 34, just under the 32 px labels, to 2 px above the bottom: 34 + (h - 36) =
        // h - 2.
        g.fillRect(markerColumn(filter->lcf->value.load()), 34, 2, h - 36);
        g.fillRect(markerColumn(filter->hcf->value.load()), 34, 2, h - 36);
    }
    if (handles[2] != nullptr && toolType() >= firstAllPass)
    {
        g.setColour(juce::Colour(col_fixcol[15]));
        g.fillRect(markerColumn(filter->slot[0]->value.load()), 34, 2, h - 36);
    }
}

} // namespace gui_modules
