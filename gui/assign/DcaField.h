#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace ae
{
class Cgroup;
}

// A DCA as the fader-layer editor shows it: its colour bar, name, "D" number and icon.
class DcaField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    DcaField(int w, int h, ae::Cgroup* group);

    // Shows another DCA; a null group only repaints.
    void setDca(ae::Cgroup* group);

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    uint32_t colour;
    int icon = 0;
    gui_modules::TextLabel numberLabel;
    gui_modules::TextLabel nameLabel;

private:
    void readName();

    ncl::Clistener colListener;
    ncl::Clistener nameListener;
    ncl::Clistener iconListener;
};
