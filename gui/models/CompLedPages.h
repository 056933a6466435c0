#pragma once

#include "gui/models/DynLedPages.h"

// The compressor pages whose meters are painted LED ladders, one per model. Display state is the
// number of lit LEDs of each ladder (0 until the first tick).

class CompBDX560 : public DynModelPage
{
public:
    CompBDX560();
    int inLeds = 0;
    int grLeds = 0;
    int stateIndex = 0;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image soulLed, bdxLed, drawLed1;
};

class CompBliss : public DynModelPage
{
public:
    CompBliss();
    int grLeds = 0;
    int meterState = 0;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image ladderLed, stateLed;
};

class CompD241 : public DynModelPage
{
public:
    CompD241();
    int grLeds = 0;
    int stateLeds = 0;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image led;
};

class CompEven88 : public Even88LedPage
{
public:
    CompEven88();
};

class CompNostress : public DynModelPage
{
public:
    CompNostress();
    int grLeds = 0;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image green, yellow, red;
};

class CompPIA2250 : public DynModelPage
{
public:
    CompPIA2250();
    float grLevel = 0.0f;
    // The red lamps lit, and whether the green one was last lit.
    int redLit = 0;
    bool greenLit = false;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintMeters(juce::Graphics& g) override;

private:
    juce::Image greenLed, redLed;
};

class CompSoul9k : public Soul9kLedPage
{
public:
    CompSoul9k();
};
