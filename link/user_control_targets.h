#pragma once

#include "core/ncl_par.h"

namespace ce
{
class Clibrary;
}

namespace sfc
{

// Pages of the channel page keys by their "pg" selector: HOME, INPUT, FILTER, GATE, DYNAMICS, EQ,
// INSERT PRE, INSERT POST, MAIN, SENDS, TAP EQ.
inline constexpr int channelPageJump[11] = {0, 1, 13, 2, 3, 4, 5, 6, 7, 8, 12};
// Pages of the global page keys by their "pg" selector.
inline constexpr int globalPageJump[16] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 29, 28, 24, 25, 30, 26, 27};

// A parameter's step index; 0 for none.
inline int stepIndex(const ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}

// The fader view, VEXO LIVE, USB PLAY/REC and sends view have no page of their own to jump to.
bool pageJumpHandled(int page);
// An effect's delay time or modulation speed, which tap tempo sets.
bool isTapParameter(const ncl::Cpar* p);
// The library the library view shows: the editor's own or the console's.
ce::Clibrary* shownLibrary();
// The user-control layer a control set shows (CE "_guiprefs" "customcontrol"); null out of range.
ncl::Cpar* layerPreference(int setIndex);

} // namespace sfc
