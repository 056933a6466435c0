#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_specialsolo.h"

namespace ae
{

// The band a channel (usage 1) or bus (usage 2) compressor acts on: "dynxo". Its one section lives
// in the strip's DSP object, where the graph reads it back.
class Ccompxover : public ncl::Cnode, private Cnodeowner, public CspecialSolo
{
public:
    static const char* const xofltstrings[12];

    Ccompxover(ncl::Cnode* parent, int usage, int dspIndex);

    void update(unsigned bits) override;
    float getResponse(float f);

    ncl::Cpar* soloSwitch() override { return solo; }
    void routeSolo() override;

    ncl::CparLinFloat* depth = nullptr;
    ncl::CparEnum* type = nullptr;
    ncl::CparLogFloat* f = nullptr;
    ncl::CparLogFloat* q = nullptr;
    ncl::CparBool* solo = nullptr;
    int dspIndex = 0;
    int usage = 0;

private:
    void postSection();
};

} // namespace ae
