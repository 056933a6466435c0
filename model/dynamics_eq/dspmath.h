#pragma once

// The filter mathematics of the dynamics, EQ and effect models, the DSP layer and the graphs: biquad
// designs (plain and matched), crossovers, responses, parameter maps and bilinear transforms.
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_complex.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"
