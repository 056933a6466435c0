#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/setup/SetupAudioAutoDot.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace ae
{
class Cchannel;
}

// The AUDIO tab of the set-up window: the console's clock, input selection, solo system, USB audio,
// automix and AES50 port counters, and four solo preferences of the editor. A grid of status dots
// shows every input's main or alternative input; a click on it opens the input-select editor.
class SetupAudio : public juce::Component,
                   public juce::Button::Listener,
                   public ncl::ClistenCallbackHandler,
                   private juce::ComponentListener
{
public:
    static constexpr int numDots = 48;
    static constexpr int numPorts = 3;
    // Ticks of the control engine's 100 ms heartbeat between two refreshes while shown.
    static constexpr int refreshTicks = 3;

    SetupAudio();
    ~SetupAudio() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void buttonClicked(juce::Button* button) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The strip a source-solo (`talkback` false) or talkback choice 1 or 2 customises.
    static ae::Cchannel* targetStrip(bool talkback, int choice);

    // The source-solo and talkback choices the two three-way switches edit; they mirror the
    // console's parameters, which they set after the customisation question.
    const std::unique_ptr<ncl::CparInt> srcSoloChoice;
    const std::unique_ptr<ncl::CparInt> talkChoice;

    std::vector<std::unique_ptr<gui_modules::TextLabel>> headings;
    std::unique_ptr<gui_modules::MultiButton> clockRate, syncSource, mainLink, usbConfig;
    std::unique_ptr<gui_modules::TextLabel> deviation;
    std::unique_ptr<gui_modules::MultiSwitch> altSwitch;
    std::unique_ptr<gui_modules::TextLabel> channelCaption, auxCaption;
    std::array<std::unique_ptr<SetupAudioAutoDot>, numDots> dots;
    gui_modules::jButton editorButton;
    // The captions and switches of the PREFERENCES column, the solo rows and the automix switches.
    std::vector<std::unique_ptr<gui_modules::TextLabel>> captions;
    std::vector<std::unique_ptr<gui_modules::OnOffSwitch>> switches;
    std::vector<std::unique_ptr<gui_modules::MultiSwitch>> soloSwitches;
    std::unique_ptr<gui_modules::IconButton> clearButton;
    struct PortCounters
    {
        std::unique_ptr<gui_modules::TextLabel> port, corrected, corCaption, uncorrected, uncCaption;
    };
    std::array<PortCounters, numPorts> ports;

private:
    void showDeviation();
    void applyChoice(bool talkback);
    void refresh();
    // Watches the heartbeat exactly while the page is on screen.
    void updateTicking();
    void componentVisibilityChanged(juce::Component& component) override;

    struct Placed
    {
        juce::Component* widget;
        juce::Rectangle<int> at;
        layout::Overlap overlap;
    };
    std::vector<Placed> placesOf;
    // The parent whose showing and hiding decide whether the page is on screen.
    juce::Component::SafePointer<juce::Component> watched;

    std::vector<std::unique_ptr<ncl::Clistener>> clockListeners;
    ncl::Clistener srcSoloListener, srcSoloChoiceListener, talkListener, talkChoiceListener;
    // Watches the heartbeat only while shown: a hidden page costs nothing.
    ncl::Clistener tickListener;
    int countdown = 0;
    bool picturesAttached = false;
};
