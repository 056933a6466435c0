/*
 * Declares the filter page: widgets that are built once and rebound as the selection moves, and
 * three private listeners that report through one callback. The private helpers that read the
 * strip's filter count on guard() having returned true, so it has to run before them.
 */
#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/channel/EqSetup.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cchannel;
}

// The low cut, high cut and tool filter of the selected input channel (home page 13), drawn over
// the channel's EQ curve; CLOSE returns to the page it was opened from.
class FilterView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    enum ListenerId
    {
        toolTypeId = 1,
        toolId = 2,
        displayId = 9
    };

    FilterView(int width, int height);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    // May be called at any time: without a strip or a filter it unbinds and hides the encoders.
    void setEncoders();
    void resized() override;
    void paint(juce::Graphics& g) override;

    gui_modules::TextLabel title;
    gui_modules::IconButton close;
    gui_modules::RtaGraph rta;
    gui_modules::EqGraph eqGraph;
    gui_modules::FilterGraph filterGraph;
    gui_modules::EqScale scale;
    gui_modules::MultiButton toolFilter;
    gui_modules::IconButton locut;
    gui_modules::MultiSwitch lcs;
    gui_modules::TextLabel lcsUnit;
    gui_modules::Encoder lcf;
    gui_modules::IconButton hicut;
    gui_modules::MultiSwitch hcs;
    gui_modules::TextLabel hcsUnit;
    gui_modules::Encoder hcf;
    gui_modules::IconButton tool;
    gui_modules::Encoder tool1;
    gui_modules::Encoder tool2;
    EqSetup setup;

private:
    void stripChanged(ae::Cchannel* strip) override;
    bool guard();
    void layOutAnalyser();
    void showToolType();

    // Declared last so that they are destroyed first, before the widgets a callback would touch.
    // This one is rebound with each strip, while the other two stay on parameters of CE.
    ncl::Clistener toolTypeListener{this, nullptr, toolTypeId};
    ncl::Clistener toolListener{this, nullptr, toolId};
    ncl::Clistener displayListener{this, nullptr, displayId};
};
