#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

// A vector scope of the stereo-imager page: the last blocks of scope samples the console sent,
// drawn as dots that fade with age. It advances once per meter packet and requests nothing itself.
class GonioScope : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int size = 148;
    static constexpr int frames = 16;
    static constexpr int frameBytes = 240;

    GonioScope(unsigned colour, bool unused);

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // Where a sample pair lands: the centre is (74, 74), b0 moves up and b1 left.
    static juce::Point<int> dotAt(uint8_t b0, uint8_t b1);

    const uint32_t colour;
    // Frame 0 the oldest, frame 15 the newest.
    std::array<std::array<uint8_t, frameBytes>, frames> history;
    ncl::Clistener listener;
};
