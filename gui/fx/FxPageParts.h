#pragma once

#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <memory>

// The widgets of the effect pages, made from a picture by name with the flags the pages use.
namespace fxparts
{

// A 65-frame knob; `show`: where its value label goes (2 below on hover, 4 below always). One given
// no label shows its value below while hovered or turned all the same.
inline std::unique_ptr<gui_modules::FxRotary> knob(int w, int h, const char* picture,
                                                   gui_modules::FxShowValue show, int labelShift = 0)
{
    return std::make_unique<gui_modules::FxRotary>(w, h, gui_modules::Pictures::get(picture), 65, nullptr,
                                                   show != 0 ? show : 2, labelShift);
}

// A two-frame switch, lit on the frame that its picture shows the lit state in.
inline std::unique_ptr<gui_modules::FxButton> toggle(int w, int h, const char* picture,
                                                     gui_modules::FxButton::Frames lit)
{
    return std::make_unique<gui_modules::FxButton>(w, h, gui_modules::Pictures::get(picture), lit,
                                                   gui_modules::FxButton::Role::key,
                                                   gui_modules::FxButton::Strip::sideBySide);
}

// A two-frame selector of one position, lit with its second frame.
inline std::unique_ptr<gui_modules::FxRadioButton> selector(int w, int h, int pos, const char* picture)
{
    return std::make_unique<gui_modules::FxRadioButton>(w, h, pos, gui_modules::Pictures::get(picture),
                                                        gui_modules::litSecond,
                                                        gui_modules::FxRadioButton::Role::key);
}

} // namespace fxparts
