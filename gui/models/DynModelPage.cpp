#include "gui/models/DynModelPage.h"

#include "gui/models/PageWidgets.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <algorithm>

using gui_modules::FxButton;
using gui_modules::FxRadioButton;
using gui_modules::FxRotary;
using gui_modules::Pictures;

DynModelPage::DynModelPage(const char* backgroundName, std::span<const DynWidget> rows, bool hasMeter)
    : table(rows), background(Pictures::get(backgroundName)), metered(hasMeter)
{
    setSize(pageWidth, pageHeight);
    widgets.reserve(table.size());
    for (const DynWidget& w : table)
    {
        juce::Image picture = w.picture != nullptr ? Pictures::get(w.picture) : juce::Image();
        std::unique_ptr<juce::Component> c;
        if (w.kind == DynWidget::knob)
        {
            auto knob = std::make_unique<FxRotary>(w.w, w.h, picture, w.frames, nullptr, knobValueShow(w), 0);
            if (w.travel > 0) knob->travel = w.travel;
            c = std::move(knob);
        }
        else if (w.kind == DynWidget::label)
            c = std::make_unique<gui_modules::TextLabel>(w.w, w.h, 18.0f, col_greyscale[0], "TEXT",
                                                         juce::Justification::centred, false);
        else if (w.kind == DynWidget::button)
            c = std::make_unique<FxButton>(w.w, w.h, picture, w.lit, w.role, FxButton::Strip::sideBySide);
        else
        {
            auto radio = std::make_unique<FxRadioButton>(w.w, w.h, w.radioPos, picture, w.lit, w.role);
            radio->secondPos = w.secondPos;
            c = std::move(radio);
        }
        addAndMakeVisible(*c);
        widgets.push_back(std::move(c));
    }
}

ncl::Cpar* DynModelPage::paramOf(ae::Cdynamics& d, int param) const
{
    switch (param)
    {
    case DynWidget::on:
        return d.on;
    case DynWidget::mix:
        return d.mix;
    case DynWidget::gain:
        return d.gain;
    case DynWidget::keySolo:
        return d.sidechain != nullptr ? d.sidechain->solo : nullptr;
    default:
        return d.slots[param];
    }
}

void DynModelPage::setParams(ae::Cdynamics* d)
{
    dyn = d;
    for (size_t i = 0; i < table.size(); ++i)
    {
        if (table[i].kind == DynWidget::label) continue;
        ncl::Cpar* p = d != nullptr ? paramOf(*d, table[i].param) : nullptr;
        if (table[i].kind == DynWidget::knob)
            static_cast<FxRotary*>(widgets[i].get())->setParam(p);
        else
            static_cast<gui_modules::VexoButton*>(widgets[i].get())->setParam(p);
    }
    captionsChanged();
}

void DynModelPage::captionsChanged()
{
    captionCache.invalidate();
    repaint();
}

std::vector<gui_models::Caption> DynModelPage::layoutCaptions(juce::StringArray* unplaced)
{
    std::vector<gui_models::CaptionSource> sources;
    std::vector<juce::Rectangle<int>> keepClear;
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        const DynWidget& row = table[i];
        if (row.kind == DynWidget::label)
        {
            keepClear.push_back(widgets[i]->getBounds());
            continue;
        }
        juce::String name = row.caption != nullptr ? juce::String(row.caption) : juce::String();
        if (row.caption == nullptr && row.param == DynWidget::on) name = "ON";
        sources.push_back({widgets[i].get(), name});
    }
    // Whatever else the page shows (a graph, a transparent key) is kept clear too.
    for (auto* child : getChildren())
    {
        const bool tabled =
            std::any_of(widgets.begin(), widgets.end(), [child](const auto& w) { return w.get() == child; });
        if (!tabled && child->isVisible()) keepClear.push_back(child->getBounds());
    }
    return gui_models::layoutCaptions(sources, legends, getLocalBounds(), std::move(keepClear), unplaced);
}

