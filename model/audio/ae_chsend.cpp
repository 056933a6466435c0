#include "model/audio/ae_chsend.h"

namespace ae
{

const char* const Cchmain::lvlnames[4] = {"MAIN 1", "MAIN 2", "MAIN 3", "MAIN 4"};

const char* const Cchsend::sendnames[Cchsend::count] = {
    "1",  "2",  "3",  "4",  "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12",
    "13", "14", "15", "16", "MX1", "MX2", "MX3", "MX4", "MX5", "MX6", "MX7", "MX8"};
const char* const Cchsend::modestrings[6] = {"PRE", "POST", "GRP", "TAP", "POST", "GROUP"};

Cchmain::Cchmain(ncl::Cnode* mainNode, int bus, int main, Ectype k)
    : Cnode(mainNode, main + 1, nullptr, 0), busIndex(bus), mainIndex(main), kind(k)
{
    on = boolPar(this, "on", "ON", 0);
    lvl = levelPar(this, "lvl", lvlnames[main], 0);
    pre = boolPar(this, "pre", "PRE", 0);
}

Cchsend::Cchsend(ncl::Cnode* sendNode, int index, int send, Ectype k)
    : Cnode(sendNode, sendnames[send], nullptr, 0), kindIndex(index), sendIndex(send), kind(k)
{
    on = boolPar(this, "on", "ON", 0x1);
    lvl = levelPar(this, "lvl", "SEND LVL", 0x1);
    if (kind == CH || kind == AUX)
    {
        pon = boolPar(this, "pon", "PRE ON", 0x1);
        mode = enumPar(this, "mode", "SEND MODE", 0x2, 3, modestrings, true);
        plink = intPar(this, "plink", "PAN LINK", 0x2, 0, 2);
        pan = linPar(this, "pan", "PAN", 0x1, -100.0f, 100.0f, -1.0f, "%+.f", 0.0f);
        return;
    }
    pre = boolPar(this, "pre", "PRE", 0x1);
    // A bus does not send to itself.
    if (kind == BUS && send == index)
        for (ncl::Cpar* p :
             {static_cast<ncl::Cpar*>(on), static_cast<ncl::Cpar*>(lvl), static_cast<ncl::Cpar*>(pre)})
            p->readonly(true);
}

} // namespace ae
