/*
 * Finds strips, groups and parameters by climbing to the top of the tree and descending again by
 * name and number. isOn() and stepOf() rest on parAt(), which gives null for whatever is missing,
 * so their callers need no checks of their own. The rest converts and defines delays by mode and
 * queues nodes for updates.
 */
#include "model/audio/ae_lookup.h"

#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/aedrv_dummy.h"

namespace ae
{

namespace
{
struct Ckindnode
{
    const char* name;
    int count;
};
constexpr Ckindnode stripKinds[] = {{"ch", 40}, {"aux", 8}, {"bus", 16}, {"main", 4}, {"mtx", 8}};
} // namespace

ncl::Cnode* treeTop(ncl::Cnode* node)
{
    while (node != nullptr && node->parent != nullptr) node = node->parent;
    return node;
}

Cchannel* stripAt(ncl::Cnode* top, int stripPos)
{
    if (top == nullptr || stripPos < 0) return nullptr;
    // Each pass takes one kind's strips off the position: 50 loses 40 channels and 8 auxes and
    // becomes 2, which is child 3 of "bus".
    for (const auto& k : stripKinds)
    {
        if (stripPos < k.count)
        {
            ncl::Cnode* kind = top->find(k.name);
            return kind != nullptr ? dynamic_cast<Cchannel*>(kind->find(stripPos + 1)) : nullptr;
        }
        stripPos -= k.count;
    }
    return nullptr;
}

Cgroup* groupAt(ncl::Cnode* top, int groupIndex)
{
    if (top == nullptr || groupIndex < 0 || groupIndex >= Cgroup::groupCount) return nullptr;
    const bool dca = groupIndex < Cgroup::dcaCount;
    ncl::Cnode* kind = top->find(dca ? "dca" : "mgrp");
    if (kind == nullptr) return nullptr;
    // Children are numbered from 1 within their own kind, so group index 17 is mute group 2.
    return dynamic_cast<Cgroup*>(kind->find(dca ? groupIndex + 1 : groupIndex - Cgroup::dcaCount + 1));
}

ncl::Cpar* parAt(ncl::Cnode* top, const char* path)
{
    ncl::Cnode* n = top != nullptr ? top->seek(path) : nullptr;
    // A path may also end at a plain node, so isNode() has to rule that out before the
    // static_cast.
    return n != nullptr && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
}

bool isOn(ncl::Cnode* top, const char* path)
{
    ncl::Cpar* p = parAt(top, path);
    return p != nullptr && p->nonZero.load(std::memory_order_relaxed);
}

int stepOf(ncl::Cnode* top, const char* path)
{
    ncl::Cpar* p = parAt(top, path);
    return p != nullptr ? p->getPos() : 0;
}

CaudioEngine* engineOf(ncl::Cnode* top)
{
    return dynamic_cast<CaudioEngine*>(top);
}

int delaySamples(int mode, float value)
{
    // Without a driver the sample rate is taken as 48 kHz.
    const float fs = AEDRV != nullptr ? AEDRV->fs.load() : 48000.0f;
    constexpr double speedOfSound = 343.0, metresPerFoot = 0.3048;
    switch (mode)
    {
    case 0:
        // Distance over speed gives seconds: 85.75 m / 343 = 0.25 s, which is 12000 samples at 48
        // kHz.
        return static_cast<int>(value / speedOfSound * fs);
    case 1:
        return static_cast<int>(value * metresPerFoot / speedOfSound * fs);
    case 2:
        return static_cast<int>(value / 1000.0f * fs);
    case 3:
        return static_cast<int>(value);
    default:
        return 0;
    }
}

void defineDelay(ncl::Cpar* dly, int mode, unsigned code)
{
    switch (mode)
    {
    case 0:
        dly->defineLinFloat("dly", "DIST", ncl::U_M | code, 0.1f, 150.0f, 0.1f, "%.1f");
        break;
    case 1:
        dly->defineLinFloat("dly", "DIST", ncl::U_FT | code, 0.5f, 500.0f, 0.5f, "%.1f");
        break;
    case 2:
        dly->defineLinFloat("dly", "DELAY", ncl::U_MS | code, 0.5f, 500.0f, 0.1f, "%.1f");
        break;
    // Sample counts carry no unit flag, so only the update code is passed.
    default:
        dly->defineLinFloat("dly", "SAMPLES", code, 16.0f, 500.0f, 1.0f, "%.0f");
        break;
    }
}

void queueUpdate(ncl::Cnode* node, unsigned bits)
{
    if (node != nullptr && node->root != nullptr) node->root->upd_notify(node, bits);
}

void defineUnused(ncl::Cpar* slot)
{
    slot->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
}

void notifyUpdate(ncl::Croot* root, ncl::Cnode* node, unsigned bits)
{
    if (root != nullptr && node != nullptr) root->upd_notify(node, bits);
}

} // namespace ae
