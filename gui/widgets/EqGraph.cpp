/*
 * Draws the summed response of an equalizer and an optional channel filter, and lets draggable
 * handles edit the bands. Mouse moves on a handle become changeEqValue calls, which select the
 * band and adjust its parameter; listener_callback then rereads the frequencies and moves the
 * handles and labels to the new values. The parameters are found through offset tables indexed by
 * the equalizer's usage and the band, and this holds only for the standard model, so the editing
 * paths check standardModel first. Markers and labels use the frequencies cached in bandFreq,
 * while the curve asks the nodes for each column.
 */
#include "gui/widgets/EqGraph.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/EqBandTables.h"
#include "gui/widgets/GraphAxis.h"
#include "gui/widgets/GraphCurve.h"
#include "gui/widgets/GraphHandle.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/dspmath_xover.h"

namespace gui_modules
{

namespace
{
// Relative edit steps of the wheel: coarse, and fine with ctrl or the right button.
constexpr float wheelStep = 1.0f / 32.0f;
constexpr float fineWheelStep = 1.0f / 512.0f;

bool fineModifier(const juce::ModifierKeys& m)
{
    return m.isCtrlDown() || m.isRightButtonDown();
}

} // namespace

EqDrag::EqDrag(EqGraph& g, int b) : graph(g), band(b), colour(col_greyscale[8])
{
    setSize(size, size);
}

void EqDrag::paint(juce::Graphics& g)
{
    paintGraphHandle(g, getWidth(), getHeight(), colour, pressed);
}

void EqDrag::mouseDown(const juce::MouseEvent& e)
{
    // Screen coordinates are needed because the handle itself moves during the drag, which would
    // shift positions measured relative to it.
    const auto s = e.getScreenPosition();
    lastX = s.x;
    lastY = s.y;
    graph.resetPosition(band);
    if (band >= 0) graph.selectBand(band, true);
    pressed = true;
    repaint();
}

void EqDrag::mouseDrag(const juce::MouseEvent& e)
{
    const auto s = e.getScreenPosition();
    const int dy = s.y - lastY;
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        // lastY moves on only when a step is sent, so slow motion adds up: two moves of one pixel
        // make one step of 2. Upward motion counts as positive.
        if (std::abs(dy) >= 2)
        {
            graph.changeEqValue(band, 3, lastY - s.y);
            lastY = s.y;
        }
        return;
    }
    if (s.x != lastX)
    {
        graph.changeEqValue(band, 1, s.x - lastX);
        lastX = s.x;
    }
    if (std::abs(dy) >= 2)
    {
        graph.changeEqValue(band, 2, lastY - s.y);
        lastY = s.y;
    }
}

void EqDrag::mouseUp(const juce::MouseEvent&)
{
    lastX = 0;
    lastY = 0;
    // Puts the handle back on the point its parameters give, whatever path the pointer took.
    graph.resetPosition(band);
    pressed = false;
    repaint();
}

void EqDrag::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (!prefMouseWheel() || band < 0) return;
    const float unit = fineModifier(e.mods) ? fineWheelStep : wheelStep;
    // A negative wheel delta raises the parameter and a positive one lowers it.
    const float step = w.deltaY < 0.0f ? unit : -unit;
    // The band is selected even on an emulation, where the parameter edit below is skipped. The
    // wheel leaves the soloed band alone.
    graph.selectBand(band, false);
    if (!graph.standardModel()) return;
    if (ncl::Cpar* q = graph.bandParam(qualOffs, band)) q->adjust(step, false);
}

EqScale::EqScale(int width, int height, int m) : margin(m)
{
    static const char* const texts[15] = {"20", "40", "60", "100", "200", "300", "400", "600",
                                          "1K", "2K", "3K", "4K",  "6K",  "10K", "20K"};
    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& l = labels[i];
        l.setBorderSize(juce::BorderSize<int>(0));
        l.setFont(fonts::plain(13.0f));
        l.setJustificationType(juce::Justification::centredLeft);
        l.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        l.setText(texts[i], juce::dontSendNotification);
        l.setSize(40, height);
        addAndMakeVisible(l);
    }
    setSize(width, height);
}

