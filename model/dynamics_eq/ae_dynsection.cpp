/*
 * Finds the filter sections and dynamics blocks that belong to a usage and index. Sections come
 * back as a pointer into the live DSP object together with that object's lock, so callers must
 * check for null and hold the lock while they touch the section. An empty result means there is no
 * engine or no DSP part to look in.
 */
#include "model/dynamics_eq/ae_dynsection.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"

namespace ae
{

Cdynsection sidechainSection(CaudioEngine* engine, int usage, int index)
{
    if (engine == nullptr) return {};
    if ((usage == 0 || usage == 1) && engine->dspInput != nullptr)
    {
        // The index is used unchecked, so it must fit the strips of the given usage.
        dsp::Cinputch& ch = *engine->dspInput->ch[index];
        return {&ch.bq[usage == 0 ? dsp::Cinputch::SEC_GATESC : dsp::Cinputch::SEC_DYNSC], &ch.sectionLock};
    }
    if (usage == 2 && engine->dspBus != nullptr)
    {
        dsp::Cbus& bus = *engine->dspBus->bus[index];
        return {&bus.bq[dsp::Cbus::SEC_SIDECHAIN], &bus.sectionLock};
    }
    if (usage == 3 && engine->dspBus != nullptr)
    {
        dsp::Cauxch& aux = *engine->dspBus->aux[index];
        return {&aux.bq[dsp::Cauxch::SEC_SIDECHAIN], &aux.sectionLock};
    }
    return {};
}

Cdynsection crossoverSection(CaudioEngine* engine, int usage, int index)
{
    if (engine == nullptr) return {};
    if (usage == 2)
    {
        if (engine->dspBus == nullptr) return {};
        dsp::Cbus& bus = *engine->dspBus->bus[index];
        return {&bus.bq[dsp::Cbus::SEC_XOVER], &bus.sectionLock};
    }
    if (engine->dspInput == nullptr) return {};
    dsp::Cinputch& ch = *engine->dspInput->ch[index];
    return {&ch.bq[dsp::Cinputch::SEC_XOVER], &ch.sectionLock};
}

const Cdynamics* dynamicsOf(ncl::Cnode* strip, int usage)
{
    // The cast gives null for a null node as well as for one that is not a channel.
    const auto* s = dynamic_cast<Cchannel*>(strip);
    return s != nullptr ? s->dynamics[usage == 0 ? 0 : 1] : nullptr;
}

} // namespace ae
