#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxFader;
}

// The phaser: eleven knobs, the STAGES fader and a graph of the envelope that ATTACK, HOLD and
// RELEASE shape. The page shows no insert switch.
class FxPhaser : public FxTablePage
{
public:
    static constexpr int attackSlot = 6, holdSlot = 7, releaseSlot = 8, stagesSlot = 10;
    // The graph's area, which a change of the envelope repaints.
    static inline const juce::Rectangle<int> graphArea{820, 91, 164, 88};

    FxPhaser();
    ~FxPhaser() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The graph's corners along x for the times in ms: start, end of attack, end of hold, end of
    // release. Times that add up to nothing draw no envelope at all.
    static std::array<int, 4> envelope(float attack, float hold, float release);

    std::unique_ptr<gui_modules::FxFader> stages;
    std::array<int, 4> x{graphArea.getX(), graphArea.getX(), graphArea.getX(), graphArea.getX()};

private:
    std::array<ncl::Clistener, 3> envelopeListeners;
};
