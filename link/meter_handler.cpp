#include "link/meter_handler.h"

#include "core/thread_check.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

namespace ruv
{

namespace
{
std::atomic<MeterHandler*> hookTarget{nullptr};

void forwardMeterRequest(int group, int index, bool flag)
{
    if (MeterHandler* handler = hookTarget.load(std::memory_order_acquire))
        handler->addMeterToBatch(group, index, flag);
}

// First strip index of each strip kind, in meter-group order.
constexpr int stripBase[5] = {0, 40, 48, 64, 68};

void putId(unsigned char* out, unsigned id)
{
    out[0] = static_cast<unsigned char>(id >> 24);
    out[1] = static_cast<unsigned char>(id >> 16);
    out[2] = static_cast<unsigned char>(id >> 8);
    out[3] = static_cast<unsigned char>(id);
}
} // namespace

MeterHandler::MeterHandler(VexoServer* owner)
    : server(owner), triggerListener(this, AE != nullptr ? AE->meterTrigger : nullptr, 0)
{
    resetWanted();
    hookTarget.store(this, std::memory_order_release);
    setMeterRequestHook(&forwardMeterRequest);
}

MeterHandler::~MeterHandler()
{
    stopTimer();
    MeterHandler* self = this;
    if (hookTarget.compare_exchange_strong(self, nullptr)) setMeterRequestHook(nullptr);
}

void MeterHandler::resetWanted()
{
    wanted[0].store(1, std::memory_order_relaxed);
    for (int g = 1; g < meterGroupCount; ++g) wanted[g].store(0, std::memory_order_relaxed);
}

void MeterHandler::addMeterToBatch(int group, int index, bool flag)
{
    // A flagged request names a dynamics or insert block by an index that does not tell the strip
    // kind; the strip's own level getter subscribes the block that carries those values.
    juce::ignoreUnused(flag);
    if (group < 0 || group >= meterGroupCount || index < 0 || index > 63) return;
    wanted[group].fetch_or(uint64_t{1} << index, std::memory_order_relaxed);
}

bool MeterHandler::wantedEqualsSent() const
{
    for (int g = 0; g < meterGroupCount; ++g)
        if (wanted[g].load(std::memory_order_relaxed) != sent[g]) return false;
    return true;
}

int MeterHandler::buildMeterRequest(unsigned id, bool full, unsigned char* out)
{
    if (id == 0) requestId = 0;
    int n = 0;
    out[n++] = 0xD4;
    putId(out + n, id);
    n += 4;
    if (!full) return n;

    out[n++] = 0xDC;
    int count = 0;
    for (int g = 0; g < meterGroupCount; ++g)
    {
        const uint64_t bits = wanted[g].load(std::memory_order_relaxed);
        if (bits == 0) continue;
        out[n++] = meterGroupCode(g);
        if (meterGroupSize(g) == 0)
        {
            entries[count][0] = static_cast<unsigned char>(g);
            entries[count][1] = 0;
            ++count;
            continue;
        }
        for (int b = 0; b < meterGroupSize(g); ++b)
        {
            if ((bits >> b & 1) == 0) continue;
            out[n++] = static_cast<unsigned char>(b);
            entries[count][0] = static_cast<unsigned char>(g);
            entries[count][1] = static_cast<unsigned char>(b);
            ++count;
        }
    }
    out[n++] = 0xDE;
    entryCount = count;
    return n;
}

void MeterHandler::sendMeterRequest(unsigned id, bool full)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const int n = buildMeterRequest(id, full, requestBuffer);
    if (server != nullptr) server->writeData(3, requestBuffer, n);
}

void MeterHandler::rxMeters(const unsigned char* data, int length)
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (data == nullptr || length < 4) return;
    const unsigned id = static_cast<unsigned>(data[0]) << 24 | static_cast<unsigned>(data[1]) << 16 |
                        static_cast<unsigned>(data[2]) << 8 | data[3];

    // Only packets of the active subscription fill the store, so a short packet never hands the
    // values of another layout to the meters.
    if (id == requestId)
    {
        if (storedId != id) storedCount = 0;
        storedId = id;
        const int n = juce::jmin((length - 4) / 2, maxValues);
        for (int i = 0; i < n; ++i)
            values[i] = static_cast<int16_t>(static_cast<uint16_t>(data[4 + 2 * i] << 8 | data[5 + 2 * i]));
        storedCount = juce::jmax(storedCount, n);
        // Offline every setter stores its floor, whatever the value: then the whole store is
        // walked, so that every subscribed meter falls.
        applyEntries(CcontrolEngine::isOnline() ? storedCount : maxValues);
    }

    announce();

    const juce::uint32 now = clock();
    // A set reset by the last subscription is taken only once the getters have refilled it; before
    // that (packets in a burst, or not announced with "reducemeter") it would look smaller than it
    // is and the subscription would flip back and forth.
    if (!gathered || wantedEqualsSent())
    {
        if (now - lastRequestTime > static_cast<juce::uint32>(timeoutMs))
        {
            lastRequestTime = now;
            sendMeterRequest(requestId, false);
        }
    }
    else
    {
        lastRequestTime = now;
        for (int g = 0; g < meterGroupCount; ++g) sent[g] = wanted[g].load(std::memory_order_relaxed);
        ++requestId;
        sendMeterRequest(requestId, true);
        resetWanted();
        gathered = false;
    }
    // The time-out counts from the last packet; restarting the timer on every packet would wake
    // the framework's timer thread 50 times a second.
    lastPacketTime = now;
    if (!isTimerRunning()) startTimer(timeoutMs);
}

