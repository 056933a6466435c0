#pragma once

#include "gui/fx/FxModelBase.h"

#include <memory>

namespace gui_modules
{
class FxButton;
class FxRotary;
} // namespace gui_modules

// The body-resonance page: one large knob and the lamp of the insert that holds the unit.
class FxLumbrix : public FxModelBase
{
public:
    FxLumbrix();
    ~FxLumbrix() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<gui_modules::FxButton> insertLamp;
    std::unique_ptr<gui_modules::FxRotary> body;

private:
    juce::Image background;
};
