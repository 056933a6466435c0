/*
 * Turns seven of the delay's parameters into a picture of its echoes. A change of a watched
 * parameter reaches listener_callback, which reads all seven afresh, has layOut compute the taps,
 * stores them in taps and repaints the diagram; paint draws from that stored array alone.
 * setParams takes the same path once for a new unit. layOut is static and depends on nothing but
 * its Settings, with utPan supplying the side each tap lies on.
 */
#include "gui/fx/FxUltraTapDelay.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/models/DynMeterLaws.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/Pictures.h"

#include <algorithm>
#include <cmath>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace ultratap_parts
{
constexpr const char* utBig = "UltraTapKnob8_65X52Y52H104_png";
constexpr const char* utMid = "UltraTapKnob6_65X44Y44H88_png";
// No switch at the left edge: nothing would answer it.
constexpr PageRow ultraTapRows[] = {
    fxKnob(utBig, 112, 112, 65, 0, 152, 194, FxUltraTapDelay::timeSlot),
    fxKnob(utBig, 128, 128, 65, 0, 612, 186, FxUltraTapDelay::repeatsSlot),
    fxKnob(utMid, 128, 128, 65, 2, 922, 184, FxUltraTapDelay::slopeSlot),
    fxKnob(utBig, 128, 128, 65, 0, 294, 186, FxUltraTapDelay::factorSlot),
    fxKnob(utMid, 128, 128, 65, 2, 430, 184, FxUltraTapDelay::preDelaySlot),
    fxKnob("UltraTapKnob7_4X44Y44H88_png", 140, 140, 4, 0, 768, 178, FxUltraTapDelay::modeSlot),
    fxKnob("UltraTapKnob1_65X36Y36H72_png", 128, 128, 65, 2, 124, 20, FxUltraTapDelay::widthSlot),
    fxKnob("UltraTapKnob1_65X36Y36H72_png", 128, 128, 65, 2, 228, 20, 7),
    fxKnob("UltraTapKnob2_65X36Y36H72_png", 128, 128, 65, 2, 348, 20, 8),
    fxKnob("UltraTapKnob2_65X36Y36H72_png", 128, 128, 65, 2, 446, 20, 9)};
// FACTOR's steps; a step beyond them counts as 1.
constexpr float utFactors[] = {1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 0.75f, 1.0f, 1.25f, 4.0f / 3.0f, 1.5f, 2.0f};
// The index of 1.0 in utFactors; it has to move with that entry if the table changes.
constexpr int utUnitFactor = 4;
// WIDTH's step of no width, and the steps to either end.
constexpr double utWidthCentre = 100.0;
// How far a fully panned tap lies from the axis, twice.
constexpr double utPanSpan = 108.0;
// The offsets centre the shapes: a dot of 9 pixels has 4 on either side of its tap's pixel, and
// the mark of 13 has 6 above and below the axis.
constexpr int utDot = 9, utDotOffset = 4, utMarkHeight = 13, utMarkAbove = 6;

// The pan of tap j of n, -1..1 times the width w.
double utPan(int mode, int j, int n, double w)
{
    // A single tap sits in the middle; this also keeps u, the divisor below, from being 0.
    if (n <= 1) return 0.0;
    const int u = n - 1;
    const bool odd = (j & 1) != 0;
    switch (mode)
    {
    // A straight sweep from -w at the first tap to w at the last.
    case FxUltraTapDelay::move:
        return (2.0 * j / u - 1.0) * w;
    case FxUltraTapDelay::jump:
        return odd ? w : -w;
    // Alternates sides and narrows pair by pair, as j & ~1 gives both taps of a pair the same
    // distance. Five taps at w 1 give -1, 1, -0.5, 0.5, 0.
    case FxUltraTapDelay::focus:
        return (u - (j & ~1)) * (odd ? 1.0 : -1.0) / u * w;
    // The mirror of focus, with pairs counted back from the last tap so that the end is at full
    // width. Five taps at w 1 give 0, -0.5, 0.5, -1, 1.
    case FxUltraTapDelay::spread:
        return (u - ((u - j) & ~1)) * (odd ? -1.0 : 1.0) / u * w;
    default:
        return 0.0;
    }
}
} // namespace ultratap_parts
using namespace ultratap_parts;

FxUltraTapDelay::FxUltraTapDelay()
    : FxTablePage("UltraTapDelayRGB_png", ultraTapRows),
      timeDigits(std::make_unique<gui_modules::Fx7Segment>(
          128, 24, gui_modules::Pictures::get("UltraTap_7Segments_11X5Y8H10_png"), fxreadout::whole,
          nullptr)),
      listeners{ncl::Clistener{this, nullptr, 0}, ncl::Clistener{this, nullptr, 1},
                ncl::Clistener{this, nullptr, 2}, ncl::Clistener{this, nullptr, 3},
                ncl::Clistener{this, nullptr, 4}, ncl::Clistener{this, nullptr, 5},
                ncl::Clistener{this, nullptr, 6}}
{
    timeDigits->xOffset = 24;
    timeDigits->pitch = 12;
    addAndMakeVisible(*timeDigits);
    bind([this](ncl::Cpar* p) { timeDigits->setParam(p, fxreadout::whole); }, timeSlot);
    // Index, listener id and slot have to stay equal, because listener_callback looks up a
    // parameter by using its slot as the index.
    for (int i = 0; i < watched; ++i) bind(listeners[static_cast<size_t>(i)], i);
    // Virtual calls made while the base is being constructed don't reach this class's resized, so
    // the digits are placed here.
    resized();
}

