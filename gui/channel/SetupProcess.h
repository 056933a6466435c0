#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One process block beside the home strip: 0 gate, 1 dynamics, 2 EQ, 3 insert 1, 4 insert 2. A
// stand-in: it shows its letter and whether it may be dragged; dragging comes with the set-up page.
class SetupProcess : public juce::Component
{
public:
    SetupProcess(int w, int h, int type);

    void paint(juce::Graphics& g) override;

    int getType() const { return type; }
    bool movable = false;

private:
    const int type;
};

// The send-tap handle at the left of the home strip. A stand-in until the set-up page brings its drag.
class SetupSendTap : public juce::Component
{
public:
    SetupSendTap() { setName("SetupSendTap"); }
};
