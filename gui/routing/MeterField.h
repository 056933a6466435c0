#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace gui_modules
{
class TextLabel;
}

// The coloured number field over a meter column: a strip's colour and its number within its kind,
// or a DCA's colour and number.
class MeterField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int dcaBase = 76;

    // `index`: a strip 0..75, or dcaBase + DCA 0..15.
    MeterField(int width, int height, int index);
    ~MeterField() override;

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    uint32_t getFill() const { return fill; }
    juce::String getNumber() const;

private:
    uint32_t fill = 0;
    std::unique_ptr<gui_modules::TextLabel> number;
    ncl::Clistener colourListener;
};
