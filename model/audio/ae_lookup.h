#pragma once

#include "core/ncl_node.h"

class CaudioEngine;

namespace ae
{
class Cchannel;
class Cgroup;

// Strips, groups and the configuration reach each other by their console paths from the top of the
// tree, so the same code serves the full audio-engine tree and smaller trees. A missing node reads
// as null (parameters: off, step 0).
ncl::Cnode* treeTop(ncl::Cnode* node);
// Strip position 0..75: channels, aux, buses, mains, matrices.
Cchannel* stripAt(ncl::Cnode* top, int stripPos);
// Group index 0..23: DCAs 1..16, then mute groups 1..8.
Cgroup* groupAt(ncl::Cnode* top, int groupIndex);
ncl::Cpar* parAt(ncl::Cnode* top, const char* path);
bool isOn(ncl::Cnode* top, const char* path);
int stepOf(ncl::Cnode* top, const char* path);
// The engine whose tree top is, with its DSP parameter layer; null for smaller trees.
CaudioEngine* engineOf(ncl::Cnode* top);
// A delay in samples at the driver's sample rate from its value in the unit of a delay mode: 0 m,
// 1 ft, 2 ms, 3 samples; truncated; 0 for other modes.
int delaySamples(int mode, float value);
// Redefines a delay parameter "dly" for a delay mode (0 m, 1 ft, 2 ms, 3 samples), with update code
// `code`; it keeps its position, as every redefinition does.
void defineDelay(ncl::Cpar* dly, int mode, unsigned code);
// Queues node for an update pass with bits on its root's update thread; nothing for a node that is
// missing or not in a started tree.
void queueUpdate(ncl::Cnode* node, unsigned bits);
// Defines a model slot that the current model does not use: disabled, shown as "n/a".
void defineUnused(ncl::Cpar* slot);
// Queues `node` for the update of `root`; nothing without either.
void notifyUpdate(ncl::Croot* root, ncl::Cnode* node, unsigned bits);

} // namespace ae
