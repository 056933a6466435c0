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

class EqView : public ChannelPagePlaceholder
{
public:
    EqView(int w, int h) : ChannelPagePlaceholder("EqView", w, h) {}
};

class KeyFilter : public ChannelPagePlaceholder
{
public:
    KeyFilter(int w, int h, bool gateKey)
        : ChannelPagePlaceholder(gateKey ? "KeyFilter gate" : "KeyFilter", w, h)
    {
    }
};

class CrossOver : public ChannelPagePlaceholder
{
public:
    CrossOver(int w, int h) : ChannelPagePlaceholder("CrossOver", w, h) {}
};

class PreEqView : public ChannelPagePlaceholder
{
public:
    PreEqView(int w, int h) : ChannelPagePlaceholder("PreEqView", w, h) {}
};

class FilterView : public ChannelPagePlaceholder
{
public:
    FilterView(int w, int h) : ChannelPagePlaceholder("FilterView", w, h) {}
};
