#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// "osc" of an oscillator source: level, signal and frequency of one of the two oscillators.
class Cosccfg : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const modestrings[3];

    Cosccfg(ncl::Cnode* source, int index);

    // Hands the settings to the mixing DSP.
    void update(unsigned bits) override;

    ncl::CparLinFloat* lvl = nullptr;
    ncl::CparEnum* mode = nullptr;
    ncl::CparLogFloat* f = nullptr;
    int index = 0;
};

} // namespace ae
