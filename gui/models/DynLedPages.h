#pragma once

#include "gui/models/DynModelPage.h"

// LED meters that pages of several models share: the compressor and the gate of one maker draw the
// same ladder, at different places.

// One lamp lit while the node is on and reports gain reduction.
class GrLedPage : public DynModelPage
{
public:
    bool ledLit = false;

protected:
    // The lamp is centred at `centre`.
    GrLedPage(const char* background, std::span<const PageRow> table, const char* led,
              juce::Point<int> centre);
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image led;
    juce::Rectangle<int> ledArea;
};

// Nine LEDs in a column growing upwards, all dark while the node is off.
class Even88LedPage : public DynModelPage
{
public:
    int grLeds = 0;

protected:
    Even88LedPage(const char* background, std::span<const PageRow> table);
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image led;
};

// Five LEDs in a column growing upwards, three of one colour and two of another; they follow the
// gain whether the node is on or not.
class Soul9kLedPage : public DynModelPage
{
public:
    int grLeds = 0;

protected:
    // The column's left edge is at `x`.
    Soul9kLedPage(const char* background, std::span<const PageRow> table, int x);
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image soulLed, bdxLed;
    int x;
};
