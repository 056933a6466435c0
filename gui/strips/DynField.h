#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/Meter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cchannel;
class Cdynamics;
} // namespace ae
namespace ncl
{
class Cpar;
}
namespace gui_modules
{
class TextStatusBox;
}

// The gain-reduction bar of a strip's gate or dynamics block, with an LED whose meaning depends on
// the block's model.
class DynMeter : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    enum MeterType
    {
        gate = 0,
        dynamics = 1
    };

    explicit DynMeter(MeterType type);

    void setChannel(int strip);
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The strip's block this meter shows, or null.
    ae::Cdynamics* unit() const;
    // The lamp's colour by the block's state now.
    uint32_t ledColour() const;

    const bool showsDynamics;
    ae::Cchannel* strip = nullptr;
    gui_modules::Meter meter;
    const juce::Rectangle<int> led{0, 0, 6, 6};
    // 0 none, 1 and 3 lit while the block does not reduce, 2 and 4 lit while it does.
    int ledMode = 0;
    // The lamp's colour last painted.
    uint32_t shownLed = 0;

private:
    ncl::Clistener modelListener;
    ncl::Clistener packetListener;
};

// A strip's gate or dynamics block: its model, on state, side-chain filter and crossover, and its
// gain-reduction meter.
class DynField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    DynField(int w, int h, bool isGate);
    ~DynField() override;

    void setChannel(int strip);
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The block's "on", or null.
    ncl::Cpar* onParam() const;

    const bool isGate;
    uint32_t highlight;
    juce::Label label;
    DynMeter dynMeter;
    std::unique_ptr<gui_modules::TextStatusBox> sideChain;
    std::unique_ptr<gui_modules::TextStatusBox> crossover;

private:
    ncl::Clistener modelListener;
    ncl::Clistener onListener;
};
