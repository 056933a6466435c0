/*
 * Edits the entries of one fader layer by index. Single edits check their indexes, pass each new
 * entry to write, which assumes a valid index, and end in done so that the owner's hook runs once
 * the entries are in place. move and place are chained from those edits, so the hook can run
 * several times for one call.
 */
#include "model/control/ce_layeredit.h"

#include "model/control/ce_faderarea.h"

#include <utility>

namespace ce
{

std::mutex& fdrsetlock()
{
    static std::mutex lock;
    return lock;
}

int sendDestination(int busStep)
{
    if (busStep < 0 || busStep > 27) return 0;
    if (busStep < 16) return busStep;
    // Step 16 gives 20 and step 24 gives 16.
    return busStep < 24 ? busStep + 4 : busStep - 8;
}

int stripSlot(const CfaderLayer* layer, int ofs, int strip)
{
    if (layer == nullptr || ofs < 0 || strip < 0) return -1;
    const int slot = ofs + strip;
    return slot < layer->count ? slot : -1;
}

ClayerEdit::ClayerEdit(CfaderLayer* l, std::function<void()> onChange)
    : layer(l), changed(std::move(onChange))
{
}

CfaderEntry ClayerEdit::get(int e) const
{
    if (e < 0 || e >= layer->count) return {};
    const Cfader* f = layer->fader(e);
    return {f->type->getPos(), f->i->getPos(), f->dst->getPos()};
}

void ClayerEdit::write(int e, const CfaderEntry& v)
{
    Cfader* f = layer->fader(e);
    {
        // The three fields change under one lock, released before notify: std::mutex is not
        // recursive, so a listener that wrote an entry would deadlock.
        std::lock_guard<std::mutex> hold(fdrsetlock());
        f->type->setPos(v.type);
        f->i->setPos(v.i);
        f->dst->setPos(v.dst);
    }
    f->notify();
}

void ClayerEdit::done()
{
    if (changed) changed();
}

bool ClayerEdit::set(int e, const CfaderEntry& v)
{
    if (e < 0 || e >= layer->count) return false;
    write(e, v);
    done();
    return true;
}

void ClayerEdit::insert(int pos)
{
    if (pos < 0 || pos >= layer->count) return;
    // Running from the top down reads each entry before it is overwritten.
    for (int e = layer->count - 1; e > pos; --e) write(e, get(e - 1));
    done();
}

void ClayerEdit::remove(int pos)
{
    if (pos < 0 || pos >= layer->count) return;
    for (int e = pos; e < layer->count - 1; ++e) write(e, get(e + 1));
    // Leaving the last entry as it was would assign its contents twice.
    write(layer->count - 1, {});
    done();
}

void ClayerEdit::clear(int e)
{
    set(e, {});
}

void ClayerEdit::swap(int a, int b)
{
    if (a < 0 || b < 0 || a >= layer->count || b >= layer->count) return;
    const CfaderEntry v = get(a);
    write(a, get(b));
    write(b, v);
    done();
}

void ClayerEdit::move(int from, int to, const CfaderEntry& v)
{
    if (from < 0 || from >= layer->count) return;
    // Removal shifts later entries down: a move from 2 to 5 inserts at 4, just ahead of the former
    // entry 5.
    if (from < to) --to;
    remove(from);
    insert(to);
    set(to, v);
}

void ClayerEdit::place(int e, bool insertFirst, const std::vector<int>& elements, int type, int dst)
{
    for (int k : elements)
    {
        if (insertFirst) insert(e);
        set(e, {type, k, dst});
        ++e;
    }
}

} // namespace ce
