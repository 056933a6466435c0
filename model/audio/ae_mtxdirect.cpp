/*
 * Builds the direct input settings of a matrix, with update bit 0x1 for switch, level and phase
 * and 0x2 for the input choice.
 */
#include "model/audio/ae_mtxdirect.h"

namespace ae
{

const char* const Cmtxdirect::instrings[5] = {"OFF", "AES", "MON.PH", "MON.SPK", "MON.BUS"};

Cmtxdirect::Cmtxdirect(ncl::Cnode* strip, int matrix, int bus)
    : Cnode(strip, "dir", nullptr, 0), matrixIndex(matrix), busIndex(bus)
{
    on = boolPar(this, "on", "DIRECT IN", 0x1);
    lvl = levelPar(this, "lvl", "LEVEL", 0x1);
    inv = boolPar(this, "inv", "PHASE INV", 0x1);
    in = enumPar(this, "in", "INPUT", 0x2, 5, instrings, false);
}

} // namespace ae
