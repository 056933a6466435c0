#pragma once

#include "gui/models/DynModelPage.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/VexoButton.h"

#include <span>

// The dynamic equalisers' pages: a band's knobs, filter-type keys and detection switch, and a graph
// of its static response under the live one from the console's meter packets. Online the live
// curve follows the packets alone; offline, where none come, every change of the node redraws it.
class DynDeqPage : public DynModelPage
{
public:
    static constexpr int nodeId = 1;
    static constexpr int bandSlots = 9;

    void setParams(ae::Cdynamics* d) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    gui_modules::DynEqGraph graph{408, 220};

protected:
    // Table rows with a parameter below bandSlots edit that slot of the shown band; others that slot.
    DynDeqPage(const char* background, std::span<const PageRow> table);

    // The first slot of the band shown.
    virtual int bandOffset() const { return 0; }
    // Designs the graph's static response from the node.
    virtual void designGraph();
    // The live curve, or nothing while online: the next meter packet brings it.
    void refreshOffline();

    ncl::Clistener nodeListener{this, nullptr, nodeId};

private:
    std::span<const PageRow> rows;
};

// "DYNAMIC EQ": one band.
class DynDeq : public DynDeqPage
{
public:
    DynDeq();
};

// "DUAL DYNAMIC EQ": two bands, one shown at a time as the node's "$page" chooses, by the band keys
// or the console.
class DynDeq2 : public DynDeqPage, public juce::Button::Listener
{
public:
    static constexpr int pageSlot = 18;
    static constexpr int bandId = 0;

    DynDeq2();

    void setParams(ae::Cdynamics* d) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    // Lies over the band-1 key: a click there toggles the band.
    gui_modules::jButton bandToggle;

protected:
    int bandOffset() const override;
    void designGraph() override;

private:
    int band = 0;
    ncl::Clistener bandListener{this, nullptr, bandId};
};
