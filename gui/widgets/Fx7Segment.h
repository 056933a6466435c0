#pragma once

#include "gui/widgets/ControlElement.h"
#include "gui/widgets/FxParamType.h"

#include <cstdint>

namespace gui_modules
{

// The numeric read-out of the reverb-style effect pages, drawn tinted from a 12-frame digit strip
// (0 blank, 1..10 the digits, 11 the minus sign).
class Fx7Segment : public ControlElement
{
public:
    Fx7Segment(int w, int h, juce::Image image, FxParamType type, ncl::Cpar* par);

    // Null lets go of the parameter and stops listening to it.
    void setParam(ncl::Cpar* par, FxParamType type);
    void bindParam(ncl::Cpar* par) override { setParam(par, paramType); }
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The strip frame shown in digit cell c (0 .. digits - 1): leading zeros are blank, while the
    // zero before the point and every digit after it are drawn.
    int cellFrame(int c) const;

    juce::Image image;
    FxParamType paramType;
    // The point follows digit cell pointPos - 1; 0 draws none.
    int pointPos = 0;
    // The magnitude shown.
    int number = 0;
    int xOffset = 26;
    int pitch = 24;
    int digits = 4;
    uint32_t colour;
    // The value last received (after the division of type 0); its sign gives the minus.
    float value = 0.0f;

private:
    // The large point of the wide displays (pitch 40).
    juce::Image largeDot;
};

} // namespace gui_modules
