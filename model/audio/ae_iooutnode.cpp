/*
 * Turns the group and input number chosen for a console output into one source id, then has the
 * owning Cio bring its router up to date.
 */
#include "model/audio/ae_iooutnode.h"

#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

namespace ae
{

Ciooutnode::Ciooutnode(ncl::Cnode* group, int outGroup_, int index_, int rtrSlot_)
    : Cnode(group, index_ + 1, nullptr, 0), rtrSlot(rtrSlot_), outGroup(outGroup_), grpIndex(index_)
{
    grp = enumPar(this, "grp", "GROUP", 0, Csource::numGroups, Csource::grpnamestrings, true);
    in = intPar(this, "in", "IN", 0, 1, 64);
    sourceId = intPar(nullptr, "$id", nullptr, 0, 0, Csource::numIds - 1);
}

void Ciooutnode::update_direct(unsigned)
{
    // Positions count from 0 but inputs from 1, so position 0 asks idOf() for input 1.
    sourceId->set(static_cast<float>(Csource::idOf(grp->getPos(), in->getPos() + 1)), true);
}

void Ciooutnode::update(unsigned)
{
    // Output group node, "out", then the io node.
    if (parent != nullptr && parent->parent != nullptr)
        static_cast<Cio*>(parent->parent->parent)->updateIORouter();
}

} // namespace ae
