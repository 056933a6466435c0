#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Held around each single-slot copy while a fader is moved to a new position.
extern juce::CriticalSection fdrmovelock;

// The translucent pad over the fader section while "Move" is on: press a column, drop it on
// another, and that fader slot moves there while the slots in between shift by one. The pad keeps
// the layer it was made for, whatever the section shows later.
class MousePad : public juce::Component
{
public:
    static constexpr int pitch = 69;

    explicit MousePad(int layer);
    // Ends the layer edit, which rebuilds the fader section.
    ~MousePad() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    int getLayer() const { return layer; }
    int getSourceSlot() const { return sourceSlot; }
    int getTargetSlot() const { return targetSlot; }

private:
    void moveSlot(int from, int to);

    const int layer;
    int sourceSlot = -1;
    int targetSlot = -1;
    int pressX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MousePad)
};
