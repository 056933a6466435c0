#pragma once

#include "model/audio/ae_nodeowner.h"

#include <atomic>

namespace ce
{

// One fader slot of a layer: what it controls (type, index, destination) and, for a MIDI
// controller, the controller value it sends and mirrors.
class Cfader : public ncl::Cnode, private ae::Cnodeowner
{
public:
    enum Etype
    {
        OFF,
        CH,
        BUS,
        DCA,
        MIDI,
        SEND,
        FX,
        SENDS
    };
    static const char* const typestrings[8];

    // `slot` 0-based; the node is numbered slot + 1. Read-only slots keep their selectors unless
    // written with force.
    Cfader(int area, int layer, ncl::Cnode* parent, int slot, bool readonly);

    void update_direct(unsigned bits) override;
    void update(unsigned bits) override;

    // Type and index, forced past the read-only flag; the destination is left as it is.
    void assign(Etype t, int index);

    int area;
    int layer;
    int slot;
    ncl::CparEnum* type;
    ncl::CparInt* i;
    ncl::CparInt* dst;
    // "n/a" unless the type is MIDI, then "val" 0..127.
    ncl::CparVar* value;
    // Last controller value seen or sent; written by the changing thread and the update thread.
    std::atomic<int> lastCc{0};
};

} // namespace ce
