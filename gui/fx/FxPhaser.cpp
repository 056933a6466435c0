/*
 * Builds the phaser page from a table of knobs plus one fader that the table doesn't hold. The
 * table and the three envelope slots go to FxEnvelopePage, then the constructor adds, binds and
 * places the fader itself.
 */
#include "gui/fx/FxPhaser.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxphaser_parts
{
constexpr const char* phSmall = "StereoChorusKnob3_65X32Y32H64_png";
constexpr const char* phBig = "BdxKnob3_65X36Y36H72_png";
// Slot 10 is absent because the constructor binds it to the fader. The attack, hold and release
// rows use the constants that are also passed to the base, which keeps knobs and envelope on the
// same slots.
constexpr PageRow phaserRows[] = {fxKnob(phSmall, 104, 104, 65, 2, 572, 22, 0),
                                  fxKnob("FlangerKnob1_65X40Y40H80_png", 104, 104, 65, 2, 636, 120, 1),
                                  fxKnob(phSmall, 104, 104, 65, 2, 572, 208, 2),
                                  fxKnob(phBig, 128, 128, 65, 2, 112, 202, 3),
                                  fxKnob(phBig, 128, 128, 65, 2, 236, 202, 4),
                                  fxKnob(phBig, 128, 128, 65, 2, 360, 202, 5),
                                  fxKnob(phSmall, 104, 120, 65, 2, 766, 200, FxPhaser::attackSlot),
                                  fxKnob(phSmall, 104, 120, 65, 2, 852, 200, FxPhaser::holdSlot),
                                  fxKnob(phSmall, 104, 120, 65, 2, 934, 200, FxPhaser::releaseSlot),
                                  fxKnob(phSmall, 104, 104, 65, 2, 111, 27, 9),
                                  fxKnob(phBig, 128, 128, 65, 2, 360, 6, 11)};
} // namespace fxphaser_parts
using namespace fxphaser_parts;

FxPhaser::FxPhaser()
    : FxEnvelopePage("PhaserRGB_png", phaserRows, attackSlot, holdSlot, releaseSlot),
      stages(std::make_unique<gui_modules::FxFader>(
          280, 72, gui_modules::Pictures::get("PhaseKnob1_1X40Y36_png"), 40, 1, false, 0, 0))
{
    addAndMakeVisible(*stages);
    gui_modules::FxFader& f = *stages;
    // The stored binding refers to the fader itself, so stages must not be replaced after this.
    bind([&f](ncl::Cpar* p) { f.setParam(p); }, stagesSlot);
    // The fader spans y 138 to 210 and the knobs of slots 3 to 5 start at y 202, so their boxes
    // overlap by 8 pixels.
    layout::apply({{"stages", *stages, {148, 138}, layout::Overlap::group1}});
}

// Defined here because the header only forward-declares FxFader, and unique_ptr needs the complete
// type to delete it.
FxPhaser::~FxPhaser() = default;
