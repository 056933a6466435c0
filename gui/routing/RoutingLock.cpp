#include "gui/routing/RoutingLock.h"

#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

void addRoutingLock(juce::Component& page, ncl::Cpar& autoIncrement,
                    std::unique_ptr<gui_modules::IconButton>& autoButton,
                    std::unique_ptr<gui_modules::IconSwitch>& lockSwitch)
{
    autoButton = std::make_unique<gui_modules::IconButton>(
        40, 40, gui_modules::Pictures::get("gonextX24Y24_png"), "", 6, 0xFFCBCBCB, 1, 0xFF8E8E8E);
    autoButton->setParam(&autoIncrement);
    autoButton->setTopLeftPosition(340, 10);
    page.addAndMakeVisible(*autoButton);
    lockSwitch =
        std::make_unique<gui_modules::IconSwitch>(80, 40, gui_modules::Pictures::get("lockX24Y24_png"),
                                                  gui_modules::Pictures::get("unlockX24Y24_png"), 0);
    lockSwitch->onColor = 0xFFE02040;
    lockSwitch->setSecondColor(0xFF01B23E);
    lockSwitch->setParam(CE != nullptr ? CE->rtunlock : nullptr);
    lockSwitch->setTopLeftPosition(420, 10);
    page.addAndMakeVisible(*lockSwitch);
}
