#pragma once

// A small single-precision complex toolkit and a Laguerre root finder, behind the third-order
// bilinear transform.

struct Scomplex
{
    float r;
    float i;
};

Scomplex Complex(float re, float im);
Scomplex Cadd(Scomplex a, Scomplex b);
Scomplex Csub(Scomplex a, Scomplex b);
Scomplex Cmul(Scomplex a, Scomplex b);
// Smith's division: by the larger of the divisor's parts first.
Scomplex Cdiv(Scomplex a, Scomplex b);
float Cabs(Scomplex z);
Scomplex Csqrt(Scomplex z);
Scomplex RCmul(float x, Scomplex a);

// One root of a[0] + a[1] z + .. + a[m] z^m, refined from the start value in x; at most 28
// iterations, after which the last value stands. its receives the iterations used.
void laguer(const Scomplex* a, int m, Scomplex* x, int* its);

// All m roots of a[0..m] into roots[1..m] (roots[0] is not written), sorted by ascending real part,
// polished on the full polynomial when asked. Tiny polynomials (largest real part of a coefficient
// below 1e-4) are scaled up first, so a's real parts may change. Degrees above 8 are left alone.
void zroots(Scomplex* a, int m, Scomplex* roots, bool polish);
