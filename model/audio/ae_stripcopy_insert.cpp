/*
 * Copies one insert's settings while the destination keeps the effect unit it already holds. With
 * a unit on both sides, the settings of the source's unit are copied into the destination's.
 */
#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_stripcopy_parts.h"
#include "model/fx/ae_fx.h"

namespace ae::stripcopy
{

namespace
{
Cfxunit* unitOf(Cinsert* insert)
{
    CaudioEngine* engine = engineOf(treeTop(insert));
    // Positions count units from 1, so position 3 is units[2]; 0 means no unit and gives null.
    const int unit = insert->ins->getPos();
    return engine != nullptr && engine->fx != nullptr && unit >= 1 && unit <= fxUnitCount
               ? engine->fx->units[unit - 1]
               : nullptr;
}

void clear(Cinsert* d)
{
    d->on->setPos(0, false, 0);
    d->ins->setPos(0, false, 0);
    if (d->mode != nullptr) d->mode->setPos(0, false, 0);
    if (d->w != nullptr) d->w->set(0.0f, false, 0);
}
} // namespace

void copyInsert(Cinsert* s, Cinsert* d)
{
    if (s == nullptr || d == nullptr) return;
    if (s->ins->getPos() == 0)
    {
        copyNode(d, s);
        if (d->mode != nullptr && s->mode == nullptr)
        {
            // With no mode in the source, copyNode leaves the old one standing, so it is reset
            // here.
            d->mode->setPos(0, false, 0);
            d->w->set(0.0f, false, 0);
        }
        return;
    }
    // The destination keeps its own effect unit, or none.
    Cfxunit* from = unitOf(s);
    // A premium effect fits only units up to fxFullUnits; a destination holding a higher one is
    // cleared.
    if (d->ins->getPos() == 0 || (from != nullptr && from->isPremium(-1) && d->ins->getPos() > fxFullUnits))
    {
        clear(d);
        return;
    }
    copyNode(d->on, s->on);
    Cfxunit* to = unitOf(d);
    // Which insert holds a unit is the unit's own business.
    if (from != nullptr && to != nullptr) copyNode(to, from, {from->a_chn, from->a_pos});
}

} // namespace ae::stripcopy
