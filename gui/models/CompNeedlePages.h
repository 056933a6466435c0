#pragma once

#include "gui/models/CompNeedlePage.h"

// The compressor pages with a gain-reduction needle, one per model.

class Comp76LA : public CompNeedlePage
{
public:
    Comp76LA();
};

class CompBDX160 : public CompNeedlePage
{
public:
    CompBDX160();
    // The node's meter state + 1 at the last tick; lights one of two lamps.
    int stateIndex = 0;

protected:
    void meterTick(ae::Cdynamics& d) override;
    void paintPanel(juce::Graphics& g) override;

private:
    juce::Image led;
};

class CompEven : public CompNeedlePage
{
public:
    CompEven();

protected:
    void paintPanel(juce::Graphics& g) override;

private:
    juce::Image power;
};

class CompFair : public CompNeedlePage
{
public:
    CompFair();
};

class CompLA2A : public CompNeedlePage
{
public:
    CompLA2A();
};

class CompRed3 : public CompNeedlePage
{
public:
    CompRed3();
};

class CompSoulG : public CompNeedlePage
{
public:
    CompSoulG();
};

class CompTLA100 : public CompNeedlePage
{
public:
    CompTLA100();
};
