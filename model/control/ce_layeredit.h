#pragma once

#include "model/control/ce_faderlayer.h"

#include <functional>
#include <mutex>
#include <vector>

namespace ce
{

// The contents of one fader entry as step indexes.
struct CfaderEntry
{
    int type = 0;
    int i = 0;
    int dst = 0;

    bool operator==(const CfaderEntry&) const = default;
};

// Held around the write of each single fader entry by the layer editor.
std::mutex& fdrsetlock();

// The send destination step (0-15 bus, 16-19 main, 20-27 matrix) for a step of the bus-send list,
// which names buses, then matrices, then mains; steps outside 0..27 give 0.
int sendDestination(int busStep);

// The slot a surface strip shows at bank position ofs, or -1 when the layer has no such slot.
int stripSlot(const CfaderLayer* layer, int ofs, int strip);

// The edits the fader-layer editor makes on one layer. Every entry is written as one step under
// fdrsetlock and its node notified; the change hook runs after every operation that wrote (the
// editor's own area keeps its used-fader count with it). Entries at or beyond the fader count are
// never written.
class ClayerEdit
{
public:
    ClayerEdit(CfaderLayer* layer, std::function<void()> changed);

    int count() const { return layer->count; }
    CfaderEntry get(int e) const;
    // Writes entry e; false when e is outside the layer.
    bool set(int e, const CfaderEntry& v);
    // Opens entry pos by moving the entries from pos on one place up; the last entry drops out.
    void insert(int pos);
    // Closes entry pos by moving the following entries one place down; the last entry becomes OFF.
    void remove(int pos);
    void clear(int e);
    void swap(int a, int b);
    // Takes entry from out and puts v in at entry to, counted before the removal.
    void move(int from, int to, const CfaderEntry& v);
    // Writes one entry per element from entry e on, each of the given type with "i" the element
    // and the same destination; with insert, each first opens its entry.
    void place(int e, bool insert, const std::vector<int>& elements, int type, int dst);

private:
    void write(int e, const CfaderEntry& v);
    void done();

    CfaderLayer* layer;
    std::function<void()> changed;
};

} // namespace ce
