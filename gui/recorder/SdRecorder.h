/*
 * Declares a page that one object serves for either card, holding its own copy of the chosen slot.
 * Parameter changes arrive through listener_callback, button presses through buttonClicked and
 * posted messages through handleMessage, so three kinds of event meet in the same state. The child
 * widgets are owned through unique_ptr and handed out by plain reference, which stays good only
 * while the page lives. Their types are just forward declared, so a caller that uses a returned
 * reference must include that widget's own header.
 */
#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class AlertWin;
class MarkerBar;
class PlayerField;
class SdMarkerList;
class SessionList;
class TimeBar;
namespace gui_modules
{
class IconButton;
class MultiButton;
class RadioSwitch;
class TabField;
class TextLabel;
} // namespace gui_modules
namespace ncl
{
class CparInt;
class CparStr;
} // namespace ncl

// The detail page of one SD card: its tabs, the tracks to record and the play mode, the player,
// the sessions and markers with their name, delete and move buttons, and the time and marker
// bars. Every part follows the card chosen in sdCardId.
class SdRecorder : public juce::Component,
                   public juce::MessageListener,
                   public juce::Button::Listener,
                   public ncl::ClistenCallbackHandler
{
public:
    // The card the page shows: 0 card 1, 1 card 2.
    static ncl::CparInt& sdCardId();

    SdRecorder(int width, int height);
    ~SdRecorder() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& m) override;

    // Gives the page's own copy of the slot, not the present value of sdCardId.
    int shownSlot() const { return slot; }
    PlayerField& player() { return *playerField; }
    SessionList& sessions() { return *sessionList; }
    SdMarkerList& markers() { return *markerList; }
    TimeBar& timeBar() { return *time; }
    MarkerBar& markerBar() { return *markerBarWidget; }
    gui_modules::MultiButton& modeButton() { return *mode; }
    // j must be 0 to 2, the three entries of channelSwitches; operator[] does not check it, and a
    // negative j turns into a huge index in the cast.
    gui_modules::RadioSwitch& tracksSwitch(int j) { return *channelSwitches[static_cast<size_t>(j)]; }
    gui_modules::IconButton& sessionName() { return *nameButton; }
    gui_modules::IconButton& sessionDelete() { return *deleteSessionButton; }
    gui_modules::IconButton& markerUpdate() { return *updateMarkerButton; }
    gui_modules::IconButton& markerDelete() { return *deleteMarkerButton; }
    gui_modules::IconButton& settings() { return *settingsButton; }
    gui_modules::IconButton& close() { return *closeButton; }
    AlertWin& alert() { return *alertBox; }
    ncl::CparStr& sessionNameText() { return *sessionNamePar; }

private:
    enum Id
    {
        cardId = 0,
        // The count restarts at 4, so these ids run from 4 to 7: four of them, as many as
        // cardListeners holds.
        sdstateId = 4,
        stateId,
        sessionId,
        markerId
    };
    void repoint();
    void followCard();

    // Declared ahead of the widgets and listeners, so it is destroyed after them.
    std::unique_ptr<ncl::CparStr> sessionNamePar;
    std::unique_ptr<ncl::Clistener> cardListener;
    std::array<std::unique_ptr<ncl::Clistener>, 4> cardListeners;
    std::unique_ptr<gui_modules::TextLabel> cardLabel, playerLabel, sessionsLabel, markersLabel, recordLabel;
    std::unique_ptr<gui_modules::TabField> tab1, tab2;
    std::unique_ptr<gui_modules::IconButton> closeButton, settingsButton, nameButton, deleteSessionButton,
        updateMarkerButton, deleteMarkerButton;
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, 3> channelSwitches;
    std::unique_ptr<gui_modules::MultiButton> mode;
    std::unique_ptr<PlayerField> playerField;
    std::unique_ptr<SessionList> sessionList;
    std::unique_ptr<SdMarkerList> markerList;
    std::unique_ptr<TimeBar> time;
    std::unique_ptr<MarkerBar> markerBarWidget;
    std::unique_ptr<AlertWin> alertBox;
    int slot = 0;
};
