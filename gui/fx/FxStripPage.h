#pragma once

#include "gui/fx/FxSectionPage.h"
#include "gui/fx/FxStripMeterLaws.h"
#include "gui/models/DynModelPage.h"
#include "gui/models/PictureRows.h"

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// One section of a section-tab effect page: its background, drawn below the tab row, and its table
// of rows, whose parameters are the unit slots they edit.
struct FxStripSection
{
    const char* background;
    std::span<const PageRow> rows;
};

// Where a strip knob's value label goes: shown on hover, or always above or below it.
namespace fxrow
{
constexpr int onHover = 0, above = 1, below = 2;
} // namespace fxrow

// A section-tab effect page: per section a picture below the tab row and a table of rows, which the
// page engine makes, places and captions, bound to the unit's slots at every setParams. Its pages
// add the meters. A section's widgets and picture are made the first time it shows, so a first show
// decodes one section's.
class FxStripPage : public FxSectionPage
{
public:
    struct Look
    {
        // Tab pictures of sections 0, 1, 2, ... and the tabs' places.
        std::span<const char* const> tabs;
        std::span<const juce::Point<int>> tabPlaces;
        std::span<const FxStripSection> sections;
        // The sections' names, written on their tabs.
        std::span<const char* const> tabNames;
    };

    FxStripPage(const Look& look, bool metered);

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The widget of row i, counting through the sections' tables in order, made with its section if
    // that has not shown yet; the section it belongs to.
    juce::Component& widget(int i);
    int widgetCount() const;
    int widgetSection(int i) const { return locate(i).first; }
    const Look& look;

protected:
    // Drawn over the current section's background from the stored display state.
    virtual void paintMeters(juce::Graphics&, int /*section*/) {}
    // The meters section `s` draws, named and scaled with its controls while it shows.
    void sectionLegends(int s, std::vector<gui_models::MeterLegend> legends);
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
    // The section of row i and its row in that section's table.
    std::pair<int, size_t> locate(int i) const;

    std::vector<juce::Image> backgrounds;
    std::vector<std::unique_ptr<PictureRows>> tables;
    std::vector<std::vector<gui_models::MeterLegend>> legends;
};