void MeterHandler::listener_callback(int, ncl::Cnode*)
{
    gathered = true;
}

void MeterHandler::announce()
{
    const bool reduced = CE != nullptr && CE->guiprefs != nullptr && CE->guiprefs->reducemeter->getPos() > 0;
    if (reduced && (++reducedCounter & 1) == 0) return;
    if (AE != nullptr) AE->meterTrigger->notify();
}

void MeterHandler::applyEntries(int available)
{
    int pos = 0;
    for (int e = 0; e < entryCount; ++e)
    {
        const int group = entries[e][0];
        const int member = entries[e][1];
        const int length = meterBlockLength(group, member);
        if (pos + length > available) return;
        applyBlock(group, member, values + pos);
        pos += length;
    }
}

void MeterHandler::applyBlock(int group, int member, const int16_t* v)
{
    if (AE == nullptr) return;
    if (group < 5)
    {
        ae::Cchannel* strip = AE->strips[stripBase[group] + member];
        if (strip == nullptr) return;
        strip->setChLevels(v[0], v[1], false);
        strip->setChLevels(v[2], v[3], true);
        // Gate then dynamics, three values each; a strip without a gate skips its three.
        for (int s = 0; s < 2; ++s)
            if (ae::Cdynamics* d = strip->dynamics[s]) d->setMeters(v[4 + 3 * s], v[5 + 3 * s], v[6 + 3 * s]);
        if (ae::Cinsert* insert = strip->automixInsert())
            insert->setAutomixGain(static_cast<unsigned int>(static_cast<int>(v[10])));
        return;
    }
    if (group == 5)
    {
        if (ae::Cgroup* dca = AE->dcas[member])
        {
            dca->setDcaLevels(v[0], v[1], false);
            dca->setDcaLevels(v[2], v[3], true);
        }
        return;
    }
    if (group == 6)
    {
        ae::Cfxunit* unit = AE->fx != nullptr ? AE->fx->units[member] : nullptr;
        if (unit == nullptr) return;
        unit->setInLevels(v[0], v[1]);
        unit->setOutLevels(v[2], v[3]);
        for (int i = 0; i < 6; ++i) unit->setRtnValue(i, v[4 + i]);
        return;
    }
    if (group == meterSourceGroup && AE->io != nullptr)
    {
        // One level per source of the group, at the router input that source holds now.
        const int first = sourceGroupOffset[member + 1];
        for (int i = 0; i < sourceGroupCount[member + 1]; ++i)
            if (ae::Csource* source = AE->io->source(first + i))
                AE->io->setRouterInLevel(source->rtrIn, v[i]);
        return;
    }
    if (group == meterOutputGroup && AE->io != nullptr)
    {
        for (int i = 0; i < outputGroupCount[member]; ++i)
            AE->io->setRouterOutLevel(outputGroupOffset[member] + i, v[i]);
        return;
    }
    if (group == meterMonitorGroup && AE->cfg != nullptr)
    {
        AE->cfg->solo->setSoloLevels(v[0], v[1]);
        AE->cfg->mon[0]->setMonitorLevels(v[2], v[3]);
        AE->cfg->mon[1]->setMonitorLevels(v[4], v[5]);
        return;
    }
    if (group == meterRtaGroup && AE->fx != nullptr)
    {
        // The console halves the words of its RMS detector.
        const bool doubled = AE->cfg->rta->det->getPos() > 0;
        int16_t* words = AE->fx->getRtaLevels();
        for (int i = 0; i < rtaBandCount; ++i)
            words[i] = doubled ? static_cast<int16_t>(static_cast<uint16_t>(v[i]) * 2u) : v[i];
        AE->fx->rtaProcess();
    }
}

void MeterHandler::startTimeOut()
{
    lastPacketTime = clock();
    startTimer(timeoutMs);
}

void MeterHandler::timerCallback()
{
    VEXO_MESSAGE_THREAD_ONLY();
    const juce::uint32 silent = clock() - lastPacketTime;
    if (silent < static_cast<juce::uint32>(timeoutMs))
    {
        startTimer(timeoutMs - static_cast<int>(silent));
        return;
    }
    stopTimer();
    if (!CcontrolEngine::isOnline() || CE == nullptr || CE->local == nullptr) return;
    Csetnetwork* network = CE->local->setup->network;
    network->sync->setPos(0);
    network->status->setPos(1);
}

void subscribeDefaultMeters()
{
    if (mtr == nullptr) return;
    mtr->sendMeterRequest(0, true);
    mtr->startTimeOut();
}

} // namespace ruv
