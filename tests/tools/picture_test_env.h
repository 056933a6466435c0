/*
 * Gives tests one shared set of pictures, built on first use; a failed load only leaves text in
 * error, so fixtures check that first.
 */
#pragma once

// The checked-in picture manifest and the installed icon font, loaded once for a test program.
#include "IconFont.h"
#include "Manifest.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace picture_tool
{

struct Pictures
{
    std::vector<PictureEntry> entries;
    IconFont icons;
    std::string error;
};

inline const Pictures& pictures()
{
    static const Pictures* loaded = []
    {
        // Never deleted, like the pictures below, so neither is torn down during static
        // destruction at exit.
        new juce::ScopedJuceInitialiser_GUI();
        auto* p = new Pictures();
        if (readManifest(VEXO_PICTURE_MANIFEST, p->entries, p->error))
            p->icons.load(VEXO_ICON_FONT, VEXO_ICON_NAMES, p->error);
        return p;
    }();
    return *loaded;
}

// The returned reference stays valid until exit, since the set is never freed.
inline const PictureEntry& entryNamed(const std::string& name)
{
    for (const auto& e : pictures().entries)
        if (e.name == name) return e;
    throw std::runtime_error("no picture " + name);
}

} // namespace picture_tool
