#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchsend;
}

// The options of one channel or aux send, opened from its slot on the sends page: mode, ignore
// channel mute, pan link and pan.
class SendOptions : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    static const char* const panlinkopts[3];

    SendOptions(int width, int height, ae::Cchsend* send, unsigned int index);
    ~SendOptions() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    gui_modules::RadioSwitch& modeSwitch(int pos) const { return *modes[static_cast<size_t>(pos)]; }
    gui_modules::OnOffSwitch& ignoreMuteSwitch() const { return *ignoreMute; }
    gui_modules::MultiSwitch& panLinkSwitch() const { return *panLink; }
    gui_modules::Encoder& panEncoder() const { return *pan; }
    gui_modules::TextLabel& ignoreMuteLabel() const { return *ignoreMuteCaption; }
    gui_modules::IconButton& closeButton() const { return *close; }

private:
    ae::Cchsend* const send;
    const unsigned int sendIndex;
    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::IconButton> close;
    std::unique_ptr<gui_modules::TextLabel> modeCaption;
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, 3> modes;
    std::unique_ptr<gui_modules::TextLabel> ignoreMuteCaption;
    std::unique_ptr<gui_modules::OnOffSwitch> ignoreMute;
    std::unique_ptr<gui_modules::TextLabel> panLinkCaption;
    std::unique_ptr<gui_modules::MultiSwitch> panLink;
    std::unique_ptr<gui_modules::Encoder> pan;
    // All three react alike: mode, the target's mono flag and the pan link.
    ncl::Clistener modeListener;
    ncl::Clistener monoListener;
    ncl::Clistener linkListener;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
