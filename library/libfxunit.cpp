/*
 * Finds an effect unit of the live engine and checks a preset's model name against the list, full
 * or lite, that this unit offers.
 */
#include "library/libfxunit.h"

#include "library/libjson_path.h"
#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"

#include <string>

ae::Cfxunit* libFxUnit(int unit)
{
    // The cast turns a negative unit into a huge number, so one comparison refuses both ends of
    // the range.
    if (AE == nullptr || AE->fx == nullptr || static_cast<unsigned>(unit) >= ae::fxUnitCount) return nullptr;
    return AE->fx->units[unit];
}

bool libFxOffers(int unit, const LibJson* data)
{
    const ae::Cfxunit* u = libFxUnit(unit);
    const std::string* text = data != nullptr ? libjson::text(libjson::field(*data, "mdl")) : nullptr;
    if (u == nullptr || text == nullptr) return false;
    const std::string mdl = text->substr(0, 15);
    const char** names = u->full ? ae::Cfxunit::mdlstrings_full : ae::Cfxunit::mdlstrings_lite;
    const int count = u->full ? ae::Cfxunit::nummodels_full : ae::Cfxunit::nummodels_lite;
    if (names == nullptr || mdl.empty()) return false;
    for (int k = 0; k < count; ++k)
        if (mdl == names[k]) return true;
    return false;
}
