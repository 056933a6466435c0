#pragma once

#include "gui/base/Layout.h"
#include "gui/models/PageCaptions.h"
#include "gui/models/PageRow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>
#include <vector>

namespace ncl
{
class Cpar;
}

// The engine of the picture pages: makes the widget of each row of a page's table on the page (later
// rows on top), names it for the page's captions, places it, and binds it to the parameter the page
// finds for the row.
class PictureRows
{
public:
    // `overlap`: the group the rows lie in, for pages whose art lays the boxes over each other.
    PictureRows(juce::Component& page, std::span<const PageRow> rows, gui_models::PageCaptioner& captions,
                layout::Overlap overlap = layout::Overlap::none);

    size_t size() const { return widgets.size(); }
    juce::Component& widget(size_t i) const { return *widgets[i]; }
    const PageRow& row(size_t i) const { return rows[i]; }

    void place() const;
    // Binds every row that follows a parameter to `paramOf(row.param)` (null lets go).
    template <class ParamOf> void bind(ParamOf paramOf) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind != PageRow::label && rows[i].param != PageRow::unbound)
                bindRow(i, paramOf(rows[i].param));
    }
    void bindRow(size_t i, ncl::Cpar* p) const;
    // Names the rows of `param` that carry no caption of their own, but its lamps (named with their
    // switch, or by the parameter alone): a switch that the page knows better than its parameter's
    // name says (the unit's insert, the gate's on).
    void nameRows(int param, const juce::String& text) const;

private:
    // Where each knob whose value shows while it is pointed at writes it: clear of the other
    // controls of the table and the other children on show.
    void placeValues() const;

    std::span<const PageRow> rows;
    layout::Overlap overlap;
    gui_models::PageCaptioner& captioner;
    std::vector<std::unique_ptr<juce::Component>> widgets;
};
