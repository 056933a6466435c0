#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/BoundValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// A picture that steps a parameter by a fixed amount on each press (the plate reverb's arrow keys).
class FxPushButton : public juce::Component, public ncl::ClistenCallbackHandler, public BoundValue
{
public:
    FxPushButton(int width, int height, juce::Image picture, int increment);

    void bindParam(ncl::Cpar* p) override { param = p; }
    ncl::Cpar* boundParam() const override { return param; }

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The part of the widget its picture covers, what it shows of itself.
    juce::Rectangle<int> drawnBounds() const { return drawn; }

    juce::Image picture;
    // Not owned; the page writes it when it binds its parameters.
    ncl::Cpar* param = nullptr;
    int32_t increment;

private:
    juce::Rectangle<int> drawn;
};

} // namespace gui_modules
