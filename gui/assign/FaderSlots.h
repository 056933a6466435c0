#pragma once

#include "gui/assign/DcaField.h"
#include "gui/assign/SlotContent.h"
#include "gui/strips/ChInfoField.h"
#include "gui/strips/FxParField.h"
#include "gui/strips/MidiField.h"
#include "gui/strips/S2BusField.h"

#include "core/ncl_listener.h"
#include "model/control/ce_layeredit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class FaderAssign;

// A large tile showing one entry of the loaded layer; dragged, it moves, swaps, clears or removes
// the entry through its page.
class FaderSlot : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    FaderSlot(int w, int h, int j, FaderAssign* page);

    // Shows a fader entry, or none.
    void setNode(ce::Cfader* node);
    // Where the page put the tile; it returns there after a drag.
    void setHome(int x, int y);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    const ce::CfaderEntry& shown() const { return entry; }
    const SlotContent& content() const { return what; }
    bool numberShown() const { return number.isVisible(); }

    ChInfoField chInfo;
    DcaField dca;
    S2BusField send;
    FxParField fxPar;
    MidiField midi;

private:
    const int j;
    FaderAssign* const page;
    void showContent();

    ce::CfaderEntry entry;
    SlotContent what;
    juce::Point<int> home;
    juce::Point<int> dragAt;
    juce::Label number;
    juce::Label empty;
    std::unique_ptr<ncl::Clistener> listener;
    // The selected channel, which CH and BUS entries without a strip follow.
    ncl::Clistener selection;
};

// One numbered slot of the strip that shows the whole layer.
class SmallSlot : public juce::Component
{
public:
    explicit SmallSlot(int j);

    void paint(juce::Graphics& g) override;

private:
    juce::Label number;
};

// The frame over the small-slot strip marking the entries on the area's strips; dragged, it moves
// the bank.
class FrameSlots : public juce::Component
{
public:
    explicit FrameSlots(FaderAssign* page);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    FaderAssign* const page;
    int startX = 0;
};
