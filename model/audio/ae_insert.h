#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_types.h"

class CaudioEngine;

namespace ae
{

// Insert point "preins" or "postins" of a strip: an effect unit or, on input-channel post inserts,
// an automix slot.
class Cinsert : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const modestrings[6];
    static const char* const insstrings[17];
    static const char* const statstrings[3];

    // `index`: the strip's kind index.
    Cinsert(ncl::Cnode* strip, int index, Ectype kind, bool post);

    // Offline: a changed "ins" or "mode" reallocates the effect units and automix slots of all
    // strips; then this insert is switched in the DSP layer.
    void update(unsigned bits) override;
    // Offline: an automix mode frees the effect unit.
    void update_direct(unsigned bits) override;

    // The strip's automix gain in 1/256 dB (0 or below), as the meter packets give it; reading it
    // asks for the strip's meters.
    int getAutomixGain();
    // Stores the gain; 0 while offline.
    void setAutomixGain(unsigned int v);

    ncl::CparBool* on = nullptr;
    // Input-channel post inserts only.
    ncl::CparEnum* mode = nullptr;
    ncl::CparEnum* ins = nullptr;
    // Input-channel post inserts only.
    ncl::CparLinFloat* w = nullptr;
    ncl::CparEnum* stat = nullptr;
    int kindIndex = 0;
    Ectype kind = CH;
    bool post = false;
    // 0 none, 1..16 the effect unit, or the complement of an automix slot 0..15.
    int assignment = 0;
    // The assignment last handed to the DSP layer.
    int applied = 0;
    int automixGain = 0;

private:
    void switchInDsp(CaudioEngine& engine, unsigned bits);
};

} // namespace ae
