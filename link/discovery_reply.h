#pragma once

#include <string>
#include <vector>

namespace ruv
{

// One console as a discovery reply describes it.
struct DiscoveredDevice
{
    std::string ip;
    std::string name;
    std::string model;
    std::string firmware;
};

// True when the datagram starts with "VEXO" (a reply rather than a meter packet).
bool isDiscoveryReply(const unsigned char* data, int length);

// The devices a reply announces: "VEXO", one separator byte, then the comma-separated fields
// address, name, model code, a field the editor does not use, firmware. Each field after the
// fifth announces the device once more with that field as its firmware; fewer than five fields
// announce nothing.
std::vector<DiscoveredDevice> parseDiscoveryReply(const unsigned char* data, int length);

} // namespace ruv
