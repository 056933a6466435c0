#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cdynamics;
}
namespace ncl
{
class Cpar;
}

namespace gui_modules
{

class TimeCurve;

// A handle at one end of the envelope's ramps: horizontal drags set that time directly.
class TimeDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    TimeDrag(TimeCurve& curve, int index);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    TimeCurve& curve;
    // 0 attack, 1 hold, 2 release.
    const int index;
    bool pressed = false;
    int dragStart = 0;
    uint32_t colour;
};

// The time envelope of a gate or dynamics unit as a trapezoid: attack ramp, centred hold, release
// ramp, each as wide as its parameter's position over a full-scale width.
class TimeCurve : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr uint32_t green = colours::springGreen;
    static constexpr uint32_t automatic = colours::ashGrey;

    TimeCurve(int w, int h, ncl::Cnode* unit);
    ~TimeCurve() override;

    void setNode(ae::Cdynamics* unit);
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The current model's attack (0), hold (1) or release (2) parameter, or null.
    ncl::Cpar* timeParam(int index) const;

    bool grid = true;
    std::unique_ptr<ncl::Clistener> listener;
    ae::Cdynamics* unit = nullptr;
    std::array<std::unique_ptr<TimeDrag>, 3> handles;
    uint32_t colour;
    int attack = 0, release = 0, hold = 0;
    int x0 = 0, x1 = 0, x2 = 0, x3 = 0;
    const int timeScale;
    const int top;
};

} // namespace gui_modules
