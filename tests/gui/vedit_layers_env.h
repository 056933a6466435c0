#pragma once

// The editor's own eleven fader layers in the console mirror, for the Init All test and benchmark.

#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

namespace veditlayers
{

inline ce::CfaderLayer* layer(int l)
{
    return CCE->faderareas[ce::CfaderAreas::veditArea]->layer(l);
}

// Fills every layer with sends, unlike anything the initial layers hold.
inline void scramble()
{
    for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
        for (int e = 0; e < layer(l)->count; ++e)
        {
            ce::Cfader* f = layer(l)->fader(e);
            f->type->setPos(ce::Cfader::SENDS);
            f->i->setPos(1 + (e + l) % 48);
            f->dst->setPos((e * 7 + l) % 28);
            f->notify();
        }
}

} // namespace veditlayers
