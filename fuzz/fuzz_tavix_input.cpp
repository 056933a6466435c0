// Feeds arbitrary surface input to an active Tavix driver over a real audio-engine tree. The first
// 24 bytes fill the eight fader slots the surface shows (type, index, destination each, unchecked),
// byte 24 chooses the conditions (bit 0 online, bits 1..3 the encoder mode, bit 4 sends-on-fader);
// the rest are three-byte messages from the surface, with a 50 ms tick after each.
#include "core/online_state.h"
#include "link/MidiCom.h"
#include "link/midi_memory_ports.h"
#include "link/midi_remote_mc.h"
#include "link/surface_test_clock.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <cstddef>
#include <cstdint>
#include <framework/FrameworkMessages.h>
#include <memory>

namespace
{

struct Driver
{
    Driver()
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        AE->stopTimer();
        com = std::make_unique<CMidiCom>(ports, nullptr,
                                         [this]
                                         {
                                             auto c = std::make_unique<miditest::ManualClock>();
                                             clock = c.get();
                                             return c;
                                         });
        clock->ticked = &com->surface(1);
        com->setMidiInputDevice(1, juce::MidiDeviceInfo("Tavix", "in"));
        com->setMidiOutputDevice(1, juce::MidiDeviceInfo("Tavix", "out"));
    }

    miditest::MemoryMidiPorts ports;
    miditest::ManualClock* clock = nullptr;
    std::unique_ptr<CMidiCom> com;
};

void runMessages()
{
    for (int i = 0; i < 10000 && framework_messages::dispatchNext(true); i++)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Driver driver;
    if (size < 25) return 0;
    ce::CfaderLayer* layer = CCE->faderareas[ce::CfaderAreas::veditArea]->layer(0);
    for (int s = 0; s < 8; s++)
    {
        ce::Cfader* f = layer->fader(s);
        f->type->setPos(data[3 * s] % 8, true);
        f->i->setPos(data[3 * s + 1], true);
        f->dst->setPos(data[3 * s + 2], true);
    }
    CE->guiprefs->fdrLayer2->setInt(1);
    ncl::setOnline((data[24] & 1) != 0);
    Tavix& surface = driver.com->surface(1);
    surface.mc_activate(1, 2);
    runMessages();
    CE->local->midi[1]->encoder->setInt((data[24] >> 1) % 6);
    CE->local->midi[1]->sends2fdr->setInt((data[24] >> 4) & 1);
    runMessages();
    for (size_t i = 25; i + 3 <= size; i += 3)
    {
        surface.mc_message(data + i, 3);
        runMessages();
        driver.clock->advance(miditest::ManualClock::tickMs);
    }
    surface.mc_activate(0, 0);
    runMessages();
    driver.ports.take("out");
    ncl::setOnline(false);
    return 0;
}
