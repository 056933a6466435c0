/*
 * Converts a delay between metres, feet, milliseconds and samples and writes the results to the
 * delay widgets. Distances rest on a speed of sound of 343 m/s, and conversions to or from samples
 * on the rate from sampleRate.
 */
#include "gui/channel/DelayTexts.h"

#include "core/colors.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/aedrv_dummy.h"

#include <algorithm>

namespace delaytexts
{

namespace
{
constexpr double metresPerFoot = 0.3048;
constexpr double metresPerMs = 0.343;
constexpr double metresPerSecond = 343.0;
// Below this many samples a delay in metres is not shown: the console's shortest delay.
constexpr double fewestSamples = 16.0;

juce::String fmt(const char* format, double v)
{
    return juce::String::formatted(format, v);
}
} // namespace

// An out-of-range unit is clamped to the nearest row: -1 gives metres and 7 gives samples.
const std::array<const char*, scaleCount>& scale(int unit)
{
    static const std::array<const char*, scaleCount> rows[unitCount] = {
        {"150", "120", "90", "60", "30", "0.1 m"},
        {"500", "400", "300", "200", "100", "0.5 ft"},
        {"500", "400", "300", "200", "100", "0.5 ms"},
        {"500", "400", "300", "200", "100", "16"},
    };
    return rows[std::clamp(unit, 0, unitCount - 1)];
}

// The given unit's own text comes straight from d, and the others are worked out from it: 3.43 m
// at 48000 Hz gives 3.4 m, 11.3 ft, 10.0 ms and 480 samples. The rate must not be zero, as the
// samples case divides by it.
std::array<juce::String, unitCount> inAllUnits(int unit, double d, double rate)
{
    switch (unit)
    {
    case 0:
        // At 48000 Hz, 0.1 m comes to 13.99 samples, which the lower limit raises to 16.
        return {fmt("%.1f m", d), fmt("%.1f ft", d / metresPerFoot), fmt("%.1f ms", d / metresPerMs),
                fmt("%.0f", std::max(rate * d / metresPerSecond, fewestSamples))};
    case 1:
    {
        const double m = d * metresPerFoot;
        return {fmt("%.1f m", m), fmt("%.1f ft", d), fmt("%.1f ms", m / metresPerMs),
                fmt("%.0f", rate * m / metresPerSecond)};
    }
    case 2:
    {
        const double m = d * metresPerMs;
        const float samples = static_cast<float>(d) / 1000.0f * static_cast<float>(rate);
        return {fmt("%.1f m", m), fmt("%.1f ft", m / metresPerFoot), fmt("%.1f ms", d), fmt("%.0f", samples)};
    }
    // Two decimals here, as sample counts can stand for very short delays: 16 samples at 48000 Hz
    // are 0.11 m, 0.38 ft and 0.33 ms.
    default:
    {
        const float ms = static_cast<float>(d) * 1000.0f / static_cast<float>(rate);
        return {fmt("%.2f m", d * metresPerSecond / rate),
                fmt("%.2f ft", d * metresPerSecond / metresPerFoot / rate), fmt("%.2f ms", ms),
                fmt("%.0f", d)};
    }
    }
}

// Falls back to 48000 while there is no audio driver object to ask.
double sampleRate()
{
    return AEDRV != nullptr ? static_cast<double>(AEDRV->fs.load()) : 48000.0;
}

uint32_t faderColour(bool on)
{
    return on ? colours::lemon : colours::midGrey;
}

// The text pointers refer to strings that live only until this function returns.
void showInAllUnits(gui_modules::MultiSwitch& units, int unit, double d)
{
    const auto texts = inAllUnits(unit, d, sampleRate());
    for (int j = 0; j < unitCount; j++) units.setAuxText(j, texts[static_cast<size_t>(j)].toRawUTF8());
}

// The delay's value stays as it is; only its listeners are told. Relabelling stops at the shorter
// of the labels and the six texts, so a fader with fewer labels gets the topmost ones.
void rescale(ncl::Cpar& delay, std::span<const std::unique_ptr<gui_modules::TextLabel>> labels, int unit)
{
    delay.notify();
    const auto& texts = scale(unit);
    for (size_t k = 0; k < labels.size() && k < texts.size(); k++)
        labels[k]->setText(texts[k], juce::dontSendNotification);
}

} // namespace delaytexts
