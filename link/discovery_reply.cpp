#include "link/discovery_reply.h"

#include <cstring>

namespace ruv
{

bool isDiscoveryReply(const unsigned char* data, int length)
{
    return data != nullptr && length >= 4 && std::memcmp(data, "VEXO", 4) == 0;
}

std::vector<DiscoveredDevice> parseDiscoveryReply(const unsigned char* data, int length)
{
    std::vector<DiscoveredDevice> devices;
    if (!isDiscoveryReply(data, length) || length < 5) return devices;

    // The text ends at the datagram's end or at its first zero byte.
    const char* text = reinterpret_cast<const char*>(data) + 5;
    const std::string body(text, strnlen(text, static_cast<size_t>(length - 5)));

    std::string fields[3];
    size_t start = 0;
    for (auto& field : fields)
    {
        const size_t comma = body.find(',', start);
        if (comma == std::string::npos) return devices;
        field = body.substr(start, comma - start);
        start = comma + 1;
    }
    // The rest begins with the unused fourth field; every comma in it starts one more firmware.
    size_t comma = body.find(',', start);
    while (comma != std::string::npos)
    {
        const size_t next = body.find(',', comma + 1);
        const size_t end = next == std::string::npos ? body.size() : next;
        devices.push_back({fields[0], fields[1], fields[2], body.substr(comma + 1, end - comma - 1)});
        comma = next;
    }
    return devices;
}

} // namespace ruv
