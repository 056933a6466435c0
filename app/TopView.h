#pragma once

#include "app/MainSoFFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The top status bar: so far only the warning frame over its name area.
class TopView : public juce::Component
{
public:
    explicit TopView(MainComponent*)
    {
        setName("TopView");
        addAndMakeVisible(frame);
        frame.setBounds(4, 4, 448, 40);
    }

    MainSoFFrame& getSoFFrame() { return frame; }

private:
    MainSoFFrame frame;
};
