#pragma once

#include "model/audio/ae_eqbands.h"

namespace gui_modules
{

// The band tables of the EQs, which the model keeps for the surfaces too.
using ae::bandCount;
using ae::freqOffs;
using ae::gainOffs;
using ae::qualOffs;

} // namespace gui_modules
