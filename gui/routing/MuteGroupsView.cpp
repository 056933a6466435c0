#include "gui/routing/MuteGroupsView.h"

#include "core/ncl_par.h"
#include "model/audio/ae_groups.h"

#include <memory>

ncl::Cpar* MuteGroupsView::mgrpidx()
{
    static const std::unique_ptr<ncl::CparInt> par =
        std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 1, ae::Cgroup::mgrpCount);
    return par.get();
}
