#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxPitchLaws.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxButton;
class FxRotary;
class TextLabel;
} // namespace gui_modules

// The pitch corrector's page: speed, amount and A4 knobs with their values, a keyboard of the
// notes allowed, a marker on the key the console detects, and two arcs around the amount knob:
// how far the detected pitch lies from its nearest semitone, and how far the corrected one does.
class FxPitchFix : public FxModelBase
{
public:
    static constexpr int keys = 12;
    static constexpr int speedTextId = 0, amountTextId = 1, a4TextId = 2;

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
    static juce::Point<int> keyAt(int k);

    std::array<std::unique_ptr<gui_modules::FxRotary>, 3> knobs;
    std::array<std::unique_ptr<gui_modules::FxButton>, keys> keyButtons;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> labels;
    // Display state.
    int detectedKey = fxlaws::noKey;
    // Samples of one A4 period at the engine's rate.
    double a4Period = 1.0;
    fxlaws::PitchNeedles needles;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image background, keyMarker;
    // Declared last: released before the labels they write.
    std::array<ncl::Clistener, 3> texts{
        {{this, nullptr, speedTextId}, {this, nullptr, amountTextId}, {this, nullptr, a4TextId}}};
};
