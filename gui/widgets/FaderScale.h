#pragma once

#include "gui/widgets/Fader.h"

#include <array>
#include <memory>

namespace gui_modules
{

// The dB captions beside a fader of type 2, at the eighths of its position range; other fader
// types get no visible captions.
class FaderScale : public juce::Component
{
public:
    static constexpr int numLabels = 9;
    static const char* const labelTexts[numLabels];

    FaderScale(int w, int h, FaderType type);
    FaderScale(int w, int h, FaderStyle style) : FaderScale(w, h, static_cast<FaderType>(style)) {}

    void resized() override;
    void setColor(unsigned int argb);

    FaderType faderType;
    std::array<std::unique_ptr<juce::Label>, numLabels> labels;
};

} // namespace gui_modules
