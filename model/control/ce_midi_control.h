#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ce
{

// "midi": MIDI remote control of the mix. The eight switches choose the port (off, DIN, USB) of
// each kind of message. Only the sends that the fader slots need go out yet; the strip, group and
// effect reports of the audio-engine model are accepted and send nothing.
class Cmidiengine : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int numEnables = 8;
    // "OFF", "DIN", "USB".
    static const char* const ensw_devicetext[3];
    static const char* const ensw_shorttext[numEnables];
    static const char* const ensw_longtext[numEnables];

    explicit Cmidiengine(ncl::Cnode* parent);

    // Strip position 0..75.
    void fader_change(int strip);
    void mute_change(int strip);
    void pan_change(int strip);
    // DCA 0..15.
    void dca_change(int dca);
    // Group index 0..23: DCAs, then mute groups.
    void group_mute_change(int group);
    // Unit 0..15; kind 0 insert state, 1 mix, 2 model, other values the generic parameters.
    void fxpar_change(int unit, int kind);

    // A control change on MIDI channel 0..15, sent when "enmidicc" is on, then mirrored into the
    // console tree's MIDI fader slots.
    void send_cc(int ch, int cc, int v);
    // Show scenes: the scene index 0.. of CE's list as bank select and program change on channel
    // 7 (enscenes); a scene id 1..16384 the same way on channel 8 (enscenetx); and the bytes that a
    // text of hexadecimal pairs names (enscenetx), which is read up to its first other character.
    void send_scene_change(int index);
    void send_scene_id(int id);
    void send_midi_string(const char* text);

    // The value step of another MIDI fader slot on the same channel and controller, or -1.
    int find_cc_fdr(int area, int layer, int slot, int ch, int cc);

    // Switches in the order of the tables: enchctl, enfxctl, encustctl, ensysex, enmidicc,
    // enscenes, enshowctl, enscenetx.
    ncl::CparEnum* enable[numEnables];
};

} // namespace ce
