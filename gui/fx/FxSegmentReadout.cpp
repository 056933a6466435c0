/*
 * Makes and drives the segment displays that effect pages use to show a parameter's value, name
 * and unit. The factories set up the pictures and forms, `readout` joins three displays on a page,
 * and `show` points them at a parameter.
 */
#include "gui/fx/FxSegmentReadout.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/Pictures.h"

namespace fxreadout
{

std::unique_ptr<gui_modules::Fx7Segment> valueDisplay(int w, int h, int digits, uint32_t colour)
{
    auto d = std::make_unique<gui_modules::Fx7Segment>(
        w, h, gui_modules::Pictures::get("Reverb_7SegmentsLarge_11X16Y28H32_png"), whole, nullptr);
    // The large digits: the wide pitch also draws the large decimal point.
    d->xOffset = 4;
    d->pitch = 40;
    d->digits = digits;
    d->colour = colour;
    return d;
}

std::unique_ptr<gui_modules::Fx13Segment> textDisplay(int w, int h, gui_modules::FxParamType type,
                                                      uint32_t colour)
{
    auto d = std::make_unique<gui_modules::Fx13Segment>(
        w, h, gui_modules::Pictures::get("Reverb_13Segments_42X7Y8H14_png"), type, 0);
    d->colour = colour;
    return d;
}

void show(gui_modules::Fx7Segment& value, gui_modules::Fx13Segment& unit, ncl::Cpar* p,
          gui_modules::FxParamType form, const char* fixedUnit)
{
    value.setParam(p, form);
    // A unit given by the caller wins over the kHz one. With neither, as for `whole` and no fixed
    // unit, the display follows the parameter's own unit.
    if (fixedUnit == nullptr && form == kilo) fixedUnit = kiloUnit;
    if (fixedUnit == nullptr)
    {
        unit.setParam(p);
        return;
    }
    unit.setParam(nullptr);
    unit.setText(fixedUnit);
}

// The caller owns the displays, while the page only lists them as children. Moving the result
// leaves the widgets at their addresses, so that list stays valid.
Readout readout(juce::Component& page, int nameWidth, int unitWidth)
{
    Readout r{valueDisplay(160, 72, 4, col_fixcol[17]), textDisplay(nameWidth, 24, pageText, col_fixcol[14]),
              textDisplay(unitWidth, 24, unitText, col_fixcol[17])};
    page.addAndMakeVisible(*r.value);
    page.addAndMakeVisible(*r.name);
    page.addAndMakeVisible(*r.unit);
    return r;
}

void show(Readout& r, ncl::Cpar* p, gui_modules::FxParamType form, const char* name, const char* fixedUnit)
{
    show(*r.value, *r.unit, p, form, fixedUnit);
    // The name display is given text only, never a parameter, so the caller must pass a new name
    // with each control.
    r.name->setText(name);
}

} // namespace fxreadout
