// A channel copied onto eight channels while connected to the simulated console (run inside
// scripts/netns): the parameters the copy changes, the time the copy holds the message thread, and
// the time until the console holds all eight channels as the editor does.
#include "link_fixture.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_stripcopy.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace
{
using linkbench::Link;
using linkbench::nowNs;
using linkbench::pathOf;

// The targets are strips 1 to 8. Strips 0 and 30 lie outside that range, so no copy overwrites the
// prepared source or the strip that resets the targets.
constexpr int source = 0, plain = 30, firstTarget = 1, targets = 8;

std::atomic<long long> changed{0};
// The callback can also be handed the engine root itself. Comparing as Cnode pointers leaves it
// out, so the count holds parameters alone.
void countChange(void*, ncl::Cpar* par)
{
    if (static_cast<ncl::Cnode*>(par) != AE) ++changed;
}

void prepareSource(ae::Cchannel& s)
{
    s.fdr->set(-12.0f);
    s.pan->set(-30.0f);
    s.namePar->setString("KICK");
    s.eq->on->setPos(1);
    for (int i = 0; i < s.eq->slotCount; ++i) s.eq->slots[i]->adjust(3.0f, false);
    s.dyn->mdl->setString("B160");
    for (ae::Cchsend* send : s.sends)
        if (send != nullptr) send->lvl->set(-7.0f);
}

void BM_StripCopyEightChannelsOnline(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    ae::Cchannel* s = link.engine->strips[source];
    prepareSource(*s);
    ae::CstripCopy everything;
    everything.categories.fill(true);
    everything.mainSends.fill(true);
    everything.sends.fill(true);
    double copyMs = 0;
    long long parameters = 0;
    for (auto _ : state)
    {
        // Every iteration starts from channels at their defaults on both sides.
        for (int d = firstTarget; d < firstTarget + targets; ++d)
            everything.apply(*link.engine->strips[plain], *link.engine->strips[d], 0);
        // The reset must have left the engine and the link before counting starts, or its late
        // changes would be counted and its traffic would lengthen the measured time.
        link.engine->wait_idle();
        link.untilQuiet(50);

        changed = 0;
        link.engine->set_chg_callback(7, nullptr, countChange);
        const long long start = nowNs();
        for (int d = firstTarget; d < firstTarget + targets; ++d)
            everything.apply(*s, *link.engine->strips[d], 0);
        // Only the apply calls lie between start and this line. The sum over the iterations is
        // divided by their number for copy_ms.
        copyMs += static_cast<double>(nowNs() - start) / 1e6;
        bool complete = true;
        // consoleHas stands left of &&, so it runs for each of the eight targets even after one
        // has failed, and end is taken once the last check has returned.
        for (int d = firstTarget; d < firstTarget + targets; ++d)
            complete = link.consoleHas(link.engine->strips[d], pathOf(link.engine->strips[d])) && complete;
        const long long end = nowNs();
        link.engine->set_chg_callback(7, nullptr, nullptr);
        if (!complete)
        {
            state.SkipWithError("the console did not receive the whole copy");
            return;
        }
        // Overwritten in each iteration, so the counter reports the last copy and not a sum.
        parameters = changed.load();
        state.SetIterationTime(static_cast<double>(end - start) / 1e9);
    }
    state.counters["parameters"] = static_cast<double>(parameters);
    state.counters["copy_ms"] = copyMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StripCopyEightChannelsOnline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
