/*
 * Shows a strip's four main sends as a column of numbered boxes whose colours tell whether a send
 * is on and how loud it is. setChannel picks the strip and points listener j at main send j, and a
 * change there comes back through listener_callback as a refresh of box j alone.
 */
#include "gui/channel/SetupMainFaders.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"

SetupMainFaders::SetupMainFaders(int boxSize, int height)
{
    setName("SetupMainFaders");
    setInterceptsMouseClicks(false, false);
    for (int j = 0; j < 4; j++)
    {
        auto& b = boxes[static_cast<size_t>(j)];
        b = std::make_unique<gui_modules::TextStatusBox>(
            boxSize, boxSize, juce::String(j + 1).toRawUTF8(), col_greyscale[0],
            gui_modules::TextStatusBox::usualColour, gui_modules::TextStatusBox::usualColour,
            gui_modules::TextStatusBox::usualColour);
        addAndMakeVisible(*b);
        // The listener's id is the box index, which listener_callback hands straight to refresh.
        listeners[static_cast<size_t>(j)] = std::make_unique<ncl::Clistener>(this, nullptr, j);
    }
    setSize(boxSize, height);
    setChannel(0);
}

void SetupMainFaders::resized()
{
    // The four mains' boxes one above the other.
    const int boxSize = getWidth();
    for (int j = 0; j < 4; j++)
        layout::apply({{"main", *boxes[static_cast<size_t>(j)], {0, (boxSize + 2) * j}}});
}

SetupMainFaders::~SetupMainFaders()
{
    for (auto& l : listeners) l->reassign(nullptr);
}

void SetupMainFaders::setChannel(int index)
{
    strip = CaudioEngine::stripAt(index);
    if (strip == nullptr || strip->kind == ae::MAIN || strip->kind == ae::MTX)
    {
        for (auto& l : listeners) l->reassign(nullptr);
        setVisible(false);
        return;
    }
    for (int j = 0; j < 4; j++)
    {
        listeners[static_cast<size_t>(j)]->reassign(strip->mains[j]);
        refresh(j);
    }
    setVisible(true);
}

void SetupMainFaders::listener_callback(int id, ncl::Cnode*)
{
    if (id >= 0 && id < 4 && strip != nullptr) refresh(id);
}

void SetupMainFaders::refresh(int j)
{
    auto& b = *boxes[static_cast<size_t>(j)];
    const ae::Cchmain* m = strip->mains[j];
    // A send that is enabled but at the bottom of its level range counts as off. When on is true,
    // m is known to be non-null, which the block below relies on.
    const bool on = m != nullptr && m->on->getPos() != 0 && m->lvl->getPos() > 0;
    uint32_t fill = col_greyscale[0];
    uint32_t text = col_greyscale[5];
    if (on)
    {
        const float db = m->lvl->value.load();
        // Pre wins over the level. Otherwise -3 dB is grey, -0.3 dB and exactly 0.5 dB count as
        // unity in slate blue, and 2 dB is salmon.
        fill = m->pre != nullptr && m->pre->getPos() != 0 ? colours::crimson
               : db < -0.5f                               ? col_greyscale[5]
               : db <= 0.5f                               ? colours::slateBlue
                                                          : colours::salmon;
        text = col_greyscale[8];
    }
    b.setColors(fill, fill, fill, fill);
    b.setTextColor(text);
    b.repaint();
}
