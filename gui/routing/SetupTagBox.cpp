/*
 * Turns a strip's tag hashes into texts and colours and draws them as two rows of four labels.
 * setParam binds the tags, and refresh copies what is needed into fixed slots whenever they
 * change. Painting reads only those slots, so it never touches the tag data.
 */
#include "gui/routing/SetupTagBox.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/routing/TagEditor.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"

#include <cstring>

namespace
{
// Names and tags may be longer than a slot: they are cut, never overrun.
void copyBounded(std::array<char, SetupTagBox::textSize>& to, const char* from)
{
    // At most 15 bytes are taken, leaving room for the terminator: a text of 20 ends at index 15.
    // A null source gives an empty text.
    const size_t n = from != nullptr ? strnlen(from, to.size() - 1) : 0;
    std::memcpy(to.data(), from, n);
    to[n] = '\0';
}

const char* groupName(ae::Cgroup* group)
{
    return group != nullptr && group->namePar != nullptr ? group->namePar->getString(false) : nullptr;
}
} // namespace

SetupTagBox::SetupTagBox() : listener(this, nullptr, 0)
{
    setName("SetupTagBox");
    setInterceptsMouseClicks(false, false);
    setSize(408, 80);
}

SetupTagBox::~SetupTagBox()
{
    // Detached first, while the members that a callback would write to still exist.
    listener.reassign(nullptr);
}

void SetupTagBox::setParam(ae::CparTag* tags)
{
    bound = tags;
    listener.reassign(tags);
    refresh();
}

void SetupTagBox::listener_callback(int, ncl::Cnode*)
{
    if (bound != nullptr) refresh();
}

void SetupTagBox::refresh()
{
    for (int j = 0; j < slots; j++)
    {
        auto& text = texts[static_cast<size_t>(j)];
        auto& colour = colours[static_cast<size_t>(j)];
        // Each slot is cleared before it is looked up, so an empty tag leaves colour 0 and no
        // text, and paint skips it. The other tags keep their places.
        text[0] = '\0';
        colour = 0;
        const uint32_t hash = bound != nullptr ? bound->gethash(j) : 0;
        if (hash == 0) continue;
        int dca = -1;
        int mgrp = -1;
        colour = TagEditor::getTagColor(hash, false, &dca, &mgrp);
        const char* name = nullptr;
        // Room for any number: the text is cut to the box's size when it is copied.
        char fallback[textSize + 8];
        if (dca >= 0 && AE != nullptr && dca < 16)
        {
            name = groupName(AE->dcas[dca]);
            std::snprintf(fallback, sizeof fallback, "DCA %d", dca + 1);
        }
        else if (mgrp >= 0 && AE != nullptr && mgrp < 8)
        {
            name = groupName(AE->mgrps[mgrp]);
            std::snprintf(fallback, sizeof fallback, "MGRP %d", mgrp + 1);
        }
        // A group's own name goes before its number: DCA index 4 without a name shows as "DCA 5".
        // Tags that belong to no group show their own text.
        if (dca >= 0 || mgrp >= 0)
            copyBounded(text, name != nullptr && name[0] != '\0' ? name : fallback);
        else
            copyBounded(text, bound->gettagstring(j));
    }
    repaint();
}

void SetupTagBox::paint(juce::Graphics& g)
{
    if (bound == nullptr) return;
    const juce::Image arrow = gui_modules::Pictures::get("arrowTagL_png");
    g.setFont(fonts::plain(16.0f));
    for (int j = 0; j < slots; j++)
    {
        const uint32_t colour = colours[static_cast<size_t>(j)];
        if (colour == 0 || texts[static_cast<size_t>(j)][0] == '\0') continue;
        // Slot 5 lands in the second row, second column: x 102, y 40. Arrow and bar together take
        // 98 of the 102, leaving a gap of 4.
        const int x = 102 * (j % 4);
        const int y = 40 * (j / 4);
        g.setColour(juce::Colour(colour));
        g.drawImage(arrow, juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(y), 18.0f, 24.0f),
                    juce::RectanglePlacement::stretchToFit, true);
        g.fillRect(x + 18, y, 80, 24);
        g.setColour(juce::Colour(col_greyscale[1]));
        g.drawText(juce::String::fromUTF8(text(j)), x + 22, y, 76, 24, juce::Justification::centredLeft,
                   false);
    }
}
