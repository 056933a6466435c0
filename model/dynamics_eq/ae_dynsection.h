#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"

#include <juce_core/juce_core.h>

class CaudioEngine;

namespace ncl
{
class Cnode;
}

namespace ae
{
class Cdynamics;

// Where a side chain or crossover keeps its section in the DSP layer, with the lock its writers and
// the graph's readers share. Both null without an engine or for a usage that has none.
struct Cdynsection
{
    Cbiquad* section = nullptr;
    juce::SpinLock* lock = nullptr;
};

Cdynsection sidechainSection(CaudioEngine* engine, int usage, int index);
Cdynsection crossoverSection(CaudioEngine* engine, int usage, int index);

// The gate (usage 0) or dynamics block of the strip `strip`; null outside a strip.
const Cdynamics* dynamicsOf(ncl::Cnode* strip, int usage);

} // namespace ae
