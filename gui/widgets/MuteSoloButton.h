#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// The mute, solo and channel-on button: a click advances one parameter, the look shows another
// (which may report a state caused elsewhere, such as a mute group), and an override parameter
// takes the click instead when the console configuration asks for it.
class MuteSoloButton : public juce::Button, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    MuteSoloButton(int width, int height, ncl::Cpar* clickPar, ncl::Cpar* shownPar, const char* text);

    void setParams(ncl::Cpar* clickPar, ncl::Cpar* shownPar, ncl::Cpar* overridePar, bool warning);
    void setColor(uint32_t color, uint32_t frame);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button*) override;

    bool clickEnabled = true;
    bool warning = false;
    ncl::Clistener listener{this, nullptr, 0};
    ncl::Cpar* clickPar;
    ncl::Cpar* shownPar;
    ncl::Cpar* overridePar = nullptr;
    uint32_t litTextColor;
    uint32_t baseColor;
    uint32_t frameColor;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    ncl::Cpar* watched() const;
    void refresh();
};

} // namespace gui_modules
