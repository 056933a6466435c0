#pragma once

#include "gui/fx/FxTablePage.h"
#include "gui/widgets/FxParamType.h"

#include <memory>

namespace gui_modules
{
class Fx13Segment;
class Fx7Segment;
} // namespace gui_modules

// The gated reverb: nine knobs, a read-out of the value and unit of the knob last made active
// under the model's title, and a column of eight LEDs showing the louder output channel. The page
// shows no insert switch.
class FxGatedReverb : public FxTablePage
{
public:
    static constexpr int activeControlId = 0;
    static constexpr int preDelaySlot = 0, decaySlot = 2, hiFreqSlot = 7;
    static constexpr int leds = 8;
    // What a change of the meter repaints.
    static inline const juce::Rectangle<int> meterArea{154, 55, 32, 96};

    FxGatedReverb();
    ~FxGatedReverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The LEDs lit by the louder output channel at `level` (1/256 dB), 0..8.
    static int ledCount(int level);
    // Where LED j (0 the lowest) is drawn.
    static juce::Point<int> ledPosition(int j) { return {154, 125 - 10 * j}; }

    std::unique_ptr<gui_modules::Fx13Segment> title, unit;
    std::unique_ptr<gui_modules::Fx7Segment> value;
    int lit = 0;

protected:
    // What sets the gated reverb and the pages built like it apart: their knobs, background and
    // title, the knobs whose values read in kHz and with two decimals, and the knob shown first.
    struct Panel
    {
        std::span<const PageRow> rows;
        const char* background;
        const char* title;
        int titleWidth, titlePitch;
        int hiFreqSlot, decaySlot, firstShownSlot;
        gui_modules::FxParamType firstShownForm;
    };
    explicit FxGatedReverb(const Panel& panel);

    void meterTick(ae::Cfxunit& u) override;

private:
    const Panel panel;
    juce::Image lowLed, highLed;
    // Released before the read-outs it updates.
    ncl::Clistener activeListener;
};
