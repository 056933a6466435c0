#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cchannel;
}
namespace ncl
{
class Cpar;
}
namespace gui_modules
{
class EqGraph;
class FilterGraph;
} // namespace gui_modules

// A thumbnail of a strip's EQ response; an input channel's filters are folded into it while the EQ
// is on and drawn on their own while it is off.
class EqField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    EqField(int w, int h);
    ~EqField() override;

    void setChannel(int strip);
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The EQ's "on", or null.
    ncl::Cpar* onParam() const;

    ae::Cchannel* strip = nullptr;
    std::unique_ptr<gui_modules::EqGraph> eqGraph;
    std::unique_ptr<gui_modules::FilterGraph> filterGraph;

private:
    ncl::Clistener onListener;
};
