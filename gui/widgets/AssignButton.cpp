/*
 * Paints two nested rounded squares whose geometry is fixed at construction: width 40 gives an
 * outer side of 32 and an inner side of 24.
 */
#include "gui/widgets/AssignButton.h"

#include "core/colors.h"

namespace gui_modules
{

// The pads are square, so both squares follow the width.
AssignButton::AssignButton(int width, int height)
    : VexoButton(width, height, nullptr),
      outer(4.0f, 4.0f, static_cast<float>(width - 8), static_cast<float>(width - 8)),
      inner(8.0f, 8.0f, static_cast<float>(width - 16), static_cast<float>(width - 16)),
      padColor(col_greyscale[6])
{
}

void AssignButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(outer, 3.0f);
    // padColor shows only while colored is set; otherwise the inner square is a neutral grey.
    g.setColour(juce::Colour(colored ? padColor : col_greyscale[4]));
    g.fillRoundedRectangle(inner, 3.0f);
}

} // namespace gui_modules
