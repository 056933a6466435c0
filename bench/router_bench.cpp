// The router after a console-model switch: the real counts, available flags and router inputs
// change, the stereo pairs recompute, and the update thread rebuilds the router table and hands
// the changed slots to the driver. Every channel, aux and effect input is connected, so the rebuild
// walks a full table.
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/audio/aedrv_dummy.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_RouterRebuildAfterModelSwitch(benchmark::State& state)
{
    ncl::setOnline(false);
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    std::unique_ptr<CaudioEngine> ae(AE);
    ae->start();
    ae::Cio* io = ae->io;
    for (int s = 0; s < 48; s++)
    {
        ae::Cchinput* in = s < 40 ? ae->strips[s]->in : ae->aux[s - 40]->in;
        in->link[0]->assign_provider(io->source(1 + s % 24));
    }
    ae->wait_idle();
    bool full = true;
    for (auto _ : state)
    {
        full = !full;
        io->setAllAvailFlags(full);
        io->setAllRtrIdxs(full);
        io->updateIORouter();
        ae->wait_idle();
    }
    io->setAllAvailFlags(true);
    io->setAllRtrIdxs(true);
    ae->wait_idle();
}
BENCHMARK(BM_RouterRebuildAfterModelSwitch)->Unit(benchmark::kMicrosecond);
} // namespace
