#include "model/audio/ae_source.h"

namespace ae
{

const char* const Csource::modestrings[6] = {"M", "ST", "M/S", "MONO", "STEREO", "MID/SIDE"};

const char* Csource::grpnamestrings[2 * numGroups] = {
    "OFF",    "LCL",        "AUX",        "A",           "B",          "C",         "LK",
    "USB",    "CRD",        "MOD",        "PLAY",        "AES",        "USR",       "OSC",
    "BUS",    "MAIN",       "MTX",        "SEND",        "MON",        "OFF",       "LOCAL IN",
    "AUX IN", "AES50 A",    "AES50 B",    "AES50 C",     "LK CONNECT", "USB AUDIO", "EXP CARD",
    "MODULE", "USB PLAYER", "AES/EBU IN", "USER SIGNAL", "OSCILLATOR", "BUS",       "MAIN",
    "MATRIX", "FX SEND",    "MONITOR",
};

const char* Csource::grpnamestrings_ch[2 * numChannelGroups] = {
    "OFF",        "LCL",         "AUX",        "A",         "B",        "C",      "LK",
    "USB",        "CRD",         "MOD",        "PLAY",      "AES",      "USR",    "OSC",
    "BUS",        "MAIN",        "MTX",        "OFF",       "LOCAL IN", "AUX IN", "AES50 A",
    "AES50 B",    "AES50 C",     "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE", "USB PLAYER",
    "AES/EBU IN", "USER SIGNAL", "OSCILLATOR", "BUS",       "MAIN",     "MATRIX",
};

} // namespace ae
