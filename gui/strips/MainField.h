#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Meter;
class Pan;
class TextStatusBox;
} // namespace gui_modules

// Read-out of a strip's output: pan and width dial, the four main sends, a stereo meter and, on
// mains and matrices, the output delay.
class MainField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // `inputMeters`: the meters show the strip's input pair, else its output pair.
    MainField(int w, int h, bool inputMeters);
    ~MainField() override;

    void setChannel(int strip);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Colour of the main-send square k (grey 0 while the send does not feed).
    std::array<uint32_t, 4> sendColours{};
    std::unique_ptr<gui_modules::Pan> dial;
    std::unique_ptr<gui_modules::Meter> meters[2];
    std::unique_ptr<gui_modules::TextStatusBox> delayBox;

private:
    static constexpr int monoId = 8;
    bool showsSends() const;

    ae::Cchannel* strip = nullptr;
    std::array<std::unique_ptr<ncl::Clistener>, 4> sendListeners;
    ncl::Clistener monoListener;
};
