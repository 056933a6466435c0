#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/Pan.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchannel;
class Cchsend;
} // namespace ae

// The warning over the "ON" of a bus's send to itself while that send is on.
class SendWarnOvl : public juce::Component
{
public:
    SendWarnOvl();
    void paint(juce::Graphics& g) override;
};

// One send slot of the sends page: the target's colour and names, the send's mode, pan or "PRE",
// its level fader and its "ON".
class SendStrip : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    enum ListenerId
    {
        colourId,
        nameId,
        onId,
        modeId,
        linkId
    };

    SendStrip(int width, int height, int slot);
    ~SendStrip() override;

    // Shows slot's send of `strip` on the bus or matrix send page; hidden, and bound to nothing, where
    // the strip (null: none) has no such send.
    void init(ae::Cchannel* strip, bool matrixPage);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int sendIndex() const { return s; }
    ae::Cchsend* send() const;
    uint32_t targetColour() const { return colour; }
    const gui_modules::TextLabel& targetLabel() const { return *target; }
    const gui_modules::TextLabel& tapLabel() const { return *tap; }
    const gui_modules::TextLabel& postLabel() const { return *post; }
    const gui_modules::TextLabel& groupLabel() const { return *group; }
    const gui_modules::TextLabel& panLinkLabel() const { return *panLink; }
    const gui_modules::TextLabel& monoLabel() const { return *mono; }
    gui_modules::Pan& panDial() const { return *pan; }
    gui_modules::TxtButton& preButton() const { return *pre; }
    gui_modules::TxtButton& onButton() const { return *on; }
    gui_modules::Fader& fader() const { return *level; }
    SendWarnOvl& warning() const { return *warn; }

private:
    bool channelLike() const;
    void bindTarget();
    void reactOn();
    void reactMode();
    void reactLink();
    uint32_t levelColour() const;

    const int slot;
    ae::Cchannel* strip = nullptr;
    int s = 0;
    int t = 0;
    uint32_t colour = colours::black;
    std::unique_ptr<gui_modules::TextLabel> target;
    std::unique_ptr<gui_modules::TextLabel> name;
    std::unique_ptr<gui_modules::TextLabel> tap;
    std::unique_ptr<gui_modules::TextLabel> post;
    std::unique_ptr<gui_modules::TextLabel> group;
    std::unique_ptr<gui_modules::Pan> pan;
    std::unique_ptr<gui_modules::TxtButton> pre;
    std::unique_ptr<gui_modules::TextLabel> panLink;
    std::unique_ptr<gui_modules::TextLabel> mono;
    std::unique_ptr<gui_modules::Fader> level;
    std::unique_ptr<gui_modules::TxtButton> on;
    std::unique_ptr<SendWarnOvl> warn;
    ncl::Clistener colourListener;
    ncl::Clistener nameListener;
    ncl::Clistener onListener;
    ncl::Clistener modeListener;
    ncl::Clistener linkListener;
    ncl::Clistener ponListener;
    ncl::Clistener tapListener;
    ncl::Clistener monoListener;
};
