#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>

// A drawn page with a graph of the envelope that its ATTACK, HOLD and RELEASE times shape: the graph
// follows the three parameters, and is laid out afresh whenever the page is bound to a unit.
class FxEnvelopePage : public FxTablePage
{
public:
    // The graph's area, which a change of the envelope repaints.
    static inline const juce::Rectangle<int> graphArea{820, 91, 164, 88};

    // The slots of the three times in the model the page serves.
    FxEnvelopePage(const char* background, std::span<const PageRow> rows, int attackSlot, int holdSlot,
                   int releaseSlot);
    ~FxEnvelopePage() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    // Ids 0..2: one of the times changed. Other ids leave the graph alone.
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The graph's corners along x for the times in ms: start, end of attack, end of hold, end of
    // release. Times that add up to nothing draw no envelope at all.
    static std::array<int, 4> envelope(float attack, float hold, float release);

    std::array<int, 4> x{graphArea.getX(), graphArea.getX(), graphArea.getX(), graphArea.getX()};

private:
    std::array<int, 3> timeSlots;
    std::array<ncl::Clistener, 3> envelopeListeners;
};
