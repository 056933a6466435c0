#pragma once

#include <initializer_list>
#include <span>

namespace dsp
{
class Cdsp_fxproc;
}

// The delay-memory layout of DSP program 36, which the hall, room, chamber, plate, gated,
// reverse and blue plate reverbs share: 24 line write positions and the initial read pointers;
// and the helpers of the coefficient routines of that family.
namespace ae
{

extern const unsigned alg36WriteTable[36];
extern const unsigned alg36ReadTable[66];

namespace rvb
{
// A run of equal initial words cd[first..last].
struct Run
{
    int first, last;
    float value;
};

// Loads the family's initial read table and cd runs (the ones a subfamily shares, then the model's)
// into the cleared arrays and posts cf 0-45, cd 0-48, the write table and the read table with the
// initial flag.
void alg36Post(int unit, float* cf, float* cd, unsigned* tbl, std::initializer_list<Run> runs,
               std::span<const Run> shared = {});

// cf 30-45 of the hall, room, chamber and plate, with cf 30-31 = mix30.
void alg36HallWords(float* cf, float mix30);

// The initial load of the hall, room, chamber and plate: their cf 30-45, the cd words all four start
// from, a subfamily's shared runs, then the model's own runs.
void alg36HallPost(int unit, float* cf, float* cd, unsigned* tbl, float mix30,
                   std::initializer_list<Run> runs, std::span<const Run> shared = {});

// On a change of a code-0x10 slot: clears the reset word cf 34 and posts it, so that the read
// table may follow; false (nothing posted) otherwise.
bool beginPointers(dsp::Cdsp_fxproc* proc, unsigned bits, float* cf);

// The modulation pair of a control 0..100 at cf[i], cf[i + 1]; the second word is 0 at 0.
void modPair(float* cf, int i, float x);

// A tap `length` samples (at factor 1) behind a line written at base - 16, scaled by a factor:
// base - trunc(length * factor) in single precision.
unsigned tapBack(unsigned base, float length, float factor);
} // namespace rvb

} // namespace ae
