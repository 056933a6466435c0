/*
 * Plots a dynamics unit's input/output curve, with the stretch the key signal has lately covered
 * picked out in another colour and a handle for the threshold. Two listeners feed one callback: a
 * change of the unit reloads the threshold and repaints everything, while a meter packet goes to
 * trackKey, which repaints only a small rectangle. setScale fixes plotSize, floorLevel and
 * pixelsPerDb, on which the conversions between levels, columns and rows depend, so it must run
 * after the size or gate mode changes. DynScale holds the matching decibel captions.
 */
#include "gui/widgets/DynGraph.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/DynModels.h"
#include "gui/widgets/PaintsAlone.h"
#include "model/audio/ae.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <algorithm>
#include <cstdlib>

namespace gui_modules
{
namespace
{
constexpr int unitListenerId = 0;
constexpr int packetListenerId = 1;
constexpr uint32_t meterColour = colours::coral;
constexpr uint32_t background = colours::panelGrey;
} // namespace

// The handle writes the threshold parameter but does not move itself: DynGraph::place puts it at
// its new row when the unit's listener calls back.
DynDrag::DynDrag(DynGraph& g) : graph(g)
{
    setSize(size, size);
}

void DynDrag::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour(juce::Colour(col_greyscale[pressed ? 6 : 8]));
    g.fillEllipse(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    g.setColour(juce::Colour(col_greyscale[0]));
    for (int dy : {-5, 0, 5}) g.fillRect(w / 2 - 10, h / 2 + dy, 20, 2);
}

void DynDrag::mouseDown(const juce::MouseEvent& e)
{
    // Screen coordinates, because the handle moves under the mouse as the threshold follows and
    // local ones would shift with it.
    lastY = e.getScreenY();
    pressed = true;
    repaint();
    // The graph's threshold line takes its shade from `pressed`, so it needs painting as well,
    // here and on release.
    graph.repaint();
}

void DynDrag::mouseDrag(const juce::MouseEvent& e)
{
    const int y = e.getScreenY();
    if (y == lastY) return;
    // Upward movement is positive and measured as a share of the plot height: 9 pixels up in a
    // plot of 180 adjusts by +0.05.
    if (ncl::Cpar* t = graph.thresholdParam())
        t->adjust(static_cast<float>(lastY - y) / static_cast<float>(graph.plotSize), false);
    lastY = y;
}

void DynDrag::mouseUp(const juce::MouseEvent&)
{
    lastY = 0;
    pressed = false;
    repaint();
    graph.repaint();
}

void DynDrag::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& w)
{
    if (!prefMouseWheel()) return;
    ncl::Cpar* t = graph.thresholdParam();
    if (t == nullptr) return;
    // One event moves the threshold by one pixel's share of the plot; only the sign of deltaY
    // counts, not its size.
    const float step = 1.0f / static_cast<float>(graph.plotSize);
    t->adjust(w.deltaY < 0.0f ? -step : step, false);
}

DynGraph::DynGraph(int w, int h, ae::Cdynamics* u)
    : handle(*this),
      compMeter(10, 116, Meter::Type::barFromTop, Meter::Source::dynamicsGain, Meter::Orientation::vertical),
      gateMeter(10, 256, Meter::Type::barFromTopCoarse, Meter::Source::gateGain, Meter::Orientation::vertical)
{
    unitListener = std::make_unique<ncl::Clistener>(this, u, unitListenerId);
    packetListener =
        std::make_unique<ncl::Clistener>(this, AE != nullptr ? AE->meterTrigger : nullptr, packetListenerId);
    for (Meter* m : {&compMeter, &gateMeter})
    {
        m->onColour = meterColour;
        m->setTopLeftPosition(4, 19);
        addAndMakeVisible(*m);
    }
    addAndMakeVisible(handle);
    // It fills its whole area: a packet's repaint needs nothing behind it.
    setOpaque(true);
    letPaintAlone(*this);
    // The order matters: setScale reads the height, and setNode needs the listeners and meters
    // made above. setNode calls setScale again, so the call here serves a graph built without a
    // unit.
    setSize(w, h);
    setScale();
    if (u != nullptr) setNode(u);
}

