/*
 * Turns a control element or a LED state into the text or colour to draw, so that the places that
 * show them agree.
 */
#include "gui/assign/ControlText.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "model/control/ce_usercontrol.h"

namespace controlText
{

juce::String elementLabel(const ce::CuserControlElement* e, const char* removed)
{
    juce::String text = juce::String::fromUTF8(e->name->textCopy().c_str());
    // Tested before any characters are removed, so a name made only of removed characters gives an
    // empty label, not the function text.
    if (text.isEmpty() && e->mode->getPos() != 0)
        text = juce::String::fromUTF8(e->fname->textCopy().c_str()).toUpperCase();
    return text.removeCharacters(removed).trim();
}

juce::String withoutBars(const juce::String& text)
{
    return text.removeCharacters("|");
}

uint32_t ledColour(int ledState)
{
    switch (ledState)
    {
    case 5:
        return colours::springGreen;
    case 4:
        return colours::coral;
    case 3:
        return colours::lemon;
    case 2:
        return colours::amber;
    case 1:
        return col_greyscale[5];
    // State 0 and values outside 1 to 5 end here.
    default:
        return col_greyscale[4];
    }
}

} // namespace controlText
