#pragma once

#include "gui/fx/FxStripPage.h"

// The channel-strip effect pages: a gate or colouring stage, an EQ and a compressor or levelling
// stage behind three tabs. Each meters only the section on show.

// SOUL CHANNEL: five-LED ladders on the gate and on the compressor.
class FxSoulChannel : public FxStripPage
{
public:
    FxSoulChannel();
    // Display state: lit LEDs of the gate's and the compressor's ladder.
    int gateLeds = 0;
    int compLeds = 0;

protected:
    void meterTick(ae::Cfxunit& u) override;
    void paintMeters(juce::Graphics& g, int section) override;

private:
    juce::Image soulLed, bdxLed;
};

// EVEN CHANNEL: a nine-LED gate ladder and the compressor's needle.
class FxEvenChannel : public FxStripPage
{
public:
    FxEvenChannel();
    int gateLeds = 0;
    int needle = 0;

protected:
    void meterTick(ae::Cfxunit& u) override;
    void paintMeters(juce::Graphics& g, int section) override;

private:
    juce::Image led;
};

// VINTAGE CHANNEL: VU needles on the limiting and the levelling amplifier, dimmed while their
// stage is off.
class FxVintageChannel : public FxStripPage
{
public:
    FxVintageChannel();
    int limitingNeedle = 0;
    int levelingNeedle = 0;

protected:
    void meterTick(ae::Cfxunit& u) override;
    void paintMeters(juce::Graphics& g, int section) override;
};

// BUS CHANNEL: the bus compressor's needle; the warmth and EQ sections have no meter.
class FxBusChannel : public FxStripPage
{
public:
    FxBusChannel();
    int needle = 0;

protected:
    void meterTick(ae::Cfxunit& u) override;
    void paintMeters(juce::Graphics& g, int section) override;
};
