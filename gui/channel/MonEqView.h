/*
 * Declares a monitor EQ page that holds most of its widgets by value, which is why their full
 * headers are included. Member order matters: band comes before the graph that is given its
 * address, and the listeners come last, so that on destruction they go first, while the widgets
 * their callbacks touch still exist.
 */
#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/channel/EqPageParts.h"
#include "gui/channel/EqSetup.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqBandHold.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cmoncfg;
}

// The eight-band EQ, pan and width of the monitor output the monitor page has chosen (phones or
// speakers); page 23, independent of the selected channel.
class MonEqView : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // Handed to the listeners at the end of the class and switched on in listener_callback;
    // encoderId and bandId both belong to the band parameter.
    enum ListenerId
    {
        outputId = 0,
        toolId = 1,
        encoderId = 2,
        displayId = 9,
        bandId = 10
    };
    static constexpr int bands = 8;

    MonEqView();

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The monitor output shown.
    ae::Cmoncfg* output() const;

    // Runs from 0 to 7, the same range as the button array and the band index that setEncoders()
    // uses in the offset tables.
    ncl::CparInt band{nullptr, "", nullptr, 0, 0, bands - 1};
    gui_modules::OnOffSwitch onSwitch;
    gui_modules::TextLabel title;
    gui_modules::Encoder pan;
    gui_modules::Encoder width;
    gui_modules::IconButton reset;
    gui_modules::IconButton close;
    gui_modules::RtaGraph rta;
    gui_modules::EqGraph eqGraph;
    gui_modules::EqScale scale;
    std::array<std::unique_ptr<eqpage::BandButton>, bands> bandButtons;
    gui_modules::Encoder gain;
    gui_modules::Encoder q;
    gui_modules::Encoder freq;
    EqSetup setup;
    EqBandHold hold;
    eqpage::ResetQuestion resetQuestion;

private:
    void rebind();
    void setEncoders();
    void layOutAnalyser();
    void resetHeldBand();

    // The listeners start without a node; the constructor attaches them once the widgets are
    // built.
    ncl::Clistener outputListener{this, nullptr, outputId};
    ncl::Clistener toolListener{this, nullptr, toolId};
    ncl::Clistener encoderListener{this, nullptr, encoderId};
    ncl::Clistener displayListener{this, nullptr, displayId};
    ncl::Clistener bandListener{this, nullptr, bandId};
};
