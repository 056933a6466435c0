/*
 * Maps a card slot to its nodes and converts time parameters between step index and milliseconds
 * in 64-bit integers.
 */
#include "gui/recorder/RecorderCard.h"

#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"

#include <cmath>

namespace recorder
{

Card card(int slot)
{
    const int s = slot == 1 ? 1 : 0;
    return {AE->cards->ctl[s], AE->cards->config[s], AE->cards->status[s]};
}

ae::Cvexolive_common& shared()
{
    return AE->cards->vlivecommon;
}

int64_t ms(const ncl::Cpar* p)
{
    const auto step = static_cast<int64_t>(std::llround(p->stepSize()));
    // With a minimum of 0 and a step of 10, position 123 is 1230 ms.
    return static_cast<int64_t>(std::llround(p->minValue())) + static_cast<int64_t>(p->getPos()) * step;
}

void setMs(ncl::Cpar* p, int64_t value, bool force)
{
    // At least 1, so the division below cannot be by zero.
    const auto step = std::max<int64_t>(1, static_cast<int64_t>(std::llround(p->stepSize())));
    const int64_t from = value - static_cast<int64_t>(std::llround(p->minValue()));
    // 1239 ms gives step 123; times below the minimum give step 0.
    const int64_t index = from <= 0 ? 0 : from / step;
    p->setPos(static_cast<int>(std::min<int64_t>(index, p->steps() - 1)), force);
}

bool consoleAt48k()
{
    return AE->globals->clkrate->value.load() >= 46000.0f;
}

} // namespace recorder
