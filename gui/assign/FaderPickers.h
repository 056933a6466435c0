#pragma once

#include "gui/assign/PickerElements.h"

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace gui_modules
{
class MultiSwitch;
}

// A picker of the fader-layer editor: laid over the whole page, it takes no clicks itself, only
// its elements do.
class FaderPicker : public juce::Component
{
public:
    FaderPicker(int w, int h);

    // The element with element index k, or null.
    PickerElement* element(int k) const;
    // Refreshes the elements' enabled state: every element stays offered.
    void checkIfVisible();

protected:
    template <typename E> E& add(std::unique_ptr<E> e, int x, int y)
    {
        E& ref = *e;
        e->setHome(x, y);
        addAndMakeVisible(*e);
        elements.push_back(std::move(e));
        return ref;
    }

    // The n-th element of a row group of eight, 90 px apart from x 206.
    static int gridX(int n) { return 206 + 90 * (n % 8); }

    std::vector<std::unique_ptr<PickerElement>> elements;
};

// Channels 1-40 and aux 1-8.
class ChnSelect : public FaderPicker
{
public:
    ChnSelect(int w, int h, ElementDropTarget* page);
};

// Buses 1-16, mains 1-4 and matrices 1-8.
class BusSelect : public FaderPicker
{
public:
    BusSelect(int w, int h, ElementDropTarget* page);
};

// DCAs 1-16.
class DcaSelect : public FaderPicker
{
public:
    DcaSelect(int w, int h, ElementDropTarget* page);
};

// The tile beside the effect parameters that shows their unit; a plain tile shows nothing.
class UnitTile : public juce::Component
{
public:
    void showUnit(int u)
    {
        unit = u;
        show(u);
    }

    int unit = -1;

protected:
    virtual void show(int) {}
};

// The generic slots of one effect unit that its model uses, and its mix for the models that mix.
class FxParSelect : public FaderPicker
{
public:
    // Builds the unit tile; the main window puts the effect pages' slot tile here.
    static std::function<std::unique_ptr<UnitTile>()> makeUnitTile;

    FxParSelect(int w, int h, ElementDropTarget* page);

    void setFxIdx(int unit);
    FxParElement& mixElement() const { return *mix; }
    UnitTile& unitTile() const { return *tile; }

private:
    FxParElement* mix = nullptr;
    std::unique_ptr<UnitTile> tile;
};

// MIDI controllers 0..127.
class MidiSelect : public FaderPicker
{
public:
    MidiSelect(int w, int h, ElementDropTarget* page);
};

// The pickers of sends to one destination; a switch chooses whether the strips placed name the
// source (SENDS) or the destination (SEND).
class SendPicker : public FaderPicker
{
public:
    SendPicker(int w, int h, int switchY);
    ~SendPicker() override;

    void setIdx(int destination);
    // The fader type a drop writes: SEND on "BUS", SENDS on "SOURCE".
    int getType() const;
    ncl::CparInt& customization() { return *style; }

private:
    std::unique_ptr<ncl::CparInt> style;
    std::unique_ptr<gui_modules::MultiSwitch> styleSwitch;
};

// Sends from the channels and aux, and one without source.
class S2BusSelect : public SendPicker
{
public:
    S2BusSelect(int w, int h, ElementDropTarget* page);
};

// Sends from the buses and mains.
class B2BusSelect : public SendPicker
{
public:
    B2BusSelect(int w, int h, ElementDropTarget* page);
};
