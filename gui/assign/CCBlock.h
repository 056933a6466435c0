#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "link/tap_tempo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class AssignButton;
class Encoder;
class TextLabel;
} // namespace gui_modules

namespace sfc
{
class Ckzt_user;
class Ckzt_user_element;
} // namespace sfc

// One block of a custom-control window: the encoder display and the two buttons of section k of the
// window's control set, with their names, LED colours and tap tempo.
class CCBlock : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    enum Id
    {
        blockId = 0,
        upperLedId = 1,
        lowerLedId = 2,
        tapFlashId = 3,
        tickId = 99
    };

    CCBlock(int k, int w, sfc::Ckzt_user* set);
    ~CCBlock() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // Called by the window on a layer change: shows block k of `layer` (0..30).
    void showLayer(int layer);

    sfc::Ckzt_user_element* control(int b) const;
    gui_modules::AssignButton& button(int b) const { return *buttons[static_cast<size_t>(b)]; }
    gui_modules::TextLabel& nameLabel(int b) const { return *names[static_cast<size_t>(b) + 1]; }
    gui_modules::TextLabel& tapLabel(int b) const { return *tapLabels[static_cast<size_t>(b)]; }
    gui_modules::TextLabel& encoderName() const { return *names[0]; }
    gui_modules::Encoder& encoderDisplay() const { return *encoder; }
    gui_modules::Encoder& paramEncoder(int b) const { return *paramEncoders[static_cast<size_t>(b)]; }
    sfc::TapTempo& tap(int b) { return taps[static_cast<size_t>(b)]; }
    uint32_t headerColour() const { return header; }

    // The millisecond clock of tap tempo and flashing; tests step their own.
    juce::uint32 (*clock)() = &juce::Time::getMillisecondCounter;

private:
    void refresh();
    void refreshButton(int b);
    void showLed(int b);
    void followTick();
    int hit(juce::Point<int> p) const;

    sfc::Ckzt_user* const set;
    ncl::Clistener blockListener{this, nullptr, blockId};
    ncl::Clistener selectionListener;
    ncl::Clistener upperLedListener{this, nullptr, upperLedId};
    ncl::Clistener lowerLedListener{this, nullptr, lowerLedId};
    ncl::Clistener tapFlashListener;
    ncl::Clistener tickListener{this, nullptr, tickId};
    std::unique_ptr<gui_modules::Encoder> encoder;
    std::array<std::unique_ptr<gui_modules::Encoder>, 2> paramEncoders;
    std::array<std::unique_ptr<gui_modules::AssignButton>, 2> buttons;
    // Encoder, upper and lower button.
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> names;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 2> tapLabels;
    const int index;
    const int window;
    int layer = 0;
    uint32_t header = colours::black;
    std::array<sfc::TapTempo, 2> taps;
};
