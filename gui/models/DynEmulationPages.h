#pragma once

#include "gui/models/CompNeedlePage.h"
#include "gui/models/DynLedPages.h"

// The pages of the dynamics emulations other than compressors and dynamic EQs, one per model.

// Auto rider: knobs with their values beneath, the threshold and target on two slider scales,
// and the gain pointer with the side-chain and sum LED scales.
class DynRider : public DynModelPage
{
public:
    // Any change of the bound node's parameters arrives under this id.
    static constexpr int nodeChangeId = 0;

    DynRider();
    void setParams(ae::Cdynamics* d) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // Display state: the pointer's rise and the LED index of each scale (not yet held to the
    // scale's frames), and the activity lamp.
    int pointerOffset = 0;
    int keyLed = 0;
    int sumLed = 0;
    bool active = false;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    // The scales' picture holds this many frames side by side.
    static constexpr int riderScaleFrames = 31;
    juce::Rectangle<int> pointerBounds() const;
    juce::Rectangle<int> scaleBounds(int centreX) const;

    juce::Image pointer, scale, activeLed;
    // Declared after the widgets it updates, so released before them.
    ncl::Clistener nodeListener{this, nullptr, nodeChangeId};
};

// Source extractor and leveler in one: the VU needle falls with the gain; one lamp shows gain
// reduction.
class DynAuxCombo : public CompNeedlePage
{
public:
    DynAuxCombo();
    bool ledLit = false;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintPanel(juce::Graphics& g) override;

private:
    juce::Image led;
};

// De-esser: a bar of ten LEDs growing from right to left.
class DynBDX902 : public DynModelPage
{
public:
    DynBDX902();
    int leds = 0;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image led;
};

class DynPSE545 : public GrLedPage
{
public:
    DynPSE545();
};

// Transient designer: one lamp lit while the gain moves by a decibel or more.
class DynWave : public DynModelPage
{
public:
    DynWave();
    bool active = false;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image idleLed, activeLed;
};

class DynSoulWarmth : public DynModelPage
{
public:
    DynSoulWarmth();
};

class DynLMCPlus : public DynModelPage
{
public:
    DynLMCPlus();
};

class DynOneKnob : public DynModelPage
{
public:
    DynOneKnob();
};
