#pragma once

// The MIDI control surfaces as the model sees them. The MIDI device manager lies above the model
// and sets midiCom when it exists; the model calls a surface only while midiCom is set.
class Tavix
{
public:
    virtual ~Tavix() = default;

    virtual void set_transportleds() = 0;
    virtual void check_playerleds(int source) = 0;
    virtual void check_player(int source) = 0;
    virtual void set_transportnumber(int source, bool selected) = 0;
    // Which of the surface's 8 strips shows the given strip position (76 + n for DCA n); -1 for none.
    virtual int check_channel(int strip) = 0;
    virtual void check_solo(int strip, int solo) = 0;
    virtual void set_phantom(int strip) = 0;
};

class CMidiCom
{
public:
    virtual ~CMidiCom() = default;

    // Surface 0 and surface 1.
    Tavix* tavix[2] = {};
};

// Null while there is no MIDI device manager.
extern CMidiCom* midiCom;