void EqScale::resized()
{
    static const float freqs[14] = {40.0f,   60.0f,   100.0f,  200.0f,  300.0f,  400.0f,   600.0f,
                                    1000.0f, 2000.0f, 3000.0f, 4000.0f, 6000.0f, 10000.0f, 20000.0f};
    const int inner = getWidth() - 2 * margin;
    labels[0].setTopLeftPosition(2, 0);
    for (int i = 1; i < 15; ++i)
    {
        const int x = margin + static_cast<int>(static_cast<float>(inner) * graphPosition(freqs[i - 1]));
        // The caption starts 10 pixels left of its frequency, the last one 17, which leaves the
        // longer "20K" more room at the right edge. The first caption has a fixed place and no
        // entry in freqs, hence the index i - 1.
        labels[static_cast<size_t>(i)].setTopLeftPosition(x - (i == 14 ? 17 : 10), 0);
    }
}

EqGraph::EqGraph(int width, int height, ncl::Cnode* eqNode, Style style, ncl::Cpar* select)
    : type(static_cast<EqType>(style)), grid(style != Style::thumbnail), bandSelect(select),
      gridColour(col_greyscale[8]), onColour(col_fixcol[19]), offColour(col_greyscale[5])
{
    for (auto& l : labels)
    {
        l.setBorderSize(juce::BorderSize<int>(0));
        l.setFont(fonts::bold(20.0f));
        l.setJustificationType(juce::Justification::centred);
        l.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        l.setText(" ", juce::dontSendNotification);
        l.setSize(40, 20);
        addChildComponent(l);
    }
    // Only types 1 and 3 get handles. In the others the pointers stay null, which is why the
    // methods below test them before use.
    if (type == 1 || type == 3)
        for (int j = 0; j < 8; ++j)
        {
            handles[static_cast<size_t>(j)] = std::make_unique<EqDrag>(*this, j);
            addChildComponent(*handles[static_cast<size_t>(j)]);
        }
    setSize(width, height);
    if (eqNode != nullptr)
    {
        // The equalizer listens with id 0 and the filter with id 1; listener_callback uses the id
        // to tell whether handles may have to move.
        eqListener = std::make_unique<ncl::Clistener>(this, eqNode, 0);
        eq = dynamic_cast<ae::Cequalizer*>(eqNode);
        listener_callback(0, eqNode);
    }
}

EqGraph::~EqGraph() = default;

int EqGraph::usage() const
{
    return eq != nullptr ? eq->usage : 0;
}

bool EqGraph::standardModel() const
{
    return eq != nullptr && (eq->mdl == nullptr || eq->modelCode.load() == 0);
}

// Yields null for a missing equalizer, a band outside 0 to 7, a usage outside the five table rows,
// or a table entry that is no valid slot. Callers treat null as "this band has no such control".
ncl::Cpar* EqGraph::bandParam(const int32_t (&offsets)[5][8], int band) const
{
    if (eq == nullptr || band < 0 || band > 7) return nullptr;
    const int u = usage();
    if (u < 0 || u > 4) return nullptr;
    const int slot = offsets[u][band];
    return slot >= 0 && slot < ae::Cequalizer::maxSlots ? eq->slots[slot] : nullptr;
}

void EqGraph::setEqNode(ncl::Cnode* node)
{
    if (eqListener == nullptr)
        eqListener = std::make_unique<ncl::Clistener>(this, node, 0);
    else
        eqListener->reassign(node);
    eq = dynamic_cast<ae::Cequalizer*>(node);
    // A new node may have another usage and so another number of bands. A graph that has shown no
    // bands so far stays that way.
    if (shownBands != 0) setNumBands(type == 1 ? bandCount[usage()] : 3);
    repaint();
}

void EqGraph::setFilterNode(ncl::Cnode* node)
{
    if (filterListener == nullptr)
        filterListener = std::make_unique<ncl::Clistener>(this, node, 1);
    else
        filterListener->reassign(node);
    filter = dynamic_cast<ae::Cchfilter*>(node);
    repaint();
}

