#include "gui/channel/SendModel.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"

namespace sendmodel
{

ae::Cchannel* target(int s)
{
    if (AE == nullptr || s < 0 || s >= ae::Cchsend::count) return nullptr;
    // Mains sit between the buses and the matrices in the engine's table.
    return AE->buses[s < busSends ? s : s + 4];
}

uint32_t tapColour(const ae::Cchannel* strip, const ae::Cchsend* send)
{
    if (strip != nullptr && strip->ptap != nullptr && strip->ptap->getPos() > lastPreTap) return green;
    if (send != nullptr && send->pon != nullptr && send->pon->getPos() != 0) return yellow;
    return red;
}

} // namespace sendmodel
