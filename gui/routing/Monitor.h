#pragma once

#include "core/ncl_listener.h"
#include "gui/routing/SetupTagBox.h"
#include "gui/routing/TalkButton.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FaderScale.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TabField.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ncl
{
class Cpar;
}
namespace ae
{
class Cmoncfg;
class Ctalkbackch;
} // namespace ae

// One talkback destination (bus, matrix or main) of the talkback channel shown: lit while the
// channel talks to it. Clicks fall through to the page, which paints runs of boxes.
class TalkDestBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    TalkDestBox(const char* kind, int index, ncl::Cpar* par);
    ~TalkDestBox() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    void setParam(ncl::Cpar* par);
    bool is_on() const;
    void set_state(bool on);
    ncl::Cpar* getParam() const;

    gui_modules::TextLabel kindLabel;
    gui_modules::TextLabel numberLabel;
    uint32_t fill = 0;

private:
    ncl::Clistener listener;
};

// Dims the talkback area and says why while no strip carries the talkback microphone.
class TalkOverlay : public juce::Component
{
public:
    TalkOverlay();
    void paint(juce::Graphics& g) override;
};

// The tag list of the monitor output shown: eight slots in four columns of two rows.
class MonTagBox : public SetupTagBox
{
public:
    MonTagBox();
    void paint(juce::Graphics& g) override;
};

// The monitor and talkback page (page 22): the talk buttons and solo monitor switches, one
// talkback channel's settings and destinations, and one monitor output's settings.
class Monitor : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    enum ListenerId
    {
        monselId = 0,
        delayId = 1,
        tbselId = 2,
        assignId = 3,
        modelId = 4,
        levelActId = 5
    };
    static constexpr int destinations = 28;
    static constexpr int rackModel = 1;
    // Press area of the EQ shortcut, bounds included.
    static constexpr int eqLeft = 694, eqRight = 869, eqTop = 164, eqBottom = 217;

    Monitor();
    ~Monitor() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The monitor output and talkback channel shown.
    ae::Cmoncfg* output() const;
    ae::Ctalkbackch* talkChannel() const;

    std::array<std::unique_ptr<TalkButton>, 2> talkButtons;
    // PHONES, SPEAKER, PH+SPK, DIM, MUTE, MONO, LR SWAP.
    std::array<std::unique_ptr<gui_modules::IconButton>, 7> soloButtons;
    std::array<std::unique_ptr<gui_modules::TabField>, 2> talkTabs;
    gui_modules::TextLabel modeLabel;
    gui_modules::MultiSwitch modeSwitch;
    gui_modules::TextLabel dimLabel;
    gui_modules::Encoder busDim;
    gui_modules::Encoder monDim;
    gui_modules::TextLabel sendLevelsLabel;
    gui_modules::OnOffSwitch sendLevels;
    std::array<std::unique_ptr<TalkDestBox>, destinations> destBoxes;
    gui_modules::Encoder talkLevel;
    TalkOverlay overlay;
    std::array<std::unique_ptr<gui_modules::TabField>, 2> monitorTabs;
    gui_modules::TextLabel heading;
    gui_modules::TextLabel levelLabel;
    MonTagBox tagBox;
    gui_modules::MultiButton source;
    // srclvl, srcmix, dim, pfldim, eqbdtrim, lim.
    std::array<std::unique_ptr<gui_modules::Encoder>, 6> encoders;
    gui_modules::MultiButton directIn;
    gui_modules::TextLabel eqLabel;
    gui_modules::EqGraph eqThumb;
    gui_modules::Fader delayFader;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 5> delayScale;
    gui_modules::IconButton invert;
    gui_modules::IconButton delayOn;
    std::array<std::unique_ptr<gui_modules::Meter>, 2> meters;
    gui_modules::MeterScale meterScale;
    gui_modules::TextLabel lrLabel;
    gui_modules::Fader levelFader;
    gui_modules::FaderScale levelScale;

private:
    void rebindMonitor();
    void rebindTalkback();
    void recolourDelay();
    void paintOver(juce::Point<int> at);

    ncl::Clistener monselListener{this, nullptr, monselId};
    ncl::Clistener delayListener{this, nullptr, delayId};
    ncl::Clistener tbselListener{this, nullptr, tbselId};
    ncl::Clistener assignListener{this, nullptr, assignId};
    ncl::Clistener levelActListener{this, nullptr, levelActId};
    ncl::Clistener modelListener{this, nullptr, modelId};
    uint8_t dragging = 0;
    uint8_t dragValue = 0;
};