void EqGraph::setNumBands(int n)
{
    shownBands = n;
    // Handles are shown only for the standard model, but those from n upwards are hidden for every
    // model. A negative n hides them all.
    if (standardModel())
        for (int j = 0; j < n && j < 8; ++j)
        {
            if (handles[static_cast<size_t>(j)] == nullptr) continue;
            handles[static_cast<size_t>(j)]->setVisible(true);
            resetPosition(j);
        }
    for (int j = std::max(n, 0); j < 8; ++j)
        if (handles[static_cast<size_t>(j)] != nullptr) handles[static_cast<size_t>(j)]->setVisible(false);
    listener_callback(0, eq);
}

void EqGraph::showHandle(int band, bool show)
{
    if (band < 0 || band > 7 || handles[static_cast<size_t>(band)] == nullptr) return;
    handles[static_cast<size_t>(band)]->setVisible(show);
}

void EqGraph::setActiveBand(int band)
{
    activeBand = band;
    for (int j = 0; j < shownBands && j < 8; ++j)
    {
        auto* h = handles[static_cast<size_t>(j)].get();
        if (h == nullptr) continue;
        // The argument asks for keyboard focus too, so only the handle of the active band requests
        // it.
        h->toFront(j == band);
        h->colour = j == band ? col_greyscale[8] : col_greyscale[6];
        h->repaint();
    }
    repaint();
}

void EqGraph::setFilterText(int band, const char* text)
{
    if (band < 0 || band > 7) return;
    labels[static_cast<size_t>(band)].setText(text, juce::dontSendNotification);
    labels[static_cast<size_t>(band)].setVisible(true);
}

void EqGraph::selectBand(int band, bool mirrorSolo)
{
    // The highlight comes before the null check, so a graph without a selection parameter still
    // marks its active band.
    setActiveBand(band);
    if (bandSelect == nullptr) return;
    // While the selected strip has its EQ solo on, the soloed band follows the band picked here.
    // The index is checked against the strip count before it is used.
    if (mirrorSolo && ncl::isOnline() && CE != nullptr && AE != nullptr)
    {
        const int sel = CE->selidx->getPos();
        ae::Cchannel* strip = sel >= 0 && sel < CaudioEngine::numStrips ? AE->strips[sel] : nullptr;
        if (strip != nullptr && strip->eq != nullptr && strip->eq->solo != nullptr &&
            strip->eq->solo->nonZero)
        {
            if (CCE != nullptr && CCE->selidx->getPos() == sel) CCE->bandidx->setPos(band, false, 0);
            strip->eq->solobd->setPos(band, false, 0);
        }
    }
    bandSelect->setPos(band, false, 0);
}

// Kind 1 is frequency, 2 gain and 3 quality. Kind 0 edits nothing but selects the band and takes a
// running solo along.
void EqGraph::changeEqValue(int band, int kind, int delta)
{
    if (band < 0) return;
    selectBand(band, kind == 0);
    if (!standardModel()) return;
    const float d = static_cast<float>(delta);
    if (kind == 1)
    {
        // A drag across the full width covers the whole range: 10 pixels on a graph 500 wide make
        // a step of 0.02.
        if (ncl::Cpar* f = bandParam(freqOffs, band)) f->adjust(d / static_cast<float>(getWidth()), false);
    }
    else if (kind == 2)
    {
        // Gain travels over the height less both margins, the same stretch resetPosition uses, so
        // the handle keeps pace with the pointer.
        const int m = handles[static_cast<size_t>(band & 7)] != nullptr
                          ? handles[static_cast<size_t>(band & 7)]->margin
                          : 0;
        if (ncl::Cpar* g = bandParam(gainOffs, band))
            g->adjust(d / static_cast<float>(getHeight() - 2 * m), false);
    }
    else if (kind == 3)
    {
        if (ncl::Cpar* q = bandParam(qualOffs, band)) q->adjust(d * (1.0f / 512.0f), false);
    }
}

