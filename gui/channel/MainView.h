/*
 * Declares a page that owns its widgets through smart pointers, so the widget types need only
 * forward declarations here. The destructor is declared for the same reason: it has to be defined
 * where those types are complete, or the pointers cannot delete them. Parameter changes come in
 * through listener_callback, widget presses through buttonClicked and a new selection through
 * stripChanged.
 */
#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MainStrip;
namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Encoder;
class Fader;
class FaderScale;
class IconButton;
class Meter;
class MeterScale;
class MultiSwitch;
class MuteSoloButton;
class Pan;
class TextLabel;
} // namespace gui_modules

// The main page of the selected strip: its four main sends (or, for a main or matrix, its output
// delay), its pan and width, and its own mute, solo, fader and meter.
class MainView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // Ids by which listener_callback tells its sources apart; counting on from 1, delayModeId is 2
    // and levelId is 3.
    enum ListenerId
    {
        delayId = 1,
        delayModeId,
        levelId
    };
    static constexpr int scaleCount = 6;

    MainView(int width, int height);
    ~MainView() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Where the effective fader level is marked.
    juce::Rectangle<int> markerArea() const;

    std::unique_ptr<gui_modules::Pan> pan;
    std::unique_ptr<gui_modules::Encoder> widthEncoder;
    std::unique_ptr<gui_modules::Encoder> panEncoder;
    std::unique_ptr<gui_modules::TextLabel> channelLabel;
    std::unique_ptr<gui_modules::TextLabel> levelLabel;
    std::unique_ptr<gui_modules::MuteSoloButton> solo;
    std::unique_ptr<gui_modules::MuteSoloButton> mute;
    std::unique_ptr<gui_modules::Fader> fader;
    std::unique_ptr<gui_modules::FaderScale> faderScale;
    std::unique_ptr<gui_modules::Meter> meterL;
    std::unique_ptr<gui_modules::Meter> meterR;
    std::unique_ptr<gui_modules::MeterScale> meterScale;
    std::unique_ptr<gui_modules::TextLabel> lrLabel;
    std::unique_ptr<gui_modules::Fader> delayFader;
    std::array<std::unique_ptr<gui_modules::TextLabel>, scaleCount> delayScale;
    std::unique_ptr<gui_modules::MultiSwitch> delayUnit;
    std::unique_ptr<gui_modules::IconButton> delayOn;
    std::unique_ptr<gui_modules::TextLabel> delayTitle;
    std::unique_ptr<gui_modules::TextLabel> sendsTitle;
    std::array<std::unique_ptr<MainStrip>, 4> mains;

private:
    // ChannelPage can still call this, since virtual dispatch ignores that the override is
    // private. The strip arrives as a pointer but the two helpers below take references, so null
    // must be dealt with before calling them.
    void stripChanged(ae::Cchannel* strip) override;
    void delayShown(ae::Cchannel& s);
    void delayScaled(ae::Cchannel& s, bool modeChanged);

    // Declared after the widgets, so the listeners are destroyed before them.
    ncl::Clistener delayOnListener;
    ncl::Clistener delayModeListener;
    ncl::Clistener delayListener;
    ncl::Clistener levelListener;
};
