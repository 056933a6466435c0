#pragma once

#include "gui/widgets/ControlElement.h"

#include <cstdint>

namespace gui_modules
{

// The compact horizontal editor of one parameter: its name at the left, its value at the right
// and a thin indicator bar below, dragged left and right. A recorder card's elapsed time bound
// with `wideName` seeks the card when the encoder is released.
class Encoder : public ControlElement
{
public:
    // Indicator: 0 bar from the left, 1 bar from the right, 2 bar from the centre, 3 symmetric
    // width (red when negative), 4 inverse width, 5 dot with a centre mark, 6 dot, 7 dot with the
    // range taken from maxParam, 8 bar from the left with a mark at 77 %, 9 a 16-cell selector
    // (widths 144 and 170), 10 as 8 in grey without labels, 11 and 12 nothing. setParam takes 13
    // for "keep the current one".
    using EncoderType = int;
    // The indicators by name; pages still passing a number move to these.
    enum class Style : int
    {
        barFromLeft = 0,
        barFromRight = 1,
        barFromCentre = 2,
        symmetricWidth = 3,
        inverseWidth = 4,
        dotWithCentreMark = 5,
        dot = 6,
        dotToMaximum = 7,
        barWithMark = 8,
        selector = 9,
        greyBar = 10,
        noIndicator = 11,
        keep = 13
    };

    Encoder(int w, int h, EncoderType type, ncl::Cpar* par);
    Encoder(int w, int h, Style style, ncl::Cpar* par) : Encoder(w, h, static_cast<EncoderType>(style), par)
    {
    }

    void setParam(ncl::Cpar* par, EncoderType type, bool hideValue, const char* name);
    void setParam(ncl::Cpar* par, Style style, bool hideValue, const char* name)
    {
        setParam(par, static_cast<EncoderType>(style), hideValue, name);
    }
    // Binds keeping the indicator type and the parameter's own name.
    void bindParam(ncl::Cpar* par) override { setParam(par, Style::keep, false, nullptr); }
    void setSdMaxParam(ncl::Cpar* p);
    // Removes every c from the name, then the spaces at both ends; a name without c stays.
    void trimName(char c);

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& e) override;

    EncoderType encoderType;
    bool wideName = false;
    bool showValueText = true;
    juce::Label valueLabel;
    juce::Label nameLabel;
    juce::Rectangle<float> frameRect;
    // Pixels 0 .. width - 11, or the step index for type 9.
    int indicatorPos = 0;
    ncl::Cpar* maxParam = nullptr;
    ncl::Clistener maxListener;
    uint32_t indicatorColour;

private:
    void bindRange(ncl::Cpar* par);
    void seekRecorder();
};

} // namespace gui_modules
