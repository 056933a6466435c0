// MIDI control engine with every custom control of the console tree in a MIDI mode: the cost of
// sending a controller (which mirrors it into the 372 controls and the MIDI fader slots of the
// eight areas), of finding a controller's value for a fader slot, and of a burst of 1000 changes of
// a MIDI fader slot through the update thread.
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <memory>

namespace
{
constexpr int encMidiCC = 10;
constexpr int btnMidiCCT = 21;
constexpr int btnMidiNT = 23;

// A started model whose console controls are all MIDI controllers or notes, none on the
// controller the measurements use except one encoder and one fader slot; MIDI channel 16 has none.
class MidiModel
{
public:
    MidiModel()
    {
        juce::MessageManager::getInstance();
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        CE->globals->noautosave->setPos(1);
        engine->start();
        int n = 0;
        for (int l = 0; l < ce::CuserControls::layers; l++)
            for (int b = 0; b < ce::CuserControlLayer::blocks; b++)
                for (int e = 0; e < 3; e++, n++)
                {
                    ce::CuserControlElement* el = CCE->user->element(l, b, e);
                    el->mode->setPos(e == 0 ? encMidiCC : (e == 1 ? btnMidiCCT : btnMidiNT));
                    el->slot[0]->setPos(n % 14 + 1);
                    el->slot[1]->setPos(n % 128);
                }
        CE->midi->enable[ce::Cmidiengine::ENMIDICC]->setPos(2);
        ce::CuserControlElement* listener = CCE->user->element(6, 0, 0);
        listener->slot[0]->setPos(0);
        listener->slot[1]->setPos(7);
        slot = CCE->faderareas[7]->layer(0)->fader(0);
        slot->dst->setPos(0);
        slot->i->setInt(7);
        slot->type->setPos(ce::Cfader::MIDI);
        engine->wait_idle();
    }
    ~MidiModel()
    {
        engine->wait_idle();
        engine.reset();
    }

    std::unique_ptr<CaudioEngine> engine;
    ce::Cfader* slot = nullptr;
};
} // namespace

void BM_MidiSendCC(benchmark::State& state)
{
    MidiModel model;
    int v = 0;
    for (auto _ : state)
    {
        CE->midi->send_cc(0, 7, v);
        v = (v + 1) & 0x7f;
    }
    model.engine->wait_idle();
}
BENCHMARK(BM_MidiSendCC)->Unit(benchmark::kMicrosecond);

void BM_MidiFindCcFdr(benchmark::State& state)
{
    MidiModel model;
    for (auto _ : state) benchmark::DoNotOptimize(CE->midi->find_cc_fdr(7, 0, 0, 15, 7));
}
BENCHMARK(BM_MidiFindCcFdr)->Unit(benchmark::kMicrosecond);

// 1000 value changes of a MIDI fader slot, each sent and mirrored on the update thread.
void BM_MidiFaderBurst(benchmark::State& state)
{
    MidiModel model;
    for (auto _ : state)
    {
        for (int k = 0; k < 1000; k++) model.slot->value->setPos(k & 0x7f);
        model.engine->wait_idle();
    }
    state.counters["per_change"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MidiFaderBurst)->Unit(benchmark::kMillisecond)->UseRealTime();
