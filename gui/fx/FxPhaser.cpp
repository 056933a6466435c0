#include "gui/fx/FxPhaser.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"

#include <cmath>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxphaser_parts
{
constexpr const char* phSmall = "StereoChorusKnob3_65X32Y32H64_png";
constexpr const char* phBig = "BdxKnob3_65X36Y36H72_png";
constexpr FxPageRow phaserRows[] = {
    fxKnob("speed", phSmall, 104, 104, 65, 2, 572, 22, 0),
    fxKnob("phase", "FlangerKnob1_65X40Y40H80_png", 104, 104, 65, 2, 636, 120, 1),
    fxKnob("wave", phSmall, 104, 104, 65, 2, 572, 208, 2),
    fxKnob("range", phBig, 128, 128, 65, 2, 112, 202, 3),
    fxKnob("depth", phBig, 128, 128, 65, 2, 236, 202, 4),
    fxKnob("env mod", phBig, 128, 128, 65, 2, 360, 202, 5),
    fxKnob("attack", phSmall, 104, 120, 65, 2, 766, 200, FxPhaser::attackSlot),
    fxKnob("hold", phSmall, 104, 120, 65, 2, 852, 200, FxPhaser::holdSlot),
    fxKnob("release", phSmall, 104, 120, 65, 2, 934, 200, FxPhaser::releaseSlot),
    fxKnob("mix", phSmall, 104, 104, 65, 2, 111, 27, 9),
    fxKnob("reso", phBig, 128, 128, 65, 2, 360, 6, 11)};
// The graph: its floor, the hold level and the height the slopes climb.
constexpr int phTop = 91, phFloor = 177, phHoldTop = 110, phHoldLine = 109, phRise = 69;
} // namespace fxphaser_parts
using namespace fxphaser_parts;

FxPhaser::FxPhaser()
    : FxTablePage("PhaserRGB_png", phaserRows),
      stages(std::make_unique<gui_modules::FxFader>(
          280, 72, gui_modules::Pictures::get("PhaseKnob1_1X40Y36_png"), 40, 1, false, 0, 0)),
      envelopeListeners{ncl::Clistener{this, nullptr, 0}, ncl::Clistener{this, nullptr, 1},
                        ncl::Clistener{this, nullptr, 2}}
{
    addAndMakeVisible(*stages);
    gui_modules::FxFader& f = *stages;
    bind([&f](ncl::Cpar* p) { f.setParam(p); }, stagesSlot);
    bind(envelopeListeners[0], attackSlot);
    bind(envelopeListeners[1], holdSlot);
    bind(envelopeListeners[2], releaseSlot);
    layout::apply({{"stages", *stages, {148, 138}, layout::Overlap::group1}});
}

FxPhaser::~FxPhaser() = default;

std::array<int, 4> FxPhaser::envelope(float attack, float hold, float release)
{
    const int x0 = graphArea.getX();
    const float s = (attack + hold + release) / static_cast<float>(graphArea.getWidth());
    // All three at 0 (or a value no time can be) would divide by nothing.
    if (!(s > 0.0f) || !std::isfinite(s)) return {x0, x0, x0, x0};
    const auto step = [s](int from, float t) { return static_cast<int>(static_cast<float>(from) + t / s); };
    const int x1 = step(x0, attack);
    const int x2 = step(x1, hold);
    return {x0, x1, x2, step(x2, release)};
}

void FxPhaser::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    listener_callback(0, nullptr);
}

void FxPhaser::listener_callback(int id, ncl::Cnode* node)
{
    if (id < 0 || id > 2)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    ncl::Cpar* a = bound(attackSlot);
    ncl::Cpar* h = bound(holdSlot);
    ncl::Cpar* r = bound(releaseSlot);
    if (a == nullptr || h == nullptr || r == nullptr) return;
    x = envelope(a->value.load(), h->value.load(), r->value.load());
    repaint(graphArea);
}

void FxPhaser::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    const auto fx = [](int v) { return static_cast<float>(v); };
    g.setColour(juce::Colour(col_greyscale[5]));
    for (int i : {1, 2}) g.drawLine(fx(x[i]), fx(phTop), fx(x[i]), fx(phFloor), 2.0f);

    const juce::Colour green(col_fixcol[13]);
    g.setColour(green.withAlpha(0.25f));
    // A slope as one-pixel columns from `f` on, moving by `df` per column.
    const auto slope = [&g](int from, int to, float f, float df)
    {
        for (int col = from; col < to; ++col, f += df)
        {
            const int top = static_cast<int>(f);
            g.fillRect(col, phTop + top, 1, phFloor - phTop + 1 - top);
        }
    };
    if (x[1] > x[0]) slope(x[0], x[1], 86.5f, -static_cast<float>(phRise) / static_cast<float>(x[1] - x[0]));
    g.fillRect(x[1], phHoldTop, x[2] - x[1], phFloor - phHoldTop);
    if (x[3] > x[2]) slope(x[2], x[3], 17.5f, static_cast<float>(phRise) / static_cast<float>(x[3] - x[2]));

    g.setColour(green);
    g.drawLine(fx(x[0]), fx(phFloor), fx(x[1]), fx(phHoldLine - 1), 3.0f);
    g.drawLine(fx(x[1]), fx(phHoldLine), fx(x[2]), fx(phHoldLine), 3.0f);
    g.drawLine(fx(x[2]), fx(phHoldLine - 1), fx(x[3]), fx(phFloor), 3.0f);
}
