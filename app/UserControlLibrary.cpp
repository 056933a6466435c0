/*
 * Forwards custom-control scene requests directly to LibAction, keeping no state.
 */
#include "app/UserControlLibrary.h"

#include "library/libaction.h"
#include "model/control/ce_faderarea.h"

void UserControlLibrary::sceneGo(int option)
{
    // The cast checks nothing, so option must already number a Goopt.
    LibAction::scene_go(static_cast<LibAction::Goopt>(option), false);
}

void UserControlLibrary::sceneGoMixer(int option)
{
    LibAction::sceneGoMixer(static_cast<LibAction::Goopt>(option));
}

void UserControlLibrary::sceneGoTag(int tag, bool quiet)
{
    LibAction::scene_go_tag(tag, quiet);
}

int UserControlLibrary::sectionArea(int section)
{
    // Section 1, like any nonzero section, gives -1.
    return section == 0 ? ce::CfaderAreas::veditArea : -1;
}
