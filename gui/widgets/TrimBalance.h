#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <utility>

namespace ncl
{
class Cpar;
}
namespace ae
{
class Cchannel;
}

namespace gui_modules
{

// The input gain of a channel in one graphic: the trim handle moves up and down (-18..+18 dB), the
// balance handle left and right (-9..+9 dB), and the line through the trim handle tilts with the
// balance over a shaded area, so the picture shows the gain of each side. The lowest 72 pixels are
// the balance area, the rest the trim area.
class TrimBalance : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Timer
{
public:
    static constexpr int balanceArea = 72;

    TrimBalance(int w, int h, ae::Cchannel* channel);
    ~TrimBalance() override;

    // A null channel changes nothing.
    void setParam(ae::Cchannel* channel);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    // Opens the typed value entry of the area last pressed.
    void timerCallback() override;

    // The tilted line's y at x = 30 and at x = width - 30.
    std::pair<int, int> lineEnds() const;

    ncl::Cpar* trimParam() const;
    ncl::Cpar* balanceParam() const;

    // Trim and balance offsets in pixels: 0 at -18 dB and at -9 dB.
    float trimOffset = 0.0f;
    float balanceOffset = 0.0f;
    // 0 trim, 1 balance: where the last press happened.
    int mode = 0;
    juce::Point<int> lastPointer;
    std::array<juce::Label, 7> trimScale;
    std::array<juce::Label, 3> balanceScale;
    juce::Label trimCaption;
    juce::Label balanceCaption;
    // Where the trim's value entry points.
    juce::Component anchor;

private:
    ncl::Cpar* modeParam() const;

    ncl::Clistener trimListener;
    ncl::Clistener balanceListener;
};

} // namespace gui_modules
