#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ncl
{
class Cpar;
}

// What the external effect page uses of the pages above the effect rack: the routing pages' source
// tile that shows the return, and the insert page's picker of the return source. Defined where
// those live (gui/routing/, gui/channel/).
namespace fxexternal
{
// A source tile of the given kind; `framed`: its picker is the insert page's.
std::unique_ptr<juce::Component> makeReturnTile(int kind, bool framed);
// Points a tile made above at source id `source` (0: none).
void showReturnSource(juce::Component& tile, int source);

// The return-source picker of `host` (the insert page that holds a framed container) edits these
// two parameters; nothing for any other host.
void bindSourcePicker(juce::Component* host, ncl::Cpar* group, ncl::Cpar* index);
// Shows that picker.
void openSourcePicker(juce::Component* host);
} // namespace fxexternal
