#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class AlertWin;
class DarkOverlay;
class RecorderInfo;
class SdCardSettings;
class SdRecorder;
class SdRecorderField;
namespace gui_modules
{
class IconButton;
}

// The SD recorder window's content: a panel per card, or one wide panel while the cards run
// linked, the link and settings buttons, covers over a missing card, and the recorder's status as
// a box while an operation runs or as an alert when the console refused one or a card failed.
class RecorderControl : public juce::Component,
                        public ncl::ClistenCallbackHandler,
                        public juce::Button::Listener
{
public:
    RecorderControl(int width, int height);
    ~RecorderControl() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void resized() override;

    SdRecorderField& panel(int k) { return *panels[static_cast<size_t>(k)]; }
    SdCardSettings& settingsPopup() { return *settings; }
    SdRecorder& detail() { return *recorder; }
    DarkOverlay& cover(int half) { return *covers[static_cast<size_t>(half)]; }
    RecorderInfo& info() { return *infoBox; }
    AlertWin& alert() { return *alertBox; }
    gui_modules::IconButton& linkButton() { return *link; }
    gui_modules::IconButton& settingsButton() { return *settingsOpener; }

private:
    enum Id
    {
        onTopId = 0,
        popupId = 1,
        statusId = 2,
        stateId = 3,
        sdstateId = 4,
        errorId = 5,
        listShownId = 6,
        linkId = 7,
        sessions1Id = 10,
        sessions2Id = 11,
        markers1Id = 12,
        markers2Id = 13
    };
    void showStatus();
    void followCards();

    // Card 1, card 2, the linked pair.
    std::array<std::unique_ptr<SdRecorderField>, 3> panels;
    std::unique_ptr<SdCardSettings> settings;
    std::array<std::unique_ptr<DarkOverlay>, 2> covers;
    std::unique_ptr<RecorderInfo> infoBox;
    std::unique_ptr<AlertWin> alertBox;
    std::unique_ptr<gui_modules::IconButton> link, settingsOpener;
    std::unique_ptr<SdRecorder> recorder;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
};
