#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// Output delay "dly" of a bus, main or matrix.
class Coutdly : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const modestrings[8];

    Coutdly(ncl::Cnode* strip, int busIndex);

    // A mode change redefines "dly" in the mode's unit.
    void update_direct(unsigned bits) override;
    // The delay in samples to the strip's bus block.
    void update(unsigned bits) override;

    ncl::CparBool* on = nullptr;
    ncl::CparEnum* mode = nullptr;
    ncl::CparLinFloat* dly = nullptr;
    int busIndex = 0;
};

} // namespace ae
