/*
 * Creates both controls, binds them to their parameters and adds them to the page, while ownership
 * goes to the caller's pointers.
 */
#include "gui/routing/RoutingLock.h"

#include "core/colors.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

void addRoutingLock(juce::Component& page, ncl::Cpar& autoIncrement,
                    std::unique_ptr<gui_modules::IconButton>& autoButton,
                    std::unique_ptr<gui_modules::IconSwitch>& lockSwitch)
{
    // The page only refers to its children, so the caller must keep these pointers alive as long
    // as the buttons are to be shown.
    autoButton = std::make_unique<gui_modules::IconButton>(
        40, 40, gui_modules::Pictures::get("gonextX24Y24_png"), "", gui_modules::IconButton::Style::nameBelow,
        colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey);
    autoButton->setParam(&autoIncrement);
    page.addAndMakeVisible(*autoButton);
    lockSwitch =
        std::make_unique<gui_modules::IconSwitch>(80, 40, gui_modules::Pictures::get("lockX24Y24_png"),
                                                  gui_modules::Pictures::get("unlockX24Y24_png"), 0);
    lockSwitch->onColor = colours::crimson;
    lockSwitch->setSecondColor(colours::grassGreen);
    // Each page's switch is bound to the one shared unlock parameter, so unlocking on one page
    // unlocks the others too.
    lockSwitch->setParam(CE != nullptr ? CE->rtunlock : nullptr);
    page.addAndMakeVisible(*lockSwitch);
}
