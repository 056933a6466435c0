#pragma once

// Shared by the effect rack's tests and benchmarks: strips and effect units by index, a unit's
// model by code, and every insert emptied.

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"

namespace fxtest
{

inline ae::Cchannel* strip(int pos)
{
    return CaudioEngine::stripAt(pos);
}

inline ae::Cfxunit* unit(int u)
{
    return AE->fx->units[u];
}

// Unit u (0-based) runs the model `code` (the switch is made at once); false when its list has none.
[[nodiscard]] inline bool useModel(int u, int code)
{
    for (int i = 0; i < unit(u)->mdl->steps(); ++i)
        if (unit(u)->getModelCode(i) == code)
        {
            unit(u)->mdl->setPos(i);
            return true;
        }
    return false;
}

// Every insert holds no unit and every unit runs NONE; the model frees the units on its update
// thread, so a caller waits for that.
inline void emptyRack()
{
    for (int s = 0; s < CaudioEngine::numStrips; ++s)
        for (ae::Cinsert* ins : {strip(s)->preins, strip(s)->postins})
            if (ins != nullptr) ins->ins->setPos(0);
    for (int u = 0; u < CaudioEngine::numFxUnits; ++u) unit(u)->mdl->setPos(0);
}

inline bool rackIsFree()
{
    for (int u = 0; u < CaudioEngine::numFxUnits; ++u)
        if (unit(u)->a_chn->getPos() != 0) return false;
    return true;
}

} // namespace fxtest
