#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxButton;
class FxRotary;
} // namespace gui_modules

// The rack amp: eight knobs, and two switches (the insert and CAB SIM) each clicked in an area
// without a picture below the lamp that shows it.
class FxVexoAmp : public FxModelBase
{
public:
    static constexpr int knobCount = 8;

    FxVexoAmp();
    ~FxVexoAmp() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    std::unique_ptr<gui_modules::FxButton> insertLamp, insertArea;
    // PREAMP, BUZZ, PUNCH, CRUNCH, DRIVE, OUT GAIN, LOW EQ, HIGH EQ.
    std::array<std::unique_ptr<gui_modules::FxRotary>, knobCount> knobs;
    std::unique_ptr<gui_modules::FxButton> cabLamp, cabArea;

private:
    juce::Image background;
};