DynGraph::~DynGraph() = default;

void DynGraph::setScale()
{
    plotSize = getHeight() - (gateMode ? 38 : 36);
    floorLevel = gateMode ? -80.0f : -60.0f;
    // Negative, because the floor is: a plot of 180 pixels over -60 dB gives -3, and a level of
    // -20 dB then lies 60 pixels down.
    pixelsPerDb = static_cast<float>(plotSize) / floorLevel;
}

void DynGraph::setNode(ae::Cdynamics* u)
{
    unit = u;
    // Forgets the key range of the previous unit, so it does not fade into that of the new one.
    keyValley = keyPeak = noKey;
    lastKeyArea = {};
    unitListener->reassign(u);
    if (u != nullptr)
    {
        // Has to be known before setScale below, which chooses the floor and plot size by it.
        gateMode = isGateModel(u->getModelCode(-1));
        Meter& shown = gateMode ? gateMeter : compMeter;
        shown.source = u->usage == 0 ? 4 : 5;
        shown.index = u->dspIndex + (u->usage == 2 ? 48 : u->usage == 3 ? 40 : 0);
        shown.side = false;
        shown.setVisible(true);
        (gateMode ? compMeter : gateMeter).setVisible(false);
    }
    setScale();
    // Called by hand to load the new unit's threshold and place the handle without waiting for a
    // change; with no unit it returns at once.
    listener_callback(unitListenerId, u);
}

ncl::Cpar* DynGraph::slot(int k) const
{
    // Slots are numbered from 1 while the array starts at 0; without a unit the result is null,
    // which callers check.
    return unit != nullptr ? unit->slots[k - 1] : nullptr;
}

ncl::Cpar* DynGraph::thresholdParam() const
{
    return slot(1);
}

float DynGraph::response(float level) const
{
    return unit != nullptr ? unit->getResponse(level) : 0.0f;
}

float DynGraph::columnLevel(float j) const
{
    // Column 0 is the floor and column plotSize is 0 dB: with 180 pixels and a floor of -60,
    // column 90 is -30 dB. keyColumn is the inverse, rounded to a whole column.
    return (1.0f - j / static_cast<float>(plotSize)) * floorLevel;
}

int DynGraph::curveRow(int j) const
{
    // Counted from the 0 dB line; paint adds `top`, which outputRow already includes.
    return static_cast<int>(response(columnLevel(static_cast<float>(j))) * pixelsPerDb + 0.5f);
}

int DynGraph::keyColumn(float level) const
{
    return static_cast<int>((1.0f - level / floorLevel) * static_cast<float>(plotSize) + 0.5f);
}

int DynGraph::outputRow(float out, float offset) const
{
    return static_cast<int>(out * pixelsPerDb + static_cast<float>(top) + 0.5f + offset);
}

void DynGraph::place()
{
    handle.setTopLeftPosition(getWidth() - DynDrag::size, static_cast<int>(threshold * pixelsPerDb));
}

void DynGraph::listener_callback(int id, ncl::Cnode*)
{
    if (unit == nullptr) return;
    if (id == packetListenerId)
    {
        if (!onHiddenPage()) trackKey();
        return;
    }
    // This cached copy is what place, paint and trackKey use, so it is refreshed before the handle
    // moves.
    if (const ncl::Cpar* t = thresholdParam()) threshold = t->value.load();
    place();
    repaint();
}

