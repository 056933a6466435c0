#pragma once

#include "core/ncl_par.h"

// Slot definitions that many effect models share.
namespace ae::fxs
{

// Filter corners: low cuts 20..400 Hz, high cuts 200 Hz..20 kHz, 51 steps each.
inline void loCut(ncl::Cpar* s, const char* key, const char* label, unsigned code)
{
    s->defineLogFloat(key, label, ncl::U_HZ | code, 20.0f, 400.0f, 51, "%.0f");
}

inline void hiCut(ncl::Cpar* s, const char* key, const char* label, unsigned code)
{
    s->defineLogFloat(key, label, ncl::U_HZ | code, 200.0f, 20000.0f, 51, "%kf");
}

// 0..100 in whole steps, in percent when unit is U_PCT.
inline void percent(ncl::Cpar* s, const char* key, const char* label, unsigned unit, unsigned code)
{
    s->defineLinFloat(key, label, unit | code, 0.0f, 100.0f, 1.0f, "%.0f");
}

} // namespace ae::fxs
