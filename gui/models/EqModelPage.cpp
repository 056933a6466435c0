#include "gui/models/EqModelPage.h"

#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"

EqModelPage::EqModelPage(const char* backgroundName, std::span<const PageRow> rows)
    : background(gui_modules::Pictures::get(backgroundName)), table(*this, rows, captioner)
{
    captioner.setGround(background);
}

juce::Component* EqModelPage::widget(int i) const
{
    const auto n = static_cast<size_t>(i);
    return n < table.size() ? &table.widget(n) : added[n - table.size()].first.get();
}

void EqModelPage::addWidget(std::unique_ptr<juce::Component> w, juce::Point<int> at)
{
    addAndMakeVisible(*w);
    added.emplace_back(std::move(w), at);
    resized();
}

void EqModelPage::setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands)
{
    table.bind(
        [=](int param)
        {
            return param == PageRow::on    ? on
                   : param == PageRow::mix ? second
                   : bands != nullptr      ? bands[param]
                                           : nullptr;
        });
    // Laid out now on screen, so that the values written at rest have their colours before the next
    // paint; a page off screen lays out at its first paint and decodes nothing before.
    if (isShowing()) captioner.captions();
    repaint();
}

void EqModelPage::resized()
{
    table.place();
    for (auto& [w, at] : added) layout::apply({{"model control", *w, {at.x, at.y}}});
}

void EqModelPage::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

void EqModelPage::paintOverChildren(juce::Graphics& g)
{
    captioner.paint(g);
}
