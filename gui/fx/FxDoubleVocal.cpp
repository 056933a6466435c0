#include "gui/fx/FxDoubleVocal.h"

#include "gui/base/Layout.h"
#include "gui/fx/FxDoubleVocalRotary.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdoublevocal_parts
{
constexpr PageRow doubleVocalRows[] = {
    fxKnob("DoubleVocal_Knob_05X71Y71H142_png", 140, 140, 5, 0, 126, 140, 0)};
} // namespace fxdoublevocal_parts

FxDoubleVocal::FxDoubleVocal() : FxTablePage("DoubleVocalRGB_png", fxdoublevocal_parts::doubleVocalRows)
{
    for (size_t i = 0; i < arcs.size(); ++i)
    {
        arcs[i] = std::make_unique<FxDoubleVocalRotary>(200, 140, true);
        addAndMakeVisible(*arcs[i]);
        FxDoubleVocalRotary& k = *arcs[i];
        bind([&k](ncl::Cpar* p) { k.setParam(p); }, static_cast<int>(i) + 1);
    }
    layout::apply({{"mix", *arcs[0], {450, 140}}, {"spread", *arcs[1], {769, 140}}});
}

FxDoubleVocal::~FxDoubleVocal() = default;
