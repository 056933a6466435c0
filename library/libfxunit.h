#pragma once

#include "library/libfile.h"

namespace ae
{
class Cfxunit;
}

// Effect unit 0..15 of the audio engine, or null.
ae::Cfxunit* libFxUnit(int unit);
// Whether effect unit 0..15 offers the model that a preset's effect data name in "mdl" (a text,
// read up to 15 characters); data without a model name fit no unit.
bool libFxOffers(int unit, const LibJson* data);
