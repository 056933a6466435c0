#pragma once

#include "gui/fx/FxPitchLaws.h"
#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

namespace gui_modules
{
class TextLabel;
} // namespace gui_modules

// The pitch corrector's page: speed, amount and A4 knobs with their values, a keyboard of the
// notes allowed, a marker on the key the console detects, and two arcs around the amount knob:
// how far the detected pitch lies from its nearest semitone, and how far the corrected one does.
class FxPitchFix : public FxTablePage
{
public:
    static constexpr int keys = 12;
    static constexpr int speedTextId = 0, amountTextId = 1, a4TextId = 2;
    // The table's rows: the knobs SPEED, AMOUNT, A4, then the keys C to B.
    static constexpr size_t firstKey = 3;

    FxPitchFix();
    ~FxPitchFix() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // What a change of the needles or of the key marker repaints.
    static juce::Rectangle<int> arcArea();
    static juce::Rectangle<int> keyArea();
    // Where key k's button and the detected-key marker lie.
    static constexpr juce::Point<int> keyAt(int k)
    {
        const bool black = k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
        return {92 * k - 6, black ? 259 : 265};
    }

    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> labels;
    // Display state.
    int detectedKey = fxlaws::noKey;
    // Samples of one A4 period at the engine's rate.
    double a4Period = 1.0;
    fxlaws::PitchNeedles needles;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image keyMarker;
    // Declared last: released before the labels they write.
    std::array<ncl::Clistener, 3> texts{
        {{this, nullptr, speedTextId}, {this, nullptr, amountTextId}, {this, nullptr, a4TextId}}};
};
