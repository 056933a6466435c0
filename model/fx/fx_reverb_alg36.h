#pragma once

// The delay-memory layout of DSP program 36, which the hall, room, chamber, plate, gated,
// reverse and blue plate reverbs share: 24 line write positions and the initial read pointers.
namespace ae
{

extern const unsigned alg36WriteTable[36];
extern const unsigned alg36ReadTable[66];

} // namespace ae
