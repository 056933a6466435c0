/*
 * Fills eight rounded bars, two meeting at each corner; they are filled one by one, so where a
 * pair overlaps a translucent colour is laid down twice.
 */
#include "gui/widgets/CornerMarks.h"

namespace gui_modules
{

void paintCornerMarks(juce::Graphics& g, int w, int h, int sideLength)
{
    const int s = sideLength;
    const juce::Rectangle<int> marks[] = {{0, 0, 24, 3},          {0, 0, 3, s},        {w - 24, 0, 24, 3},
                                          {w - 3, 0, 3, s},       {0, h - 3, 24, 3},   {0, h - s, 3, s},
                                          {w - 24, h - 3, 24, 3}, {w - 3, h - s, 3, s}};
    for (const auto& m : marks) g.fillRoundedRectangle(m.toFloat(), 2.0f);
}

} // namespace gui_modules
