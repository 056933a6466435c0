#pragma once

#include "gui/widgets/Meter.h"

#include <array>
#include <memory>

namespace gui_modules
{

// The dB captions beside a level meter of type 0, 1, 2, 5 or 10; other types get none.
class MeterScale : public juce::Component
{
public:
    static constexpr int numLabels = 7;

    // The captions in a column beside a vertical meter, or centred in a row along a horizontal one.
    enum class Captions
    {
        column,
        row
    };
    MeterScale(int w, int h, Meter::Type type, Captions captions);

    void resized() override;
    void setColor(uint32_t argb);

    Meter::MeterType type;
    // Captions in a row and centred (types 0 and 5), centred captions otherwise.
    bool flag;
    std::array<std::unique_ptr<juce::Label>, numLabels> labels;
};

} // namespace gui_modules
