#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/widgets/FxButton.h"

#include <memory>
#include <span>
#include <vector>

namespace gui_modules
{
class FxRotary;
} // namespace gui_modules

using gui_modules::litFirst;
using gui_modules::litSecond;

// One widget of a drawn effect page: a filmstrip knob, a switch, or a lamp (a switch that takes no
// clicks and lets them through), where it goes and the slot it follows.
struct FxPageRow
{
    enum Kind
    {
        knob,
        toggle,
        lamp
    };
    // A widget that follows no parameter: a button the page answers itself.
    static constexpr int unbound = -2;

    Kind kind;
    const char* name;
    const char* picture;
    int w, h;
    // Knobs: the filmstrip's frames and where the value label goes (0 none, 1 top, 2 bottom).
    int frames, show;
    // Switches and lamps: the frame that shows while the parameter is on.
    gui_modules::FxButton::Frames lit;
    int x, y;
    // A slot 0..39, FxModelBase::insertSlot or unbound.
    int slot;
};

constexpr FxPageRow fxKnob(const char* name, const char* picture, int w, int h, int frames, int show, int x,
                           int y, int slot)
{
    return {FxPageRow::knob, name, picture, w, h, frames, show, litSecond, x, y, slot};
}

constexpr FxPageRow fxToggle(const char* name, const char* picture, int w, int h,
                             gui_modules::FxButton::Frames lit, int x, int y, int slot)
{
    return {FxPageRow::toggle, name, picture, w, h, 0, 0, lit, x, y, slot};
}

constexpr FxPageRow fxLamp(const char* name, const char* picture, int w, int h,
                           gui_modules::FxButton::Frames lit, int x, int y, int slot)
{
    return {FxPageRow::lamp, name, picture, w, h, 0, 0, lit, x, y, slot};
}

// The filter reset of the modulation pages: the low cut to the lower end of its range first, then the
// high cut to the upper end, as two ordinary writes the console link sends on.
void resetCutFilters(ncl::Cpar* lowCut, ncl::Cpar* highCut);

// An effect page that is a table of widgets over its background: each widget made, placed and bound
// to its slot from its row, in the table's order (later rows lie on top). The art places the knobs'
// boxes over each other's edges, so the rows share one overlap group.
class FxTablePage : public FxModelBase
{
public:
    FxTablePage(const char* background, std::span<const FxPageRow> rows, bool metered = false);
    ~FxTablePage() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // Widget i of the table, which must be of that kind.
    gui_modules::FxRotary& knob(size_t i) const;
    gui_modules::FxButton& button(size_t i) const;
    juce::Component& widget(size_t i) const { return *widgets[i]; }
    size_t size() const { return widgets.size(); }

protected:
    juce::Image background;

private:
    std::span<const FxPageRow> rows;
    std::vector<std::unique_ptr<juce::Component>> widgets;
};
