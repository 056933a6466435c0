#pragma once

#include "gui/models/EqModelBase.h"
#include "gui/models/PageCaptions.h"
#include "gui/models/PictureRows.h"

#include <memory>
#include <span>
#include <vector>

// The shared frame of the table-laid EQ pages. A row's parameter is PageRow::on, PageRow::mix
// (the second whole-EQ parameter) or the index of the model parameter.
class EqModelPage : public EqModelBase, public gui_models::CaptionedPage
{
public:
    EqModelPage(const char* background, std::span<const PageRow> table);

    void setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    // The captions lie clear of every child but those drawn see-through over the controls, so
    // drawing them over the children hides nothing.
    void paintOverChildren(juce::Graphics& g) override;

    // The widget of table row i, and then of any the page adds after them.
    juce::Component* widget(int i) const;
    int widgetCount() const { return static_cast<int>(table.size() + added.size()); }

    // The names and scales the page writes over its background, laid out for the bound
    // parameters, and the texts that found no clear place (none on a page that reads whole).
    const std::vector<gui_models::Caption>& captions() { return captioner.captions(); }
    gui_models::PageCaptioner& pageCaptions() override { return captioner; }
    juce::StringArray uncaptioned() { return captioner.uncaptioned(); }
    // Names the whole EQ's on switch where it switches something else (an effect's insert).
    void nameOnSwitch(const juce::String& text) { table.nameRows(PageRow::on, text); }

protected:
    // Adds a widget after the table's, placed at (x, y) by resized().
    void addWidget(std::unique_ptr<juce::Component> w, juce::Point<int> at);

private:
    juce::Image background;
    gui_models::PageCaptioner captioner{*this};
    PictureRows table;
    std::vector<std::pair<std::unique_ptr<juce::Component>, juce::Point<int>>> added;
};
