#pragma once

#include "core/ncl_listener.h"
#include "link/meter_layout.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>

namespace ruv
{
class VexoServer;

// Keeps the console's meter subscription in step with the meters the model's getters ask for,
// and writes the values of every meter packet into the model. Runs on the message thread; only
// addMeterToBatch may be called from anywhere.
//
// The wanted set gathers what the getters ask for; it starts afresh only when a new subscription
// is sent, so an unchanged screen keeps its subscription, renewed every 4 s. After a new
// subscription the set is compared again only once the getters have had their turn: the handler
// listens to the meter trigger with the meters, so by the next packet they have all run.
class MeterHandler : public juce::Timer, private ncl::ClistenCallbackHandler
{
public:
    static constexpr int maxEntries = 256;
    static constexpr int maxValues = 2004;
    static constexpr int requestCapacity = 256;
    static constexpr int timeoutMs = 4000;
    // Why the link is given up when the time-out runs out while online.
    static constexpr const char* silentReason = "The console sent no meter data for 4 seconds.";

    // Installs itself as the target of ruv::requestMeter.
    explicit MeterHandler(VexoServer* server);
    ~MeterHandler() override;

    // Marks member `index` of meter `group` as wanted by the next subscription.
    void addMeterToBatch(int group, int index, bool flag);
    // One meter packet: a 32-bit request id, then 16-bit values, both big-endian.
    void rxMeters(const unsigned char* data, int length);
    // Builds a subscription (full) or a renewal and sends it on channel 3.
    void sendMeterRequest(unsigned id, bool full);
    // The request that sendMeterRequest sends, written into out (requestCapacity bytes); returns its
    // length. A full request also takes the wanted set as the layout of the coming packets.
    int buildMeterRequest(unsigned id, bool full, unsigned char* out);
    // Starts the 4000 ms time-out afresh, as if a packet had come now.
    void startTimeOut();
    // No packet for 4000 ms: the link is out of sync; a packet since the timer started moves the
    // time-out on instead.
    void timerCallback() override;
    // The meters have read the announced packet: the wanted set is whole.
    void listener_callback(int id, ncl::Cnode* node) override;

    // The millisecond clock the renewals and the time-out read; tests set their own.
    using Clock = juce::uint32 (*)();
    void setClock(Clock c) { clock = c; }

    unsigned getRequestId() const { return requestId; }
    int getEntryCount() const { return entryCount; }
    uint64_t getWanted(int group) const { return wanted[group].load(std::memory_order_relaxed); }

private:
    void resetWanted();
    bool wantedEqualsSent() const;
    void applyEntries(int available);
    void applyBlock(int group, int member, const int16_t* v);
    void announce();

    VexoServer* const server;
    Clock clock = &juce::Time::getMillisecondCounter;
    int entryCount = 0;
    std::atomic<uint64_t> wanted[meterGroupCount];
    uint64_t sent[meterGroupCount] = {};
    unsigned requestId = 0;
    juce::uint32 lastRequestTime = 0;
    juce::uint32 lastPacketTime = 0;
    unsigned char entries[maxEntries][2] = {};
    int16_t values[maxValues] = {};
    // The values in the store belong to packets of this request id; how many of them there are.
    unsigned storedId = 0;
    int storedCount = 0;
    unsigned reducedCounter = 0;
    unsigned char requestBuffer[requestCapacity] = {};
    // The getters have run since the wanted set was last reset.
    bool gathered = true;
    ncl::Clistener triggerListener;
};

// Sends a full subscription with id 0 and starts the time-out; called right after connecting.
void subscribeDefaultMeters();

} // namespace ruv
