#pragma once

// The UDP side of the simulated console: answers discovery and sends meter packets for the
// subscription the editor made on channel 3.
#include <string>

namespace vexosim
{

// The firmware that the console's discovery reply names: one the editor accepts.
inline constexpr const char* simFirmware = "3.3.4-0-sim-release";

// The bound UDP port of the running simulated console, 0 before it is bound.
int simUdpPort();

// "meters <period ms> <burst> [moving]": from now on, `burst` packets back to back every period;
// with `moving`, the strips' and DCAs' levels take new values in every packet.
void setMeterPacing(int periodMs, int burst, bool moving);
// "meterpause <ms>": no meter packet for that long, as a console that pauses them.
void pauseMeters(int ms);
// The channel-3 requests received so far, one a line: "<ms since start> full|renew <id>".
std::string meterRequestLog();
// "metering": whether meter packets go out for a subscription. Once false after an editor has gone,
// every packet made for it has been written.
bool metersSubscribed();

} // namespace vexosim
