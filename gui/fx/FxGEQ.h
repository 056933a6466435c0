#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxButton;
class FxFader;
class RtaGraph;
} // namespace gui_modules

// The graphic EQ: 31 band faders and the trim, the STD/TRU switch and the analyser of the unit.
class FxGEQ : public FxModelBase
{
public:
    static constexpr int faderCount = 32;

    FxGEQ();
    ~FxGEQ() override;

    void setFxIndex(int index) override;
    void followRta() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    std::unique_ptr<gui_modules::FxButton> type;
    // Bands "20" to "20k", then TRIM.
    std::array<std::unique_ptr<gui_modules::FxFader>, faderCount> faders;
    std::unique_ptr<gui_modules::RtaGraph> rta;

private:
    juce::Image background;
};
