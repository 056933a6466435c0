#include "gui/routing/SourceSelector.h"

#include "core/ncl_par.h"
#include "model/audio/ae_source.h"

#include <memory>

ncl::Cpar* SourceSelector::mutegroup()
{
    static const std::unique_ptr<ncl::CparInt> par =
        std::make_unique<ncl::CparInt>(nullptr, "dev", nullptr, 0, 1, ae::Csource::numGroups - 1);
    return par.get();
}
