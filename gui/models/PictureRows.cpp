#include "gui/models/PictureRows.h"

#include "core/colors.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxDoubleVocalRotary.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"

#include <algorithm>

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
    : rows(table), overlap(group), captioner(captions)
{
    widgets.reserve(rows.size());
    for (const PageRow& r : rows)
    {
        auto w = makeRowWidget(r);
        page.addAndMakeVisible(*w);
        // A name row writes its caption itself.
        if (r.caption != nullptr && r.kind != PageRow::label) captions.name(*w, r.caption);
        widgets.push_back(std::move(w));
    }
    place();
}

namespace picturerows_values
{
// A value shown while its knob is pointed at: at the knob's foot, where the head is left for its
// name; or on its cap, where another control stands by the head or the foot and the name must take
// the other side close by its picture.
// Where the cap is too small for the value's box, the value takes the side that is clear.
template <class Clear> void placeHoverValue(gui_modules::FxRotary& knob, Clear clear)
{
    const bool foot = clear(knob.valuePlace(false, 0)), head = clear(knob.valuePlace(true, 0));
    if (foot && head)
    {
        knob.setValuePlace(false);
        return;
    }
    knob.showValueOnCap();
    // The cap holds the box where all its corners lie inside the ring of the scale.
    const auto picture = knob.pictureArea();
    const auto box = knob.valueBand();
    const float radius = 0.35f * float(std::min(picture.getWidth(), picture.getHeight()));
    bool holds = true;
    for (const auto corner : {box.getTopLeft(), box.getTopRight(), box.getBottomLeft(), box.getBottomRight()})
        holds = holds && corner.toFloat().getDistanceFrom(picture.getCentre().toFloat()) <= radius;
    if (holds) return;
    if (foot)
        knob.setValuePlace(false);
    else if (head)
        knob.setValuePlace(true);
}

// A value shown at rest, where its page puts it on the side its row names: where that lies over
// another control, nearer the picture, then on the other side.
template <class Clear> void placeShownValue(gui_modules::FxRotary& knob, bool rowTop, Clear clear)
{
    if (clear(knob.valuePlace(rowTop, knob.restInset)))
    {
        knob.setValuePlace(rowTop, knob.restInset);
        return;
    }
    const auto frame = knob.frameArea();
    for (const bool top : {rowTop, !rowTop})
    {
        const int room = top ? frame.getY() - 18 : knob.getHeight() - 18 - frame.getBottom();
        for (int inset = 0; inset <= std::max(0, room); ++inset)
            if (clear(knob.valuePlace(top, inset)))
            {
                knob.setValuePlace(top, inset);
                return;
            }
    }
}
} // namespace picturerows_values

void PictureRows::placeValues() const
{
    const auto boxOf = [this](size_t i)
    { return juce::Rectangle<int>(rows[i].x, rows[i].y, rows[i].w, rows[i].h); };
    const juce::Component* page = widgets.empty() ? nullptr : widgets.front()->getParentComponent();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto* knob = dynamic_cast<gui_modules::FxRotary*>(widgets[i].get());
        if (knob == nullptr || knob->showValue == 0) continue;
        // A knob inside another knob's box is the inner one of a pair: any edge of it lies over the
        // outer one's scale, so it shows its value on its cap.
        bool inner = false;
        for (size_t j = 0; j < rows.size(); ++j)
            inner = inner || (j != i && rows[j].kind == PageRow::knob && boxOf(j).contains(boxOf(i)));
        if (inner && !knob->valueAlwaysShown)
        {
            knob->showValueOnCap();
            continue;
        }
        // What the value must leave clear: the table's other controls and, where the knob shows,
        // the other children on show with it (a hidden knob is placed again when it shows).
        std::vector<juce::Rectangle<int>> others;
        for (size_t j = 0; j < rows.size(); ++j)
            if (j != i) others.push_back(gui_models::drawnArea(*widgets[j]));
        if (page != nullptr && knob->isVisible())
            for (const auto* child : page->getChildren())
                if (child->isVisible() && !captioner.isOverlay(*child) &&
                    std::none_of(widgets.begin(), widgets.end(),
                                 [&](const auto& w) { return w.get() == child; }))
                    others.push_back(gui_models::drawnArea(*child));
        const auto at = knob->getPosition();
        const auto clear = [&](juce::Rectangle<int> band)
        {
            return std::none_of(others.begin(), others.end(),
                                [&](const auto& o) { return o.intersects(band + at); });
        };
        if (knob->valueAlwaysShown)
            picturerows_values::placeShownValue(*knob, knobValueShow(rows[i]) == 3, clear);
        else
            picturerows_values::placeHoverValue(*knob, clear);
    }
}

void PictureRows::place() const
{
    for (size_t i = 0; i < widgets.size(); ++i)
        layout::apply({{"page control", *widgets[i], {rows[i].x, rows[i].y}, overlap}});
    placeValues();
}

void PictureRows::bindRow(size_t i, ncl::Cpar* p) const
{
    bindPageWidget(*widgets[i], p);
}

void PictureRows::nameRows(int param, const juce::String& text) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].param == param && rows[i].caption == nullptr && rows[i].kind != PageRow::label &&
            !(rows[i].kind == PageRow::button && rows[i].role == gui_modules::FxButton::Role::lamp))
            captioner.name(*widgets[i], text);
}
