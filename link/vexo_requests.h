#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ncl
{
class Cnode;
class Cpar;
} // namespace ncl

// Requests to the console over the global server's handler (ruv::svr); each is built on the
// caller's stack and leaves as one flushed block, so callers on several threads never mix them.
// Without a server they send nothing.
namespace ruv
{
// DA DC on channel 1: the console answers with the values of its whole tree.
void requestData();
// D7 <hash> DC on channel 1: the value of one parameter.
void requestParam(ncl::Cpar* par);
// D7 <hash> DE DD on channel 1: the definition of one node (the model's ruv::requestNode hook).
void sendNodeRequest(ncl::Cnode* node);
// Asks the console for one status value and runs fn on the message thread once its reply has
// come: the console has then taken everything the editor sent before, and every earlier reply has
// arrived. Nothing runs without a server or when the connection goes first.
void afterConsoleCaughtUp(std::function<void()> fn);
// The values of the parameters the editor changed while no console was connected, on channel 1.
void sendOfflineChanges();
// D3 <port> DE on channel 3: the local port of the meter socket.
void setMeterUdpPort();

// TCP to port 2222 of ip, with a 500 ms connect time-out.
bool connectConsole(const juce::String& ip);
// Lets the meters fall to their floor, closes the connection (reporting its loss) and runs the
// meter time-out step.
void disconnectConsole();
// The address of the console while connected, else empty.
juce::String connectedAddress();

// On the message thread, after the console closed the connection, it failed, or the editor gave it
// up for `why` (null for the first two): the meter time-out step while still online (network
// "sync" 0, "status" 1), then offline and disconnectConsole(), then the hook that the connection
// page registers (none: nothing more). The hook gets the reason and answers whether it has shown
// it to the user (in its box about the loss); a reason that it has not is told as a notice, once
// per connection, so that the user sees one box about one loss.
void consoleLost(const char* why = nullptr);
using ConsoleLostHook = bool (*)(const char* why);
void setConsoleLostHook(ConsoleLostHook hook);
} // namespace ruv
