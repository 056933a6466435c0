#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

namespace gui_modules
{

// The pan and width dial: a pointer at the pan position and an arc over the stereo width. So far
// it only shows the two parameters; the touch handles of type 0 come with the widget toolkit.
class Pan : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    using PanType = int;

    Pan(int w, int h, PanType type, ncl::Cpar* width, ncl::Cpar* pan);

    void setParams(ncl::Cpar* width, ncl::Cpar* pan);
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    ncl::Cpar* widthParam() const { return widthPar; }
    ncl::Cpar* panParam() const { return panPar; }

    const PanType panType;

private:
    ncl::Cpar* widthPar = nullptr;
    ncl::Cpar* panPar = nullptr;
    ncl::Clistener widthListener;
    ncl::Clistener panListener;
};

} // namespace gui_modules
