#pragma once

#include "core/colors.h"
#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxFader;
class TextLabel;
} // namespace gui_modules

// The five-band sub-bass page: mix and frequency knobs with their values written below, five band
// faders with the band centres written below, and a live level bar beside each fader.
class FxSubMonster : public FxTablePage
{
public:
    static constexpr int bands = 5;
    // Rows of the table: FREQ, MIX, then the band faders.
    static constexpr size_t freqKnob = 0, mixKnob = 1, firstFader = 2;
    static constexpr int mixTextId = 0, freqTextId = 1;
    static constexpr uint32_t barColour = colours::grassGreen;

    FxSubMonster();
    ~FxSubMonster() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    gui_modules::FxFader& fader(int j) const;

    // The rectangle bar j's height change repaints.
    static juce::Rectangle<int> barArea(int j);

    // The values written under the knobs and the band centres under the faders, which follow FREQ.
    std::unique_ptr<gui_modules::TextLabel> mixLabel, freqLabel;
    std::array<std::unique_ptr<gui_modules::TextLabel>, bands> bandLabels;
    // The level bars' state: bar heights, 0..182.
    std::array<int, bands> barHeights{};

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    void showValueText(gui_modules::TextLabel& label, int slot);

    // Declared last: released before the widgets they update.
    ncl::Clistener mixText{this, nullptr, mixTextId};
    ncl::Clistener freqText{this, nullptr, freqTextId};
};