// Walks the flags itself: Component::isShowing() would ask the window system on every packet. A
// page kept for later visits stays hidden while another shows, and a graph on it must not keep
// asking for the key level.
bool DynGraph::onHiddenPage() const
{
    // Starts at the parent, so the graph's own visible flag plays no part.
    for (const juce::Component* p = getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (!p->isVisible()) return true;
    return false;
}

// Runs for every meter packet while the page shows, so it repaints only what the stretch covered
// before and covers now.
void DynGraph::trackKey()
{
    const ncl::Cpar* detector = slot(4);
    const bool rms = !gateMode && detector != nullptr && detector->getPos() == 1;
    // A raw level of -5120 reads as -20 dB, or as -10 dB when slot 4 stands at position 1 outside
    // gate mode.
    const float v = static_cast<float>(unit->getKeyLevel()) / (rms ? 512.0f : 256.0f);
    const float size = static_cast<float>(plotSize);
    const auto loColumn = [&]
    { return static_cast<int>((1.0f - keyValley / floorLevel) * size + 0.5f - 2.0f); };
    const auto hiColumn = [&]
    { return static_cast<int>((1.0f - keyPeak / floorLevel) * size + 0.5f + 4.0f); };

    // The old columns and rows must be taken before the peak and valley change, since the lambdas
    // read the current values. Their margins of 2 and 4 pixels take in the thick dots and the peak
    // mark that paint draws around the stretch.
    const int oLo = loColumn(), oHi = hiColumn();
    const float oA = response(columnLevel(static_cast<float>(oLo)));
    const float oB = response(columnLevel(static_cast<float>(oHi)));
    const int oBottom = outputRow(oA, 3.0f), oTop = outputRow(oB, -2.0f);

    // The peak jumps up to a louder level at once and falls back by a tenth of the distance per
    // packet: from -20 with a key at -40 it goes to -22. The valley does the reverse.
    keyPeak = v > keyPeak ? v : keyPeak + (v - keyPeak) * 0.1f;
    keyValley = keyValley > v ? v : keyValley + (v - keyValley) * 0.1f;

    const int nLo = loColumn(), nHi = hiColumn();
    float nA = response(columnLevel(static_cast<float>(nLo)));
    float nB = response(columnLevel(static_cast<float>(nHi)));
    // A ducker's curve steps at the threshold: cover the whole step.
    if (unit->getModelCode(-1) == 1 && columnLevel(static_cast<float>(oLo)) <= threshold &&
        threshold <= columnLevel(static_cast<float>(oHi)))
    {
        // With a threshold of -20 and 30 in slot 2, the rectangle reaches at least from an output
        // of -20 down to -50.
        const ncl::Cpar* range = slot(2);
        nB = std::max(threshold, nB);
        nA = std::min(threshold - (range != nullptr ? range->value.load() : 0.0f), nA);
    }

    // The union of the old and new stretch: without the old part, key-coloured dots would remain
    // where the signal has left.
    const int x0 = std::max(0, std::min(oLo, nLo));
    const int x1 = std::max(oHi, nHi);
    const int yTop = std::min(outputRow(nB, -2.0f), oTop);
    const int yBottom = std::max(outputRow(nA, 3.0f), std::max(0, oBottom));
    lastKeyArea = {};
    if (x1 - x0 <= 0 || yBottom - yTop <= 0) return;
    lastKeyArea = juce::Rectangle<int>(x0, yTop, x1 - x0, yBottom - yTop).getIntersection(getLocalBounds());
    repaint(lastKeyArea);
}

void DynGraph::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    handle.mouseWheelMove(e, w);
}

