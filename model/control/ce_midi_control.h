#pragma once

#include "model/audio/ae_nodeowner.h"

#include <atomic>
#include <cstdint>
#include <memory>

template <int N> class Cstr;

namespace ae
{
class Cinsert;
}

namespace ce
{

// "midi": MIDI remote control of the mix. The eight switches choose the port (off, DIN, USB) of
// each kind of message: strip, group and effect values both ways, custom controls and MIDI
// faders, scene changes, and a SysEx command protocol.
class Cmidiengine : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int numEnables = 8;
    enum Eenable
    {
        ENCHCTL,
        ENFXCTL,
        ENCUSTCTL,
        ENSYSEX,
        ENMIDICC,
        ENSCENES,
        ENSHOWCTL,
        ENSCENETX
    };
    static constexpr int strips = 76;
    static constexpr int dcas = 16;
    static constexpr int groups = 24;
    static constexpr int fxUnits = 16;
    static constexpr int sysexCapacity = 32768;
    // The SysEx prefix of requests and replies: manufacturer identifier and product code.
    static const unsigned char sysexPrefix[4];

    // "OFF", "DIN", "USB".
    static const char* const ensw_devicetext[3];
    static const char* const ensw_shorttext[numEnables];
    static const char* const ensw_longtext[numEnables];

    explicit Cmidiengine(ncl::Cnode* parent);
    ~Cmidiengine() override;

    // The controller of strip index 0..83, -1 outside; and back, -1 for a controller without one.
    static int plan(int index);
    static int planIndex(int controller);

    // Strip position 0..75.
    void fader_change(int strip);
    void mute_change(int strip);
    void pan_change(int strip);
    // DCA 0..15.
    void dca_change(int dca);
    // Group index 0..23: DCAs, then mute groups.
    void group_mute_change(int group);
    // Unit 0..15; kind 0 insert state, 1 mix, 2 model, 3..39 the parameter slots.
    void fxpar_change(int unit, int kind);
    void midi_idx_cc(int enable, int ch, int index, int value);

    // MIDI channel 0..15. The control changes and notes are mirrored into the console tree's
    // custom controls and MIDI fader slots, whether or not they went out.
    void send_cc(int ch, int cc, int v);
    void send_note(int ch, int note, int v);
    void send_pgmchg(int ch, int program);
    // Status 0xB0 or 0x90.
    void scan_ccnote(int status, int ch, int number, int value);
    // The value of another control or MIDI fader slot on the same controller, -1 for none.
    int find_cc_cc(int layer, int block, int element, int ch, int cc);
    int find_cc_fdr(int area, int layer, int slot, int ch, int cc);

    void send_scene_change(int scene);
    void send_scene_id(int id);
    // A hexadecimal MIDI text; "D:" and "U:" choose the DIN or USB port for the rest of it.
    void send_midi_string(const char* text);

    // One received word, port 0 DIN or 1 USB, cable nibble 0. Feed from one thread.
    void midi_rx(int port, unsigned word);

    // Switches in the order of Eenable.
    ncl::CparEnum* enable[numEnables];

private:
    bool accepts(Eenable e, int port) const;
    // Cable 0 for DIN, 4 for USB; -1 while the switch is off.
    int cable(Eenable e) const;
    void sendCC(Eenable e, unsigned status, int controller, int value);
    void sendExternal(unsigned cin, unsigned status, int ch, int number, int v);
    int faderValue(int strip) const;
    int muteValue(int strip) const;
    int panValue(int strip) const;
    int dcaValue(int dca) const;
    int groupMuteValue(int group) const;
    // Sends a value when it differs from the one last sent or received.
    void sendChanged(std::atomic<uint8_t>& memory, Eenable e, unsigned status, int controller, int value);
    // The insert that holds the unit, null when it is in none.
    static ae::Cinsert* insertOf(int unit);
    int fxInsertValue(int unit) const;
    static int fxMixValue(int unit);
    static int fxSlotValue(const ncl::Cpar* slot);
    // Every value of a unit, the memory left as it is.
    void dumpFxUnit(int unit);
    void receiveChannel(unsigned status, int d1, int d2);
    void receiveEffect(unsigned status, int d1, int d2);
    void dumpRow(unsigned status);
    void receiveSysex(unsigned word);
    void sysexCommand();
    void sysexReply(int code);

    // Sent-value memory, 255 until a value went out or came in.
    std::atomic<uint8_t> sentFader[strips + dcas];
    std::atomic<uint8_t> sentPan[strips];
    std::atomic<uint8_t> sentMute[strips + groups];
    // Per unit: unused, mix, model, the 40 slots.
    std::atomic<uint8_t> sentFx[fxUnits][43];
    std::unique_ptr<Cstr<sysexCapacity>> sysexText;
    bool inSysex = false;
};

// Effect units 1..8 and 9..16 share MIDI channels 9..16.
inline constexpr int firstFxChannel = 8;

// Sends one MIDI word to the console's MIDI output.
void sendMidiWord(unsigned word);

} // namespace ce
