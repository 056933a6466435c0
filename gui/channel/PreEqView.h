/*
 * Declares a channel page that keeps its own band number and takes the strip from ChannelPage. The
 * band is declared ahead of the graph and buttons that hold its address, so it outlives them. The
 * listeners come last and are therefore destroyed first, before the widgets used in their
 * callbacks.
 */
#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/channel/ChannelPage.h"
#include "gui/channel/EqSetup.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqBandHold.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchannel;
}

// The three-band pre-EQ of the selected input channel ("TAP EQ", home page 12), with its own band
// selection; it closes back to the sends page.
class PreEqView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // Handed to the listeners below and switched on in listener_callback.
    enum ListenerId
    {
        toolId = 1,
        displayId = 9,
        bandId = 10
    };
    // Sets the size of the button array and the top of the band's range, which is 2.
    static constexpr int bands = 3;

    PreEqView(int width, int height);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The band the encoders edit; it belongs to the page, not to the control engine.
    ncl::CparInt band{nullptr, "", nullptr, 0, 0, bands - 1};
    gui_modules::OnOffSwitch onSwitch;
    gui_modules::TextLabel title;
    gui_modules::IconButton close;
    gui_modules::RtaGraph rta;
    gui_modules::EqGraph eqGraph;
    gui_modules::EqScale scale;
    std::array<std::unique_ptr<gui_modules::RadioButton>, bands> bandButtons;
    gui_modules::TxtButton solo;
    gui_modules::Encoder gain;
    gui_modules::Encoder q;
    gui_modules::Encoder freq;
    EqSetup setup;
    EqBandHold hold;

private:
    // Called with the new selection, but works through selectedStrip() and leaves the argument
    // unused.
    void stripChanged(ae::Cchannel* strip) override;
    // Has to hold before the pre-EQ is used; rebuild(), setEncoders() and resetHeldBand() each
    // test it first.
    bool inputChannel() const;
    void rebuild();
    void setEncoders();
    void resetHeldBand();

    // Start without a node and are attached in the constructor.
    ncl::Clistener toolListener{this, nullptr, toolId};
    ncl::Clistener displayListener{this, nullptr, displayId};
    ncl::Clistener bandListener{this, nullptr, bandId};
};