FxUltraTapDelay::~FxUltraTapDelay()
{
    for (ncl::Clistener& l : listeners) l.reassign(nullptr);
}

FxUltraTapDelay::Diagram FxUltraTapDelay::layOut(const Settings& s)
{
    Diagram d{};
    const int n = std::clamp(s.repeats + 1, 1, maxTaps);
    const int t = s.time + 1;
    const int factor =
        s.factor >= 0 && s.factor < static_cast<int>(std::size(utFactors)) ? s.factor : utUnitFactor;
    // The gap between taps, in the unit of the time step. Time step 299 at factor step 1 gives 300
    // * 0.5 = 150.
    const int spacing = gui_models::truncClamped(static_cast<float>(t) * utFactors[factor]);
    const int total = n * spacing + s.preDelay;
    // A very short time at a small factor and no pre-delay puts every tap at time 0: nothing to draw.
    if (total <= 0) return d;
    // Step 0 gives -1, 100 gives 0 and 200 gives 1; a negative w swaps the sides.
    const double w = (s.width - utWidthCentre) / utWidthCentre;
    for (int j = 0; j < n; ++j)
    {
        Tap& tap = d[static_cast<size_t>(j)];
        // Positions are scaled to the whole span, so the last tap lands on the axis's end whatever
        // the time. With spacing 150, pre-delay 100 and four taps the total is 700, and x is 148,
        // 237, 326 and 415.
        tap.x = gui_models::truncClamped(static_cast<float>(s.preDelay + (j + 1) * spacing) /
                                         static_cast<float>(total) * static_cast<float>(axisLength));
        // A negative slope fades later taps, any other the earlier ones; r is 0 at the loudest tap
        // and never above it, so alpha can't exceed 255. At -6 dB the third tap has r -12 and
        // alpha 219.
        const float r =
            s.slope < 0.0f ? static_cast<float>(j) * s.slope : static_cast<float>(j - n + 1) * s.slope;
        tap.alpha = std::max(1, gui_models::truncClamped(r * 3.0f + 255.0f));
        tap.y = gui_models::truncClamped(utPan(s.mode, j, n, w) * utPanSpan * 0.5);
    }
    return d;
}

void FxUltraTapDelay::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxTablePage::setParams(ins, slots);
    // Any watched id would do, as the callback ignores the node and reads every input again. It
    // follows the base call so that it sees the new unit's parameters.
    listener_callback(timeSlot, nullptr);
}

void FxUltraTapDelay::listener_callback(int id, ncl::Cnode*)
{
    if (id < 0 || id >= watched) return;
    const auto pos = [this](int slot)
    {
        const ncl::Cnode* p = listeners[static_cast<size_t>(slot)].get_par();
        // An unbound slot counts as step 0. With all of them unbound the spacing truncates to 0
        // and the diagram is empty.
        return p != nullptr ? static_cast<const ncl::Cpar*>(p)->getPos() : 0;
    };
    const ncl::Cnode* slope = listeners[slopeSlot].get_par();
    taps = layOut({pos(timeSlot), pos(repeatsSlot),
                   slope != nullptr ? static_cast<const ncl::Cpar*>(slope)->value.load() : 0.0f,
                   pos(factorSlot), pos(preDelaySlot), pos(modeSlot), pos(widthSlot)});
    repaint(diagramArea);
}

void FxUltraTapDelay::resized()
{
    FxTablePage::resized();
    if (timeDigits != nullptr) layout::apply({{"time digits", *timeDigits, {172, 172}}});
}

void FxUltraTapDelay::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    const juce::Colour line(col_greyscale[5]);
    g.setColour(line);
    g.fillRect(axisX, axisY, axisLength + 3, 1);
    g.fillRect(axisX, axisY - utMarkAbove, 1, utMarkHeight);
    for (const Tap& t : taps)
    {
        // Entries past the last tap keep x 0, so the array needs no separate count.
        if (t.x <= 0) continue;
        g.setColour(line);
        // A positive pan points down from the axis. The two branches keep the stem's height
        // positive, and a centred tap gets no stem.
        if (t.y > 0)
            g.fillRect(axisX + t.x, axisY, 1, t.y);
        else if (t.y < 0)
            g.fillRect(axisX + t.x, axisY + t.y, 1, -t.y);
        g.setColour(juce::Colour(col_fixcol[15]).withAlpha(static_cast<float>(t.alpha) / 255.0f));
        g.fillEllipse(static_cast<float>(axisX - utDotOffset + t.x),
                      static_cast<float>(axisY - utDotOffset + t.y), utDot, utDot);
    }
}
