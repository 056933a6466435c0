/*
 * Steps a parameter by a fixed increment as soon as the mouse goes down, and draws one unchanging
 * picture. The constructor also scans that picture for the box around its visible pixels.
 */
#include "gui/widgets/FxPushButton.h"

#include <algorithm>

namespace gui_modules
{

FxPushButton::FxPushButton(int width, int height, juce::Image image, int step)
    : picture(std::move(image)), increment(step)
{
    setSize(width, height);
    // The picture's pixels that are not see-through, within the widget.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; picture.isValid() && y < std::min(height, picture.getHeight()); ++y)
        for (int x = 0; x < std::min(width, picture.getWidth()); ++x)
            if (picture.getPixelAt(x, y).getAlpha() > 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    // Right and bottom lie one past the last pixel: columns 3 to 7 give left 3, right 8 and width
    // 5. If no visible pixel was found, right stays 0 and the whole widget is taken.
    drawn = right > left ? juce::Rectangle<int>(left, top, right - left, bottom - top) : getLocalBounds();
}

// The parameter limits the step to its range.
void FxPushButton::mouseDown(const juce::MouseEvent&)
{
    if (param != nullptr) param->step(increment);
}

void FxPushButton::paint(juce::Graphics& g)
{
    if (picture.isValid()) g.drawImageAt(picture, 0, 0);
}

} // namespace gui_modules
