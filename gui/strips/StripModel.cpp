/*
 * Wraps reads of the audio model and writes to the control engine in null checks, so strip fields
 * can call them without testing first.
 */
#include "gui/strips/StripModel.h"

#include "core/colors.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

namespace strips
{

bool isOn(const ncl::Cpar* p)
{
    return p != nullptr && p->getPos() > 0;
}

int stepOf(const ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}

// The index goes straight into the table, so k must be a valid entry.
uint32_t grey(int k)
{
    return col_greyscale[k];
}

void selectStrip(int index)
{
    if (CE != nullptr) CE->selidx->setPos(index, false, 0);
}

void setPage(int page)
{
    if (CE != nullptr) CE->pageidx->setPos(page, false, 0);
}

ae::Cfxunit* fxUnit(int unit)
{
    // The range test comes before the array access.
    if (AE == nullptr || AE->fx == nullptr || unit < 0 || unit >= ae::fxUnitCount) return nullptr;
    return AE->fx->units[unit];
}

bool touchHoldOn()
{
    return CE != nullptr && CE->guiprefs != nullptr && isOn(CE->guiprefs->touchholdon);
}

} // namespace strips
