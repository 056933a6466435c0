#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/models/PictureRows.h"

#include <memory>

namespace gui_modules
{
class DynEqGraph;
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
    // The table's rows: the three tabs, the knobs THR, RATIO, ATT, REL, GAIN, FREQ, Q, the mode
    // switch, and the filter types off, band pass, low pass 6 and 12, high pass 6 and 12.
    static constexpr size_t firstTab = 0, threshold = 3, ratioKnob = 4, attack = 5, release = 6, gainKnob = 7,
                            frequency = 8, qKnob = 9, modeSwitch = 10, firstFilter = 11, filters = 6;

    FxTripleDeq();
    ~FxTripleDeq() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The band shown, 0..2.
    int band() const;
    ncl::CparInt& bandSelector() const { return *bandPar; }
    juce::Component& widget(size_t row) const { return table.widget(row); }
    void paint(juce::Graphics& g) override;
    void resized() override;

    PictureRows table;
    std::unique_ptr<gui_modules::DynEqGraph> graph;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    ncl::Cpar** unitSlots = nullptr;
    juce::Image background;
    const std::unique_ptr<ncl::CparInt> bandPar;
    // Declared last: released before the widgets and the selector they reach.
    ncl::Clistener unitListener{this, nullptr, unitId};
    ncl::Clistener bandListener{this, nullptr, bandId};
};
