#pragma once

#include "core/ncl_listener.h"
#include "gui/models/DynMeterLaws.h"
#include "gui/models/DynModelBase.h"
#include "gui/models/PageCaptions.h"
#include "gui/widgets/FxButton.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace ncl
{
class Cpar;
}

using gui_modules::litFirst;
using gui_modules::litSecond;

// One widget of a page: its kind, picture, size, place, the parameter it edits and its flags.
struct DynWidget
{
    enum Kind
    {
        knob,
        button,
        radio,
        // A caption whose text the page sets from its parameter.
        label
    };
    // Parameters other than the numbered slots; keySolo is the side chain's listen switch.
    static constexpr int on = -1, mix = -2, gain = -3, keySolo = -4;

    Kind kind;
    // Null: an empty image (an invisible click area).
    const char* picture;
    int frames;
    int w, h, x, y;
    // on, mix, gain or a slot 0..18.
    int param;
    // Knobs: where the value label goes (0 none, 1 above, 2 below).
    int show;
    // Buttons: the frame that shows while lit, and whether they take clicks.
    gui_modules::FxButton::Frames lit;
    gui_modules::FxButton::Role role;
    // Radio buttons: the position they select, and a second one at which they are lit.
    int radioPos;
    int secondPos;
    // Knobs of 0 frames: the length the image travels; 0 keeps the knob's own.
    int travel = 0;
    // The name the page writes by the control; null: its parameter's own ("ON" for the on switch).
    const char* caption = nullptr;
};

constexpr DynWidget dynKnob(const char* pic, int frames, int size, int x, int y, int param, int show)
{
    return {DynWidget::knob,
            pic,
            frames,
            size,
            size,
            x,
            y,
            param,
            show,
            litSecond,
            gui_modules::FxButton::Role::key,
            -1,
            -1};
}

// One image that moves up `travel` pixels as its parameter rises.
constexpr DynWidget dynSlider(const char* pic, int w, int h, int x, int y, int param, int travel)
{
    return {
        DynWidget::knob, pic, 0, w, h, x, y, param, 0, litSecond, gui_modules::FxButton::Role::key, -1, -1,
        travel};
}

constexpr DynWidget dynLabel(int w, int h, int x, int y, int param)
{
    return {DynWidget::label,
            nullptr,
            0,
            w,
            h,
            x,
            y,
            param,
            0,
            litSecond,
            gui_modules::FxButton::Role::lamp,
            -1,
            -1};
}

constexpr DynWidget dynSwitch(const char* pic, int w, int h, int x, int y, int param,
                              gui_modules::FxButton::Frames lit)
{
    return {DynWidget::button, pic, 2, w, h, x, y, param, 0, lit, gui_modules::FxButton::Role::key, -1, -1};
}

constexpr DynWidget dynLamp(const char* pic, int w, int h, int x, int y, int param,
                            gui_modules::FxButton::Frames lit)
{
    return {DynWidget::button, pic, 2, w, h, x, y, param, 0, lit, gui_modules::FxButton::Role::lamp, -1, -1};
}

constexpr DynWidget dynLamp(const char* pic, int size, int x, int y, int param,
                            gui_modules::FxButton::Frames lit)
{
    return dynLamp(pic, size, size, x, y, param, lit);
}

constexpr DynWidget dynRadio(const char* pic, int size, int x, int y, int param, int pos,
                             gui_modules::FxButton::Frames lit, int secondPos = -1)
{
    return {DynWidget::radio,
            pic,
            2,
            size,
            size,
            x,
            y,
            param,
            0,
            lit,
            gui_modules::FxButton::Role::key,
            pos,
            secondPos < 0 ? pos : secondPos};
}

// The shared frame of the table-laid pages: builds the widgets of its table, binds them to the node
// and places them, and follows the meter trigger while it is shown. A hidden page reads no meters,
// so the console's meter subscription holds only what is on screen.
class DynModelPage : public DynModelBase, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int meterTickId = 9;

    DynModelPage(const char* background, std::span<const DynWidget> table, bool metered);

    void setParams(ae::Cdynamics* d) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The widget of table row i.
    juce::Component* widget(int i) const { return widgets[static_cast<size_t>(i)].get(); }
    int widgetCount() const { return static_cast<int>(widgets.size()); }
    // The meter trigger while the page listens to it, else null.
    ncl::Cnode* meterSource() const { return meterListener.get_par(); }

    // The names and scales the page writes over its background, laid out for the bound node, and
    // the texts that found no clear place (none on a page that reads whole).
    const std::vector<gui_models::Caption>& captions();
    juce::StringArray uncaptioned();
    // The meters the page paints.
    const std::vector<gui_models::MeterLegend>& meterLegends() const { return legends; }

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
    void addMeterLegend(gui_models::MeterLegend legend) { legends.push_back(std::move(legend)); }
    // The widgets were bound anew: the captions follow at the next paint.
    void captionsChanged();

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

    std::vector<gui_models::Caption> layoutCaptions(juce::StringArray* unplaced);

    std::span<const DynWidget> table;
    std::vector<std::unique_ptr<juce::Component>> widgets;
    juce::Image background;
    std::vector<gui_models::MeterLegend> legends;
    gui_models::CaptionCache captionCache;
    const bool metered;
    // Declared last: released before the widgets it could reach.
    ncl::Clistener meterListener{this, nullptr, meterTickId};
};
