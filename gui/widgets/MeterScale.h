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

    // `flag`: captions in a row and centred (types 0 and 5), centred captions otherwise.
    MeterScale(int w, int h, Meter::MeterType type, bool flag);
    // The captions in a column beside a vertical meter, or centred in a row along a horizontal one.
    enum class Captions
    {
        column,
        row
    };
    MeterScale(int w, int h, Meter::Type type, Captions captions)
        : MeterScale(w, h, static_cast<Meter::MeterType>(type), captions == Captions::row)
    {
    }

    void resized() override;
    void setColor(uint32_t argb);

    Meter::MeterType type;
    bool flag;
    std::array<std::unique_ptr<juce::Label>, numLabels> labels;
};

} // namespace gui_modules
