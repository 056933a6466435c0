#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/widgets/IconButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One process block beside the home strip: 0 gate, 1 dynamics, 2 EQ, 3 insert 1, 4 insert 2, with
// the on switch of its block. While sequence editing is on, an input channel's first four blocks
// are dragged to another slot of the process order. The home area hands it the selected strip.
class SetupProcess : public juce::Component, public ncl::ClistenCallbackHandler, public StripFollower
{
public:
    enum ListenerId
    {
        editId = 1
    };

    SetupProcess(int w, int h, int type);
    ~SetupProcess() override;

    // Moves the letter of block `type` to `slot` of the selected channel's process order.
    void setProcessPosition(int type, int slot);

    void followStrip(ae::Cchannel* strip) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int getType() const { return type; }
    gui_modules::IconButton& getButton() const { return *button; }
    bool isDragging() const { return dragging; }
    bool movable = false;

private:
    // Enabled and shown by the sequence editing.
    void followEditing();

    const int type;
    ae::Cchannel* strip = nullptr;
    std::unique_ptr<gui_modules::IconButton> button;
    bool dragging = false;
    int pressY = 0;
    int pressScreenY = 0;
    ncl::Clistener editListener;
};

// The send-tap marker beside the home strip: it stands at an input channel's tap point and, while
// sequence editing is on, is dragged to another tap. The home area hands it the selected strip.
class SetupSendTap : public juce::Component, public ncl::ClistenCallbackHandler, public StripFollower
{
public:
    enum ListenerId
    {
        editId = 1,
        tapId
    };

    SetupSendTap();
    ~SetupSendTap() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void followStrip(ae::Cchannel* strip) override;

    bool isShown() const { return shown; }
    // The colour the marker is drawn in at its current place.
    uint32_t markerColour() const;

private:
    // The tap of the strip while it is an input channel, else null.
    ncl::Cpar* inputTap() const;
    void placeAtTap();

    ae::Cchannel* strip = nullptr;
    bool shown = false;
    bool dragging = false;
    int restY = 0;
    int pressScreenY = 0;
    ncl::Clistener editListener;
    ncl::Clistener tapListener;
};
