#pragma once

#include "core/ncl_par.h"
#include "model/control/ce_usercontrol_tables.h"
#include "model/control/page.h"

namespace ce
{
class Clibrary;
}

namespace sfc
{

// The page numbers of the channel page keys (selector 0..10) and the global page keys (0..15) by
// their "pg" selector.
inline int channelPageJump(int selector)
{
    return pageNumber(ce::usertexts::chpageindex[selector]);
}
inline int globalPageJump(int selector)
{
    return pageNumber(ce::usertexts::pageindex[selector]);
}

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
