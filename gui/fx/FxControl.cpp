#include "gui/fx/FxControl.h"

#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"

FxControl::FxControl(int unit, MainComponent*, juce::DocumentWindow* window)
    : unit(unit), window(window), model(this, AE->fx->units[unit]->mdl, 1)
{
    setName("FxControl");
}

void FxControl::listener_callback(int id, ncl::Cnode*)
{
    if (id != 1 || window == nullptr) return;
    // The window keeps the size and place it opened with, inside its display.
    window->setName("FX" + juce::String(unit + 1) + ": " + AE->fx->units[unit]->mdl->getString(true));
}
