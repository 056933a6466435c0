#pragma once

#include "core/ncl_listener.h"
#include "gui/routing/MeterBlock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MeterSetup;
namespace gui_modules
{
class MeterScale;
}

// The meter page: the levels of all strips and DCAs at once, in twelve blocks, with its settings
// overlay shown while the tool selector is 1. Its meters follow the meter trigger only while the
// page shows.
class MeterView : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    MeterView();
    ~MeterView() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    MeterBlock& block(int b) const { return *blocks[static_cast<size_t>(b)]; }
    MeterSetup& settings() const { return *setup; }

private:
    std::array<std::unique_ptr<MeterBlock>, MeterBlock::numBlocks> blocks;
    std::array<std::unique_ptr<gui_modules::MeterScale>, 2> scales;
    std::unique_ptr<MeterSetup> setup;
    ncl::Clistener toolListener;
};
