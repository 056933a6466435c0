/*
 * Converts between layer steps and the entries of the layer list, and builds that list. The list
 * leaves out the DAW steps 2..5, so from "LAYER 1" on an entry lies four below its step.
 */
#include "gui/assign/UserLayers.h"

#include "core/colors.h"
#include "gui/widgets/VexoListBox.h"

namespace userLayers
{

namespace
{
// The list entries of "LAYER 1" and "USER 1-4".
constexpr int firstNumberedEntry = 2;
constexpr int firstUserBlockEntry = 18;
} // namespace

const char* const listNames[listEntries] = {
    "GPIO",       "USER LAYER",   "LAYER 1",  "LAYER 2",  "LAYER 3",  "LAYER 4",  "LAYER 5",
    "LAYER 6",    "LAYER 7",      "LAYER 8",  "LAYER 9",  "LAYER 10", "LAYER 11", "LAYER 12",
    "LAYER 13",   "LAYER 14",     "LAYER 15", "LAYER 16", "USER 1-4", "USER 5-8", "USER 9-12",
    "USER 13-16", "MAIN/MTX 5-8", "DCA 1-4",  "DCA 5-8",  "DCA 9-12", "DCA 13-16"};

// Entry 1 stays 1, entry 2 becomes step 6 and entry 26 becomes step 30.
int layerOfEntry(int e)
{
    return e < firstNumberedEntry ? e : e + firstNumbered - firstNumberedEntry;
}

// A step above the last counts as the last, so 35 gives entry 26.
int entryOfLayer(int p)
{
    if (p >= firstNumbered) return std::min(p, last) - firstNumbered + firstNumberedEntry;
    return p >= firstDaw ? -1 : p;
}

juce::String title(int p)
{
    // DAW steps are named here, step 2 as "DAW LAYER 1", because their entry of -1 cannot index
    // the names.
    if (p >= firstDaw && p < firstNumbered) return "DAW LAYER " + juce::String(p - 1);
    return listNames[entryOfLayer(std::max(p, 0))];
}

// The clamp does both jobs: from step 3 either arrow gives 6, and at step 30 the right arrow stays
// at 30.
int arrowTarget(int p, bool right)
{
    return std::clamp(p + (right ? 1 : -1), firstNumbered, last);
}

std::unique_ptr<juce::Component> makeLayerList(ncl::Cpar* choice, int first, int model)
{
    auto list = std::make_unique<gui_modules::VexoListBox>(156, 32, 0, choice, 0,
                                                           gui_modules::VexoListBox::Mode::byPosition);
    for (int e = first; e < listEntries; ++e)
    {
        const bool greyed = (e == user && model != modelFull) ||
                            (e >= firstNumberedEntry && e < firstUserBlockEntry && model == modelCompact) ||
                            (e >= firstUserBlockEntry && model != modelCompact);
        // Rows count from the first entry offered, so with first 1 entry 2 is row 1.
        auto& label = list->labels[static_cast<size_t>(e - first)];
        if (greyed && label != nullptr)
            label->setColour(juce::Label::textColourId, juce::Colour(colours::dimGrey));
    }
    return list;
}

} // namespace userLayers
