#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_specialsolo.h"

namespace ae
{

// Key filter and key source of a gate or dynamics block ("gatesc" for usage 0, "dynsc" otherwise).
// Its one section lives in the strip's DSP object, where the graph reads it back.
class Cdynsidechain : public ncl::Cnode, private Cnodeowner, public CspecialSolo
{
public:
    static const char* const scfltstrings[10];
    static const char* const chscstrings[41];
    static const char* const busscstrings[37];
    // Same taps, texts and order as the strip's own tap point.
    static const char* const* const sctapstrings;
    static const char* const bussctapstrings[12];

    Cdynsidechain(ncl::Cnode* parent, int usage, int dspIndex);

    void update(unsigned bits) override;
    // The dB response at f of the stored section; 0 where the usage has none.
    float getResponse(float f);

    ncl::Cpar* soloSwitch() override { return solo; }
    void routeSolo() override;

    ncl::CparEnum* type = nullptr;
    ncl::CparLogFloat* f = nullptr;
    ncl::CparLogFloat* q = nullptr;
    ncl::CparEnum* src = nullptr;
    ncl::CparEnum* tap = nullptr;
    ncl::CparBool* solo = nullptr;
    int dspIndex = 0;
    int usage = 0;

private:
    void postSection();
};

} // namespace ae
