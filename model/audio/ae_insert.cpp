#include "model/audio/ae_insert.h"

namespace ae
{

const char* const Cinsert::modestrings[6] = {"FX", "AUTO_X", "AUTO_Y", "FX", "AUTO - X", "AUTO - Y"};
const char* const Cinsert::insstrings[17] = {"NONE", "FX1",  "FX2",  "FX3",  "FX4",  "FX5",
                                             "FX6",  "FX7",  "FX8",  "FX9",  "FX10", "FX11",
                                             "FX12", "FX13", "FX14", "FX15", "FX16"};
const char* const Cinsert::statstrings[3] = {"-", "OK", "N/A"};

Cinsert::Cinsert(ncl::Cnode* strip, int index, Ectype k, bool isPost)
    : Cnode(strip, isPost ? "postins" : "preins", isPost ? "POST INSERT" : "PRE INSERT", 0), kindIndex(index),
      kind(k), post(isPost)
{
    const bool automix = post && kind == CH;
    on = boolPar(this, "on", "INSERT", 0x1);
    if (automix) mode = enumPar(this, "mode", "MODE", 0xA, 3, modestrings, true);
    ins = enumPar(this, "ins", "FX PROC", 0x2, 17, insstrings, false);
    if (automix) w = linPar(this, "w", "WEIGHT", 0x4, -12.0f, 12.0f, -0.1f, "%+.1f", 0.0f);
    stat = enumPar(this, "$stat", "STATE", 0, 3, statstrings, false);
}

} // namespace ae
