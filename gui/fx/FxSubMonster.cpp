/*
 * Runs a table-driven effect page and adds what the table does not make: texts under two knobs,
 * five band captions and five level bars. Parameter changes arrive in listener_callback, which
 * rewrites the texts. Meter readings arrive in meterTick, which keeps the heights in barHeights
 * for paint to draw. Both use barArea, so the area repainted for a bar is the one it is drawn in.
 */
#include "gui/fx/FxSubMonster.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxBassImageLaws.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/TextLabel.h"
#include "model/fx/ae_fx.h"

using gui_modules::TextLabel;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace submonster_parts
{
// Bars grow upwards from this y: at the full height of 182 the top lies at 260 - 182 = 78.
constexpr int subBarBottom = 260;
constexpr const char* subKnob = "ZavKnob2_65X36Y36H72_png";
constexpr const char* subCap = "SubMonsterFaderCapX52Y16_png";
// The order must match freqKnob, mixKnob and firstFader. The last number of a row is its slot, so
// the first knob is on slot 1 and the second on slot 0.
constexpr PageRow subRows[] = {
    fxKnob(subKnob, 128, 128, 65, 0, 750, 163, 1), fxKnob(subKnob, 128, 128, 65, 0, 888, 163, 0),
    fxFader(subCap, 104, 238, 36, 1, 88, 49, 2),   fxFader(subCap, 104, 238, 36, 1, 213, 49, 3),
    fxFader(subCap, 104, 238, 36, 1, 338, 49, 4),  fxFader(subCap, 104, 238, 36, 1, 463, 49, 5),
    fxFader(subCap, 104, 238, 36, 1, 588, 49, 6)};

std::unique_ptr<TextLabel> subValueLabel()
{
    // Light, to read on the dark panel.
    return std::make_unique<TextLabel>(64, 24, 16.0f, colours::captionOnDark, "8",
                                       juce::Justification::centred);
}
} // namespace submonster_parts
using namespace submonster_parts;

FxSubMonster::FxSubMonster()
    : FxTablePage("SubMonsterRGB_png", subRows, true), mixLabel(subValueLabel()), freqLabel(subValueLabel())
{
    // All labels must exist before resized runs below, as it tests only freqLabel before it uses
    // the others.
    for (auto& l : bandLabels) l = subValueLabel();
    addAndMakeVisible(*freqLabel);
    addAndMakeVisible(*mixLabel);
    for (auto& l : bandLabels) addAndMakeVisible(*l);
    resized();
}

FxSubMonster::~FxSubMonster()
{
    mixText.reassign(nullptr);
    freqText.reassign(nullptr);
}

gui_modules::FxFader& FxSubMonster::fader(int j) const
{
    // The cast is unchecked, so j must be 0..4: fader(3) is row 5, which is also slot 5.
    return static_cast<gui_modules::FxFader&>(widget(firstFader + static_cast<size_t>(j)));
}

// The value texts are the page's own: they are not bound widgets but follow the knobs' parameters.
void FxSubMonster::resized()
{
    FxTablePage::resized();
    if (freqLabel == nullptr) return;
    layout::apply({{"frequency label", *freqLabel, {782, 284}}, {"mix label", *mixLabel, {920, 284}}});
    // Fader, bar and caption share a centre line: for band 0 that is 88 + 52, 138 + 2 and 108 +
    // 32, each 140.
    for (int j = 0; j < bands; ++j)
        layout::apply({{"band label", *bandLabels[static_cast<size_t>(j)], {108 + 125 * j, 284}}});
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
    // With no parameter in the slot the label keeps its last text.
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
        // One FREQ value gives all the band captions. The loop follows the size of the result,
        // which must not exceed the five labels.
        const auto f = fxlaws::subBandFrequencies(bound(1)->value.load());
        for (size_t j = 0; j < f.size(); ++j)
        {
            bandLabels[j]->setText(juce::String(f[j], 1) + " Hz", juce::dontSendNotification);
        }
    }
    else
        FxModelBase::listener_callback(id, node);
}

// The page's own meter law: a level bar beside each band fader.
juce::Rectangle<int> FxSubMonster::barArea(int j)
{
    // Full height whatever the level, so that a falling bar's old top is painted over by the
    // background.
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
    FxTablePage::paint(g);
    g.setColour(juce::Colour(barColour));
    for (int j = 0; j < bands; ++j)
    {
        const int h = barHeights[static_cast<size_t>(j)];
        // withTop keeps the bottom edge: a height of 50 fills from y 210 down to 260.
        if (h > 0) g.fillRoundedRectangle(barArea(j).withTop(subBarBottom - h).toFloat(), 3.0f);
    }
}
