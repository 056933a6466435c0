#pragma once

#include "core/colors.h"
#include "gui/models/DynModelPage.h"

#include <vector>

// A compressor page whose gain reduction moves a drawn needle: the position law of its model, the
// needle's geometry and colours, and what stands in the window while the compressor is off.
class CompNeedlePage : public DynModelPage
{
public:
    // Display state: the needle position of the last tick.
    int needlePos = 0;
    bool needleOn = false;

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

    CompNeedlePage(const Look& look, std::span<const PageRow> table);

    // The off look of an amber meter window: half amber, then half black over it.
    static void amberDim(juce::Graphics& g, const gui_models::NeedleGeometry& needle);

    const Look& look;
    // The colour of the meter's face in its window, under the marks and the needle.
    static constexpr juce::uint32 faceColour = colours::needleFace;

    // A mark of the meter's scale: the value and where the needle stands for it.
    struct Mark
    {
        float db;
        double angle;
    };
    // The marks the face shows: those inside the window, far enough apart to be read.
    const std::vector<Mark>& marks() const { return faceMarks; }

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;
    // Drawn between the background and the needle.
    virtual void paintPanel(juce::Graphics&) {}

private:
    // The meter's face in its window: a scale whose marks stand where the model's law puts the
    // needle for their values.
    void paintFace(juce::Graphics& g) const;

    std::vector<Mark> faceMarks;
};
