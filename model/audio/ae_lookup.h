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

} // namespace ae
