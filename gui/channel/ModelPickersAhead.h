#pragma once

#include "gui/base/IdleSteps.h"

#include <vector>

// The steps that build the model pickers ahead of their first opening: the dynamics, EQ and effect
// model pickers that the pages share, each with its previews unpacked.
std::vector<IdleSteps::Step> modelPickersAhead();
