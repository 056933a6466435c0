// Parameter tree at console size: build and start, write throughput through both worker threads,
// and the latency from a write to its change callback.
#include "core/ncl_node.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/sdlconsole.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The four entries match the count of 4 that define() passes to defineEnum; the two must change
// together.
const char* const modes[] = {"off", "on", "auto", "key"};

// A processing block whose update recomputes nothing, like a model object with no driver.
class Cblock : public ncl::Cnode
{
public:
    Cblock(Cnode* parent, const char* name) : Cnode(parent, name, nullptr, 0) {}
    void update(unsigned bits) override { updates.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<int> updates{0};
};

// A console-like tree: strips of four blocks of 100 parameters each (400 per strip).
class Ctree
{
public:
    static constexpr int paramsPerBlock = 100;

    // Parents are created before their children, as each constructor takes its parent. The tree
    // only gets built here; the worker threads wait for root->start(), which the benchmarks call
    // and time separately.
    explicit Ctree(int strips)
    {
        static const char* const blockNames[] = {"in", "eq", "dyn", "send"};
        root = std::make_unique<ncl::Croot>("ae");
        auto* ch = keep(new ncl::Cnode(root.get(), "ch", "CHANNELS", 0));
        for (int s = 1; s <= strips; ++s)
        {
            auto* strip = keep(new ncl::Cnode(ch, s, nullptr, 0));
            for (const char* b : blockNames)
            {
                auto* block = new Cblock(strip, b);
                nodes.emplace_back(block);
                for (int i = 1; i <= paramsPerBlock; ++i) define(*keepPar(new ncl::CparVar(block, i)), i);
            }
        }
    }

    // The workers are stopped before the members are destroyed, since they could otherwise still
    // touch nodes that are being freed.
    ~Ctree() { root->stop(); }

    ncl::Cnode* keep(ncl::Cnode* n)
    {
        nodes.emplace_back(n);
        return n;
    }

    // The parameter is owned through nodes; pars is a plain list in creation order, which the
    // benchmarks use for writing in tree order and for random picks.
    ncl::Cpar* keepPar(ncl::Cpar* p)
    {
        nodes.emplace_back(p);
        pars.push_back(p);
        return p;
    }

    // i % 4 selects the type and i % 16 the update bit. For i = 5 that is a linear float with bit
    // 5 (code 32). As 16 is a multiple of 4, a given bit goes with one type throughout. A block of
    // 100 holds 25 parameters of each type, and six or seven of them share each bit.
    static void define(ncl::Cpar& p, int i)
    {
        const unsigned code = 1u << (i % 16);
        switch (i % 4)
        {
        case 0:
            p.defineLevel("lvl", "LEVEL", code);
            break;
        case 1:
            p.defineLinFloat("g", "GAIN", code | ncl::U_DB, -12, 12, -0.5f, "%.1f", 0);
            break;
        case 2:
            p.defineEnum("m", "MODE", code, 4, modes, false);
            break;
        default:
            p.defineInt("n", "NUMBER", code, 0, 100);
            break;
        }
    }

    bool idle() const
    {
        // One lock covers both reads, so the two queue heads are seen at the same moment rather
        // than one after the other.
        const juce::SpinLock::ScopedLockType lock(ncl::processLock);
        return root->updateThread->head == nullptr && root->changeThread->head == nullptr;
    }

    // Waits until both queues are empty, then once more, because an empty queue does not tell
    // whether a worker has finished the entry it took last.
    void drain()
    {
        while (!idle()) root->wait_idle();
        root->wait_idle();
    }

