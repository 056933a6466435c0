/*
 * Declares the EQ page of the selected strip: a ChannelPage that learns of a new strip through
 * stripChanged() and of parameter changes through listener_callback(). Ten private listeners share
 * that one callback, each built with its own id, so the id tells the page which of them fired. The
 * widgets are public members, while the pointer to the EQ and the number of bands are private
 * state that starts out empty.
 */
#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/channel/EqPageParts.h"
#include "gui/channel/EqSelect.h"
#include "gui/channel/EqSetup.h"
#include "gui/models/EqModel.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqBandHold.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/KeptPicker.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
// The header uses only pointers to these two, so a declaration is enough.
class Cchannel;
class Cequalizer;
} // namespace ae

// The EQ of the selected strip (home page 4): response curve with band handles over the optional
// analyser, band selectors, the selected band's encoders, the input channel's cut filters, and the
// emulation model's own page where the strip runs one.
class EqView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // Handed to the listeners at the end of the class and given back as the first argument of
    // listener_callback(). The values must differ from each other but need not be consecutive: 7
    // and 8 are skipped.
    enum ListenerId
    {
        tapId = 0,
        onId = 1,
        soloBandId = 2,
        layoutId = 3,
        modelId = 4,
        toolId = 5,
        pickerId = 6,
        displayId = 9,
        bandId = 10,
        toolTypeId = 11
    };

    EqView(int width, int height);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    void setEncoders();
    int bandCount() const { return bands; }

    gui_modules::FilterGraph filterGraph;
    gui_modules::EqGraph eqGraph;
    gui_modules::RtaGraph rta;
    gui_modules::EqScale scale;
    gui_modules::OnOffSwitch onSwitch;
    gui_modules::MultiButton modelButton;
    gui_modules::KeptPicker<EqSelect> modelPicker;
    gui_modules::TxtButton freeze;
    gui_modules::Encoder mix;
    gui_modules::MultiButton filterButton;
    gui_modules::Encoder tilt;
    // Owned slots, null until a button is put in, so a loop over the eight must not assume that a
    // slot is filled.
    std::array<std::unique_ptr<eqpage::BandButton>, 8> bandButtons;
    gui_modules::MultiButton loBand;
    gui_modules::MultiButton hiBand;
    gui_modules::TxtButton bandSolo;
    EqModel model;
    gui_modules::Encoder gain;
    gui_modules::Encoder q;
    gui_modules::Encoder freq;
    gui_modules::IconButton locut;
    gui_modules::IconButton hicut;
    gui_modules::Encoder lcf;
    gui_modules::Encoder hcf;
    EqSetup setup;
    gui_modules::IconButton reset;
    EqBandHold hold;
    eqpage::ResetQuestion resetQuestion;

private:
    // Private although it overrides the base class: it is reached through ChannelPage, not called
    // by users of the page.
    void stripChanged(ae::Cchannel* strip) override;
    void rebuild();
    void layOutAnalyser();
    void setUpBands();
    void showFilterCaption();
    void switchState();
    void placeFilterCurve();
    void resetHeldBand();
    void soloClicked();
    void openList(gui_modules::MultiButton& at, ncl::Cpar* par);
    bool emulation() const;
    bool inputChannel() const;
    ncl::Cpar* highBandType() const;

    // A raw pointer to engine data; the class declares no destructor that would delete it. It
    // starts null, so test it before use.
    ae::Cequalizer* eq = nullptr;
    int bands = 0;
    // The listeners start with no node and have to be bound before they report anything. Members
    // are destroyed in reverse order of declaration, so being last they go before the widgets that
    // a callback could touch; keep them at the end.
    ncl::Clistener tapListener{this, nullptr, tapId};
    ncl::Clistener onListener{this, nullptr, onId};
    ncl::Clistener soloBandListener{this, nullptr, soloBandId};
    ncl::Clistener layoutListener{this, nullptr, layoutId};
    ncl::Clistener modelListener{this, nullptr, modelId};
    ncl::Clistener toolListener{this, nullptr, toolId};
    ncl::Clistener pickerListener{this, nullptr, pickerId};
    ncl::Clistener displayListener{this, nullptr, displayId};
    ncl::Clistener bandListener{this, nullptr, bandId};
    ncl::Clistener toolTypeListener{this, nullptr, toolTypeId};
};
