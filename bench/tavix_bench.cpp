// Two Tavix surfaces on in-memory ports: the bytes and time of one bank change on both, and the
// message thread's time per 50 ms tick with both metering.
#include "core/online_state.h"
#include "link/MidiCom.h"
#include "link/midi_memory_ports.h"
#include "link/midi_remote_mc.h"
#include "link/surface_test_clock.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <benchmark/benchmark.h>
#include <framework/FrameworkMessages.h>

#include <memory>
#include <vector>

namespace
{

// The work happens in the loop condition: messages are dispatched on the calling thread until
// dispatchNext reports that none was left.
void runMessages()
{
    while (framework_messages::dispatchNext(true))
    {
    }
}

// Both surfaces active on layer 3 (inputs 1..40), the second showing the eight slots after the
// first's.
struct TwoSurfaces
{
    TwoSurfaces()
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        if (AE == nullptr) CaudioEngine::initialize();
        AE->stopTimer();
        // The factory gives ownership of each clock to its caller and keeps a raw pointer in
        // clocks, which is valid only while the owner lives. The loop below indexes clocks by
        // slot, so it relies on the constructor having made one clock per surface, in slot order.
        com = std::make_unique<CMidiCom>(ports, nullptr,
                                         [this]
                                         {
                                             auto clock = std::make_unique<miditest::ManualClock>();
                                             clocks.push_back(clock.get());
                                             return clock;
                                         });
        for (int slot = 0; slot < 2; slot++)
        {
            clocks[static_cast<size_t>(slot)]->ticked = &com->surface(slot);
            const juce::String n(slot);
            // The device identifiers become in0, out0, in1 and out1; sentBytes() looks up the
            // output ports by these same names.
            com->setMidiInputDevice(slot, juce::MidiDeviceInfo("Tavix", "in" + n));
            com->setMidiOutputDevice(slot, juce::MidiDeviceInfo("Tavix", "out" + n));
        }
        CCE->initVEditFaderLayer(3);
        CE->guiprefs->surface[Clocalprefs::numSurfaces]->layer->setPos(3);
        CE->guiprefs->midiTvk2act->setInt(1);
        CE->guiprefs->midiFdrOffs->setInt(2);
        for (int slot = 0; slot < 2; slot++) com->surface(slot).mc_activate(2, slot == 1 ? 2u : 0u);
        runMessages();
        for (int strip = 0; strip < 40; strip++)
            CaudioEngine::stripAt(strip)->setChLevels(-20 * 256, -30 * 256, false);
        // Takes and drops the bytes sent during setup, so that the first measured iteration does
        // not count them.
        sentBytes();
    }
    // The surfaces go first, while ports still exists, and the messages left behind are then
    // dispatched so that none reaches the next benchmark.
    ~TwoSurfaces()
    {
        com.reset();
        runMessages();
    }

    size_t sentBytes()
    {
        size_t n = 0;
        for (const char* out : {"out0", "out1"})
            for (const auto& m : ports.takeBytes(out)) n += m.size();
        return n;
    }

    // Declared before com, which is built on it, so that it is also destroyed after com.
    miditest::MemoryMidiPorts ports;
    std::vector<miditest::ManualClock*> clocks;
    std::unique_ptr<CMidiCom> com;
};

void BM_TavixBankChangeOnTwoSurfaces(benchmark::State& state)
{
    TwoSurfaces s;
    size_t bytes = 0;
    int offset = 0;
    for (auto _ : state)
    {
        // Goes 16, 0, 16 and so on. Starting from 0, each iteration sets a value other than the
        // one before, so the bank really moves.
        offset = offset == 0 ? 16 : 0;
        for (int slot = 0; slot < 2; slot++) CE->local->midi[slot]->channel->setInt(offset);
        runMessages();
        // Collecting and adding up the bytes is kept out of the measured time.
        state.PauseTiming();
        bytes += s.sentBytes();
        state.ResumeTiming();
    }
    state.counters["bytes/change"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TavixBankChangeOnTwoSurfaces)->Unit(benchmark::kMicrosecond);

void BM_TavixTickWithTwoSurfacesMetering(benchmark::State& state)
{
    TwoSurfaces s;
    ncl::setOnline(true);
    for (int strip = 0; strip < 40; strip++)
        CaudioEngine::stripAt(strip)->setChLevels(-20 * 256, -30 * 256, false);
    size_t bytes = 0;
    for (auto _ : state)
    {
        // One iteration is one tick on both surfaces. The message queue is not run here, so the
        // time covers just what advance() does itself.
        for (auto* clock : s.clocks) clock->advance(miditest::ManualClock::tickMs);
        state.PauseTiming();
        bytes += s.sentBytes();
        state.ResumeTiming();
    }
    // The online state is global to the process, so it is put back for whatever runs next.
    ncl::setOnline(false);
    state.counters["bytes/tick"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TavixTickWithTwoSurfacesMetering)->Unit(benchmark::kMicrosecond);

} // namespace
