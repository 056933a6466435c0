/*
 * Builds icon buttons with a fixed look and looks up parameter lengths and fader areas in a way
 * that tolerates null pointers and indexes out of range. The functions keep no state of their own;
 * consoleArea reads the global CCE each time. The button makers hand ownership to the caller and
 * attach neither a listener nor a parameter.
 */
#pragma once

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

// Spacing and small builders that the scope dot, its popup and the scope editor share.
namespace scope_edit_parts
{

inline constexpr int step = 56;

inline int definedLength(const ncl::Cpar* par)
{
    const Cstrref* s = par == nullptr ? nullptr : par->getStrRef();
    // One less than the capacity: 17 gives 16. A missing parameter or string reference gives 0.
    return s == nullptr ? 0 : s->cap() - 1;
}

inline juce::String numberText(int index)
{
    // Index 0 reads "1" and index 98 reads "99". Others give an empty text, so the result never
    // has more than two digits.
    return index >= 0 && index <= 98 ? juce::String(index + 1) : juce::String();
}

inline ce::CfaderArea* consoleArea(int a)
{
    // Null without a console or for a bad index, so callers must test the result.
    return CCE == nullptr || a < 0 || a >= ce::CfaderAreas::areaCount ? nullptr : CCE->faderareas[a];
}

inline std::unique_ptr<gui_modules::IconButton> makeSelectButton(int size, const char* picture,
                                                                 const char* caption, uint32_t colour)
{
    auto b = std::make_unique<gui_modules::IconButton>(
        size, size, gui_modules::Pictures::get(picture), caption, gui_modules::IconButton::Style::nameBelow,
        colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey);
    b->onColor = b->offColor = b->litTextColor = colour;
    b->iconWidth = b->iconHeight = 32;
    b->iconTop = 1;
    // Centres the 36 pixel frame across the button: a size of 56 gives x = 10, leaving 10 pixels
    // on either side.
    b->frame = {static_cast<float>(size - 36) / 2.0f, 1.0f, 36.0f, 36.0f};
    // The fields above change after construction, so the button's callback is run by hand to bring
    // its look into line with them.
    b->listener_callback(0, nullptr);
    return b;
}

inline std::unique_ptr<gui_modules::IconButton> makeCloseButton()
{
    auto b = std::make_unique<gui_modules::IconButton>(
        120, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    b->onColor = b->offColor = b->litTextColor = colours::lightGrey;
    b->listener_callback(0, nullptr);
    return b;
}

inline void drawTitle(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour(juce::Colour(colours::lightGrey));
    g.setFont(fonts::plain(16.0f));
    g.drawText(text, area, juce::Justification::centred, false);
}

} // namespace scope_edit_parts
