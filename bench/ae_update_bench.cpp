// Audio-engine updates that walk every strip: a toggle of the DCA mute-group switch until the update
// thread is idle again (every strip recomputes its effective mute), and one full solo evaluation
// with a few strips soloed (what it hands on to the update thread is not timed).
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/aedrv_dummy.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
std::unique_ptr<CaudioEngine> startedEngine()
{
    ncl::setOnline(false);
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    std::unique_ptr<CaudioEngine> ae(AE);
    ae->start();
    ae->wait_idle();
    return ae;
}

void BM_DcaMuteGroupsToggleToIdle(benchmark::State& state)
{
    auto ae = startedEngine();
    ncl::CparBool* dcamgrp = ae->cfg->dcamgrp;
    for (auto _ : state)
    {
        dcamgrp->setPos(dcamgrp->getPos() == 0 ? 1 : 0);
        ae->wait_idle();
    }
    dcamgrp->setPos(0);
    ae->wait_idle();
}
BENCHMARK(BM_DcaMuteGroupsToggleToIdle)->Unit(benchmark::kMicrosecond);

void BM_SoloEvaluation(benchmark::State& state)
{
    auto ae = startedEngine();
    for (int s : {0, 7, 40, 50}) ae->strips[s]->solo->setPos(1);
    ae->wait_idle();
    for (auto _ : state)
    {
        ae->cfg->solo->update(0x10);
        // What the evaluation queued runs on the update thread, outside the measurement.
        state.PauseTiming();
        ae->wait_idle();
        state.ResumeTiming();
    }
    for (int s : {0, 7, 40, 50}) ae->strips[s]->solo->setPos(0);
    ae->wait_idle();
}
BENCHMARK(BM_SoloEvaluation)->Unit(benchmark::kMicrosecond);
} // namespace
