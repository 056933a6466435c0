/*
 * Turns the attack, hold and release times of the bound unit into four x positions and paints the
 * curve through them on top of the table page. A change of any of the three times reaches
 * listener_callback, which reads all of them again, stores the corners in x and asks for a
 * repaint. Painting works from x alone, so x has to be current before the repaint; setParams sees
 * to that by making the first callback itself once the base class has bound the slots.
 */
#include "gui/fx/FxEnvelopePage.h"

#include "core/colors.h"
#include "core/ncl_par.h"

#include <cmath>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxenvelope_parts
{
// The graph: its floor, the hold level and the height the slopes climb.
constexpr int evTop = 91, evFloor = 177, evHoldTop = 110, evHoldLine = 109, evRise = 69;
} // namespace fxenvelope_parts
using namespace fxenvelope_parts;

FxEnvelopePage::FxEnvelopePage(const char* backgroundName, std::span<const PageRow> rows, int attackSlot,
                               int holdSlot, int releaseSlot)
    : FxTablePage(backgroundName, rows), timeSlots{attackSlot, holdSlot, releaseSlot},
      envelopeListeners{ncl::Clistener{this, nullptr, 0}, ncl::Clistener{this, nullptr, 1},
                        ncl::Clistener{this, nullptr, 2}}
{
    for (size_t i = 0; i < timeSlots.size(); ++i) bind(envelopeListeners[i], timeSlots[i]);
}

FxEnvelopePage::~FxEnvelopePage() = default;

std::array<int, 4> FxEnvelopePage::envelope(float attack, float hold, float release)
{
    const int x0 = graphArea.getX();
    // Milliseconds per pixel, so the envelope spreads over the graph's 164 pixels whatever its
    // length: 41, 82 and 41 ms give s = 1 and the corners 820, 861, 943 and 984.
    const float s = (attack + hold + release) / static_cast<float>(graphArea.getWidth());
    // All three at 0 (or a value no time can be) would divide by nothing.
    if (!(s > 0.0f) || !std::isfinite(s)) return {x0, x0, x0, x0};
    // Each corner is cut to a whole pixel and the next one counts from it, so the end can stop
    // short of the edge: three equal times give 820, 874, 928 and 982, not 984.
    const auto step = [s](int from, float t) { return static_cast<int>(static_cast<float>(from) + t / s); };
    const int x1 = step(x0, attack);
    const int x2 = step(x1, hold);
    return {x0, x1, x2, step(x2, release)};
}

void FxEnvelopePage::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    listener_callback(0, nullptr);
}

void FxEnvelopePage::listener_callback(int id, ncl::Cnode* node)
{
    if (id < 0 || id > 2)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    // One changed time moves the scale and with it the other corners, so all three are read
    // whichever id came in. If one is unbound, the corners stay as they were.
    ncl::Cpar* a = bound(timeSlots[0]);
    ncl::Cpar* h = bound(timeSlots[1]);
    ncl::Cpar* r = bound(timeSlots[2]);
    if (a == nullptr || h == nullptr || r == nullptr) return;
    x = envelope(a->value.load(), h->value.load(), r->value.load());
    repaint(graphArea);
}

void FxEnvelopePage::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    const auto fx = [](int v) { return static_cast<float>(v); };
    g.setColour(juce::Colour(col_greyscale[5]));
    for (int i : {1, 2}) g.drawLine(fx(x[i]), fx(evTop), fx(x[i]), fx(evFloor), 2.0f);

    const juce::Colour green(col_fixcol[13]);
    g.setColour(green.withAlpha(0.25f));
    // A slope as one-pixel columns from `f` on, moving by `df` per column.
    const auto slope = [&g](int from, int to, float f, float df)
    {
        // The row evTop + top moves while the bottom stays put, so each column ends on row 177,
        // the floor.
        for (int col = from; col < to; ++col, f += df)
        {
            const int top = static_cast<int>(f);
            g.fillRect(col, evTop + top, 1, evFloor - evTop + 1 - top);
        }
    };
    // The test keeps a zero-width slope from dividing by zero. The offset runs from 86.5 to about
    // 17.5, so the columns grow from row 177 up to about row 108.
    if (x[1] > x[0]) slope(x[0], x[1], 86.5f, -static_cast<float>(evRise) / static_cast<float>(x[1] - x[0]));
    g.fillRect(x[1], evHoldTop, x[2] - x[1], evFloor - evHoldTop);
    if (x[3] > x[2]) slope(x[2], x[3], 17.5f, static_cast<float>(evRise) / static_cast<float>(x[3] - x[2]));

    g.setColour(green);
    g.drawLine(fx(x[0]), fx(evFloor), fx(x[1]), fx(evHoldLine - 1), 3.0f);
    g.drawLine(fx(x[1]), fx(evHoldLine), fx(x[2]), fx(evHoldLine), 3.0f);
    g.drawLine(fx(x[2]), fx(evHoldLine - 1), fx(x[3]), fx(evFloor), 3.0f);
}
