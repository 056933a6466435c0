#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/OnScreenArea.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>
#include <cstdint>
#include <vector>

// One LED ladder of the meter page: a strip's or a DCA's level on one side, drawn by its block's
// `MeterLadders` with the LEDs of the fine 37-LED meter.
struct MeterLadder
{
    // The lit index before anything was read: every LED dark.
    static constexpr int nothingRead = INT_MAX;

    // Where it is drawn, in the space of its `MeterLadders`.
    juce::Rectangle<int> bounds;
    int32_t index = -1;
    // 0 strip input, 1 strip output, 10 and 11 the DCA pairs.
    int32_t source = 0;
    // The right side of a pair.
    bool side = false;
    // Whether the block shows it: a mono strip shows its one wide ladder, a stereo strip its pair.
    bool shown = false;
    // The first lit LED (0 at the top).
    int lit = nothingRead;
};

// All the LED ladders of one meter page block in one opaque component that follows the meter
// trigger once for all of them: on each packet it looks once whether it is on screen, reads the
// levels of the ladders that show, and repaints only the bands of LEDs that changed, joining a
// packet's bands where that repaints little more. A ladder that is not shown, or a block that
// does not follow the trigger, reads nothing and is dark.
class MeterLadders : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // Bands whose joined rectangle is at most this many times their own area are repainted as one.
    static constexpr int joinSlack = 2;

    explicit MeterLadders(int count);

    MeterLadder& ladder(int i) { return ladders[static_cast<size_t>(i)]; }
    const MeterLadder& ladder(int i) const { return ladders[static_cast<size_t>(i)]; }
    int ladderCount() const { return static_cast<int>(ladders.size()); }

    // Follows the meter trigger while on; darkens every ladder that is not shown, or all while off.
    void setFollowing(bool on);
    bool isFollowing() const { return listener.get_par() != nullptr; }

    // Where LED j of `l` is drawn.
    juce::Rectangle<int> ledRect(const MeterLadder& l, int j) const;
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

private:
    static bool readLevel(const MeterLadder& l, int& level);
    // Sets the first lit LED and returns the band of LEDs that changed (empty if none).
    juce::Rectangle<int> setLit(MeterLadder& l, int first);
    int firstLitFor(int level) const;
    void repaintJoined(const std::vector<juce::Rectangle<int>>& bands);

    std::vector<MeterLadder> ladders;
    int ledCount = 0;
    int ledPitch = 0;
    int ledLength = 0;
    int ledThickness = 0;
    int yellowLimit = 0;
    std::vector<int16_t> thresholds;
    std::vector<juce::Rectangle<int>> bands;
    gui_modules::KnownOnScreenArea screenArea;
    ncl::Clistener listener;
};
