#pragma once

// An engine offline with the EQ blocks' slots, sections and a few setters at hand.

#include "core/ncl_par.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/engine_dsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vexotest
{

inline ncl::Cpar* slot(ae::Cequalizer* eq, const char* name)
{
    for (int i = 0; i < eq->slotCount; ++i)
        if (std::strcmp(eq->slots[i]->name, name) == 0) return eq->slots[i];
    ADD_FAILURE() << "no slot " << name;
    return eq->slots[0];
}

inline bool sameSection(const Cbiquad& a, const Cbiquad& b)
{
    for (int k = 0; k < 5; ++k)
        if (std::fabs(a.c[k] - b.c[k]) > 1e-6f * std::max(1.0f, std::fabs(b.c[k]))) return false;
    return true;
}

// Within a relative tolerance, for sections designed from values a test works out itself.
inline bool nearSection(const Cbiquad& a, const Cbiquad& b, float tol = 1e-4f)
{
    for (int k = 0; k < 5; ++k)
        if (std::fabs(a.c[k] - b.c[k]) > tol * std::max(1.0f, std::fabs(b.c[k]))) return false;
    return true;
}

inline bool isNa(const ncl::Cpar* p)
{
    return std::strcmp(p->name, "n/a") == 0 && !p->isEnabled();
}

class Equalizer : public EngineDsp
{
protected:
    ae::Cequalizer* channelEq(int ch = 0) { return AE->strips[ch]->eq; }
    ae::Cequalizer* busEq(int g = 0) { return AE->buses[g]->eq; }
    // Brings a block to a model (a row of its table) offline, with that model's defaults.
    ae::Cequalizer* withModel(ae::Cequalizer* eq, int row)
    {
        eq->mdl->setPos(row);
        settle();
        return eq;
    }
    ae::Cequalizer* standard(ae::Cequalizer* eq) { return withModel(eq, 0); }
    const Cbiquad* channelSections(int ch = 0) { return AE->dspInput->ch[ch]->bq; }
    const Cbiquad* busSections(int g = 0) { return AE->dspBus->bus[g]->bq; }
    void set(ae::Cequalizer* eq, const char* name, float v)
    {
        slot(eq, name)->set(v);
        settle();
    }
};

} // namespace vexotest
