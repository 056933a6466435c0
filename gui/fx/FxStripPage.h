#pragma once

#include "gui/fx/FxSectionPage.h"
#include "gui/fx/FxStripMeterLaws.h"
#include "gui/models/DynModelPage.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

// One widget of a section-tab effect page: the section it belongs to and the widget's row, whose
// parameter is the unit slot it edits.
struct FxStripWidget
{
    int section;
    PageRow widget;
};

// Rows of the pages' tables.
namespace fxrow
{
constexpr int above = 1, below = 2;
// A knob of w x h; its value label above, below or (0) shown on hover.
constexpr FxStripWidget knobWH(int s, const char* pic, int frames, int w, int h, int x, int y, int slot,
                               int show = 0)
{
    return {s,
            {PageRow::knob, pic, frames, w, h, x, y, slot, show, litSecond, gui_modules::FxButton::Role::key,
             -1, -1}};
}
constexpr FxStripWidget knob(int s, const char* pic, int frames, int size, int x, int y, int slot,
                             int show = 0)
{
    return knobWH(s, pic, frames, size, size, x, y, slot, show);
}
// A switch, usually lit on its second frame.
constexpr FxStripWidget toggle(int s, const char* pic, int w, int h, int x, int y, int slot,
                               gui_modules::FxButton::Frames lit = litSecond)
{
    return {s, dynSwitch(pic, w, h, x, y, slot, lit)};
}
// A lamp, usually lit on its first frame; an indicator on its second. Neither takes clicks.
constexpr FxStripWidget lamp(int s, const char* pic, int size, int x, int y, int slot,
                             gui_modules::FxButton::Frames lit = litFirst)
{
    return {s, dynLamp(pic, size, x, y, slot, lit)};
}
constexpr FxStripWidget radio(int s, const char* pic, int size, int x, int y, int slot, int pos)
{
    return {s, dynRadio(pic, size, x, y, slot, pos, litSecond)};
}
} // namespace fxrow

// A section-tab effect page laid out from a table: each section's background below the tab row and
// its widgets, bound to the unit's slots at every setParams. Its pages add the meters. A section's
// widgets and pictures are made the first time it shows, so a first show decodes one section's.
class FxStripPage : public FxSectionPage
{
public:
    struct Look
    {
        // Tab pictures of sections 0, 1, 2, ... and the tabs' places.
        std::span<const char* const> tabs;
        std::span<const juce::Point<int>> tabPlaces;
        // The backgrounds of the sections, drawn below the tab row.
        std::span<const char* const> backgrounds;
        std::span<const FxStripWidget> table;
        // The sections' names, written on their tabs.
        std::span<const char* const> tabNames;
    };

    FxStripPage(const Look& look, bool metered);

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The widget of table row i, made with its section if that has not shown yet.
    juce::Component& widget(int i);
    int widgetCount() const { return static_cast<int>(widgets.size()); }
    const Look& look;

protected:
    // Drawn over the current section's background from the stored display state.
    virtual void paintMeters(juce::Graphics&, int /*section*/) {}
    // The unit is bound and its slot is on.
    bool slotOn(int slot) const;

    // A two-frame LED (first frame lit) at (x, y) at its frame size.
    static void drawLed(juce::Graphics& g, const juce::Image& led, int x, int y, bool lit);
    // A 2-pixel needle line from the tip at `pos` to `pivot`, the tip taken relative to that pivot.
    static void drawNeedle(juce::Graphics& g, const gui_models::NeedleGeometry& needle, int pos,
                           juce::Point<int> pivot, int greyIndex);
    static juce::Colour grey(int n);

private:
    void buildSection(int s);

    std::vector<bool> built;
    std::vector<juce::Image> backgrounds;
    std::vector<std::unique_ptr<juce::Component>> widgets;
};
