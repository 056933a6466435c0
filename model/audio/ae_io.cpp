#include "model/audio/ae_io.h"

namespace ae
{

const char* Cio::outpgrpstrings[2 * numOutputGroups] = {
    "LCL",        "AUX",       "A",        "B",         "C",        "LK",          "USB",     "CRD",
    "MOD",        "REC",       "AES",      "LOCAL OUT", "AUX OUT",  "AES50 A",     "AES50 B", "AES50 C",
    "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE",    "RECORDER", "AES/EBU OUT",
};

} // namespace ae
