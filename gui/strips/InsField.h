#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class Cchannel;
class Cinsert;
} // namespace ae
namespace gui_modules
{
class Meter;
}

// Read-out of a strip's pre or post insert: its state, the effect unit or automix slot it holds,
// the unit's model and, for automix, the gain meter.
class InsField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    InsField(int w, int h, bool post);
    ~InsField() override;

    void setChannel(int strip);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label topLabel;
    juce::Label bottomLabel;
    std::unique_ptr<gui_modules::Meter> automixMeter;
    uint32_t fillColour;

private:
    // The unit shown while the insert holds FX1..FX16 in effect mode, else 0.
    int shownUnit() const;

    const bool post;
    ae::Cinsert* insert = nullptr;
    int unit = 0;
    int automix = 0;
    ncl::Clistener insertListener;
    ncl::Clistener modelListener;
};
