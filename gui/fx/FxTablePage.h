#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/models/PictureRows.h"

#include <span>

namespace gui_modules
{
class FxButton;
class FxRotary;
} // namespace gui_modules

// The filter reset of the modulation pages: the low cut to the lower end of its range first, then the
// high cut to the upper end, as two ordinary writes the console link sends on.
void resetCutFilters(ncl::Cpar* lowCut, ncl::Cpar* highCut);

// An effect page that is its background picture plus a table of rows, which the page engine makes,
// places, binds to the unit's slots (or the insert's switch) at every setParams, and captions. The
// art lays the widgets' boxes over each other's edges, so the rows share one overlap group.
class FxTablePage : public FxModelBase
{
public:
    FxTablePage(const char* background, std::span<const PageRow> rows, bool metered = false);
    ~FxTablePage() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // Widget i of the table, which must be of that kind.
    gui_modules::FxRotary& knob(size_t i) const;
    gui_modules::FxButton& button(size_t i) const;
    juce::Component& widget(size_t i) const { return table.widget(i); }
    size_t size() const { return table.size(); }

protected:
    juce::Image background;

private:
    PictureRows table;
};
