#pragma once

#include "gui/models/DynModelPage.h"

// A compressor page whose gain reduction moves a drawn needle: the position law of its model, the
// needle's geometry and colours, and what stands in the window while the compressor is off.
class CompNeedlePage : public DynModelPage
{
public:
    // Display state: the needle position of the last tick.
    int needlePos = 0;

    struct Look
    {
        const char* background;
        gui_models::NeedleGeometry needle;
        NeedleColours colours;
        // The rectangle the tick repaints.
        juce::Rectangle<int> meterArea;
        int (*law)(float gain);
        // Drawn before the needle while the compressor is off (or unbound).
        void (*dim)(juce::Graphics& g, const gui_models::NeedleGeometry& needle);
    };

    CompNeedlePage(const Look& look, std::span<const DynWidget> table);

    // The off look of an amber meter window: half amber, then half black over it.
    static void amberDim(juce::Graphics& g, const gui_models::NeedleGeometry& needle);

    const Look& look;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;
    // Drawn between the background and the needle.
    virtual void paintPanel(juce::Graphics&) {}
};
