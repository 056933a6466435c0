#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/RadioSwitch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The picker of the mixing channel a user signal taps: the kind (CH, AUX, BUS, MAIN, MTX), the
// strip of that kind, the tap point and the side. DONE ends it through the pop-up selector.
class DirSourceSelector : public juce::Component,
                          public ncl::ClistenCallbackHandler,
                          public juce::Button::Listener
{
public:
    static constexpr int kinds = 5;
    static constexpr int maxStrips = 40;

    DirSourceSelector(int width, int height, int type);

    void setParams(ncl::Cpar* group, ncl::Cpar* index, ncl::Cpar* tap, ncl::Cpar* side);

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    std::array<std::unique_ptr<gui_modules::RadioSwitch>, kinds> kindButtons;
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, maxStrips> stripButtons;
    std::unique_ptr<gui_modules::MultiSwitch> tapSwitch;
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, 3> sideSwitches;
    std::unique_ptr<gui_modules::IconButton> doneButton;

private:
    void refresh();

    ncl::Cpar* groupPar = nullptr;
    ncl::Clistener groupListener{this, nullptr, 0};
};
