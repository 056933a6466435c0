#pragma once

#include "core/ncl_par.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <cstdint>

// Helpers that the fader strip's construction and its mode operations share.
namespace fader_strip_parts
{

// Send target numbering: buses 0..15, mains 16..19, matrices 20..27; 28 and 29 name no target.
inline constexpr int firstMain = 16;
inline constexpr int firstMatrix = 20;
inline constexpr int targetCount = 28;
inline constexpr int noTarget = 28;

inline uint32_t grey(int k)
{
    return strips::grey(k);
}

template <class P> ncl::Cpar* stripPar(int index, P* ae::Cchannel::*member)
{
    auto* s = CaudioEngine::stripAt(index);
    return s != nullptr ? s->*member : nullptr;
}

inline int busmaster()
{
    if (CE == nullptr || CE->local == nullptr) return noTarget;
    return CE->local->busmaster->getPos();
}

} // namespace fader_strip_parts
