#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/ScEqGraph.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cchannel;
class Ccompxover;
} // namespace ae

// The crossover that shapes what the selected strip's compressor reacts to (home page 11, "COMP
// XOVER"); it closes back to the dynamics page, and aux strips, which have none, go there at once.
class CrossOver : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    CrossOver(int width, int height);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void setEncoders();
    void resized() override;
    void paint(juce::Graphics& g) override;

    gui_modules::TextLabel compTitle;
    gui_modules::TextLabel xoverTitle;
    gui_modules::IconButton close;
    gui_modules::RtaGraph rta;
    gui_modules::ScEqGraph graph;
    gui_modules::EqScale scale;
    gui_modules::MultiButton mode;
    gui_modules::Encoder depth;
    gui_modules::Encoder freq;
    gui_modules::Encoder q;
    gui_modules::TxtButton solo;

private:
    void stripChanged(ae::Cchannel* strip) override;
    void refresh();
    // The selected strip's crossover, or null for a strip without one.
    ae::Ccompxover* crossover() const;

    ncl::Clistener displayListener{this, nullptr, 1};
    ncl::Clistener typeListener{this, nullptr, 2};
};
