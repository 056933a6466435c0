#pragma once

#include "core/ncl_par.h"

namespace vexotest
{

// Calls fn, depth first in tree order, for every parameter under node that is enabled, stored and
// writable; a subtree that is not is skipped whole.
template <class Fn> void forEachStoredPar(ncl::Cnode* node, Fn&& fn)
{
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return;
    do
    {
        if (c->isEnabled() && !c->isNoStore() && !c->isRO())
        {
            if (c->isNode())
                forEachStoredPar(c, fn);
            else
                fn(static_cast<ncl::Cpar*>(c));
        }
        c = c->next;
    } while (c != node->firstChild);
}

} // namespace vexotest
