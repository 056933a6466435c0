#include "gui/fx/FxDoubleVocal.h"

#include "gui/widgets/FxDoubleVocalRotary.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdoublevocal_parts
{
constexpr PageRow doubleVocalRows[] = {
    fxKnob("DoubleVocal_Knob_05X71Y71H142_png", 140, 140, 5, 0, 126, 140, 0), fxArc(200, 140, 450, 140, 1),
    fxArc(200, 140, 769, 140, 2)};
} // namespace fxdoublevocal_parts

FxDoubleVocal::FxDoubleVocal() : FxTablePage("DoubleVocalRGB_png", fxdoublevocal_parts::doubleVocalRows) {}

FxDoubleVocal::~FxDoubleVocal() = default;

gui_modules::FxDoubleVocalRotary& FxDoubleVocal::arc(size_t row) const
{
    return static_cast<gui_modules::FxDoubleVocalRotary&>(widget(row));
}
