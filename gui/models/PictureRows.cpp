#include "gui/models/PictureRows.h"

#include "core/colors.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxDoubleVocalRotary.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"

namespace
{
// The widget of a row of any kind.
std::unique_ptr<juce::Component> makeRowWidget(const PageRow& r)
{
    using gui_modules::Pictures;
    switch (r.kind)
    {
    case PageRow::fader:
        return std::make_unique<gui_modules::FxFader>(r.w, r.h, Pictures::get(r.picture), r.margin, 0, true,
                                                      r.show, 0);
    case PageRow::digits:
        return std::make_unique<gui_modules::Fx7Segment>(r.w, r.h, Pictures::get(r.picture), r.show, nullptr);
    case PageRow::characters:
    {
        auto d =
            std::make_unique<gui_modules::Fx13Segment>(r.w, r.h, Pictures::get(r.picture), r.show, r.align);
        if (r.tint >= 0) d->colour = col_fixcol[r.tint];
        return d;
    }
    case PageRow::push:
        return std::make_unique<gui_modules::FxPushButton>(r.w, r.h, Pictures::get(r.picture), r.increment);
    case PageRow::arc:
        return std::make_unique<gui_modules::FxDoubleVocalRotary>(r.w, r.h, true);
    case PageRow::label:
        // Written as the captions write names on a dark panel.
        if (r.caption != nullptr)
            return std::make_unique<gui_modules::TextLabel>(r.w, r.h, 13.0f, colours::captionOnDark,
                                                            r.caption, juce::Justification::centred,
                                                            gui_modules::TextLabel::Weight::bold);
        break;
    case PageRow::button:
        if (r.stacked || r.momentary)
        {
            auto b = std::make_unique<gui_modules::FxButton>(
                r.w, r.h, Pictures::get(r.picture), r.lit, r.role,
                r.stacked ? gui_modules::FxButton::Strip::stacked : gui_modules::FxButton::Strip::sideBySide);
            b->momentary = r.momentary;
            return b;
        }
        break;
    default:
        break;
    }
    return makePageWidget(r);
}
} // namespace

PictureRows::PictureRows(juce::Component& page, std::span<const PageRow> table,
                         gui_models::PageCaptioner& captions, layout::Overlap group)
    : rows(table), overlap(group)
{
    widgets.reserve(rows.size());
    for (const PageRow& r : rows)
    {
        auto w = makeRowWidget(r);
        page.addAndMakeVisible(*w);
        // A name row writes its caption itself.
        if (r.caption != nullptr && r.kind != PageRow::label)
            captions.name(*w, r.caption);
        else if (r.param == PageRow::on && r.kind != PageRow::label)
            captions.name(*w, "ON");
        widgets.push_back(std::move(w));
    }
    place();
}

void PictureRows::place() const
{
    for (size_t i = 0; i < widgets.size(); ++i)
        layout::apply({{"page control", *widgets[i], {rows[i].x, rows[i].y}, overlap}});
}

void PictureRows::bindRow(size_t i, ncl::Cpar* p) const
{
    bindPageWidget(*widgets[i], p);
}
