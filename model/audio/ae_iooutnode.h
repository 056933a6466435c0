#pragma once

#include "model/audio/ae_nodeowner.h"

#include <atomic>

namespace ae
{

// One output of the console, numbered i + 1 under its output group in "io/out": it names the source
// that feeds it by group and input number.
class Ciooutnode : public ncl::Cnode, private Cnodeowner
{
public:
    Ciooutnode(ncl::Cnode* group, int outGroup, int index, int rtrSlot);

    // "$id" follows "grp" and "in".
    void update_direct(unsigned bits) override;
    // The router follows the output's source.
    void update(unsigned bits) override;

    int rtrSlot = 0;
    int outGroup = 0;
    int grpIndex = 0;
    ncl::CparEnum* grp = nullptr;
    ncl::CparInt* in = nullptr;
    ncl::CparInt* sourceId = nullptr;
    std::atomic<bool> available{true};
};

} // namespace ae
