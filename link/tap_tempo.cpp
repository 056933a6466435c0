/*
 * Averages button presses into a tempo in press, then blinks the light at the period its owner
 * stores, one tick at a time.
 */
#include "link/tap_tempo.h"

namespace sfc
{

unsigned TapTempo::press(uint32_t now)
{
    const uint32_t d = now - lastTap;
    lastTap = now;
    // At an average of 50000 (500 ms), intervals of 455 to 549 ms continue the series; others
    // restart it.
    if (d > restartMs || (count != 0 && (average < 91 * d || average > 110 * d)))
    {
        count = 0;
        average = 0;
        return 0;
    }
    // Makes the next tick flash without waiting out a period, once the clock itself has passed
    // one.
    lastFlash = 0;
    const unsigned n = count + 1;
    // One division, so that equal intervals keep their exact average.
    average = (average * count + d * 100) / n;
    count = n;
    if (average < 10000 || average > 400000) return 0;
    return average / 100;
}

TapTempo::Light TapTempo::tick(uint32_t now)
{
    if (period == 0) return Light::unchanged;
    if (flashCount == 0) return Light::off;
    if (now - lastFlash >= period)
    {
        lastFlash = now;
        ticks = flashTicks;
        return Light::on;
    }
    // Lit on one tick, dark on the third after it; an endless count of -1 is not reduced.
    if (ticks > 0 && --ticks == 0)
    {
        if (flashCount > 0) --flashCount;
        return Light::off;
    }
    return Light::unchanged;
}

void TapTempo::reset()
{
    *this = TapTempo();
}

int TapTempo::flashCountOf(int tapflash)
{
    return tapflash == 2 ? -1 : tapflash == 1 ? 8 : 0;
}

} // namespace sfc