void DynGraph::paint(juce::Graphics& g)
{
    // A meter packet repaints only the stretch around the key level: the grid and the curve are
    // drawn only where they meet the area being painted.
    const juce::Rectangle<int> clip = g.getClipBounds();
    const int w = getWidth(), h = getHeight();
    g.fillAll(juce::Colour(background));

    if (h > 31)
    {
        const int rowStep = gateMode ? 21 : 28;
        const int tickStep = 2 * rowStep;
        // Rounds the left edge of the clip up to a multiple of the step, so a partial repaint puts
        // its dots where a full one does: an edge at 30 with step 28 starts at 56.
        const int firstX = std::max(0, (clip.getX() + rowStep - 1) / rowStep * rowStep);
        const int endX = std::min(w - 50, clip.getRight());
        for (int y = top; y < h - 11; y += rowStep)
        {
            if (y + 2 <= clip.getY() || y - 1 >= clip.getBottom()) continue;
            if (w > 50)
            {
                g.setColour(juce::Colour(col_greyscale[5]));
                for (int x = firstX; x < endX; x += rowStep)
                    g.drawVerticalLine(x, static_cast<float>(y), static_cast<float>(y + 1));
            }
            if ((y - top) % tickStep == 0)
            {
                g.setColour(juce::Colour(col_greyscale[4]));
                g.fillRect(w - 56, y - 1, 10, 3);
            }
        }
    }

    on = unit != nullptr && unit->on->getPos() != 0;
    const int kLo = keyColumn(keyValley), kHi = keyColumn(keyPeak);
    const bool online = ncl::isOnline();
    const juce::Colour key(col_fixcol[16]);
    const juce::Colour plain(on ? onColour : offColour);
    // A column's dots reach two pixels either side of it.
    const int firstColumn = std::max(0, clip.getX() - 2);
    const int endColumn = std::min(plotSize, clip.getRight() + 2);
    // Taken from the column before the clip, so that a partial repaint joins the curve just as a
    // full one would instead of drawing a line down from row 0.
    int previous = firstColumn > 0 ? curveRow(firstColumn - 1) : 0;
    for (int j = firstColumn; j < endColumn; ++j)
    {
        const int y = curveRow(j);
        int t = j == 0 ? y : previous;
        const bool inKey = online && kLo <= j && j <= kHi;
        g.setColour(inKey ? key : plain);
        const auto dot = [&]
        {
            if (inKey)
                g.fillRect(j - 2, t + top - 2, 5, 5);
            else
                g.fillRect(j - 1, t + top - 1, 3, 3);
        };
        dot();
        // Fills steep parts with a vertical run of dots: from row 10 to row 14 it adds 11, 12 and
        // 13, and the next column starts at 14.
        while (std::abs(y - t) > 1)
        {
            t += y > t ? 1 : -1;
            dot();
        }
        previous = y;
    }

    const float peakOut = response(columnLevel(static_cast<float>(kHi)));
    g.setColour(key);
    g.fillRect(kHi - 1, outputRow(peakOut, -1.0f), 4, 4);

    const int ty = static_cast<int>(threshold * pixelsPerDb);
    // Above this row the line stops 16 pixels short of both sides; from it downwards it runs the
    // full width.
    const int inset = ty < (gateMode ? 344 : 150) ? 16 : 0;
    g.setColour(juce::Colour(col_greyscale[handle.pressed ? 6 : on ? 5 : 4]));
    g.drawLine(static_cast<float>(inset), static_cast<float>(ty + top), static_cast<float>(w - inset),
               static_cast<float>(ty + top), 3.0f);
}

DynScale::DynScale(int w, int h)
{
    static const char* const texts[9] = {"0", "-10", "-20", "-30", "-40", "-50", "-60", "-70", "-80"};
    for (size_t j = 0; j < captions.size(); ++j)
    {
        captions[j] =
            std::make_unique<TextLabel>(24, 16, 11.0f, col_greyscale[6], texts[j],
                                        juce::Justification::centredRight, TextLabel::Weight::plain);
        // Added hidden; setRange decides which captions show.
        addChildComponent(*captions[j]);
    }
    setSize(w, h);
}

void DynScale::setRange(bool gate)
{
    // Gate mode uses all nine captions down to -80, otherwise seven down to -60, matching the
    // floors in DynGraph::setScale.
    const int parts = gate ? 8 : 6;
    for (int j = 0; j < static_cast<int>(captions.size()); ++j)
    {
        TextLabel& c = *captions[static_cast<size_t>(j)];
        c.setVisible(j <= parts);
        // At height 196 with 6 parts the captions sit 30 pixels apart, and the last one, at 180,
        // ends exactly at the bottom edge. The height must be set before this runs.
        if (j <= parts) c.setTopLeftPosition(0, (getHeight() - 16) * j / parts);
    }
}

} // namespace gui_modules
