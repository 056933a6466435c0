#include "model/audio/ae_lookup.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"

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
    return dynamic_cast<Cgroup*>(kind->find(dca ? groupIndex + 1 : groupIndex - Cgroup::dcaCount + 1));
}

ncl::Cpar* parAt(ncl::Cnode* top, const char* path)
{
    ncl::Cnode* n = top != nullptr ? top->seek(path) : nullptr;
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

} // namespace ae