void EqGraph::resetPosition(int band)
{
    // An emulation's slots mean something else: its handles stay where they were.
    if (band < 0 || band > 7 || !standardModel()) return;
    auto* h = handles[static_cast<size_t>(band)].get();
    ncl::Cpar* f = bandParam(freqOffs, band);
    ncl::Cpar* g = bandParam(gainOffs, band);
    if (h == nullptr || f == nullptr || g == nullptr) return;
    bandFreq[static_cast<size_t>(band)] = f->value.load();
    const int w = getWidth(), ht = getHeight();
    const int x = graphColumn(bandFreq[static_cast<size_t>(band)], w);
    // The gain range takes up 30 dB of the graph's span, centred. With a span of 40 and a height
    // of 400 the margin is 0.25 * 200 = 50, which leaves 300 pixels for the handle.
    const int m = static_cast<int>((1.0f - 30.0f / static_cast<float>(span)) * static_cast<float>(ht / 2));
    const int inner = ht - 2 * m;
    // The middle step is set to exactly half, so that a gain there lands on the centre line even
    // if its stored position is slightly off 0.5.
    const int o = g->getPos() == g->steps() / 2
                      ? static_cast<int>(static_cast<float>(inner) * 0.5f)
                      : static_cast<int>(static_cast<float>(inner) * g->position.load());
    h->margin = m;
    h->storedX = x - 20;
    h->storedY = m + inner - o - 20;
    h->setTopLeftPosition(h->storedX, h->storedY);
}

void EqGraph::listener_callback(int id, ncl::Cnode*)
{
    // A filter change (id 1) alters the curve but no band, so it skips the handles.
    if (id == 0 && standardModel())
        for (int j = 0; j < shownBands && j < 8; ++j)
        {
            if (ncl::Cpar* f = bandParam(freqOffs, j)) bandFreq[static_cast<size_t>(j)] = f->value.load();
            if (handles[static_cast<size_t>(j)] != nullptr) resetPosition(j);
        }
    placeLabels();
    repaint();
}

void EqGraph::placeLabels()
{
    const int w = getWidth();
    for (int j = 0; j < shownBands && j < 8; ++j)
    {
        const int col = graphColumn(bandFreq[static_cast<size_t>(j)], w);
        // The label is 40 wide and is centred on its column; a frequency at or beyond the right
        // edge pins it at w - 21.
        labels[static_cast<size_t>(j)].setTopLeftPosition(col >= w ? w - 21 : col - 20, 4);
    }
}

// p is the position across the width, from 0 to 1. A missing equalizer or filter adds 0 dB, and
// the filter's tilt offset is taken off the sum.
float EqGraph::dbAt(float p) const
{
    float r = eq != nullptr ? eq->getResponseCached(p) : 0.0f;
    float t = 0.0f;
    if (filter != nullptr)
    {
        r += filter->getResponseCached(p);
        t = filter->getTiltOffset(p);
    }
    return r - t;
}

float EqGraph::columnY(int i) const
{
    const float ppd = static_cast<float>(getHeight()) / static_cast<float>(span);
    return graphRow(dbAt(static_cast<float>(i) / static_cast<float>(getWidth())), ppd, getHeight() / 2);
}

int EqGraph::markerColumn(int band) const
{
    // The mask keeps the index within the eight cached frequencies, and the limit keeps a marker
    // inside the last column.
    return std::min(graphColumn(bandFreq[static_cast<size_t>(band & 7)], getWidth()), getWidth() - 1);
}

void EqGraph::paintGrid(juce::Graphics& g) const
{
    const int w = getWidth(), h = getHeight();
    g.setColour(juce::Colour(gridColour).withMultipliedAlpha(0.25f));
    paintGraphGrid(g, w, h, span, 1.0f, static_cast<float>(h - 1));
    g.drawHorizontalLine(0, 0.0f, static_cast<float>(w));
    g.drawHorizontalLine(h - 1, 0.0f, static_cast<float>(w));
    g.setColour(juce::Colour(offColour));
    g.fillRect(1, h / 2, w - 1, 2);
}

