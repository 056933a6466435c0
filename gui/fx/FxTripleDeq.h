#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

namespace gui_modules
{
class DynEqGraph;
class FxButton;
class FxRadioButton;
class FxRotary;
} // namespace gui_modules
namespace ncl
{
class CparInt;
}

// The three-band dynamic EQ page: the controls of one band at a time, chosen with three tabs, and
// the response of all three bands with their live gain.
class FxTripleDeq : public FxModelBase
{
public:
    static constexpr int bandId = 0, unitId = 1;
    static constexpr int bands = 3, slotsPerBand = 9;
    // A band's slots from 9 (band - 1) on.
    enum BandSlot
    {
        thr,
        ratio,
        att,
        rel,
        filt,
        gain,
        freq,
        q,
        mode
    };

    FxTripleDeq();
    ~FxTripleDeq() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The band shown, 0..2.
    int band() const;
    ncl::CparInt& bandSelector() const { return *bandPar; }

    std::array<std::unique_ptr<gui_modules::FxRadioButton>, bands> tabs;
    std::unique_ptr<gui_modules::FxRotary> threshold, ratioKnob, attack, release, gainKnob, frequency, qKnob;
    std::unique_ptr<gui_modules::FxButton> modeSwitch;
    // By filter type: off, band pass, low pass 6 and 12, high pass 6 and 12.
    std::array<std::unique_ptr<gui_modules::FxRadioButton>, 6> filters;
    std::unique_ptr<gui_modules::DynEqGraph> graph;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    // The widget bound to each band slot.
    std::array<juce::Component*, slotsPerBand> bandWidget() const;

    ncl::Cpar** unitSlots = nullptr;
    juce::Image background;
    const std::unique_ptr<ncl::CparInt> bandPar;
    // Declared last: released before the widgets and the selector they reach.
    ncl::Clistener unitListener{this, nullptr, unitId};
    ncl::Clistener bandListener{this, nullptr, bandId};
};
