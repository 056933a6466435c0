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

class DynView : public ChannelPagePlaceholder
{
public:
    DynView(int w, int h, bool gatePage) : ChannelPagePlaceholder(gatePage ? "DynView gate" : "DynView", w, h)
    {
    }
};

class KeyFilter : public ChannelPagePlaceholder
{
public:
    KeyFilter(int w, int h, bool gateKey)
        : ChannelPagePlaceholder(gateKey ? "KeyFilter gate" : "KeyFilter", w, h)
    {
    }
};
