/*
 * Holds the pointer through which callers find the MIDI surfaces.
 */
#include "model/audio/midi_surfaces.h"

std::atomic<MidiSurfaces*> midiCom{nullptr};
