#include "gui/dialogs/ChannelIcons.h"

uint32_t chColor(int step)
{
    return step >= 0 && step < 18 ? cc_chcolors[step] : cc_chcolors[0];
}

namespace
{
// The icon artwork is not available: each icon is a plain symbol, a framed cell with its group's
// number of bars, so that different icons stay distinguishable.
void drawIcon(juce::Graphics& g, int x, int y, int size, int icon, unsigned colour)
{
    if (icon <= 0) return;
    const auto cell = juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(y),
                                             static_cast<float>(size), static_cast<float>(size))
                          .reduced(static_cast<float>(size) / 8.0f);
    g.setColour(juce::Colour(colour));
    g.drawRoundedRectangle(cell, 3.0f, 2.0f);
    const int bars = juce::jlimit(1, 9, icon / 100 + 1);
    const float pitch = cell.getWidth() / static_cast<float>(bars + 1);
    const float height = cell.getHeight() * (0.25f + 0.5f * static_cast<float>(icon % 100) / 99.0f);
    for (int b = 1; b <= bars; ++b)
        g.fillRect(cell.getX() + pitch * static_cast<float>(b) - 1.0f, cell.getBottom() - 3.0f - height, 2.0f,
                   height);
}
} // namespace

void drawChnIconS_W(juce::Graphics& g, int x, int y, int icon, unsigned colour)
{
    drawIcon(g, x, y, 32, icon, colour);
}

void drawChnIconM_W(juce::Graphics& g, int x, int y, int icon, unsigned colour)
{
    drawIcon(g, x, y, 48, icon, colour);
}
