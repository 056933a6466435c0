#pragma once

#include "gui/routing/SourceSelector.h"
#include "gui_test_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

// Shows a group on a selector and waits for its refresh, which follows the change on the message
// thread.
inline void showGroup(SourceSelector& selector, int group)
{
    selector.devParam()->setPos(group - 1);
    guitest::pumpUntil(
        [&] { return selector.grid.tiles[0]->getSource() == AE->io->source(ae::Csource::grpoffset[group]); });
}
