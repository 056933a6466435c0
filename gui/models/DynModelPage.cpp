/*
 * Common behaviour of the dynamics pages that are laid out from a table of rows. Binding turns
 * each row's number into a parameter of the node, and the same lookup later supplies the text of
 * label rows. While the page is visible, meter ticks reach the derived page's meterTick, which
 * stores display state and asks for repaints; paint then calls paintMeters to draw from that
 * state. The helpers at the end draw LEDs and needles and keep repaints small.
 */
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

// Members are constructed in declaration order, where captioner stands before table, so it exists
// when table receives it.
DynModelPage::DynModelPage(const char* backgroundName, std::span<const PageRow> rows, bool hasMeter)
    : background(Pictures::get(backgroundName)), table(*this, rows, captioner), metered(hasMeter)
{
    setSize(pageWidth, pageHeight);
    captioner.setGround(background);
}

ncl::Cpar* DynModelPage::paramOf(ae::Cdynamics& d, int param) const
{
    switch (param)
    {
    case PageRow::on:
        return d.on;
    case PageRow::mix:
        return d.mix;
    case PageRow::gain:
        return d.gain;
    case PageRow::keySolo:
        // A node without a side chain yields null here, so the row is bound to no parameter.
        return d.sidechain != nullptr ? d.sidechain->solo : nullptr;
    default:
        // Any other number is used directly as the index into slots, so a table row must hold a
        // valid slot index.
        return d.slots[param];
    }
}

void DynModelPage::setParams(ae::Cdynamics* d)
{
    dyn = d;
    table.bind([this, d](int param) { return d != nullptr ? paramOf(*d, param) : nullptr; });
    // The on switch is named by what it switches, the gate or the dynamics: its parameter's own name
    // is the same on both.
    if (d != nullptr)
    {
        Cstr<32> what;
        d->getLongName(&what);
        table.nameRows(PageRow::on, juce::String::fromUTF8(what.c_str()));
    }
    // Laid out now on screen, so that the values written at rest have their colours before the next
    // paint; a page off screen lays out at its first paint and decodes nothing before.
    if (isShowing()) captioner.captions();
    repaint();
}

void DynModelPage::resized()
{
    table.place();
}

void DynModelPage::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    paintMeters(g);
}

void DynModelPage::paintOverChildren(juce::Graphics& g)
{
    captioner.paint(g);
}

void DynModelPage::visibilityChanged()
{
    if (!metered) return;
    // Hiding the page assigns null and so ends the subscription. AE can be null as well, and then
    // the page shows without meters.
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
        ncl::Cpar* p = paramOf(*dyn, table.row(i).param);
        // The kind is tested before the cast below, which is valid only for rows whose widget is a
        // juce::Label.
        if (table.row(i).kind != PageRow::label || p == nullptr) continue;
        Cstr<32> text;
        p->getString(&text, true, true, false);
        static_cast<juce::Label&>(table.widget(i))
            .setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    }
}

void DynModelPage::drawLed(juce::Graphics& g, const juce::Image& led, int x, int y, bool lit)
{
    // The two frames lie side by side: the lit one starts at x 0, the unlit one at half the
    // picture's width.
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
    // The LEDs from lo up to but not including hi changed. Going from 3 to 6 of 12 repaints LEDs
    // 3, 4 and 5. With a count of 31, going from 31 to 33 clamps both ends to 31 and repaints
    // nothing, though `held` still takes 33.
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
    // Set after `dim` has drawn, which may need to cover more than the window. The saved state
    // restores the caller's clip on return.
    g.reduceClipRegion(geometry.window);
    const auto tip = gui_models::needleTip(geometry, pos);
    const auto px = static_cast<float>(geometry.pivot.x);
    const auto py = static_cast<float>(geometry.pivot.y);
    const auto dx = static_cast<float>(tip.x);
    const auto dy = static_cast<float>(tip.y);
    g.setColour(grey(on ? colours.on1 : colours.off1));
    g.drawLine(px + dx, py + dy, px, py, 2.0f);
    g.setColour(grey(on ? colours.on2 : colours.off2));
    // A second line, one pixel up and left of the first, gives the needle its two tones.
    g.drawLine(px - 1 + dx, py - 1 + dy, px - 1, py - 1, 2.0f);
}

juce::Colour DynModelPage::grey(int n)
{
    return juce::Colour(col_greyscale[n]);
}
