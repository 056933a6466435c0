/*
 * Scales a dynamics block's gain afresh on each call, storing nothing.
 */
#include "gui/models/ModelPageParts.h"

#include "model/dynamics_eq/ae_dynamics.h"

namespace gui_models
{

float gainOf(ae::Cdynamics& d)
{
    return 20.0f * d.getGain();
}

} // namespace gui_models
