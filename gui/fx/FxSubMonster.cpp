#include "gui/fx/FxSubMonster.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxBassImageLaws.h"
#include "gui/fx/FxPageParts.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;
using gui_modules::TextLabel;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace submonster_parts
{
constexpr int subBarBottom = 260;

std::unique_ptr<TextLabel> subValueLabel()
{
    return std::make_unique<TextLabel>(64, 24, 16.0f, col_greyscale[0], "8", juce::Justification::centred);
}

std::unique_ptr<gui_modules::FxRotary> subKnob()
{
    return fxparts::knob(128, 128, "ZavKnob2_65X36Y36H72_png", 0);
}
} // namespace submonster_parts
using namespace submonster_parts;

FxSubMonster::FxSubMonster()
    : FxModelBase(pageHeight, true), mix(subKnob()), freq(subKnob()), mixLabel(subValueLabel()),
      freqLabel(subValueLabel()), background(Pictures::get("SubMonsterRGB_png"))
{
    const juce::Image cap = Pictures::get("SubMonsterFaderCapX52Y16_png");
    for (auto& f : faders) f = std::make_unique<gui_modules::FxFader>(104, 238, cap, 36, 0, false, 1, 0);
    for (auto& l : bandLabels) l = subValueLabel();
    addAndMakeVisible(*freq);
    addAndMakeVisible(*mix);
    addAndMakeVisible(*freqLabel);
    addAndMakeVisible(*mixLabel);
    for (auto& f : faders) addAndMakeVisible(*f);
    for (auto& l : bandLabels) addAndMakeVisible(*l);
    bind([this](ncl::Cpar* p) { bindPageWidget(*mix, p); }, 0);
    bind([this](ncl::Cpar* p) { bindPageWidget(*freq, p); }, 1);
    for (int j = 0; j < bands; ++j)
        bind([this, j](ncl::Cpar* p) { bindPageWidget(*faders[static_cast<size_t>(j)], p); }, 2 + j);
    resized();
}

FxSubMonster::~FxSubMonster()
{
    mixText.reassign(nullptr);
    freqText.reassign(nullptr);
}

void FxSubMonster::resized()
{
    layout::apply({
        {"frequency", *freq, {750, 163}},
        {"frequency label", *freqLabel, {782, 284}},
        {"mix", *mix, {888, 163}},
        {"mix label", *mixLabel, {920, 284}},
    });
    for (int j = 0; j < bands; ++j)
    {
        const auto i = static_cast<size_t>(j);
        layout::apply({{"band fader", *faders[i], {88 + 125 * j, 49}},
                       {"band label", *bandLabels[i], {108 + 125 * j, 284}}});
    }
}

void FxSubMonster::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    // A first message each, so that the texts follow the unit shortly after binding.
    mixText.assign(bound(0));
    freqText.assign(bound(1));
}

void FxSubMonster::showValueText(TextLabel& label, int slot)
{
    ncl::Cpar* p = bound(slot);
    if (p == nullptr) return;
    Cstr<16> s;
    p->getString(&s, true, true, false);
    label.setText(s.c_str(), juce::dontSendNotification);
}

void FxSubMonster::listener_callback(int id, ncl::Cnode* node)
{
    if (id == mixTextId)
        showValueText(*mixLabel, 0);
    else if (id == freqTextId && bound(1) != nullptr)
    {
        showValueText(*freqLabel, 1);
        const auto f = fxlaws::subBandFrequencies(bound(1)->value.load());
        for (size_t j = 0; j < f.size(); ++j)
        {
            bandLabels[j]->setText(juce::String(f[j], 1) + " Hz", juce::dontSendNotification);
        }
    }
    else
        FxModelBase::listener_callback(id, node);
}

juce::Rectangle<int> FxSubMonster::barArea(int j)
{
    return {138 + 125 * j, subBarBottom - fxlaws::subBarMax, 4, fxlaws::subBarMax};
}

void FxSubMonster::meterTick(ae::Cfxunit& unit)
{
    for (int j = 0; j < bands; ++j)
    {
        const int h = fxlaws::subBarHeight(unit.getRtnValue(j));
        int& shown = barHeights[static_cast<size_t>(j)];
        if (h == shown) continue;
        shown = h;
        repaint(barArea(j));
    }
}

void FxSubMonster::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    g.setColour(juce::Colour(barColour));
    for (int j = 0; j < bands; ++j)
    {
        const int h = barHeights[static_cast<size_t>(j)];
        if (h > 0) g.fillRoundedRectangle(barArea(j).withTop(subBarBottom - h).toFloat(), 3.0f);
    }
}
