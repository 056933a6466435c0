/*
 * Keeps processLock held from the first store() until flush(), which releases it before waking
 * change threads and running each entry's afterStore().
 */
#include "ncl_writebatch.h"

#include "ncl_par.h"
#include "ncl_root.h"

#include <algorithm>

namespace ncl
{

void Cwritebatch::store(Cpar* par, float position, int source)
{
    if (count == capacity) flush();
    if (!locked)
    {
        processLock.enter();
        locked = true;
    }
    bool wake = false;
    entries[count++] = {par, par->storePosition(position, source, wake)};
    // Each entry adds at most one root, so wakeRoots cannot overflow.
    if (wake && std::find(wakeRoots, wakeRoots + wakeCount, par->root) == wakeRoots + wakeCount)
        wakeRoots[wakeCount++] = par->root;
}

void Cwritebatch::flush()
{
    // Unlocked means nothing is pending, so a repeated flush does nothing.
    if (!locked) return;
    processLock.exit();
    locked = false;
    for (int i = 0; i < wakeCount; ++i) wakeRoots[i]->chg_wake();
    wakeCount = 0;
    for (int i = 0; i < count; ++i) entries[i].par->afterStore(entries[i].changed);
    count = 0;
}

} // namespace ncl
