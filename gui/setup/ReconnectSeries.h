#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The automatic reconnections after losses of one cause: each loss that comes before the connection
// made since the last one has stood for stableMs continues the series, and the wait before the next
// attempt doubles with it, so that a cause that persists costs a try now and then instead of a
// connection every few seconds. The first loss of a series is reconnected at once.
class ReconnectSeries
{
public:
    static constexpr uint32_t firstWaitMs = 2000;
    static constexpr uint32_t longestWaitMs = 60000;
    static constexpr uint32_t stableMs = 60000;

    // A loss at `now` for `cause`.
    void lost(const juce::String& cause, uint32_t now);
    // An attempt to connect again starts.
    void attempted() { ++tries; }
    // An automatic attempt could not connect at `now`: a further loss of the series' cause, or the
    // first loss of a series for `cause`.
    void failed(const juce::String& cause, uint32_t now);
    // An attempt has connected at `now`.
    void connected(uint32_t now);
    // The console has taken the whole state during this series.
    void statePushed() { pushed = true; }
    // The user connects or goes offline by hand: the series ends.
    void clear() { *this = ReconnectSeries(); }

    bool active() const { return losses > 0; }
    const juce::String& cause() const { return reason; }
    int lossCount() const { return losses; }
    int attempts() const { return tries; }
    bool wholeStatePushed() const { return pushed; }
    // The wait after the latest loss before the next attempt.
    uint32_t waitMs() const;
    // What is left of that wait at `now`.
    uint32_t remainingMs(uint32_t now) const;

private:
    juce::String reason;
    int losses = 0;
    int tries = 0;
    bool pushed = false;
    bool connectedSinceLoss = false;
    uint32_t lostAt = 0;
    uint32_t connectedAt = 0;
};
