#include "model/audio/meter_requests.h"

#include <atomic>

namespace ruv
{
namespace
{
// Getters on the message thread and model code on the update thread ask at any time.
std::atomic<MeterRequestHook> meterHook{nullptr};
std::atomic<NodeRequestHook> nodeHook{nullptr};
} // namespace

void requestMeter(int type, int index, bool flag)
{
    if (MeterRequestHook hook = meterHook.load(std::memory_order_acquire)) hook(type, index, flag);
}

void requestNode(ncl::Cnode* node)
{
    if (NodeRequestHook hook = nodeHook.load(std::memory_order_acquire)) hook(node);
}

void setMeterRequestHook(MeterRequestHook hook)
{
    meterHook.store(hook, std::memory_order_release);
}

void setNodeRequestHook(NodeRequestHook hook)
{
    nodeHook.store(hook, std::memory_order_release);
}
} // namespace ruv
