#include "gui/fx/FxTablePage.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

using gui_modules::Pictures;

FxTablePage::FxTablePage(const char* backgroundName, std::span<const FxPageRow> table, bool metered)
    : FxModelBase(pageHeight, metered), background(Pictures::get(backgroundName)), rows(table)
{
    setOpaque(true);
    for (const FxPageRow& r : rows)
    {
        const juce::Image picture = Pictures::get(r.picture);
        std::unique_ptr<juce::Component> w;
        if (r.kind == FxPageRow::knob)
            w = std::make_unique<gui_modules::FxRotary>(r.w, r.h, picture, r.frames, nullptr, r.show, 0);
        else
            w = std::make_unique<gui_modules::FxButton>(r.w, r.h, picture, r.lit,
                                                        r.kind == FxPageRow::toggle
                                                            ? gui_modules::FxButton::Role::key
                                                            : gui_modules::FxButton::Role::lamp,
                                                        gui_modules::FxButton::Strip::sideBySide);
        addAndMakeVisible(*w);
        if (r.slot != FxPageRow::unbound)
        {
            juce::Component& c = *w;
            bind([&c](ncl::Cpar* p) { bindPageWidget(c, p); }, r.slot);
        }
        widgets.push_back(std::move(w));
    }
    resized();
}

FxTablePage::~FxTablePage() = default;

gui_modules::FxRotary& FxTablePage::knob(size_t i) const
{
    return static_cast<gui_modules::FxRotary&>(*widgets[i]);
}

gui_modules::FxButton& FxTablePage::button(size_t i) const
{
    return static_cast<gui_modules::FxButton&>(*widgets[i]);
}

void FxTablePage::resized()
{
    for (size_t i = 0; i < widgets.size(); ++i)
        layout::apply({{rows[i].name, *widgets[i], {rows[i].x, rows[i].y}, layout::Overlap::group1}});
}

void FxTablePage::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

void resetCutFilters(ncl::Cpar* lowCut, ncl::Cpar* highCut)
{
    if (lowCut != nullptr) lowCut->set(20.0f, false, 0);
    if (highCut != nullptr) highCut->set(20000.0f, false, 0);
}
