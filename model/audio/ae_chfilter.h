#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// Filter block "flt" of an input channel: low cut, high cut and the tool filter, whose two numbered
// slots the tool type redefines.
class Cchfilter : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const lcslopestrings[8];
    static const char* const hcslopestrings[4];
    static const char* const toolstrings[8];

    Cchfilter(ncl::Cnode* strip, int channel);

    ncl::CparBool* lc = nullptr;
    ncl::CparBool* hc = nullptr;
    ncl::CparLogFloat* lcf = nullptr;
    ncl::CparLogFloat* hcf = nullptr;
    ncl::CparEnum* lcs = nullptr;
    ncl::CparEnum* hcs = nullptr;
    ncl::CparBool* tf = nullptr;
    ncl::CparEnum* mdl = nullptr;
    ncl::CparVar* slot[2] = {};
    int channel = 0;
};

} // namespace ae
