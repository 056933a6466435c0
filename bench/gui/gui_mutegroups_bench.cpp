// The mute groups page on the 100 ms tick: its eight maps poll their groups' member flags every
// sixth tick. Hidden, the page drops its tick listeners; the cost per tick is compared with no page
// at all and with the page on screen.

#include "gui/routing/MuteGroupsView.h"
#include "gui_bench_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

enum Shown
{
    noPage = 0,
    hidden = 1,
    onScreen = 2,
    // Hidden, with the maps kept polling as if the page were shown: what hiding saves.
    hiddenPolling = 3
};

// Every group with a share of the strips, both monitors and a run of sources, as the update thread
// would derive them from the members' tags; `flip` moves every strip to the next group.
void setMembers(bool flip)
{
    for (int g = 0; g < ae::Cgroup::mgrpCount; ++g)
    {
        ae::Cgroup* group = AE->mgrps[g];
        for (int s = 0; s < ae::Cgroup::stripCount; ++s)
            group->stripMember[s] = (s + (flip ? 1 : 0)) % ae::Cgroup::mgrpCount == g ? 1 : 0;
        for (int m = 0; m < 2; ++m) group->monitorMember[m] = 1;
        for (int id = 1; id < ae::Cgroup::sourceCount; ++id) group->sourceMember[id] = id % 8 == g ? 1 : 0;
    }
}

void clearMembers()
{
    for (ae::Cgroup* group : AE->mgrps)
    {
        for (auto& m : group->stripMember) m = 0;
        for (auto& m : group->monitorMember) m = 0;
        for (auto& m : group->sourceMember) m = 0;
    }
}

// One tick per iteration; argument: no page, the page hidden, on screen, hidden but polling. With `changing`,
// the membership moves before every sixth tick, so that each refresh recolours every strip dot.
void tickCost(benchmark::State& state, bool changing)
{
    const auto shown = static_cast<Shown>(state.range(0));
    CE->stopTimer();
    setMembers(false);
    guibench::ScreenWindow window;
    window.setSize(1230, 440);
    std::unique_ptr<MuteGroupsView> page;
    if (shown != noPage)
    {
        page = std::make_unique<MuteGroupsView>();
        window.addAndMakeVisible(*page);
        page->setVisible(shown == onScreen);
        if (shown == hiddenPolling)
            for (int g = 0; g < ae::Cgroup::mgrpCount; ++g) page->strip(g).assignField.setActive(true);
    }
    window.show();
    int ticks = 0;
    bool flip = false;
    for (auto _ : state)
    {
        if (changing && ticks % 6 == 0)
        {
            state.PauseTiming();
            flip = !flip;
            setMembers(flip);
            state.ResumeTiming();
        }
        CE->tick->notify();
        guibench::dispatchPending();
        window.repaintNow();
        ++ticks;
    }
    page.reset();
    clearMembers();
    guibench::dispatchPending();
    CE->startTimer(CcontrolEngine::tickMs);
}

void BM_MuteGroupsTick(benchmark::State& state)
{
    tickCost(state, false);
}
BENCHMARK(BM_MuteGroupsTick)
    ->Arg(noPage)
    ->Arg(hidden)
    ->Arg(onScreen)
    ->Arg(hiddenPolling)
    ->Unit(benchmark::kMicrosecond);

void BM_MuteGroupsTickMembershipMoving(benchmark::State& state)
{
    tickCost(state, true);
}
BENCHMARK(BM_MuteGroupsTickMembershipMoving)
    ->Arg(noPage)
    ->Arg(hidden)
    ->Arg(onScreen)
    ->Arg(hiddenPolling)
    ->Unit(benchmark::kMicrosecond);

} // namespace
