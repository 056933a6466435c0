/*
 * Shows a time as pairs of picture digits on black, with the h, m and s labels beside them. Both
 * setters turn their argument into a Clock through clockOf(), store it and ask for a repaint.
 * paint() then draws from the stored value alone, so the last time set stays up until the next
 * call.
 */
#include "gui/recorder/Time7seg.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"

namespace
{
constexpr const char* digitStrip = "font40_10H16_png";
}

Time7seg::Time7seg(int width, int height, int digits) : groups(digits / 2)
{
    const char* texts[] = {"h", "m", "s"};
    for (int k = 0; k < 3; ++k)
    {
        auto& label = units[static_cast<size_t>(k)];
        label = std::make_unique<gui_modules::TextLabel>(28, 20, 18.0f, col_greyscale[6], texts[k],
                                                         juce::Justification::centredLeft);
        layout::apply({{"unit", *label, {45 + 66 * k, 16}}});
        addAndMakeVisible(*label);
    }
    setSize(width, height);
}

Time7seg::~Time7seg() = default;

void Time7seg::setTime(int64_t ms)
{
    const recorder::laws::Clock c = recorder::laws::clockOf(ms);
    // With fewer than four groups the old hundredths are kept, since no digits would show new
    // ones.
    clock = {c.hours, c.minutes, c.seconds, groups >= 4 ? c.hundredths : clock.hundredths};
    repaint();
}

void Time7seg::setTimeInSeconds(int64_t seconds)
{
    const recorder::laws::Clock c = recorder::laws::clockOf(seconds * 1000);
    clock = {c.hours, c.minutes, c.seconds, clock.hundredths};
    repaint();
}

void Time7seg::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    const juce::Image strip = gui_modules::Pictures::get(digitStrip);
    const int values[] = {clock.hours, clock.minutes, clock.seconds, clock.hundredths};
    for (int k = 0; k < 4 && k < groups; ++k)
    {
        // Two digits end at 99: a value of 123 would ask for picture 12 of a ten-picture strip, so
        // its group stays black.
        if (values[k] >= 100) continue;
        for (const auto& [digit, x] :
             {std::pair{values[k] / 10, 7 + 66 * k}, std::pair{values[k] % 10, 27 + 66 * k}})
        {
            const juce::Rectangle<int> frame = gui_modules::Pictures::frameRect(strip, 10, digit);
            g.drawImage(strip, x, 6, frame.getWidth(), frame.getHeight(), frame.getX(), frame.getY(),
                        frame.getWidth(), frame.getHeight());
        }
    }
}
