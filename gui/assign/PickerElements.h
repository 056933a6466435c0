#pragma once

#include "gui/assign/DcaField.h"
#include "gui/strips/ChInfoField.h"
#include "gui/strips/FxParField.h"
#include "gui/strips/S2BusField.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class SendPicker;

// Where picker elements are dropped: the fader-layer editor, which keeps their selection flags.
class ElementDropTarget
{
public:
    virtual ~ElementDropTarget() = default;

    virtual void checkInsertOrOverwrite(int x, int y, bool tile) = 0;
    virtual void setNewFader(bool inBand, int type, int index) = 0;
    virtual void setSomeFaders(bool inBand, int type) = 0;
    virtual bool isSelected(int element) const = 0;
    virtual void toggleSelected(int element) = 0;
};

// One element of a fader-layer editor picker. Dragged onto the tile row it places its fader
// type with its index as "i" (all selected elements when it is selected itself); a click that
// moves it no more than 31 px toggles its selection instead.
class PickerElement : public juce::Component
{
public:
    static constexpr int clickSlack = 31;

    PickerElement(int w, int h, ElementDropTarget* page, int type, int index);

    void setHome(int x, int y);
    int elementIndex() const { return index; }
    bool isSelected() const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    // The fader type a drop writes.
    virtual int dropType() const { return type; }
    // Narrow elements report their drag position further left, where a tile would start.
    virtual int dragShift() const { return 0; }
    void drawOutline(juce::Graphics& g, juce::Rectangle<float> r, float corner, float line, uint32_t argb);

    ElementDropTarget* const page;

private:
    const int type;
    const int index;
    juce::Point<int> home;
    juce::Point<int> dragAt;
};

// A channel, aux, bus, main or matrix strip (strips 0..75).
class FaderElement : public PickerElement
{
public:
    FaderElement(int w, int h, int strip, ElementDropTarget* page);
    void paint(juce::Graphics& g) override;

    ChInfoField field;
};

// DCA index 1..16.
class DcaElement : public PickerElement
{
public:
    DcaElement(int w, int h, int index, ElementDropTarget* page);
    void paint(juce::Graphics& g) override;

    DcaField field;
};

// Generic slot 1..40 of the picked effect unit, or 0 for its mix.
class FxParElement : public PickerElement
{
public:
    FxParElement(int w, int h, int index, ElementDropTarget* page);
    void paint(juce::Graphics& g) override;

    int unit = 0;
    FxParField field;
};

class MidiElement : public PickerElement
{
public:
    MidiElement(int cc, ElementDropTarget* page);
    void paint(juce::Graphics& g) override;

    gui_modules::TextLabel ccLabel;
    gui_modules::TextLabel numberLabel;

protected:
    int dragShift() const override { return -16; }
};

// A send from source strip `strip` (-1 for none) to the picker's destination.
class SendElement : public PickerElement
{
public:
    SendElement(int w, int h, int strip, ElementDropTarget* page, SendPicker* picker, uint32_t outline);
    void paint(juce::Graphics& g) override;
    void setDestination(int d);

    int destination = 0;
    S2BusField field;

protected:
    int dropType() const override;

private:
    SendPicker* const picker;
    const uint32_t outline;
};
