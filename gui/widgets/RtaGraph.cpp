/*
 * Draws the mixer's analyser bands as bars and steers the analyser to the signal that the current
 * page is about. Listeners report the selected channel as id 0, the page or a followed node as id
 * 1, the display setting as id 2 and meter packets as their packet id. From these, sourcePart and
 * tapPart work out wantedSource and wantedTap and write them to rtasrc and rtatap when allowed.
 * Painting compares the wanted values with the actual ones to choose a warning, then draws the
 * bars.
 */
#include "gui/widgets/RtaGraph.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/base/Fonts.h"
#include "gui/base/ViewState.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_insert.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace gui_modules
{

namespace
{
constexpr int meterPacketId = 9;
constexpr int analyserMeterGroup = 10;
// Band values run 0..fullScale.
constexpr int fullScale = 4096;
// Effect models whose pages show the analyser of their own input.
constexpr int combinatorModel = 47;
constexpr int graphicEqModel = 37;

using pages::Analyser;

ae::Crtacfg* rta()
{
    return AE->cfg->rta;
}
} // namespace

// Notifications are ignored while the graph is hidden, so becoming visible replays id 0 to work
// out the source again.
class RtaGraph::ShowWatcher : public juce::ComponentMovementWatcher
{
public:
    explicit ShowWatcher(RtaGraph& g) : juce::ComponentMovementWatcher(&g), graph(g) {}
    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override
    {
        if (graph.isShowing()) graph.listener_callback(0, nullptr);
    }

private:
    RtaGraph& graph;
};

// The page and tap listeners share id 1, so a change of either one recomputes the tap.
RtaGraph::RtaGraph(int w, int h, ncl::Cpar* d, ncl::Cpar* c)
    : display(d), colour(c), meterListener(this, AE->meterTrigger, meterPacketId),
      selListener(this, CE->selidx, 0), pageListener(this, CE->pageidx, 1), tapListener(this, nullptr, 1),
      displayListener(this, d, 2), showWatcher(std::make_unique<ShowWatcher>(*this))
{
    setSize(w, h);
    init();
}

// This form has no display parameter, so displayOn() is false and only setFxRta writes the source
// and tap.
RtaGraph::RtaGraph(int w, int h, int c, int alpha, bool bottom)
    : fixedColour(c), fixedAlpha(static_cast<uint8_t>(alpha)), textAtBottom(bottom),
      meterListener(this, AE->meterTrigger, meterPacketId), selListener(this, CE->selidx, 0),
      pageListener(this, CE->pageidx, 1), tapListener(this, nullptr, 1), displayListener(this, nullptr, 2),
      showWatcher(std::make_unique<ShowWatcher>(*this))
{
    setSize(w, h);
    init();
}

// Defined here, where ShowWatcher is a complete type that its unique_ptr can delete.
RtaGraph::~RtaGraph() = default;

void RtaGraph::init()
{
    setInterceptsMouseClicks(false, false);
}

bool RtaGraph::displayOn() const
{
    return display != nullptr && display->getPos() != 0;
}

Analyser RtaGraph::analyser() const
{
    return pages::analyser(CE->pageidx->getPos());
}

bool RtaGraph::onInsertPage() const
{
    const Analyser a = analyser();
    return a == Analyser::preInsert || a == Analyser::postInsert;
}

bool RtaGraph::fxOnSelectedChannel() const
{
    if (fxIndex < 0 || fxIndex >= ae::fxUnitCount) return false;
    const ae::Cfxunit* unit = AE->fx->units[fxIndex];
    // a_chn counts channels from 1 and selidx from 0: position 1 matches selection 0, and position
    // 0 matches no strip.
    return unit != nullptr && unit->a_chn->getPos() - 1 == CE->selidx->getPos();
}

void RtaGraph::setFxRta()
{
    ae::Crtacfg* r = rta();
    if (fxIndex >= 0)
    {
        // The wanted values are set even when nothing is written, so that statusText can report
        // the mismatch.
        wantedTap = tapFxIn;
        wantedSource = fxIndex + 1;
        if (fxOnSelectedChannel())
        {
            r->rtasrc->setInt(fxIndex + 1, false, 0);
            r->rtatap->setInt(tapFxIn, false, 0);
        }
        return;
    }
    const int sel = CE->selidx->getPos();
    ae::Cchannel* strip = sel >= 0 && sel < CaudioEngine::numStrips ? AE->strips[sel] : nullptr;
    if (strip == nullptr) return;
    ae::Cinsert* ins = analyser() == Analyser::preInsert ? strip->preins : strip->postins;
    if (ins == nullptr || ins->ins == nullptr) return;
    const int n = ins->ins->getPos();
    // The insert counts units from 1, hence units[n - 1] below; anything outside 1..fxUnitCount
    // leaves the wanted values as they were.
    if (n < 1 || n > ae::fxUnitCount) return;
    const int code = AE->fx->units[n - 1]->modelCode.load();
    if (code != combinatorModel && code != graphicEqModel) return;
    wantedSource = n;
    r->rtasrc->setInt(n, false, 0);
    // Following the insert brings a later change back as id 1, through tapPart to this method.
    tapListener.reassign(ins);
    wantedTap = tapFxIn;
    r->rtatap->setInt(tapFxIn, false, 0);
}

void RtaGraph::tapPart()
{
    if (fxIndex >= 0) return;
    const ce::Crtaconfig* cfg = CE->cfg->rta;
    ncl::Cnode* follow = nullptr;
    switch (analyser())
    {
    case Analyser::eq:
        // The offset places the setting's positions from tap 3 upwards: position 2 gives tap 5.
        // The setting is followed so that a change recomputes the tap.
        wantedTap = 3 + cfg->cheqtap->getPos();
        follow = cfg->cheqtap;
        break;
    case Analyser::preInsert:
    case Analyser::postInsert:
        // Detached first, so an early return in setFxRta does not leave the listener on the
        // previous page's node.
        tapListener.reassign(nullptr);
        setFxRta();
        break;
    case Analyser::gateKey:
        wantedTap = 6;
        break;
    case Analyser::dynamicsKey:
        wantedTap = 7;
        break;
    case Analyser::crossover:
        wantedTap = 8;
        break;
    case Analyser::preEq:
        wantedTap = 9;
        break;
    case Analyser::filter:
        // Positions map to even taps: 0 gives 0 and 1 gives 2.
        wantedTap = 2 * cfg->chflttap->getPos();
        follow = cfg->chflttap;
        break;
    case Analyser::monitorEq:
        wantedTap = 11 + viewState().monitor.monsel->getPos();
        break;
    case Analyser::none:
        tapListener.reassign(nullptr);
        return;
    }
    // On insert pages setFxRta has already chosen the node to follow, and reassigning here would
    // drop it.
    if (!onInsertPage()) tapListener.reassign(follow);
    if (displayOn()) rta()->rtatap->setInt(wantedTap, false, 0);
}

void RtaGraph::sourcePart(int id)
{
    if (!onInsertPage() && fxIndex < 0)
    {
        // Sources count from 1 and the selection from 0, so selection 0 asks for source 1.
        wantedSource = CE->selidx->getPos() + 1;
        if (displayOn())
        {
            rta()->rtasrc->setInt(wantedSource, false, 0);
            tapPart();
        }
    }
    else
        setFxRta();
    // A display change recomputes the tap even when the display is now off, which keeps wantedTap
    // current.
    if (id == 2) tapPart();
}

void RtaGraph::listener_callback(int id, ncl::Cnode*)
{
    if (!isShowing()) return;
    switch (id)
    {
    case meterPacketId:
        // The request is repeated with each packet, so a hidden graph stops asking.
        ruv::requestMeter(analyserMeterGroup, 0, false);
        repaint();
        break;
    case 0:
    case 2:
        sourcePart(id);
        break;
    case 1:
        tapPart();
        break;
    default:
        break;
    }
}

juce::String RtaGraph::statusText() const
{
    const ae::Crtacfg* r = rta();
    // Disagreement between src, tap, dec and their rta-prefixed settings is reported first; only
    // then are those settings compared with what this graph wants. For example, rtasrc 3 against
    // wantedSource 5 reports another window.
    if (r->src->value.load() != r->rtasrc->value.load() || r->tap->getPos() != r->rtatap->getPos() ||
        r->dec->getPos() != r->rtadecay->getPos())
        return "RTA in use! Check mixer settings.";
    if (static_cast<int>(r->rtasrc->value.load()) != wantedSource || r->rtatap->getPos() != wantedTap)
        return fxIndex < 0 || fxOnSelectedChannel() ? "RTA in use on another window!"
                                                    : "RTA in use! Select INSERTED channel.";
    return {};
}

// Returns the bar width as x and the left offset as y, chosen by component width. A zero width
// marks an unsupported size, for which paint draws nothing.
juce::Point<int> RtaGraph::barLayout() const
{
    switch (getWidth())
    {
    case 360:
        return {2, 1};
    case 840:
        return {6, 2};
    case 960:
        return {7, 3};
    case 1080:
        // The monitor-EQ page: the same one-pixel gap between bars as at the other widths.
        return {8, 3};
    default:
        return {0, 0};
    }
}

int RtaGraph::barHeight(int j) const
{
    const int v = AE->fx->rta[j];
    // The product is widened to 64 bits before the division. At height 200, a value of 2048 gives
    // 100 pixels, while 20 rounds down to 0 and draws no bar.
    return static_cast<int>(static_cast<int64_t>(v) * getHeight() / fullScale);
}

int RtaGraph::peakBand() const
{
    int peak = -1;
    // A band counts as a peak only above a quarter of the height: at height 200 it needs at least
    // 51 pixels. Ties keep the lowest band, and -1 means none.
    int best = getHeight() / 4;
    for (int j = 0; j < bands - 1; ++j)
        if (const int h = barHeight(j); h > best)
        {
            best = h;
            peak = j;
        }
    return peak;
}

uint32_t RtaGraph::barColour() const
{
    if (fixedColour >= 0)
        return (static_cast<uint32_t>(fixedAlpha) << 24) | (static_cast<uint32_t>(fixedColour) & 0xFFFFFFu);
    // Each group of three positions shares a hue, with alpha 64, 128 or 192 within it. Position 4
    // takes col_fixcol[19] at alpha 128.
    const int o = colour != nullptr ? colour->getPos() : 0;
    const uint32_t rgb = (o < 3 ? colours::salmon : o < 6 ? col_fixcol[19] : col_fixcol[14]) & 0xFFFFFFu;
    return (static_cast<uint32_t>((o % 3 + 1) * 64) << 24) | rgb;
}

// Draws a piano strip along the top or, for display positions above 3, the bottom. Keys are 7
// pixels apart, each starting at 5 + 7l, which is where band l's bar starts when paint's step is
// also 7.
void RtaGraph::paintKeyboard(juce::Graphics& g, int peak) const
{
    constexpr int L = 7, S = 4;
    const int h = getHeight();
    const bool bottom = display != nullptr && display->getPos() > 3;
    const int top = bottom ? h - 14 : 0;
    const int y2 = bottom ? h - 6 : 8;
    if (bottom)
    {
        // Clears the strip first, since the keys are half transparent and the bars are already
        // drawn underneath.
        g.setColour(juce::Colour(col_greyscale[0]));
        g.fillRect(S + 1, h - 16, 118 * L + 6, 16);
    }
    const auto key = [&g](uint32_t c) { g.setColour(juce::Colour(c).withAlpha(0.5f)); };
    key(col_greyscale[6]);
    // The first and last keys are drawn here, outside the loop, because each has a neighbour on
    // one side only.
    g.fillRect(S + 1, top, 6, 14);
    g.fillRect(S + 1 + 118 * L, top, 6, 14);
    g.fillRect(S + 118 * L - 2, y2, 3, 6);
    for (int l = 1; l < 118; ++l)
    {
        // k is the semitone within the octave, 0 being C; l = 1 gives 5, an F.
        const int k = (4 + l) % 12;
        const int x = S + 1 + l * L;
        const bool black = k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
        // A peak of -1 matches no key, so nothing is highlighted.
        key(l == peak ? col_greyscale[8] : black ? col_greyscale[5] : col_greyscale[6]);
        switch (k)
        {
        // White keys between two black ones widen at the foot on both sides.
        case 2:
        case 7:
            g.fillRect(x - 3, y2, 13, 6);
            g.fillRect(x, top, 6, 8);
            break;
        case 9:
            g.fillRect(x - 3, y2, 12, 6);
            g.fillRect(x, top, 6, 8);
            break;
        // E and B have a black key only on their left, so the foot widens that way; C and F below
        // widen to the right.
        case 4:
            g.fillRect(x, top, 6, 14);
            g.fillRect(x - 3, y2, 3, 6);
            break;
        case 11:
            g.fillRect(x, top, 6, 14);
            g.fillRect(x - 4, y2, 4, 6);
            break;
        case 0:
        case 5:
            g.fillRect(x, top, 6, 14);
            g.fillRect(x + 6, y2, 4, 6);
            break;
        default:
            g.fillRect(x, top, 6, 7);
            break;
        }
    }
}

// Order matters: the warning goes underneath, the bars over it and the keyboard last. A warning
// does not stop the bars from being drawn.
void RtaGraph::paint(juce::Graphics& g)
{
    const auto [barWidth, offset] = barLayout();
    if (!ncl::isOnline() || barWidth == 0) return;
    const int w = getWidth(), h = getHeight();
    if (const auto text = statusText(); text.isNotEmpty())
    {
        g.setFont(fonts::bold(w > 400 ? 28.0f : 20.0f));
        g.setColour(juce::Colour(col_greyscale[6]).withAlpha(0.5f));
        const juce::Rectangle<int> box =
            textAtBottom ? juce::Rectangle<int>(0, h - 28, w, 28) : juce::Rectangle<int>(0, 0, w, h);
        g.drawText(text, box, juce::Justification::centred, false);
    }
    const int L = w / bands;
    g.setColour(juce::Colour(barColour()));
    for (int j = 0; j < bands - 1; ++j)
        if (const int H = barHeight(j); H > 0) g.fillRect(L - offset + j * L, h - H, barWidth, H);
    if (fixedColour < 0 && w == 840) paintKeyboard(g, peakBand());
}

} // namespace gui_modules
