#include "gui/fx/FxGEQ.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/RtaGraph.h"

#include <array>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxgeq_parts
{
constexpr int geqFirstFaderX = 51, geqFaderPitch = 31, geqFaderY = 55;
constexpr int geqRtaColour = 0xE7D600, geqRtaAlpha = 100, geqRtaHeight = 72;
constexpr auto geqRows = []
{
    std::array<PageRow, 1 + FxGEQ::faderCount> rows{};
    rows[0] = stacked(fxToggle("VintagePlateSwitch2_2X44Y24V48_png", 88, 48, litFirst, 956, 18, 0));
    for (int j = 0; j < FxGEQ::faderCount; ++j)
        rows[static_cast<size_t>(1 + j)] = fxFader("GEQKnob_1X17Y27_png", 32, 224, 21, 1,
                                                   geqFirstFaderX + geqFaderPitch * j, geqFaderY, 1 + j);
    return rows;
}();
} // namespace fxgeq_parts
using namespace fxgeq_parts;

FxGEQ::FxGEQ() : FxTablePage("GEQRGB_png", geqRows)
{
    // The analyser is the page's own: drawn see-through over the faders' feet, so the band names
    // may lie under it.
    rta = std::make_unique<gui_modules::RtaGraph>(960, geqRtaHeight, geqRtaColour, geqRtaAlpha, true);
    addAndMakeVisible(*rta);
    captioner.overlay(*rta);
    // The picture prints the bands' dB scale beside the faders and their frequencies above them.
    for (int j = 0; j < faderCount; ++j) captioner.scaleDrawn(fader(j));
    captioner.keepClear({geqFirstFaderX - geqFaderPitch / 2, 3, geqFaderPitch * (faderCount - 1), 12});
    resized();
}

FxGEQ::~FxGEQ() = default;

gui_modules::FxFader& FxGEQ::fader(int j) const
{
    return static_cast<gui_modules::FxFader&>(widget(firstFader + static_cast<size_t>(j)));
}

void FxGEQ::setFxIndex(int index)
{
    FxModelBase::setFxIndex(index);
    rta->fxIndex = index;
}

void FxGEQ::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxTablePage::setParams(ins, slots);
    // A double-click, or an alt-click, returns a band to 0 dB.
    for (int j = 0; j < faderCount; ++j)
        if (ncl::Cpar* p = fader(j).param)
            fader(j).setDoubleClickReturnValue(true, p->steps() / 2, juce::ModifierKeys::altModifier);
}

void FxGEQ::followRta()
{
    rta->listener_callback(0, nullptr);
}

void FxGEQ::resized()
{
    FxTablePage::resized();
    if (rta != nullptr) layout::apply({{"analyser", *rta, {52, getHeight() - geqRtaHeight}}});
}
