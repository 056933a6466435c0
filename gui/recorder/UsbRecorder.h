/*
 * Combines a tape-style player and recorder in one component that is both the listener for console
 * values and the click target of its own buttons. Values come in through listener_callback, told
 * apart by the Id numbers, and clicks through buttonClicked. The accessors hand out the child
 * widgets and the time digits so that outside code can read or press them. The widget types are
 * only forward-declared here, so the destructor has to be defined where they are complete.
 */
#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class PlayList;
class UsbTimeBar;
namespace gui_modules
{
class ActionButton;
class IconButton;
class Meter;
class MeterScale;
class MultiSwitch;
class TextLabel;
} // namespace gui_modules

// The USB recorder window's content: the console's 4-track USB player with its play list and its
// 4-track USB recorder, each with transport, state, time, meters and turning reels.
class UsbRecorder : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    UsbRecorder();
    ~UsbRecorder() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;

    PlayList& playList() { return *list; }
    UsbTimeBar& timeBar() { return *bar; }
    // k is a PlayerButton value, 0 to 4; it indexes the array without a range check.
    gui_modules::ActionButton& playerButton(int k) { return *player[static_cast<size_t>(k)]; }
    gui_modules::ActionButton& recorderButton(int k) { return *recorder[static_cast<size_t>(k)]; }
    // 0 gives the channel switch, any other k the resolution switch.
    gui_modules::MultiSwitch& recorderSwitch(int k) { return k == 0 ? *channels : *resolution; }
    juce::String fileName() const;
    juce::String folder() const;
    juce::String infoText(int k) const;
    // Hours, tens of minutes, minutes, tens of seconds, seconds.
    const std::array<int, 5>& playerDigits() const { return playerTime; }
    const std::array<int, 5>& recorderDigits() const { return recorderTime; }
    // The sign frame (10 minus, 11 none) and the digits of the time left.
    const std::array<int, 6>& remainingSymbols() const { return remaining; }

    enum PlayerButton
    {
        play,
        pause,
        stop,
        previous,
        next
    };
    enum RecorderButton
    {
        rec,
        recPause,
        recStop,
        newFile
    };

private:
    // The values must stay distinct, since the callback tells its sources apart by them.
    enum Id
    {
        playerStateId = -1,
        onTopId = 0,
        recorderInitId = 1,
        songsId = 4,
        timeId = 5,
        listId = 6,
        formatId = -6,
        recTimeId = 7,
        recStateId = -8,
        speedId = 8,
        meterId = 9,
        fileId = 10
    };
    void showFile();
    void showFormat();

    std::unique_ptr<PlayList> list;
    std::unique_ptr<gui_modules::IconButton> repeat;
    std::array<std::unique_ptr<gui_modules::ActionButton>, 5> player;
    std::array<std::unique_ptr<gui_modules::ActionButton>, 4> recorder;
    std::unique_ptr<gui_modules::MultiSwitch> channels, resolution;
    std::unique_ptr<UsbTimeBar> bar;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 4> info;
    std::unique_ptr<gui_modules::TextLabel> fileLabel, folderLabel;
    std::vector<std::unique_ptr<gui_modules::Meter>> meters;
    std::vector<std::unique_ptr<gui_modules::MeterScale>> scales;
    // Declared after the widgets, so the listeners are destroyed first and no callback can reach a
    // widget that is already gone.
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    int playerReels = 0;
    int recorderReels = 2;
    std::array<int, 5> playerTime{};
    std::array<int, 5> recorderTime{};
    // Starts with frame 11, no sign, and five zero digits.
    std::array<int, 6> remaining{11, 0, 0, 0, 0, 0};
};
