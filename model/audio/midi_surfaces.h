#pragma once

#include <atomic>

// The MIDI control surfaces as the model and the views see them. The MIDI device manager lies above
// the model and publishes itself in midiCom; callers reach a surface only while midiCom is set. Any
// thread may call: a surface does the work on the message thread.
class TavixStatus
{
public:
    virtual ~TavixStatus() = default;

    virtual void set_transportleds() = 0;
    virtual void check_playerleds(int source) = 0;
    virtual void check_player(int source) = 0;
    virtual void set_transportnumber(int source, bool selected) = 0;
    // Which of the surface's 8 strips shows the given strip position (76 + n for DCA n); -1 for none.
    virtual int check_channel(int strip) = 0;
    virtual void check_solo(int strip, int solo) = 0;
    virtual void set_phantom(int strip) = 0;
    // Anything soloed: the surface's CLEAR SOLO light flashes.
    virtual void check_clrsolo(bool any) = 0;
};

class MidiSurfaces
{
public:
    virtual ~MidiSurfaces() = default;

    // Surface 0 and surface 1.
    TavixStatus* tavix[2] = {};
};

// Null while there is no MIDI device manager.
extern std::atomic<MidiSurfaces*> midiCom;
