/*
 * Encodes the editor's requests to the console and takes the connection up and down. Data and
 * definition requests pass through the handler's sendRequest, which counts the reply to wait for,
 * while the meter port goes out uncounted through writeData. The console's address is kept here
 * from a successful connect until the disconnect, and consoleLost runs the whole way down from
 * online to closed.
 */
#include "link/vexo_requests.h"

#include "core/binarystream.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "core/user_notice.h"
#include "link/UdpConnection.h"
#include "link/meter_handler.h"
#include "link/vexo_server.h"
#include "model/control/ce.h"

#include <atomic>

namespace ruv
{

namespace
{
constexpr int consoleConnectTimeoutMs = 500;
constexpr int disconnectTimeoutMs = 4000;
// The notice of an abandoned connection; told again after the next connection is made.
const char* const lostNotice = "console link lost";

juce::CriticalSection addressLock;
juce::String consoleAddress;
std::atomic<ConsoleLostHook> lostHook{nullptr};

void send(int channel, const unsigned char* bytes, int len)
{
    if (svr != nullptr) svr->writeData(channel, bytes, len);
}

// Writes five bytes, the hash with its high byte first: 0x12345678 becomes T_HASH 12 34 56 78.
void putHash(unsigned char* out, uint32_t hash)
{
    out[0] = Cbinarystream::T_HASH;
    out[1] = static_cast<unsigned char>(hash >> 24);
    out[2] = static_cast<unsigned char>(hash >> 16);
    out[3] = static_cast<unsigned char>(hash >> 8);
    out[4] = static_cast<unsigned char>(hash);
}

void request(const unsigned char* bytes, int len)
{
    if (svr != nullptr) svr->handler.sendRequest(bytes, len);
}
} // namespace

void requestData()
{
    // The console's answer replaces whatever the editor changed while it was away.
    if (svr != nullptr) svr->handler.forgetOfflineChanges();
    const unsigned char bytes[] = {Cbinarystream::T_ROOT, Cbinarystream::T_DATAREQ};
    request(bytes, 2);
}

void requestParam(ncl::Cpar* par)
{
    if (par == nullptr) return;
    unsigned char bytes[6];
    putHash(bytes, par->hash);
    bytes[5] = Cbinarystream::T_DATAREQ;
    request(bytes, 6);
}

void sendNodeRequest(ncl::Cnode* node)
{
    if (node == nullptr) return;
    unsigned char bytes[7];
    putHash(bytes, node->hash);
    bytes[5] = Cbinarystream::T_END;
    bytes[6] = Cbinarystream::T_DEFREQ;
    request(bytes, 7);
}

void afterConsoleCaughtUp(std::function<void()> fn)
{
    if (svr == nullptr) return;
    // The sync request goes out first because afterReplies waits for the requests sent so far; the
    // other way round, fn could run before the console had taken the change packets sent earlier.
    svr->handler.sendSyncRequest();
    svr->handler.afterReplies(std::move(fn));
}

void sendOfflineChanges()
{
    if (svr != nullptr) svr->handler.sendOfflineChanges();
}

void setMeterUdpPort()
{
    if (udp == nullptr) return;
    const int port = udp->getPortNumber();
    // A negative port is not announced, as -1 would go out as FF FF, port 65535. Port 50000 is
    // 0xC350 and goes out as C3 50.
    if (port < 0) return;
    const unsigned char bytes[] = {0xD3, static_cast<unsigned char>(port >> 8),
                                   static_cast<unsigned char>(port), Cbinarystream::T_END};
    send(3, bytes, 4);
}

bool connectConsole(const juce::String& ip)
{
    if (svr == nullptr) return false;
    const bool made = svr->handler.connectToSocket(ip, VexoServer::consolePort, consoleConnectTimeoutMs);
    if (made) notice::clear(lostNotice);
    const juce::ScopedLock sl(addressLock);
    consoleAddress = made ? ip : juce::String();
    return made;
}

void disconnectConsole()
{
    if (mtr != nullptr)
    {
        // A packet made of the current request id alone, high byte first (258 is 00 00 01 02),
        // with no meter values behind it.
        const unsigned id = mtr->getRequestId();
        const unsigned char packet[] = {static_cast<unsigned char>(id >> 24),
                                        static_cast<unsigned char>(id >> 16),
                                        static_cast<unsigned char>(id >> 8), static_cast<unsigned char>(id)};
        mtr->rxMeters(packet, 4);
    }
    if (svr != nullptr) svr->handler.disconnect(disconnectTimeoutMs, TcpConnection::notifyLoss);
    {
        const juce::ScopedLock sl(addressLock);
        consoleAddress = juce::String();
    }
    if (mtr != nullptr) mtr->timerCallback();
}

juce::String connectedAddress()
{
    // connectConsole stores the address after the socket is connected, so the result can be empty
    // for a moment although isConnected() already holds.
    if (svr == nullptr || !svr->handler.isConnected()) return {};
    const juce::ScopedLock sl(addressLock);
    return consoleAddress;
}

void consoleLost(const char* why)
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (mtr != nullptr) mtr->timerCallback();
    CcontrolEngine::setOnline(false);
    disconnectConsole();
    const ConsoleLostHook hook = lostHook.load();
    // The hook is called for a null reason too and has to accept it.
    const bool shown = hook != nullptr && hook(why);
    if (why != nullptr && !shown)
        notice::tellOnce(lostNotice, notice::Kind::Error, "Connection to the console lost.", why);
}

void setConsoleLostHook(ConsoleLostHook hook)
{
    lostHook = hook;
}

} // namespace ruv
