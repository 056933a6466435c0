/*
 * Checks the engine pointer before each lookup, and the range of a mute group index as well, so
 * callers get null instead.
 */
#include "gui/routing/RoutingParts.h"

#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"

namespace routingparts
{

const char* const busTapTexts[2] = {"PRE", "POST"};

ae::Csource* sourceAt(int id)
{
    return AE != nullptr && AE->io != nullptr ? AE->io->source(id) : nullptr;
}

ae::Cgroup* muteGroupAt(int group)
{
    return AE != nullptr && group >= 0 && group < ae::Cgroup::mgrpCount ? AE->mgrps[group] : nullptr;
}

} // namespace routingparts
