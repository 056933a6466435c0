/*
 * Runs an effect page whose sections are described by tables. A section's picture and rows are
 * made by buildSection when it is first needed: by the constructor, setParams, a tab change or a
 * call to widget. The three vectors for pictures, tables and legends share the section number as
 * index and get their full size in the constructor. Painting puts the current section's picture
 * below the header and then lets the derived page draw its meters on top.
 */
#include "gui/fx/FxStripPage.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/Pictures.h"

#include <algorithm>

FxStripPage::FxStripPage(const Look& l, bool metered)
    : FxSectionPage(l.tabs, metered), look(l), backgrounds(l.sections.size()), tables(l.sections.size()),
      legends(l.sections.size())
{
    // Where neighbouring tabs overlap, the lower section's lies on top.
    for (int i = tabCount() - 1; i >= 0; --i) tab(i).toFront(false);
    for (size_t i = 0; i < l.tabNames.size(); ++i) captioner.name(tab(static_cast<int>(i)), l.tabNames[i]);
    resized();
    buildSection(section());
}

void FxStripPage::buildSection(int s)
{
    // A section that exists already is left alone, so callers may ask for it again at no cost.
    if (s < 0 || s >= static_cast<int>(tables.size()) || tables[static_cast<size_t>(s)] != nullptr) return;
    const FxStripSection& sec = look.sections[static_cast<size_t>(s)];
    backgrounds[static_cast<size_t>(s)] = gui_modules::Pictures::get(sec.background);
    tables[static_cast<size_t>(s)] = std::make_unique<PictureRows>(*this, sec.rows, captioner);
    const PictureRows& table = *tables[static_cast<size_t>(s)];
    for (size_t i = 0; i < table.size(); ++i)
    {
        const int slot = table.row(i).param;
        // The callback keeps a reference to the table, which stays valid because the table lives
        // on the heap and its pointer is not replaced once set.
        bind([&table, i](ncl::Cpar* p) { table.bindRow(i, p); }, slot);
        // Binding a button shows it: the section decides after.
        table.bindRow(i, bound(slot));
        inSection(table.widget(i), s);
    }
}

std::pair<int, size_t> FxStripPage::locate(int i) const
{
    // Takes off each section's row count in turn: with tables of 10, 17 and 9 rows, i = 12 leaves
    // 2 and gives section 1, row 2. An index past the end gives section -1.
    for (size_t s = 0; s < look.sections.size(); ++s)
    {
        const int rows = static_cast<int>(look.sections[s].rows.size());
        if (i < rows) return {static_cast<int>(s), static_cast<size_t>(i)};
        i -= rows;
    }
    return {-1, 0};
}

// Needs i in 0..widgetCount() - 1, because the section found is used directly as an index.
juce::Component& FxStripPage::widget(int i)
{
    const auto [s, row] = locate(i);
    buildSection(s);
    return tables[static_cast<size_t>(s)]->widget(row);
}

int FxStripPage::widgetCount() const
{
    int n = 0;
    for (const FxStripSection& sec : look.sections) n += static_cast<int>(sec.rows.size());
    return n;
}

void FxStripPage::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    // The rows must exist before the base class hands out the new parameters.
    buildSection(section());
    FxSectionPage::setParams(ins, slots);
}

void FxStripPage::listener_callback(int id, ncl::Cnode* node)
{
    if (id == sectionId)
    {
        // Built before the base class handles the change, so that the new section's widgets are
        // there to be shown. A section without legends passes an empty list, which clears those of
        // the section before.
        buildSection(section());
        const int s = section();
        captioner.setMeterLegends(s >= 0 && s < static_cast<int>(legends.size())
                                      ? legends[static_cast<size_t>(s)]
                                      : std::vector<gui_models::MeterLegend>{});
    }
    FxSectionPage::listener_callback(id, node);
    // The section's knobs place their values among what shows with them.
    if (id == sectionId) resized();
}

void FxStripPage::sectionLegends(int s, std::vector<gui_models::MeterLegend> shown)
{
    if (s < 0 || s >= static_cast<int>(legends.size())) return;
    legends[static_cast<size_t>(s)] = std::move(shown);
    // Legends of a hidden section are only stored; listener_callback hands them over when its tab
    // is chosen.
    if (s == section()) captioner.setMeterLegends(legends[static_cast<size_t>(s)]);
}

void FxStripPage::resized()
{
    for (int i = 0; i < tabCount() && i < static_cast<int>(look.tabPlaces.size()); ++i)
    {
        const juce::Point<int> at = look.tabPlaces[static_cast<size_t>(i)];
        layout::apply({{"section tab", tab(i), {at.x, at.y}}});
    }
    // Sections not made yet have no table to place.
    for (const auto& table : tables)
        if (table != nullptr) table->place();
}

void FxStripPage::paint(juce::Graphics& g)
{
    const int s = section();
    if (s >= 0 && s < static_cast<int>(backgrounds.size()) && backgrounds[static_cast<size_t>(s)].isValid())
        g.drawImageAt(backgrounds[static_cast<size_t>(s)], 0, headerHeight);
    paintMeters(g, s);
}

bool FxStripPage::slotOn(int slot) const
{
    const ncl::Cpar* p = bound(slot);
    return p != nullptr && p->getPos() != 0;
}

void FxStripPage::drawLed(juce::Graphics& g, const juce::Image& led, int x, int y, bool lit)
{
    const juce::Rectangle<int> frame = gui_modules::Pictures::frameRect(led, 2, lit ? 0 : 1);
    g.drawImage(led, x, y, frame.getWidth(), frame.getHeight(), frame.getX(), frame.getY(), frame.getWidth(),
                frame.getHeight());
}

void FxStripPage::drawNeedle(juce::Graphics& g, const gui_models::NeedleGeometry& needle, int pos,
                             juce::Point<int> pivot, int greyIndex)
{
    // needleTip gives an offset, so a different pivot moves the whole line and not just its foot.
    const juce::Point<int> tip = gui_models::needleTip(needle, pos) + pivot;
    g.setColour(grey(greyIndex));
    g.drawLine(float(tip.x), float(tip.y), float(pivot.x), float(pivot.y), 2.0f);
}

juce::Colour FxStripPage::grey(int n)
{
    return juce::Colour(col_greyscale[std::clamp(n, 0, 8)]);
}
