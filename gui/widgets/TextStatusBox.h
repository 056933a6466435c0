#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// A coloured box with a short text whose colour shows one of four states, usually a parameter's
// position; ignores the mouse.
class TextStatusBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // A colour argument of 1 means the default: grey for c0, amber for c1, the previous colour else.
    static constexpr unsigned usualColour = 1;
    TextStatusBox(int width, int height, const char* text, unsigned c0, unsigned c1, unsigned c2,
                  unsigned c3);

    void setParam(ncl::Cpar* par);
    // c0 is taken literally; c1..c3 of 1 repeat the previous colour.
    void setColors(unsigned c0, unsigned c1, unsigned c2, unsigned c3);
    void setTextColor(unsigned color);
    void setState(unsigned s);
    void setText(const char* text);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // Font height and corner radius of the current size.
    float fontHeight() const;
    float cornerRadius() const;

    juce::String text;
    ncl::Clistener listener{this, nullptr, 0};
    uint32_t colors[4] = {};
    int32_t state = 0;
    uint32_t textColor = colours::black;

private:
    void stateFromParam();
};

} // namespace gui_modules
