/*
 * Copies one frame of a filmstrip picture to the middle of an area; an invalid strip draws
 * nothing.
 */
#include "gui/widgets/Filmstrip.h"

#include "gui/widgets/Pictures.h"

namespace gui_modules
{

void drawFrameCentred(juce::Graphics& g, const juce::Image& strip, int frames, int k, bool vertical, int w,
                      int h)
{
    if (!strip.isValid()) return;
    const auto src = Pictures::frameRect(strip, frames, k, vertical);
    const int fw = src.getWidth();
    const int fh = src.getHeight();
    // A frame larger than the area gets negative offsets and stays centred.
    g.drawImage(strip, (w - fw) / 2, (h - fh) / 2, fw, fh, src.getX(), src.getY(), fw, fh);
}

} // namespace gui_modules
