/*
 * Picks a strip's filter or input by the strip's kind and gives null for other kinds, so callers
 * must check the result.
 */
#include "gui/channel/StripParts.h"

#include "model/audio/ae_channel.h"

namespace stripparts
{

ae::Cchfilter* inputFilter(ae::Cchannel& s)
{
    return s.kind == ae::CH ? s.flt : nullptr;
}

ae::Cchinput* sourcedInput(ae::Cchannel& s)
{
    return (s.kind == ae::CH || s.kind == ae::AUX) && s.in != nullptr ? s.in : nullptr;
}

// Four names, closed by a null entry.
const char* const delayUnitTexts[5] = {"METERS", "FEET", "MS", "SAMPLES", nullptr};

} // namespace stripparts
