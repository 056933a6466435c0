#pragma once

namespace ncl
{
class Cnode;
}

// Requests to the console link, which lies above the model: the link registers its handlers here
// when it exists; until then the requests go nowhere.
namespace ruv
{
using MeterRequestHook = void (*)(int type, int index, bool flag);
using NodeRequestHook = void (*)(ncl::Cnode* node);

// Marks meter `index` of meter group `type` as wanted by the next meter subscription.
void requestMeter(int type, int index, bool flag);
// Asks the console for the definition of `node`.
void requestNode(ncl::Cnode* node);

// A null hook drops the requests.
void setMeterRequestHook(MeterRequestHook hook);
void setNodeRequestHook(NodeRequestHook hook);
} // namespace ruv