    // Declared first and so destroyed last, after the nodes that hang below it.
    std::unique_ptr<ncl::Croot> root;
    std::vector<std::unique_ptr<ncl::Cnode>> nodes;
    std::vector<ncl::Cpar*> pars;
};

int stripsFor(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

void BM_TreeBuildAndStart(benchmark::State& state)
{
    size_t params = 0;
    double buildMs = 0;
    double startMs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        auto tree = std::make_unique<Ctree>(stripsFor(state));
        const auto t1 = Clock::now();
        tree->root->start();
        const auto t2 = Clock::now();
        buildMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        startMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        params = tree->pars.size();
        state.PauseTiming();
        // Stopping the threads and freeing the tree happen with the timing paused, so the result
        // covers build and start only.
        tree.reset();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["params"] = static_cast<double>(params);
    state.counters["build_ms"] = buildMs / n;
    state.counters["start_ms"] = startMs / n;
}

struct Counter
{
    std::atomic<long> calls{0};
    std::atomic<long> batches{0};
    ncl::Cnode* root = nullptr;
    // A call with the root is counted as a batch and a call with any other node as a parameter
    // change, so callbacks_per_write leaves the root's calls out.
    static void callback(void* context, ncl::Cpar* par)
    {
        auto* self = static_cast<Counter*>(context);
        if (static_cast<ncl::Cnode*>(par) == self->root)
            self->batches.fetch_add(1, std::memory_order_relaxed);
        else
            self->calls.fetch_add(1, std::memory_order_relaxed);
    }
};

void BM_TreeWriteThroughput(benchmark::State& state)
{
    constexpr int writes = 100000;
    Ctree tree(stripsFor(state));
    tree.root->start();
    Counter counter;
    counter.root = tree.root.get();
    tree.root->set_chg_callback(1, &counter, &Counter::callback);
    // Tree order, as a snapshot recall or a full synchronisation writes.
    const std::vector<ncl::Cpar*>& order = tree.pars;
    float value = 0.0f;
    for (auto _ : state)
    {
        // The value stays the same within an iteration and alternates between 0.25 and 0.75 across
        // them. With 76 strips, 100,000 writes make three passes over 30,400 parameters plus 8,800
        // more, so the later passes repeat a value already written.
        value = value == 0.25f ? 0.75f : 0.25f;
        for (int i = 0; i < writes; ++i) order[static_cast<size_t>(i) % order.size()]->setRaw(value);
        // Draining inside the timed loop makes the throughput include the worker threads' share
        // and not just the queueing of writes.
        tree.drain();
    }
    state.SetItemsProcessed(state.iterations() * writes);
    state.counters["params"] = static_cast<double>(tree.pars.size());
    state.counters["callbacks_per_write"] =
        static_cast<double>(counter.calls.load()) / static_cast<double>(state.iterations() * writes);
}

struct Latency
{
    std::atomic<ncl::Cnode*> target{nullptr};
    std::atomic<Clock::rep> seenAt{0};
    // Records the time only for the parameter being measured. A seenAt of 0 means not seen yet,
    // and the release store pairs with the acquire load in the waiting loop.
    static void callback(void* context, ncl::Cpar* par)
    {
        auto* self = static_cast<Latency*>(context);
        if (static_cast<ncl::Cnode*>(par) == self->target.load(std::memory_order_acquire))
            self->seenAt.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    }
};

void BM_TreeWriteToCallbackLatency(benchmark::State& state)
{
    Ctree tree(stripsFor(state));
    tree.root->start();
    Latency latency;
    tree.root->set_chg_callback(1, &latency, &Latency::callback);
    // The fixed seed repeats the same sequence of picks and pauses for each tree size and each
    // run.
    std::mt19937 rng(2);
    std::uniform_int_distribution<size_t> pick(0, tree.pars.size() - 1);
    std::uniform_int_distribution<int> pause(0, 1000);
    std::vector<double> samples;
    for (auto _ : state)
    {
        ncl::Cpar* p = tree.pars[pick(rng)];
        // The waiting loop below ends only when the callback has come, so the write has to be a
        // real change: a position of 0.25 becomes 0.75, and 0.5 or more becomes 0.25.
        const float value = p->position.load() < 0.5f ? 0.75f : 0.25f; // always a change
        // Cleared before the new target is published and before the write, so that the clearing
        // cannot wipe out the time of the callback being waited for.
        latency.seenAt.store(0, std::memory_order_relaxed);
        latency.target.store(p, std::memory_order_release);
        const auto start = Clock::now();
        p->setRaw(value);
        while (latency.seenAt.load(std::memory_order_acquire) == 0) std::this_thread::yield();
        // The stored tick count comes from the same steady clock as start, so the two can be
        // subtracted.
        const auto seen = Clock::time_point(Clock::duration(latency.seenAt.load()));
        samples.push_back(std::chrono::duration<double, std::milli>(seen - start).count());
        state.PauseTiming();
        // Writes come at random moments relative to the worker threads' polling.
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    // Picks from the sorted samples by rank: with 1000 of them, 0.5 gives index 500 and 0.99 index
    // 990. The limit keeps a q of 1 on the last sample; there must be at least one.
    auto at = [&](double q)
    { return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samples.back();
    state.counters["params"] = static_cast<double>(tree.pars.size());
}

// 76 strips is the console (30,400 parameters); 152 doubles it.
BENCHMARK(BM_TreeBuildAndStart)
    ->Arg(76)
    ->Arg(152)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
// Real time is used because much of the work runs on the worker threads, which the calling
// thread's CPU time would miss.
BENCHMARK(BM_TreeWriteThroughput)->Arg(76)->Arg(152)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TreeWriteToCallbackLatency)
    ->Arg(76)
    ->Arg(152)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->UseRealTime();

} // namespace
