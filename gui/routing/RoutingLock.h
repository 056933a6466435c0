#pragma once

#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ncl
{
class Cpar;
}

// Builds the auto-increment button and the routing lock switch that the input and output pages
// share; each page places them in its layout table.
void addRoutingLock(juce::Component& page, ncl::Cpar& autoIncrement,
                    std::unique_ptr<gui_modules::IconButton>& autoButton,
                    std::unique_ptr<gui_modules::IconSwitch>& lockSwitch);
