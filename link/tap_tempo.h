#pragma once

#include <cstdint>

namespace sfc
{

// Tap tempo of one user-control button, on screen or on a surface: presses average their intervals
// into a tap, and the button then flashes at the tapped period. Times are milliseconds of one
// wrapping clock.
struct TapTempo
{
    static constexpr uint32_t restartMs = 4000;
    // Ticks (50 ms each) a flash stays lit.
    static constexpr int flashTicks = 3;

    enum class Light
    {
        unchanged,
        on,
        off
    };

    // One press at `now`: the averaged interval in ms to tap, or 0 when the press only starts or
    // restarts the averaging, or the average lies outside 100 ms .. 4 s.
    unsigned press(uint32_t now);
    // One 50 ms tick at `now`: what the button's light does; unchanged while no period is set.
    Light tick(uint32_t now);
    void reset();
    // Flash counts from "tapflash": -1 for "ON", 8 for "8X", 0 for "OFF".
    static int flashCountOf(int tapflash);

    // Hundredths of a millisecond.
    unsigned average = 0;
    unsigned count = 0;
    uint32_t lastTap = 0;
    // Blink period of the tapped value in ms; 0 when the target blinks not.
    unsigned period = 0;
    uint32_t lastFlash = 0;
    // Flashes left; -1 flashes without end.
    int flashCount = 0;
    int ticks = 0;
};

} // namespace sfc
