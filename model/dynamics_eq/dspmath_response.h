#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"

// Piecewise-linear parameter maps, magnitude responses of runs of sections, and bilinear transforms
// of analogue sections. Analogue sections are polynomials in s, constant term first.

// x from x0..x1 onto y0..y1, clamped at both ends.
float linmap(float x, float x0, float x1, float y0, float y1);
// Three or five output points spread evenly over x0..x1, clamped.
float linmap3(float x, float x0, float x1, float y0, float y1, float y2);
float linmap5(float x, float x0, float x1, float y0, float y1, float y2, float y3, float y4);

// Magnitude in dB at f of n sections in series (0 dB for none) or in parallel (-48 dB for none),
// limited to -48..+48 dB. Evaluated for every point of every response curve: one sine and cosine
// pair per call, nothing allocated.
float bq_ser_response(float f, const Cbiquad* sections, int n, unsigned layout);
float bq_par_response(float f, const Cbiquad* sections, int n, unsigned layout);

// The bilinear transform without prewarping of (num0 + num1 s + num2 s^2) / (den0 + den1 s +
// den2 s^2), or of a first-order section when order2 is false; written to out in BQ_LAYOUT.
void bilin_z_trans_2(bool order2, float gain, float fs, const float* num, const float* den, float* out);
// The centre frequency, gain in dB (-127 below 5e-7) and Q of the peaking section the transform
// makes, or of an existing section in BQ_LAYOUT.
void bilin_z_trans_2_par(float gain, float fs, const float* num, const float* den, float* f_out, float* g_out,
                         float* q_out);
void get_pareq_params(float fs, const float* coef, float* f_out, float* g_out, float* q_out);
// A third-order analogue section with a zero at DC, merged with the first-order section that out[0..4]
// holds on entry (BQ_LAYOUT), into two sections out[0..9]. Made for passive networks: the poles are
// taken as real, the zeros may be a complex pair.
void bilin_z_trans_3(float gain, const float* num, const float* den, float* out);
