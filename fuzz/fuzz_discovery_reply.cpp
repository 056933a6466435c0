// Feeds arbitrary datagrams to the link's message-thread end as if they had come from 127.0.0.1:
// discovery replies are parsed and handed to a recording connection page, everything else would
// be a meter packet (no meter handler here). The datagram is held in a buffer of exactly its size.
#include "link/MyMessage.h"
#include "link/discovery_reply.h"
#include "link/vexo_server.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
void check(const char* ip, const char* name, const char* model, const char* firmware)
{
    if (ip == nullptr || name == nullptr || model == nullptr || firmware == nullptr) __builtin_trap();
    if (std::strcmp(ip, "127.0.0.1") != 0) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ruv::VexoServer* server = []
    {
        juce::MessageManager::getInstance();
        ruv::setDiscoveryHook(&check);
        return new ruv::VexoServer();
    }();
    if (size > 4040) return 0;

    const auto devices = ruv::parseDiscoveryReply(data, static_cast<int>(size));
    for (const auto& d : devices)
        if (d.ip.size() + d.name.size() + d.model.size() + d.firmware.size() > size) __builtin_trap();

    juce::MemoryBlock block(data, size);
    server->handleMessage(MyMessage(MyMessage::datagram, std::move(block), "127.0.0.1"));
    return 0;
}
