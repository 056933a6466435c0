// Audio-engine root at full size: time to build it, to index it and start its
// threads, and to run the default initialisation over it; the number of nodes
// and parameters and the heap it takes.
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace
{
struct TreeCount
{
    int nodes = 0;
    int params = 0;
};

void count(ncl::Cnode* n, TreeCount& c)
{
    if (n->isNode())
        c.nodes++;
    else
        c.params++;
    ncl::Cnode* child = n->firstChild;
    if (child == nullptr) return;
    do
    {
        count(child, c);
        child = child->next;
    } while (child != n->firstChild);
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

std::unique_ptr<CaudioEngine> build()
{
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    return std::unique_ptr<CaudioEngine>(AE);
}

void setTreeCounters(benchmark::State& state, CaudioEngine* ae, size_t heap)
{
    TreeCount c;
    count(ae, c);
    state.counters["nodes"] = c.nodes;
    state.counters["params"] = c.params;
    state.counters["heap_MiB"] = static_cast<double>(heap) / (1024.0 * 1024.0);
}

void BM_AeConstruct(benchmark::State& state)
{
    size_t heap = 0;
    for (auto _ : state)
    {
        const size_t before = heapInUse();
        auto ae = build();
        heap = heapInUse() - before;
        state.PauseTiming();
        setTreeCounters(state, ae.get(), heap);
        ae.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AeConstruct)->Unit(benchmark::kMillisecond);

// Construction, hash index and worker threads, as the start-up routine does
// before the walk.
void BM_AeConstructAndStart(benchmark::State& state)
{
    for (auto _ : state)
    {
        const size_t before = heapInUse();
        auto ae = build();
        ae->start();
        ae->wait_idle();
        const size_t heap = heapInUse() - before;
        state.PauseTiming();
        setTreeCounters(state, ae.get(), heap);
        ae.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AeConstructAndStart)->Unit(benchmark::kMillisecond);

// The whole start-up of the tree: construction, index and threads, and the
// first default initialisation walk, until both worker threads are idle.
void BM_AeStartupWithInitWalk(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto ae = build();
        ae->start();
        ae->wait_idle();
        ae->init();
        ae->wait_idle();
        state.PauseTiming();
        ae.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AeStartupWithInitWalk)->Unit(benchmark::kMillisecond);
} // namespace
