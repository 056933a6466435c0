/*
 * Keeps a history of scope blocks and draws it as dots: each scope packet moves the blocks down
 * one place and copies the new one into the last, which paint draws strongest.
 */
#include "gui/widgets/GonioScope.h"

#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int centre = GonioScope::size / 2;
constexpr int scopePacketId = 9;
} // namespace

GonioScope::GonioScope(unsigned c, bool) : colour(c), listener(this, AE->meterTrigger, scopePacketId)
{
    // 128 is the middle of a byte, so blocks not yet filled draw at the centre.
    for (auto& f : history) f.fill(128);
    setSize(size, size);
}

juce::Point<int> GonioScope::dotAt(uint8_t b0, uint8_t b1)
{
    // Halved to fit: b0 = 255 gives row 74 - 63 = 11, b1 = 0 column 74 + 64 = 138.
    return {centre - (static_cast<int>(b1) - 128) / 2, centre - (static_cast<int>(b0) - 128) / 2};
}

void GonioScope::listener_callback(int id, ncl::Cnode*)
{
    if (id != scopePacketId) return;
    std::rotate(history.begin(), history.begin() + 1, history.end());
    if (AE != nullptr && AE->fx != nullptr)
        std::memcpy(history[frames - 1].data(), AE->fx->getScopeArray(), frameBytes);
    repaint();
}

void GonioScope::paint(juce::Graphics& g)
{
    // Frame 0 would have alpha 0 and is skipped; frame 15 gets 240/256.
    for (int i = 1; i < frames; ++i)
    {
        g.setColour(juce::Colour(colour).withAlpha(static_cast<float>(16 * i) / 256.0f));
        const auto& f = history[static_cast<size_t>(i)];
        for (int k = 0; k < frameBytes; k += 2)
        {
            const auto p = dotAt(f[static_cast<size_t>(k)], f[static_cast<size_t>(k + 1)]);
            g.fillRect(p.x, p.y, 1, 1);
        }
    }
}
