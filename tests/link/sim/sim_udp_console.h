#pragma once

// The UDP side of the simulated console: answers discovery and sends meter packets for the
// subscription the editor made on channel 3.
namespace vexosim
{

// The firmware that the console's discovery reply names: one the editor accepts.
inline constexpr const char* simFirmware = "3.3.4-0-sim-release";

// The bound UDP port of the running simulated console, 0 before it is bound.
int simUdpPort();

} // namespace vexosim
