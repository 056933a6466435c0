/*
 * Counts the losses of one cause and turns the count into a capped, doubling wait; times are
 * compared as unsigned differences, which stay right when the millisecond counter wraps.
 */
#include "gui/setup/ReconnectSeries.h"

#include <algorithm>

void ReconnectSeries::lost(const juce::String& cause, uint32_t now)
{
    const bool stood = connectedSinceLoss && now - connectedAt >= stableMs;
    if (!active() || cause != reason || stood) *this = ReconnectSeries();
    reason = cause;
    ++losses;
    lostAt = now;
    connectedSinceLoss = false;
}

void ReconnectSeries::failed(const juce::String& cause, uint32_t now)
{
    if (!active())
    {
        // lost() starts a fresh series with no tries, so the attempt that failed is counted after
        // it.
        lost(cause, now);
        attempted();
        return;
    }
    ++losses;
    lostAt = now;
    connectedSinceLoss = false;
}

void ReconnectSeries::connected(uint32_t now)
{
    connectedAt = now;
    connectedSinceLoss = true;
}

uint32_t ReconnectSeries::waitMs() const
{
    // Losses 2, 3 and 6 give 2000, 4000 and 32000 ms; the seventh's 64000 is cut to 60000.
    if (losses <= 1) return 0;
    // Doubling from the first wait; the shift is bounded before it can overflow.
    const int doublings = std::min(losses - 2, 16);
    return std::min<uint32_t>(firstWaitMs << doublings, longestWaitMs);
}

uint32_t ReconnectSeries::remainingMs(uint32_t now) const
{
    const uint32_t waited = now - lostAt;
    return waited >= waitMs() ? 0 : waitMs() - waited;
}
