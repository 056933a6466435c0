#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/BoundValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// The 48 V switch of an input: it switches only after a press held for 11 ticks of the control
// engine's 100 ms heartbeat, and shows the hold as a filling pie.
class PhantomButton : public juce::Component, public ncl::ClistenCallbackHandler, public BoundValue
{
public:
    PhantomButton(int width, int height);

    void setParam(ncl::Cpar* par);
    void bindParam(ncl::Cpar* par) override { setParam(par); }
    ncl::Cpar* boundParam() const override { return static_cast<ncl::Cpar*>(listener.get_par()); }

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    // Starts or ends a hold.
    void arm(bool on);

    ncl::Clistener listener;
    ncl::Clistener tickListener;
    juce::Rectangle<float> indicatorArea{4.0f, 28.0f, 40.0f, 40.0f};
    juce::Rectangle<float> hitArea{0.0f, 20.0f, 48.0f, 48.0f};
    // Hold progress in degrees.
    int32_t progress = 0;
    bool armed = false;
    bool isOn = false;
    // Set by the page: full colours when true, a dimmed look otherwise; clicks work either way.
    bool available = false;
};

} // namespace gui_modules
