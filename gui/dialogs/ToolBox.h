#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The channel copy and initialise tool, shown over the channel pages. Only the copy source and the
// page it was opened for are here so far: the channel grid picks the source and outlines its tile.
class ToolBox : public juce::Component
{
public:
    ToolBox() { setName("ToolBox"); }

    // Opens the tool for page `page`, to copy (`copy`) or initialise.
    void preSelect(int page, bool copy);
    // Drops a confirmation left open.
    void initAlertwin() {}

    int getPage() const { return page; }
    bool isCopy() const { return copy; }

    // The copy source, strip index + 1 (1..76); its step index is the strip index.
    static const std::unique_ptr<ncl::CparInt> srcch;

private:
    int page = -1;
    bool copy = false;
};
