#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class FxSlotFrame;
class MainComponent;
namespace gui_modules
{
class TxtButton;
}

// The effect rack: the 16 effect units as tiles, premium units 1..8 on the left and standard
// units 9..16 on the right, each with a numbered toggle that opens or closes its window.
class EffectView : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numUnits = 16;

    explicit EffectView(MainComponent* owner);
    ~EffectView() override;

    // Opens (true) or closes the window of effect unit k; the main component joins it.
    static inline std::function<void(int k, bool show)> showFxWindow;

    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    gui_modules::TxtButton& toggle(int unit) const { return *toggles[static_cast<size_t>(unit)]; }
    FxSlotFrame& tile(int unit) const { return *tiles[static_cast<size_t>(unit)]; }

private:
    void mirrorWindows();

    std::array<std::unique_ptr<gui_modules::TxtButton>, numUnits> toggles;
    std::array<std::unique_ptr<FxSlotFrame>, numUnits> tiles;
    std::array<std::unique_ptr<ncl::Clistener>, numUnits> windowListeners;
    juce::Image frameTop, frameLeft, frameRight, premiumIcon;
};
