#pragma once

#include "core/ncl_listener.h"
#include "core/user_ui.h"
#include "gui/routing/SourceBox.h"
#include "gui/routing/SourceConnBox.h"
#include "gui/strips/ChInfoField.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqBandHold.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/PhantomButton.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Csource;
}

class SourceEdit;

// The SETTINGS tab of the source page: the edited source's uses, head amp, remote control, mode,
// meters, mute and polarity, and INITIALIZE for the marked sources. Holding a remote button or
// RCV CUST for a second offers to apply that setting to the whole group.
class SourceControl : public juce::Component,
                      public ncl::ClistenCallbackHandler,
                      public juce::Button::Listener
{
public:
    static constexpr int numConns = 5;
    static constexpr int numRemotes = 4;
    static constexpr int ticksPerScan = 10;

    enum ListenerId
    {
        sourceId = 0,
        headAmpId = 1,
        modeId = 2,
        userSignalId = 3,
        remoteSourceId = 4,
        oscModeId = 5,
        remoteId = 6,
        tickId = 99
    };
    enum Action
    {
        noAction = 0,
        initialiseAction = 1,
        remoteToAllAction = 2,
        receiveToAllAction = 3
    };

    explicit SourceControl(SourceEdit* owner);
    ~SourceControl() override;

    void setSrc(ae::Csource* source);
    ae::Csource* getSrc() const { return s; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    int connectionCount() const { return connCount; }

    SourceEdit* const owner;
    // The one-second hold of a remote button or RCV CUST; tests drive its clock.
    EqBandHold hold;
    std::array<std::unique_ptr<SourceConnBox>, numConns> conns;
    std::unique_ptr<gui_modules::TextLabel> noConnections;
    std::unique_ptr<gui_modules::ActionButton> initialize;
    std::unique_ptr<gui_modules::TextLabel> groupName;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> modeCaptions;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> numbers;
    std::array<std::unique_ptr<gui_modules::IconButton>, numRemotes> remotes;
    std::unique_ptr<gui_modules::TextLabel> remoteLabel;
    std::unique_ptr<gui_modules::IconButton> rcvCust;
    // The remote source line of an AES50 source: "SRC:", the port's controller, its source.
    std::unique_ptr<gui_modules::TextLabel> srcCaption;
    std::unique_ptr<gui_modules::TextLabel> controllerLabel;
    std::unique_ptr<gui_modules::TextLabel> remoteSourceLabel;
    std::array<std::unique_ptr<gui_modules::Meter>, 2> meters;
    std::unique_ptr<gui_modules::MeterScale> scale;
    std::unique_ptr<gui_modules::TextLabel> stereoLabel;
    std::unique_ptr<gui_modules::TextLabel> monoLabel;
    std::unique_ptr<gui_modules::MuteSoloButton> mute;
    std::unique_ptr<gui_modules::PhantomButton> phantom;
    std::unique_ptr<gui_modules::IconButton> pol;
    std::unique_ptr<gui_modules::Fader> gain;
    // Oscillators only.
    std::unique_ptr<gui_modules::Encoder> level;
    std::unique_ptr<gui_modules::Encoder> frequency;
    std::unique_ptr<gui_modules::MultiSwitch> oscType;
    // User signals: the tapped strip of signals 1..24 with its tap and side, the returned source of
    // 25..56.
    std::unique_ptr<ChInfoField> channelField;
    std::unique_ptr<SourceBox> routedSource;
    std::unique_ptr<gui_modules::MultiSwitch> tapSwitch;
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, 3> sideSwitches;

private:
    void refresh(int id);
    void rebind();
    void oscillator();
    void headAmp();
    void receiveCustomization();
    void modeAndMeters();
    void remoteSourceLine();
    void userSignal();
    void connectionList();
    void holdDone();
    void ask(Action action);
    void apply(int action);
    void initialise(ae::Csource& t);
    int sourceIdOf() const;

    ae::Csource* s = nullptr;
    ae::Csource* display = nullptr;
    int connCount = 0;
    int tickCountdown = 0;
    Action holdAction = noAction;
    // The open question of the alert box.
    std::unique_ptr<UserUi::Question> question;
    ncl::Clistener tickListener;
    ncl::Clistener haListener;
    ncl::Clistener ractListener;
    ncl::Clistener modeListener;
    ncl::Clistener rmtListener;
    ncl::Clistener syncListener;
    ncl::Clistener rdestListener;
    ncl::Clistener oscModeListener;
    // The user signal's group, input and side.
    std::array<std::unique_ptr<ncl::Clistener>, 3> userListeners;
};
