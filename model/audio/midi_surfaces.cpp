#include "model/audio/midi_surfaces.h"

CMidiCom* midiCom = nullptr;
