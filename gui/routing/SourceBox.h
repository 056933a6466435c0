#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Csource;
}

// A 112 x 112 tile of one input source: name, connector, mode, phantom power, mute and clip. A click
// asks the parent (a message listener) to open a source picker: CallbackEvent(5, tile id, tile).
class SourceBox : public juce::Component, public juce::MessageListener, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int clickEvent = 5;

    SourceBox(int tileId, bool addIcon);
    ~SourceBox() override;

    // id > 0: that source (the pointer is ignored); else the pointer, null for an empty tile.
    void setSource(int id, ae::Csource* source);
    ae::Csource* getSource() const { return source; }
    bool isClipLit() const { return clip; }

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void handleMessage(const juce::Message&) override {}

    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel pairLabel;
    gui_modules::TextLabel connectorLabel;
    gui_modules::TextLabel fixedLabel;
    gui_modules::TextLabel phantomLabel;
    gui_modules::TextLabel muteLabel;

private:
    static constexpr int sourceId = 0;
    static constexpr int tickId = 9;

    void refresh();
    void pollClip();

    const int tileId;
    const bool addIcon;
    ae::Csource* source = nullptr;
    bool clip = false;
    int mode = 0;
    // 0 no head amp, 1 phantom off, 2 on.
    int phantom = 0;
    ncl::Clistener sourceListener;
    ncl::Clistener tickListener;
};
