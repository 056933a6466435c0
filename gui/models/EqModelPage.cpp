#include "gui/models/EqModelPage.h"

#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Pictures.h"

EqModelPage::EqModelPage(const char* backgroundName, std::span<const DynWidget> rows)
    : table(rows), background(gui_modules::Pictures::get(backgroundName))
{
    for (const DynWidget& row : table) addWidget(makePageWidget(row), {row.x, row.y});
}

void EqModelPage::addWidget(std::unique_ptr<juce::Component> w, juce::Point<int> at)
{
    addAndMakeVisible(*w);
    widgets.push_back(std::move(w));
    places.push_back(at);
}

void EqModelPage::setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands)
{
    for (size_t i = 0; i < table.size(); ++i)
    {
        const int param = table[i].param;
        bindPageWidget(*widgets[i], param == DynWidget::on    ? on
                                    : param == DynWidget::mix ? second
                                    : bands != nullptr        ? bands[param]
                                                              : nullptr);
    }
    captionCache.invalidate();
    repaint();
}

std::vector<gui_models::Caption> EqModelPage::layoutCaptions(juce::StringArray* unplaced)
{
    std::vector<gui_models::CaptionSource> sources;
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        const DynWidget* row = i < table.size() ? &table[i] : nullptr;
        juce::String name =
            row != nullptr && row->caption != nullptr ? juce::String(row->caption) : juce::String();
        if (row != nullptr && row->caption == nullptr && row->param == DynWidget::on) name = "ON";
        sources.push_back({widgets[i].get(), name});
    }
    return gui_models::layoutCaptions(sources, {}, getLocalBounds(), {}, unplaced);
}

const std::vector<gui_models::Caption>& EqModelPage::captions()
{
    return captionCache.get([this](juce::StringArray* unplaced) { return layoutCaptions(unplaced); });
}

juce::StringArray EqModelPage::uncaptioned()
{
    return gui_models::CaptionCache::unplaced([this](juce::StringArray* unplaced)
                                              { return layoutCaptions(unplaced); });
}

void EqModelPage::resized()
{
    // Also reached from setSize, before the widgets exist.
    for (size_t i = 0; i < widgets.size(); ++i)
        layout::apply({{"model control", *widgets[i], {places[i].x, places[i].y}}});
}

void EqModelPage::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    gui_models::paintCaptions(g, captions(), background);
}
