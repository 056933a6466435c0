/*
 * Stateless lookups shared by the user controls, over page numbers, parameter names and the
 * engines CE and CCE.
 */
#include "link/user_control_targets.h"

#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"

#include <cstring>

namespace sfc
{

bool pageJumpHandled(int page)
{
    for (Page elsewhere : {Page::faderView, Page::vexoLive, Page::usbPlayer, Page::sendsView})
        if (page == pageNumber(elsewhere)) return false;
    return true;
}

bool isTapParameter(const ncl::Cpar* p)
{
    // Loaded once, so the null check and both comparisons see the same pointer.
    const char* name = p != nullptr ? p->name.load() : nullptr;
    return name != nullptr && (std::strcmp(name, "time") == 0 || std::strcmp(name, "spd") == 0);
}

ce::Clibrary* shownLibrary()
{
    // Switch position 0 picks CCE, any other CE.
    CcontrolEngine* engine = ce::Clibrary::mediaswitch()->getPos() != 0 ? CE : CCE;
    return engine != nullptr ? engine->lib : nullptr;
}

ncl::Cpar* layerPreference(int setIndex)
{
    // Callers that pass the null on to stepIndex read it as layer 0.
    if (CE == nullptr || CE->guiprefs == nullptr || setIndex < 0 ||
        setIndex >= Clocalprefs::numCustomControls)
        return nullptr;
    return CE->guiprefs->customcontrol[setIndex];
}

} // namespace sfc
