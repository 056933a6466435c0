#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Csource;
}

// A 76 x 68 tile of one input source with a small level meter; the source selector's grid is made
// of them. It takes no clicks: its owner handles them.
class SourceBoxSmall : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SourceBoxSmall(int tileNumber, bool compact);
    ~SourceBoxSmall() override;

    // id >= 1: that source, whose tags are followed too; else the pointer, null for an empty tile.
    void setSource(int id, ae::Csource* source);
    ae::Csource* getSource() const { return source; }
    bool isInUse() const { return inUse; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    const int tileNumber;
    // Multi-selection mark; only the selector's grid reads and writes it.
    bool mark = false;

    juce::String name;
    gui_modules::TextLabel pairLabel;
    gui_modules::TextLabel connectorLabel;
    gui_modules::TextLabel gainLabel;
    gui_modules::TextLabel fixedLabel;
    gui_modules::TextLabel phantomLabel;
    gui_modules::TextLabel muteLabel;
    gui_modules::Meter meter;

private:
    static constexpr int sourceId = 0;
    static constexpr int tagsId = 1;

    void refresh();

    const bool compact;
    ae::Csource* source = nullptr;
    int mode = 0;
    int phantom = 0;
    bool available = true;
    bool inUse = true;
    ncl::Clistener sourceListener;
    ncl::Clistener tagsListener;
};
