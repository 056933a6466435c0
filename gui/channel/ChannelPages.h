#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The channel pages that are not built yet: each is an empty named view of its page's size, so the
// home area can place, show and hide it.
class ChannelPagePlaceholder : public juce::Component
{
protected:
    ChannelPagePlaceholder(const char* name, int w, int h)
    {
        setName(name);
        setSize(w, h);
    }
};

class InputView : public ChannelPagePlaceholder
{
public:
    InputView(int w, int h) : ChannelPagePlaceholder("InputView", w, h) {}
};

class MainView : public ChannelPagePlaceholder
{
public:
    MainView(int w, int h) : ChannelPagePlaceholder("MainView", w, h) {}
};
