/*
 * Makes one widget for each row of a page's table, names it for the captions and places it;
 * widgets and rows share their index, which placing and binding rely on.
 */
#include "gui/models/PageTable.h"

#include "gui/models/PageWidgets.h"

PageTable::PageTable(juce::Component& page, std::span<const PageRow> table,
                     gui_models::PageCaptioner& captions, layout::Overlap group)
    : rows(table), overlap(group)
{
    widgets.reserve(rows.size());
    for (const PageRow& r : rows)
    {
        auto w = makePageWidget(r);
        page.addAndMakeVisible(*w);
        // A row's own caption wins; "ON" is the fallback for uncaptioned rows on that parameter,
        // labels excepted.
        if (r.caption != nullptr)
            captions.name(*w, r.caption);
        else if (r.param == PageRow::on && r.kind != PageRow::label)
            captions.name(*w, "ON");
        widgets.push_back(std::move(w));
    }
    place();
}

void PageTable::place() const
{
    for (size_t i = 0; i < widgets.size(); ++i)
        layout::apply({{"page control", *widgets[i], {rows[i].x, rows[i].y}, overlap}});
}

void PageTable::bindRow(size_t i, ncl::Cpar* p) const
{
    bindPageWidget(*widgets[i], p);
}
