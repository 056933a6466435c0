#include "gui/widgets/FxPushButton.h"

namespace gui_modules
{

FxPushButton::FxPushButton(int width, int height, juce::Image image, int step)
    : picture(std::move(image)), increment(step)
{
    setSize(width, height);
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
