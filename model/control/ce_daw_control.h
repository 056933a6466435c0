#pragma once

#include "model/audio/ae_nodeowner.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ce
{
class Cdawengine;
struct CmidiEvent;

// One strip of the emulated surface: what the DAW last sent for it, and its controls' messages.
class Cdawchannel : private ae::Cnodeowner
{
public:
    static constexpr int buttonCount = 8;
    // Order of the button states.
    enum Ebutton
    {
        SELECT,
        MUTE,
        SOLO,
        RECRDY,
        AUTO,
        VSELECT,
        INSERT
    };

    Cdawchannel(Cdawengine* engine, int index);

    void init();
    // Button -1 (fader touch) .. 6.
    void tx_button(int button, bool pressed);
    void tx_fader(int value);
    // Level 0..15; side 0 or 1, negative for both.
    void set_meter(int level, int side);

    Cdawengine* const engine;
    const int index;
    ncl::CparInt* fader;
    ncl::CparInt* buttons[buttonCount];
    ncl::CparStr* text1;
    ncl::CparStr* text2;
    ncl::CparInt* ring;
    ncl::CparInt* ringdot;
    int meterhold[2] = {};
    uint8_t meterled[2] = {};
};

// "daw": the console as a DAW remote surface (MCU with up to two extenders, or HUI) over DIN or
// USB MIDI. It mirrors what the DAW sends and turns the console's controls into the surface's
// messages.
class Cdawengine : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int strips = 25;
    static constexpr int masterStrip = 24;
    static constexpr int buttonStates = 168;
    static constexpr int sysexCapacity = 255;
    static constexpr int displaySize = 112;
    static constexpr int segments = 12;
    static constexpr int hostPages = 6;

    static const char* const configstrings_mcu[8];
    static const char* const configstrings_hui[8];
    static const char* const configstrings_mcu_d[4];
    static const char* const configstrings_hui_d[4];
    static const char* const presetstrings[16];

    explicit Cdawengine(ncl::Cnode* parent);

    void update_direct(unsigned bits) override;

    // Sends one event word for emulated unit 0..2; the cable follows the connection.
    void midi_tx(int unit, unsigned word);
    void tx_mcu_button(int note, bool pressed);
    void tx_hui_button(int id, bool pressed);
    void tx_nav_button(int direction, bool pressed);
    void area_button(int button, bool pressed);
    void userbutton(int button, bool pressed);
    void userrotary(int encoder, int delta);
    // Encoder -1 is the jog wheel, 0..23 the strips.
    void rotary(int encoder, int delta);

    // One received word from the DAW host; unit 0..2, cable nibble 0. Feed from one thread.
    void midi_rx_mcu(int unit, unsigned word);
    void midi_rx_hui(int unit, unsigned word);

    bool isHui() const { return emul->getPos() == 1; }
    // The unit's 112 characters of the MCU display, and the 12 segment characters.
    std::string mcuDisplay(int unit) const;
    std::string segmentDisplay() const;

    ncl::CparBool* on;
    ncl::CparEnum* conn;
    ncl::CparEnum* emul;
    ncl::CparEnum* config;
    ncl::CparBool* ccup;
    ncl::CparBool* disjog;
    ncl::CparEnum* preset;
    ncl::CparBool* dawon;
    ncl::CparInt* bpage;
    ncl::CparBool* btntouch;
    ncl::CparBool* btnvpot;
    ncl::CparBool* btnrecrdy;
    ncl::CparBool* btnauto;
    ncl::CparBool* btnvsel;
    ncl::CparBool* btninsert;
    // Not in the tree: widgets and the custom controls bind to them.
    ncl::CparInt* userpage;
    ncl::CparStr* timedisp;
    ncl::CparStr* assigndisp;
    // Only reset here; the custom controls drive the second (V-pot buttons).
    ncl::CparInt* freeint24;
    ncl::CparInt* freeint2;
    ncl::CparStr* huizones[8];
    ncl::CparInt* extraring[4];
    ncl::Cnode* buttonnode;
    // 0 off, 1 on, 2 flashing: MCU notes 0x28..0x73 and HUI switches of zones 8..28.
    ncl::Cpar* buttons[buttonStates];
    std::unique_ptr<Cdawchannel> channels[strips];

private:
    enum Esysex
    {
        MCU,
        HUI
    };

    int units() const;
    void tick(int accumulator, int delta, int unit, unsigned cw, unsigned ccw);
    void stepPage(int delta);
    void sysexWord(const CmidiEvent& e, Esysex protocol, int unit);
    // Collects one SysEx byte and runs a complete command; true when the rest of the word is to be
    // skipped.
    bool sysexByte(unsigned char b, Esysex protocol, int unit);
    void mcuCommand(int unit);
    void huiCommand(int unit);
    void mcuReply(int unit, const unsigned char* bytes, int count);
    void setSegment(int position, char c);
    void publishSegments();

    // Accumulators: the jog wheel, strips 0..23, HUI extra-page encoders 0..4.
    int accu[30] = {};
    unsigned char sysex[sysexCapacity] = {};
    int sysexCount = 0;
    bool inSysex = false;
    int huiFaderMsb = 0;
    int huiFaderZone = -1;
    int huiLedZone = -1;
    bool jogToEncoder = false;
    // The displays are written by the receiving thread and cleared by a change of the emulation.
    mutable juce::SpinLock displayLock;
    char display[3][displaySize];
    char segment[segments];
};

// The DAW tables' entries: the first MCU button note, the first HUI button id, and the base of
// the HUI entries that the editor handles itself.
inline constexpr int firstMcuEntry = 0x28;
inline constexpr int firstHuiId = 64;
inline constexpr int huiSpecial = 1000;

} // namespace ce
