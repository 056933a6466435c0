#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The user-control layers by step, the console models and the names the custom-control window and
// the assignment editor share.
namespace userLayers
{

constexpr int gpio = 0;
constexpr int user = 1;
constexpr int firstDaw = 2;
constexpr int firstNumbered = 6;
constexpr int firstUserBlock = 22;
constexpr int last = 30;

constexpr int modelFull = 0;
constexpr int modelRack = 1;
constexpr int modelCompact = 2;

// Send destinations 0..27 are the 28 strips from the first bus on.
constexpr int firstSendStrip = 48;
constexpr int sendStrips = 28;

// Icon buttons without a background of their own.
constexpr unsigned noBackground = 1;

inline int stepOf(const ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}

// The layers a list offers: "GPIO", "USER LAYER", then the layers from "LAYER 1" on; the DAW layers
// have no entry.
constexpr int listEntries = 27;
extern const char* const listNames[listEntries];
// The layer of list entry e, and the entry of layer step p (-1 for a DAW layer).
int layerOfEntry(int e);
int entryOfLayer(int p);
// The title of layer step p.
juce::String title(int p);
// Where an arrow goes from step p: from a layer before "LAYER 1" either goes to it, then one step
// at a time up to the last layer.
int arrowTarget(int p, bool right);
// A list of the entries from `first` on (0 or 1) over `choice`, with the entries the console
// `model` lacks greyed; all stay selectable.
std::unique_ptr<juce::Component> makeLayerList(ncl::Cpar* choice, int first, int model);

} // namespace userLayers