void EqGraph::paintMarkers(juce::Graphics& g, float ppd, int half) const
{
    // Markers span the 30 dB of the gain range: at 10 pixels per dB they are 300 long and, around
    // a middle row of 200, start at 50.
    const int length = static_cast<int>(ppd * 30.0f);
    const int top = static_cast<int>(static_cast<float>(half) - static_cast<float>(length) * 0.5f);
    const auto shown = [this](int j)
    {
        const auto* h = handles[static_cast<size_t>(j)].get();
        // A band without a handle counts as shown, so graphs that have none still draw their
        // markers.
        return h == nullptr || h->isVisible();
    };
    g.setColour(juce::Colour(col_greyscale[5]));
    for (int j = 0; j < shownBands && j < 8; ++j)
        if (j != activeBand && shown(j)) g.fillRect(markerColumn(j), top, 2, length);
    // The active marker is painted last, so it stays visible where bands share a column.
    if (activeBand >= 0 && activeBand < shownBands && activeBand < 8 && shown(activeBand))
    {
        g.setColour(juce::Colour(col_fixcol[14]));
        g.fillRect(markerColumn(activeBand), top, 2, length);
    }
}

// On a bus EQ a crossover at either end takes over several bands, and only the outermost keeps its
// cross. If getBands gives 4, the low side hides bands 1 and 2 and keeps 0; the high side hides 4
// to 6 and keeps 7.
bool EqGraph::crossHidden(int band) const
{
    if (usage() != ae::EQU_BUS) return false;
    const auto code = [this](int slot)
    { return eq->slots[slot] != nullptr ? static_cast<int>((eq->slots[slot]->flags.load() >> 8) & 0xF) : 0; };
    // The code is four bits of the slot's flags, 0 when the slot is absent. Codes up to 2 hide
    // nothing.
    const int low = code(0), high = code(22);
    if (low > 2 && band > 0 && band < Cxover48::getBands(low - 2) - 1) return true;
    return high > 2 && band != 7 && band >= 8 - Cxover48::getBands(high - 2);
}

void EqGraph::paintCrosses(juce::Graphics& g, float ppd, int half) const
{
    if (eq == nullptr) return;
    const int w = getWidth();
    const int n = bandCount[usage()];
    const auto cross = [&](int j)
    {
        ncl::Cpar* f = bandParam(freqOffs, j);
        if (f == nullptr || crossHidden(j)) return;
        const int x = std::clamp(graphColumn(f->value.load(), w), 0, w - 1);
        // The cross sits on the summed curve and not at the band's own gain. At 10 pixels per dB,
        // +6 dB gives -60.5, cut to -60, so it lies 60 rows above the middle; the clamp holds its
        // centre within half the height.
        const int dy = std::clamp(
            static_cast<int>(-dbAt(static_cast<float>(x) / static_cast<float>(w)) * ppd - 0.5f), -half, half);
        g.fillRect(x - 6, half + dy, 13, 1);
        g.fillRect(x, half + dy - 6, 1, 13);
    };
    g.setColour(juce::Colour(col_greyscale[8]));
    for (int j = 0; j < n; ++j)
        if (j != activeBand) cross(j);
    g.setColour(juce::Colour(col_fixcol[14]));
    if (activeBand >= 0 && activeBand < n) cross(activeBand);
}

void EqGraph::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float ppd = static_cast<float>(h) / static_cast<float>(span);
    const int half = h / 2;
    if (grid) paintGrid(g);
    // Switching the equalizer off changes only the colour; the curve keeps its shape.
    const bool on = eq != nullptr && eq->on != nullptr && eq->on->nonZero;
    paintShadedCurve(g, columnCurve(w, [this](int i) { return columnY(i); }), w, static_cast<float>(h) * 0.5f,
                     on ? onColour : offColour);
    if (grid) paintMarkers(g, ppd, half);
    if (type == 2) paintCrosses(g, ppd, half);
}

} // namespace gui_modules
