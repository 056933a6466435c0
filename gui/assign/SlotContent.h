#pragma once

#include "model/control/ce_layeredit.h"

// What a fader entry shows on a slot tile, every number inside the table it indexes. Layers come
// from files and the console with any "i" 0..127, so an index past its table reads as 0.
struct SlotContent
{
    enum Kind
    {
        number,
        channel,
        dca,
        midi,
        send,
        fx
    };

    Kind kind = number;
    // channel: strip 0..75, -1 for the selected channel; dca: 0..15; midi: controller 0..127;
    // send: source strip 0..75, -1 for none; fx: 0 the unit's mix, 1..40 its generic slot.
    int index = 0;
    // midi: MIDI channel 0..15; send: destination 0..27; fx: unit 0..15.
    int dst = 0;
    // A SEND entry names its destination, a SENDS entry its source.
    bool destinationStyle = false;

    bool operator==(const SlotContent&) const = default;
};

SlotContent slotContent(const ce::CfaderEntry& e);
