#include "gui/fx/FxGEQ.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RtaGraph.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxgeq_parts
{
constexpr int geqFirstFaderX = 51, geqFaderPitch = 31, geqFaderY = 55;
constexpr int geqRtaColour = 0xE7D600, geqRtaAlpha = 100, geqRtaHeight = 72;
} // namespace fxgeq_parts
using namespace fxgeq_parts;

FxGEQ::FxGEQ() : background(Pictures::get("GEQRGB_png"))
{
    setOpaque(true);
    type = std::make_unique<gui_modules::FxButton>(
        88, 48, Pictures::get("VintagePlateSwitch2_2X44Y24V48_png"), gui_modules::FxButton::Frames::onThenOff,
        gui_modules::FxButton::Role::key, gui_modules::FxButton::Strip::stacked);
    addAndMakeVisible(*type);
    bind([this](ncl::Cpar* p) { bindPageWidget(*type, p); }, 0);
    const juce::Image knob = Pictures::get("GEQKnob_1X17Y27_png");
    for (size_t j = 0; j < faders.size(); ++j)
    {
        faders[j] = std::make_unique<gui_modules::FxFader>(32, 224, knob, 21, 0, true, 1, 0);
        addAndMakeVisible(*faders[j]);
        gui_modules::FxFader& f = *faders[j];
        bind(
            [&f](ncl::Cpar* p)
            {
                f.setParam(p);
                // A double-click, or an alt-click, returns the band to 0 dB.
                if (p != nullptr)
                    f.setDoubleClickReturnValue(true, p->steps() / 2, juce::ModifierKeys::altModifier);
            },
            static_cast<int>(j) + 1);
    }
    rta = std::make_unique<gui_modules::RtaGraph>(960, geqRtaHeight, geqRtaColour, geqRtaAlpha, true);
    addAndMakeVisible(*rta);
    // The analyser is drawn see-through over the faders' feet: the band names may lie under it.
    captioner.overlay(*rta);
    resized();
}

FxGEQ::~FxGEQ() = default;

void FxGEQ::setFxIndex(int index)
{
    FxModelBase::setFxIndex(index);
    rta->fxIndex = index;
}

void FxGEQ::followRta()
{
    rta->listener_callback(0, nullptr);
}

void FxGEQ::resized()
{
    layout::apply({{"type", *type, {956, 18}}, {"analyser", *rta, {52, getHeight() - geqRtaHeight}}});
    for (size_t j = 0; j < faders.size(); ++j)
        layout::apply({{j + 1 < faders.size() ? "band" : "trim",
                        *faders[j],
                        {geqFirstFaderX + geqFaderPitch * static_cast<int>(j), geqFaderY}}});
}

void FxGEQ::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
