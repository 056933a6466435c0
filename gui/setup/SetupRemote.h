#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class CMidiCom;
class MainComponent;

// The REMOTE tab of the set-up window: which MIDI devices are the master and extender Tavix
// surfaces, whether MIDI is on, which fader layer each surface works and how the two are linked,
// and the console's head-amp remote switches with a CLEAR ALL for every source.
class SetupRemote : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // The MIDI devices present: the framework's in the editor; tests list their own.
    struct Devices
    {
        std::function<juce::Array<juce::MidiDeviceInfo>()> inputs;
        std::function<juce::Array<juce::MidiDeviceInfo>()> outputs;
    };
    static Devices devices;
    // Opens or closes the Tavix control window; the shell sets it.
    static std::function<void(bool)> showTavixModeWindow;

    static constexpr int numLayers = 11;
    static const char* const layernames[numLayers];

    explicit SetupRemote(MainComponent* main);
    ~SetupRemote() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;

    // Scans, opens and labels the devices; the number of surfaces whose input and output were opened.
    int getMidiDevices();
    bool setMidiOutput(int slot, const juce::String& name);
    void setFdrBankSelectState(int surface);

    // The surface type a device name gives: 2 an extender, 1 a "One", 0 the standard surface.
    static unsigned surfaceType(const juce::String& name);
    // A stored text as it can be drawn: bytes that do not form UTF-8 shown as '?'.
    static juce::String shownText(const char* text);

    std::unique_ptr<gui_modules::TextLabel> headings[4];
    std::unique_ptr<gui_modules::TxtButton> enableButton, rescanButton;
    std::unique_ptr<gui_modules::MultiButton> deviceButtons[2], layerButtons[2];
    std::unique_ptr<gui_modules::OnOffSwitch> extenderSwitch, fdrValueSwitch;
    std::unique_ptr<gui_modules::IconButton> encoderAssign, linkButton;
    std::unique_ptr<gui_modules::TxtButton> plus8[2], left8[2], right8[2];
    std::unique_ptr<gui_modules::TextLabel> fdrValueLabel;
    std::unique_ptr<gui_modules::TextLabel> portLabels[3];
    std::unique_ptr<gui_modules::OnOffSwitch> haRemote[3], custSync[3];
    std::unique_ptr<gui_modules::ActionButton> clearAll;

    juce::StringArray names;
    int deviceCount = 0;
    unsigned types[2] = {};

private:
    CMidiCom* com() const;
    void activate();
    void layerChanged(int surface);
    void linkChanged();
    void extenderChanged();
    void bankChanged(int surface);
    void openDeviceList(int surface);
    void openLayerList(int surface);
    void clearAllRemotes();

    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    std::unique_ptr<UserUi::Question> question;
    bool picturesAttached = false;
};
