#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx/ae_fxmodels.h"

// What the amplifier heads share: control and switch slots, the tone stack and the CAB SIM words.
namespace ae::amp
{

// A control 0..10 (DELUXE: 1..10) in steps of 0.1, or a switch.
void control(ncl::Cpar* slot, const char* key, const char* label, float min = 0.0f);
void toggle(ncl::Cpar* slot, const char* key, const char* label);

// The analogue tone stack N(s)/D(s), coefficients computed in double and stored as floats, merged
// with a first-order section into ten words.
void toneStack(float gain, const double* num, const double* den, const Cbiquad& first, float* sections);
// Ten section words to cd[first], cd[first + 2], ... .
void putEveryOther(float* cd, int first, const float* words, int count);

// Bypass word at cd[bypass], cabinet word two further on.
void cabSim(float* cd, int bypass, bool on, float cabinet48, float cabinet44);

// The output level law over x0..10 that three heads scale by their own factor.
float outLaw(float x, float x0);

} // namespace ae::amp
