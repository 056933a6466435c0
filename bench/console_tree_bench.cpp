// The byte-coded dump of the console's own tree (the audio engine as the editor builds it), as the
// link decodes it from the console and encodes it for the console, beside a plain copy of the
// same bytes measured in the same run.
#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/ncl_nodeexec.h"
#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/stored_params.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include <time.h>

namespace
{
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The tree with two random settings dumped; it is left holding the second, so that decoding the
// two dumps in turn changes every value each time.
struct ConsoleTree
{
    ConsoleTree()
    {
        engine->exec("@");
        for (int i = 0; i < 2; i++)
        {
            std::mt19937 rng(200 + static_cast<unsigned>(i));
            vexotest::forEachStoredPar(
                engine.get(),
                [&](ncl::Cpar* p)
                {
                    if (p->getType() == ncl::T_STR) return;
                    if (p->steps() >= 2)
                        p->setPos(static_cast<int>(rng() % static_cast<unsigned>(p->steps())));
                    else
                        p->setRaw(static_cast<float>(rng() % 10001) / 10000.0f);
                });
            engine->wait_idle();
            ByteCollector out;
            engine->dump(&out, true, false);
            dumps[i] = std::move(out.bytes);
        }
        vexotest::forEachStoredPar(engine.get(), [&](ncl::Cpar*) { values++; });
    }
    ~ConsoleTree() { engine->wait_idle(); }

    // Seconds per copy of the first dump.
    double memcpySeconds()
    {
        std::vector<unsigned char> copy(dumps[0].size());
        constexpr int rounds = 2000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; i++)
        {
            std::memcpy(copy.data(), dumps[0].data(), copy.size());
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    }

    vexotest::ScopedEngine engine{true};
    std::vector<unsigned char> dumps[2];
    // Stored parameters: about the values each dump carries.
    int values = 0;
};

void counters(benchmark::State& state, double seconds, size_t bytes, double copySeconds)
{
    const double perRound = seconds / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["MB_per_s"] = static_cast<double>(bytes) / perRound / 1e6;
    state.counters["memcpy_MB_per_s"] = static_cast<double>(bytes) / copySeconds / 1e6;
    state.counters["times_memcpy"] = perRound / copySeconds;
}

// The console's answer to a data request going into the editor's tree, through the link's decoder.
// The link decodes only while the editor is online (argument 1), where the model leaves derived
// values to the console; offline (argument 0) every value also sets off the model's own reactions.
// MB_per_s is the decoding thread's rate by wall clock, cpu_MB_per_s by its processor time (what the
// decoding costs, whatever else runs), cpu_ns_per_value the same per value; settled_MB_per_s
// counts until the tree's update and change threads have carried every change away.
void BM_ConsoleTreeDecode(benchmark::State& state)
{
    ConsoleTree tree;
    ncl::setOnline(state.range(0) != 0);
    ncl::Cnodeexec parser(tree.engine.get(), 1, true);
    int which = 0;
    double seconds = 0;
    double settled = 0;
    double cpu = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        parser.init();
        // In reads of the size the link's reader makes.
        const auto& dump = tree.dumps[which];
        for (size_t at = 0; at < dump.size(); at += 1514)
            parser.exec_bin(dump.data() + at, std::min<size_t>(1514, dump.size() - at));
        benchmark::DoNotOptimize(parser.finish());
        cpu += threadSeconds() - cpuStart;
        const auto decoded = std::chrono::steady_clock::now();
        tree.engine->wait_idle();
        seconds += std::chrono::duration<double>(decoded - start).count();
        settled += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        which ^= 1;
    }
    ncl::setOnline(false);
    counters(state, seconds, tree.dumps[0].size(), tree.memcpySeconds());
    const double rounds = static_cast<double>(state.iterations());
    state.counters["settled_MB_per_s"] = static_cast<double>(tree.dumps[0].size()) * rounds / settled / 1e6;
    state.counters["cpu_MB_per_s"] = static_cast<double>(tree.dumps[0].size()) * rounds / cpu / 1e6;
    state.counters["values"] = tree.values;
    state.counters["cpu_ns_per_value"] = cpu / rounds / tree.values * 1e9;
}
BENCHMARK(BM_ConsoleTreeDecode)->ArgName("online")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The dump the editor sends when it synchronises the console.
void BM_ConsoleTreeEncode(benchmark::State& state)
{
    ConsoleTree tree;
    ByteCollector out;
    out.bytes.reserve(tree.dumps[0].size() * 2);
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        out.bytes.clear();
        tree.engine->dump(&out, true, false);
        benchmark::DoNotOptimize(out.bytes.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    counters(state, seconds, out.bytes.size(), tree.memcpySeconds());
}
BENCHMARK(BM_ConsoleTreeEncode)->Unit(benchmark::kMillisecond);

} // namespace
