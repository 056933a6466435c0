/*
 * Builds a page from a background picture and a table of rows: the constructor registers a binder
 * for each row that has a parameter, and later calls place or look up the widgets through the
 * table.
 */
#include "gui/fx/FxTablePage.h"

#include "core/ncl_par.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

FxTablePage::FxTablePage(const char* backgroundName, std::span<const PageRow> rows, bool metered)
    : FxModelBase(pageHeight, metered), background(gui_modules::Pictures::get(backgroundName)),
      table(*this, rows, captioner, layout::Overlap::group1)
{
    // Opaque means that the background has to cover the whole page, since paint fills nothing
    // else.
    setOpaque(true);
    captioner.setGround(background);
    // Unbound rows are skipped and get no parameter from here.
    for (size_t i = 0; i < table.size(); ++i)
        if (table.row(i).param != PageRow::unbound)
            bind([this, i](ncl::Cpar* p) { table.bindRow(i, p); }, table.row(i).param);
    table.nameRows(insertSlot, insertName);
}

FxTablePage::~FxTablePage() = default;

gui_modules::FxRotary& FxTablePage::knob(size_t i) const
{
    return static_cast<gui_modules::FxRotary&>(table.widget(i));
}

gui_modules::FxButton& FxTablePage::button(size_t i) const
{
    return static_cast<gui_modules::FxButton&>(table.widget(i));
}

void FxTablePage::resized()
{
    table.place();
}

void FxTablePage::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

void resetCutFilters(ncl::Cpar* lowCut, ncl::Cpar* highCut)
{
    // A missing filter is skipped and the other is still written.
    if (lowCut != nullptr) lowCut->set(20.0f, false, 0);
    if (highCut != nullptr) highCut->set(20000.0f, false, 0);
}
