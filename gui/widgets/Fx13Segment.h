#pragma once

#include "core/strings.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/FxParamType.h"

#include <array>
#include <cstdint>

namespace gui_modules
{

// The text read-out of the reverb-style effect pages (a parameter's name, value or unit), drawn
// tinted from a 42-frame character strip: 0 '.', 1..10 the digits, 11 a blank cell, 12..37 the
// letters, 38 '-', 39 '%', 41 '>'.
class Fx13Segment : public ControlElement
{
public:
    static constexpr int maxCells = 16;
    static constexpr int blankFrame = 11;
    // A cell that is not painted, or whose character has no glyph.
    static constexpr int noFrame = -1;

    Fx13Segment(int w, int h, juce::Image image, FxParamType type, FxParamAlign align);

    // A null p keeps the text, for pages that set a fixed one with setText.
    void setParam(ncl::Cpar* p);
    void bindParam(ncl::Cpar* p) override { setParam(p); }
    void listener_callback(int id, ncl::Cnode* node) override;
    void setText(const char* s);
    void paint(juce::Graphics& g) override;

    // The strip frame of each of the 16 cells, noFrame where nothing is drawn.
    std::array<int, maxCells> cellFrames() const;

    juce::Image image;
    Cstr<16> text;
    FxParamType paramType;
    FxParamAlign align;
    int xOffset = 1;
    int pitch = 14;
    // The last cell painted.
    int cells;
    uint32_t colour;

private:
    void refreshText();
};

} // namespace gui_modules
