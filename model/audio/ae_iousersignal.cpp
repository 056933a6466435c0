/*
 * Builds the "user" node in one of two shapes: an index below numTaps gives a tap with four
 * settings, a higher one a return with just group and input. Only a return acts on an update,
 * taking over the router input of the source it names.
 */
#include "model/audio/ae_iousersignal.h"

#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

namespace ae
{

const char* const Ciousersignal::grpnamestrings[12] = {"OFF", "CH",      "AUX",    "BUS", "MAIN", "MTX",
                                                       "OFF", "CHANNEL", "AUX CH", "BUS", "MAIN", "MATRIX"};
const char* const Ciousersignal::tappointstrings[4] = {"PRE", "POST", "PRE FADER", "POST PROCESSING"};
const char* const Ciousersignal::outpointstrings[6] = {"L+R", "L", "R", "L+R MONO", "LEFT", "RIGHT"};

Ciousersignal::Ciousersignal(Csource* owner, int index_)
    : Cnode(owner, "user", nullptr, 0), index(index_), source(owner)
{
    if (index < numTaps)
    {
        grp = enumPar(this, "grp", "GROUP", 2, 6, grpnamestrings, true);
        in = intPar(this, "in", "IN", 2, 1, 40);
        tap = enumPar(this, "tap", "TAP POINT", 1, 2, tappointstrings, true);
        lr = enumPar(this, "lr", "SIGNAL", 0, 3, outpointstrings, true);
        return;
    }
    // tap and lr stay null for a return.
    grp = enumPar(this, "grp", "GROUP", 2, 12, Csource::grpnamestrings_rtn, true);
    in = intPar(this, "in", "IN", 2, 1, 64);
}

void Ciousersignal::update(unsigned)
{
    if (index < numTaps) return;
    const int id = Csource::idOf(grp->getPos(), in->getPos() + 1);
    Csource* from = id > 0 ? source->io->source(id) : nullptr;
    // An id of 0 or less, a missing source and an unavailable one all end at the off index.
    rtrIn = from != nullptr && from->available ? from->rtrIn.load() : source->io->offIndex();
    // Comes after the store, because the mode's change reads rtrIn.
    source->mode->notify();
}

} // namespace ae
