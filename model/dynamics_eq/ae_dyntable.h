#pragma once

namespace ncl
{
class Cnode;
class Cpar;
} // namespace ncl

namespace ae
{

// One gate, expander, compressor or special-dynamics model. A callback the model does not have yet
// is null; the dynamics block skips it.
struct Cdynmodel
{
    const char* code;
    const char* name;
    // The model's identity for the DSP layer, the GUI pages and the meter handler.
    int modelCode;
    void (*pardef)(ncl::Cpar** slots, int& count);
    void (*alginit)(int usage, int dspIndex, float* buffer);
    void (*parchg)(int usage, int dspIndex, bool on, ncl::Cpar** slots, unsigned bits, float* buffer);
    void (*init)(ncl::Cnode* block);
    float (*respf)(float level, ncl::Cpar** slots);
    // Bit 0 key filter available, bit 1 the dynamics page's option, bit 2 compressor crossover.
    int flags;
    // Per usage (gate, channel dynamics, bus dynamics, aux dynamics): offered in such blocks.
    unsigned char offered[4];
};

inline constexpr int numDynModels = 33;
inline constexpr int dynFlagKeyFilter = 1, dynFlagOption = 2, dynFlagCrossover = 4;

// Rows in the order the user's lists show them, which is not model-code order.
extern const Cdynmodel f_table[numDynModels];

} // namespace ae
