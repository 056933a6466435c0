#pragma once

#include "gui/widgets/FxParamType.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gui_modules
{
class Fx13Segment;
class Fx7Segment;
} // namespace gui_modules
namespace ncl
{
class Cpar;
}

// The read-outs of the delay and gated reverb pages: a large value display over the reverb digits,
// and text displays over the reverb characters.
namespace fxreadout
{

// The value display's forms: the value / 1000 (kHz), two decimals, whole numbers.
constexpr gui_modules::FxParamType kilo = 0, twoDecimals = 1, whole = 3;
// The text display's forms: its parameter's unit, or only the text the page sets.
constexpr gui_modules::FxParamType unitText = 6, pageText = 7;
// The unit a kHz value is shown with.
constexpr const char* kiloUnit = "KHZ";

std::unique_ptr<gui_modules::Fx7Segment> valueDisplay(int w, int h, int digits, uint32_t colour);
std::unique_ptr<gui_modules::Fx13Segment> textDisplay(int w, int h, gui_modules::FxParamType type,
                                                      uint32_t colour);

// Shows `p` on `value` in `form` and on `unit`: its own unit, or "KHZ" (or `fixedUnit` where one is
// given) with the unit display let go of, so that a later change of the parameter it followed
// cannot overwrite it.
void show(gui_modules::Fx7Segment& value, gui_modules::Fx13Segment& unit, ncl::Cpar* p,
          gui_modules::FxParamType form, const char* fixedUnit = nullptr);

// The read-out of the two-sided reverb pages: a large value over the reverb digits, the name of the
// control last made active and its unit.
struct Readout
{
    std::unique_ptr<gui_modules::Fx7Segment> value;
    std::unique_ptr<gui_modules::Fx13Segment> name, unit;
};

// A read-out whose name and unit displays are `nameWidth` and `unitWidth` wide, made visible on
// `page`.
Readout readout(juce::Component& page, int nameWidth, int unitWidth);

// Shows `p` on `r` in `form` under `name`.
void show(Readout& r, ncl::Cpar* p, gui_modules::FxParamType form, const char* name,
          const char* fixedUnit = nullptr);

} // namespace fxreadout
