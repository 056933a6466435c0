#pragma once

#include "core/ncl_listener.h"
#include "gui/models/PageCaptions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace ae
{
class Cfxunit;
}
namespace ncl
{
class Cpar;
}

// An effect model's editor page: a fixed panel whose widgets edit the 40 parameter slots of the
// effect unit it is bound to. A page given a unit (an effect window's) shows that unit; a page
// without one (the insert page's) follows the selected effect unit at every use, so its meters
// move to another unit as soon as the selection does. A page reads meters only while it is on
// screen: a hidden page neither reads the unit's levels nor asks the console for them.
class FxModelBase : public juce::Component,
                    public ncl::ClistenCallbackHandler,
                    public gui_models::CaptionedPage
{
public:
    static constexpr int pageWidth = 1096;
    static constexpr int pageHeight = 336;
    // The channel-strip and mastering pages carry a row of section tabs above their panel.
    static constexpr int tallPageHeight = 408;
    static constexpr int meterTickId = 9;
    // The slot of the insert's own switch in a binding; the unit's slots are 0..39.
    static constexpr int insertSlot = -1;
    // What the insert's switch is named on the pages that show it.
    static constexpr const char* insertName = "INSERT";
    // A return value scaled to linear gain at or below this is silence.
    static constexpr double silence = 5e-7;

    explicit FxModelBase(int height = pageHeight, bool metered = false);
    ~FxModelBase() override;

    // Binds every widget and listener of the page to `ins` (the switch of the insert that holds the
    // unit) and the unit's `params` [0..39]; null `params` lets go of every one.
    virtual void setParams(ncl::Cpar* ins, ncl::Cpar** params);
    // The unit this page shows from now on, 0..15; -1 follows the selected effect unit.
    virtual void setFxIndex(int index) { fxIndex = index; }
    // The analyser of the page, if it has one, follows this unit.
    virtual void followRta() {}

    // Effect unit `fx` (0-based), or null outside 0..15.
    static ae::Cfxunit* unitAt(int fx);
    // The unit the page shows now: its own, else the selected one.
    int unitIndex() const;
    ae::Cfxunit* unit() const;

    // A unit's return value (in 2^-11 of linear gain) in dB; none for silence, which shows as the
    // indicator's floor.
    static std::optional<double> returnLevel(int raw);

    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    // The captions lie clear of every child but those drawn see-through over the controls, so
    // drawing them over the children hides nothing.
    void paintOverChildren(juce::Graphics& g) override;

    // The names and scales written over the page, and the texts that found no clear place.
    const std::vector<gui_models::Caption>& captions() { return captioner.captions(); }
    gui_models::PageCaptioner& pageCaptions() override { return captioner; }
    juce::StringArray uncaptioned() { return captioner.uncaptioned(); }

    // The parameter a slot is bound to now (insertSlot: the insert's switch), or null.
    ncl::Cpar* bound(int slot) const;
    // The value of the parameter a slot is bound to now, 0 when it has none.
    float boundValue(int slot) const;
    // The meter trigger while the page listens to it, else null.
    ncl::Cnode* meterSource() const { return meterListener.get_par(); }

    int fxIndex = -1;

protected:
    // Declares that `setParam` binds a widget to `slot` (or insertSlot) at every setParams.
    void bind(std::function<void(ncl::Cpar*)> setParam, int slot);
    // Declares that listener `l` follows `slot` at every setParams (re-pointed without a message).
    void bind(ncl::Clistener& l, int slot);
    // One meter tick of the unit the page shows, while the page is on screen.
    virtual void meterTick(ae::Cfxunit&) {}

    ncl::Cpar* const* params = nullptr;
    ncl::Cpar* insert = nullptr;
    // Names every knob, fader, switch, lamp and selector on show, by its parameter or as told.
    gui_models::PageCaptioner captioner{*this};

private:
    struct Binding
    {
        std::function<void(ncl::Cpar*)> setParam;
        int slot;
    };
    std::vector<Binding> bindings;
    const bool metered;
    // Declared last: released before anything the page's callbacks reach.
    ncl::Clistener meterListener{this, nullptr, meterTickId};
};
