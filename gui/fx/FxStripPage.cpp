#include "gui/fx/FxStripPage.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/Pictures.h"

#include <algorithm>

FxStripPage::FxStripPage(const Look& l, bool metered) : FxSectionPage(l.tabs, metered), look(l)
{
    for (const char* name : look.backgrounds) backgrounds.push_back(gui_modules::Pictures::get(name));
    // Where neighbouring tabs overlap, the lower section's lies on top.
    for (int i = tabCount() - 1; i >= 0; --i) tab(i).toFront(false);
    widgets.reserve(look.table.size());
    for (const FxStripWidget& row : look.table)
    {
        std::unique_ptr<juce::Component> w = makePageWidget(row.widget);
        juce::Component* c = w.get();
        addChildComponent(*c);
        inSection(*c, row.section);
        bind([c](ncl::Cpar* p) { bindPageWidget(*c, p); }, row.widget.param);
        widgets.push_back(std::move(w));
    }
    resized();
}

void FxStripPage::resized()
{
    for (int i = 0; i < tabCount() && i < static_cast<int>(look.tabPlaces.size()); ++i)
        layout::apply(
            {{"section tab",
              tab(i),
              {look.tabPlaces[static_cast<size_t>(i)].x, look.tabPlaces[static_cast<size_t>(i)].y}}});
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        const DynWidget& w = look.table[i].widget;
        layout::apply({{"effect control", *widgets[i], {w.x, w.y}}});
    }
}

void FxStripPage::paint(juce::Graphics& g)
{
    const int s = section();
    if (s >= 0 && s < static_cast<int>(backgrounds.size()))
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
    const juce::Point<int> tip = gui_models::needleTip(needle, pos) + pivot;
    g.setColour(grey(greyIndex));
    g.drawLine(float(tip.x), float(tip.y), float(pivot.x), float(pivot.y), 2.0f);
}

juce::Colour FxStripPage::grey(int n)
{
    return juce::Colour(col_greyscale[std::clamp(n, 0, 8)]);
}
