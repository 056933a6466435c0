#pragma once

// Least form of the user fader-layer editor, used until the shared dialogs provide it: an empty
// call-out content that ends the layer editing when it closes.

#include "model/control/ce.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

namespace standin
{

class UserChannelSelect : public juce::Component
{
public:
    UserChannelSelect(MainComponent*, int)
    {
        setName("UserChannelSelect");
        setSize(400, 300);
    }
    ~UserChannelSelect() override { CE->layeredit->setPos(0); }
};

} // namespace standin