const std::vector<gui_models::Caption>& DynModelPage::captions()
{
    return captionCache.get([this](juce::StringArray* unplaced) { return layoutCaptions(unplaced); });
}

juce::StringArray DynModelPage::uncaptioned()
{
    return gui_models::CaptionCache::unplaced([this](juce::StringArray* unplaced)
                                              { return layoutCaptions(unplaced); });
}

void DynModelPage::resized()
{
    // Also reached from setSize, before the widgets exist.
    for (size_t i = 0; i < widgets.size(); ++i)
        layout::apply({{"model control", *widgets[i], {table[i].x, table[i].y}}});
}

void DynModelPage::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    gui_models::paintCaptions(g, captions(), background);
    paintMeters(g);
}

void DynModelPage::visibilityChanged()
{
    if (!metered) return;
    meterListener.reassign(isVisible() && AE != nullptr ? AE->meterTrigger : nullptr);
}

void DynModelPage::listener_callback(int id, ncl::Cnode*)
{
    if (id != meterTickId || dyn == nullptr) return;
    meterTick(*dyn);
}

bool DynModelPage::isOn() const
{
    return dyn != nullptr && dyn->on->getPos() != 0;
}

bool DynModelPage::reducing(ae::Cdynamics& d) const
{
    return isOn() && d.getGRLed() != 0;
}

void DynModelPage::showLabelValues()
{
    if (dyn == nullptr) return;
    for (size_t i = 0; i < table.size(); ++i)
    {
        ncl::Cpar* p = paramOf(*dyn, table[i].param);
        if (table[i].kind != DynWidget::label || p == nullptr) continue;
        Cstr<32> text;
        p->getString(&text, true, true, false);
        static_cast<juce::Label*>(widgets[i].get())
            ->setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    }
}

void DynModelPage::drawLed(juce::Graphics& g, const juce::Image& led, int x, int y, bool lit)
{
    const int fw = led.getWidth() / 2;
    const int fh = led.getHeight();
    g.drawImage(led, x, y, fw, fh, lit ? 0 : fw, 0, fw, fh);
}

juce::Rectangle<int> DynModelPage::ledBounds(const juce::Image& led, int x, int y)
{
    return {x, y, led.getWidth() / 2, led.getHeight()};
}

void DynModelPage::storeLadder(int& held, int now, int count,
                               const std::function<juce::Rectangle<int>(int)>& led)
{
    const int was = held;
    held = now;
    const int lo = std::clamp(std::min(was, now), 0, count);
    const int hi = std::clamp(std::max(was, now), 0, count);
    if (lo == hi) return;
    juce::Rectangle<int> area = led(lo);
    for (int j = lo + 1; j < hi; ++j) area = area.getUnion(led(j));
    repaint(area);
}

void DynModelPage::drawNeedle(juce::Graphics& g, const gui_models::NeedleGeometry& geometry, int pos,
                              NeedleColours colours, const std::function<void(juce::Graphics&)>& dim) const
{
    const juce::Graphics::ScopedSaveState saved(g);
    const bool on = isOn();
    if (!on) dim(g);
    g.reduceClipRegion(geometry.window);
    const auto tip = gui_models::needleTip(geometry, pos);
    const auto px = static_cast<float>(geometry.pivot.x);
    const auto py = static_cast<float>(geometry.pivot.y);
    const auto dx = static_cast<float>(tip.x);
    const auto dy = static_cast<float>(tip.y);
    g.setColour(grey(on ? colours.on1 : colours.off1));
    g.drawLine(px + dx, py + dy, px, py, 2.0f);
    g.setColour(grey(on ? colours.on2 : colours.off2));
    g.drawLine(px - 1 + dx, py - 1 + dy, px - 1, py - 1, 2.0f);
}

juce::Colour DynModelPage::grey(int n)
{
    return juce::Colour(col_greyscale[n]);
}
