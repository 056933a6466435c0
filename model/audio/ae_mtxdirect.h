/*
 * Groups the direct input settings of a matrix with its matrix and bus numbers; the pointers are
 * plain views, owned by the Cnodeowner base.
 */
#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// Direct input "dir" of a matrix.
class Cmtxdirect : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const instrings[5];

    Cmtxdirect(ncl::Cnode* strip, int matrixIndex, int busIndex);

    ncl::CparBool* on = nullptr;
    ncl::CparLevel* lvl = nullptr;
    ncl::CparBool* inv = nullptr;
    ncl::CparEnum* in = nullptr;
    int matrixIndex = 0;
    int busIndex = 0;
};

} // namespace ae
