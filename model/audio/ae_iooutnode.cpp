#include "model/audio/ae_iooutnode.h"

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
    const int group = grp->getPos();
    const int input = static_cast<int>(in->value.load());
    const int id = input - 1 < Csource::grpcmax[group] ? Csource::grpoffset[group] + input - 1 : 0;
    sourceId->set(static_cast<float>(id), true);
}

} // namespace ae
