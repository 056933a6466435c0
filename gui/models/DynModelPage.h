#pragma once

#include "core/ncl_listener.h"
#include "gui/models/DynMeterLaws.h"
#include "gui/models/DynModelBase.h"
#include "gui/models/PageCaptions.h"
#include "gui/models/PageRow.h"
#include "gui/models/PictureRows.h"
#include "gui/widgets/FxButton.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace ncl
{
class Cpar;
}

// The shared frame of the table-laid pages: builds the widgets of its table, binds them to the node
// and places them, and follows the meter trigger while it is shown. A hidden page reads no meters,
// so the console's meter subscription holds only what is on screen.
class DynModelPage : public DynModelBase, public ncl::ClistenCallbackHandler, public gui_models::CaptionedPage
{
public:
    static constexpr int meterTickId = 9;

    DynModelPage(const char* background, std::span<const PageRow> table, bool metered);

    void setParams(ae::Cdynamics* d) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    // The captions lie clear of every child but those drawn see-through over the controls, so
    // drawing them over the children hides nothing.
    void paintOverChildren(juce::Graphics& g) override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The widget of table row i.
    juce::Component* widget(int i) const { return &table.widget(static_cast<size_t>(i)); }
    int widgetCount() const { return static_cast<int>(table.size()); }
    // The meter trigger while the page listens to it, else null.
    ncl::Cnode* meterSource() const { return meterListener.get_par(); }

    // The names and scales the page writes over its background, laid out for the bound node, and
    // the texts that found no clear place (none on a page that reads whole).
    const std::vector<gui_models::Caption>& captions() { return captioner.captions(); }
    gui_models::PageCaptioner& pageCaptions() override { return captioner; }
    juce::StringArray uncaptioned() { return captioner.uncaptioned(); }
    // The meters the page paints.
    const std::vector<gui_models::MeterLegend>& meterLegends() const { return captioner.meterLegends(); }

protected:
    // One meter tick with the node bound: read the meters, store, repaint the meter's rectangle.
    virtual void meterTick(ae::Cdynamics&) {}
    // Drawn over the background from the stored display state.
    virtual void paintMeters(juce::Graphics&) {}

    // The node is bound and its "on" is on.
    bool isOn() const;
    // The node is on and its meters report gain reduction.
    bool reducing(ae::Cdynamics& d) const;
    // The labels of the table show their parameters' values.
    void showLabelValues();
    // A meter the page paints, named and scaled with the controls.
    void addMeterLegend(gui_models::MeterLegend legend) { captioner.addMeterLegend(std::move(legend)); }

    // A two-frame LED picture (frame 0 lit) at (x, y) at its frame size.
    static void drawLed(juce::Graphics& g, const juce::Image& led, int x, int y, bool lit);
    // Where drawLed draws `led` at (x, y).
    static juce::Rectangle<int> ledBounds(const juce::Image& led, int x, int y);
    // Stores `now` in `held`; true when that changed it. Every visible page ticks with every meter
    // packet, so a tick repaints only what changed.
    template <typename T> static bool store(T& held, T now)
    {
        if (held == now) return false;
        held = now;
        return true;
    }
    // Stores `now` in `held`, the lit LEDs of a ladder of `count` (LEDs below the number lit), and
    // repaints only the LEDs whose state changed, LED j covering `led(j)`.
    void storeLadder(int& held, int now, int count, const std::function<juce::Rectangle<int>(int)>& led);
    // The needle at `pos` clipped to its window: on colours while the node is on; else `dim` draws
    // first (unclipped) and the off colours follow.
    struct NeedleColours
    {
        int on1, on2, off1, off2;
    };
    void drawNeedle(juce::Graphics& g, const gui_models::NeedleGeometry& geometry, int pos,
                    NeedleColours colours, const std::function<void(juce::Graphics&)>& dim) const;
    static juce::Colour grey(int n);

private:
    ncl::Cpar* paramOf(ae::Cdynamics& d, int param) const;

    juce::Image background;
    gui_models::PageCaptioner captioner{*this};
    PictureRows table;
    const bool metered;
    // Declared last: released before the widgets it could reach.
    ncl::Clistener meterListener{this, nullptr, meterTickId};
};
