#pragma once

#include "gui/models/DynModelPage.h"
#include "gui/models/EqModelBase.h"

#include <memory>
#include <span>
#include <vector>

// The shared frame of the table-laid EQ pages. A row's parameter is DynWidget::on, DynWidget::mix
// (the second whole-EQ parameter) or the index of the model parameter.
class EqModelPage : public EqModelBase
{
public:
    EqModelPage(const char* background, std::span<const DynWidget> table);

    void setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The widget of table row i, and then of any the page adds after them.
    juce::Component* widget(int i) const { return widgets[static_cast<size_t>(i)].get(); }
    int widgetCount() const { return static_cast<int>(widgets.size()); }

    // The names and scales the page writes over its background, laid out for the bound
    // parameters, and the texts that found no clear place (none on a page that reads whole).
    const std::vector<gui_models::Caption>& captions();
    juce::StringArray uncaptioned();

protected:
    // Adds a widget after the table's, placed at (x, y) by resized().
    void addWidget(std::unique_ptr<juce::Component> w, juce::Point<int> at);

private:
    std::vector<gui_models::Caption> layoutCaptions(juce::StringArray* unplaced);

    std::span<const DynWidget> table;
    std::vector<std::unique_ptr<juce::Component>> widgets;
    std::vector<juce::Point<int>> places;
    juce::Image background;
    gui_models::CaptionCache captionCache;
};
