/*
 * Builds page views lazily and keeps them in a list keyed by factory, so rows that share a factory
 * find the same view. show() finds the row, builds its view if needed, then sets the visibility of
 * every built view.
 */
#include "gui/base/PageViews.h"

PageViews::PageViews(juce::Component& area, MainComponent* owner, std::span<const pages::Row> rows,
                     Stacking stacking)
    : area(area), owner(owner), rows(rows), stacking(stacking)
{
}

void PageViews::buildAtStart()
{
    for (const pages::Row& row : rows)
        if (row.has(pages::atStart)) build(row);
}

juce::Component* PageViews::viewOf(pages::ViewFactory factory) const
{
    for (const Built& b : built)
        if (b.factory == factory) return b.view.get();
    return nullptr;
}

juce::Component* PageViews::build(const pages::Row& row)
{
    if (row.view == nullptr) return nullptr;
    if (juce::Component* existing = viewOf(row.view)) return existing;
    std::unique_ptr<juce::Component> view = row.view(owner);
    view->setBounds(row.bounds);
    // In JUCE's child order 0 is the back and -1 the front; the view stays hidden until show()
    // makes it visible.
    area.addChildComponent(*view, stacking == Stacking::behindArea ? 0 : -1);
    built.push_back({row.view, std::move(view)});
    return built.back().view.get();
}

const pages::Row* PageViews::show(int page)
{
    const pages::Row* row = pages::find(page, rows);
    juce::Component* shown = row != nullptr ? build(*row) : nullptr;
    // The entry hook comes before the shows test, so it can change the state that test reads, and
    // it runs even if the view then stays hidden.
    if (shown != nullptr && row->entered != nullptr) row->entered(*shown);
    const bool visible = shown != nullptr && (row->shows == nullptr || row->shows(*shown));
    for (const Built& b : built) b.view->setVisible(b.view.get() == shown && visible);
    return row;
}

juce::Component* PageViews::builtView(int page) const
{
    const pages::Row* row = pages::find(page, rows);
    return row != nullptr && row->view != nullptr ? viewOf(row->view) : nullptr;
}

void PageViews::layOut()
{
    for (const pages::Row& row : rows)
        if (juce::Component* view = builtView(pages::number(row.page))) view->setBounds(row.bounds);
}
