// Codecs of the parameter tree on a console-size tree (about 31,000 parameters): the byte-coded
// full dump (against a plain copy of the same bytes), JSON export and import, text dump and exec.
#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/capture_stream.h"
#include "core/json_text.h"
#include "core/ncl_nodeexec.h"
#include "core/sample_tree.h"
#include "core/textstream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int strips = 270;

// Two trees of the same shape: `source` holds two random settings, each dumped in every form,
// and `target` receives them in turn, so every decoded value is a change.
struct Fixture
{
    Fixture()
    {
        sample::buildConsole(source, strips);
        sample::buildConsole(target, strips);
        source.root.start();
        target.root.start();
        parameters = sample::parameters(&source.root).size();
        for (int i = 0; i < 2; i++)
        {
            // Passes 100 in the first round and 101 in the second, and source keeps the second
            // setting, so the encode, export and text dump benchmarks all work on that one.
            sample::randomise(&source.root, 100 + i, false);
            ByteCollector bin;
            source.root.dump(&bin, true, false);
            binary[i] = std::move(bin.bytes);
            CaptureStream txt;
            source.root.dump(&txt, true);
            text[i] = std::move(txt.text);
            nlohmann::ordered_json doc = nlohmann::ordered_json::object();
            // BM_JsonImport looks its tree up under this same key, so the two must change
            // together.
            source.root.jsonobject(doc, "ae_data", false);
            json[i] = jsonText(doc);
        }
        // Lets target settle before the first timed loop touches it.
        target.root.wait_idle();
    }

    sample::Tree source, target;
    size_t parameters = 0;
    std::vector<unsigned char> binary[2];
    std::string text[2];
    std::string json[2];
};

Fixture& fixture()
{
    // Built on the first call and shared by every benchmark here. Each one calls fixture() ahead
    // of its loop, so building the trees and dumps is never timed.
    static Fixture f;
    return f;
}

// Takes the size of one iteration's data, not a total: 10 iterations of 1,000 bytes are reported
// as 10,000 bytes processed, while the "bytes" counter stays at 1,000.
void setCodecCounters(benchmark::State& state, size_t bytes)
{
    Fixture& f = fixture();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * f.parameters));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["parameters"] = static_cast<double>(f.parameters);
}

void BM_DataDumpEncode(benchmark::State& state)
{
    Fixture& f = fixture();
    ByteCollector out;
    // Room for twice the first dump, taken before timing, keeps buffer growth out of the
    // measurement. The clear() in the loop empties the vector but keeps that capacity.
    out.bytes.reserve(f.binary[0].size() * 2);
    for (auto _ : state)
    {
        out.bytes.clear();
        f.source.root.dump(&out, true, false);
        benchmark::DoNotOptimize(out.bytes.data());
    }
    setCodecCounters(state, out.bytes.size());
}

void BM_DataDumpDecode(benchmark::State& state)
{
    Fixture& f = fixture();
    // One parser serves all iterations, so its construction is not timed; init() readies it for
    // each new dump and finish() closes that dump.
    ncl::Cnodeexec parser(&f.target.root, 1, true);
    int which = 0;
    for (auto _ : state)
    {
        parser.init();
        for (unsigned char b : f.binary[which]) parser.exec_bin(b);
        benchmark::DoNotOptimize(parser.finish());
        // Alternates 0, 1, 0, 1. Feeding the same dump twice running would hand target values it
        // already holds, and the work of a change would drop out of the timing.
        which ^= 1;
    }
    // Work still pending in target is waited for outside the timed loop, so the result covers
    // decoding only and the next benchmark to use target finds it idle.
    f.target.root.wait_idle();
    setCodecCounters(state, f.binary[0].size());
}

void BM_DataDumpMemcpy(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<unsigned char> copy(f.binary[0].size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), f.binary[0].data(), copy.size());
        // Makes the compiler treat the copied bytes as read, so it cannot drop a memcpy whose
        // result is otherwise unused.
        benchmark::ClobberMemory();
    }
    setCodecCounters(state, copy.size());
}

void BM_JsonExport(benchmark::State& state)
{
    Fixture& f = fixture();
    size_t size = 0;
    for (auto _ : state)
    {
        // A fresh document each time, so the timing covers building the JSON tree, turning it into
        // text and freeing both.
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        f.source.root.jsonobject(doc, "ae_data", false);
        size = jsonText(doc).size();
    }
    setCodecCounters(state, size);
}

void BM_JsonImport(benchmark::State& state)
{
    Fixture& f = fixture();
    int which = 0;
    for (auto _ : state)
    {
        nlohmann::ordered_json doc;
        jsonParse(f.json[which].data(), f.json[which].size(), doc);
        // The timing includes parsing as well as applying the values, and the document is
        // destroyed at the end of each iteration.
        benchmark::DoNotOptimize(f.target.root.execjson(doc["ae_data"], 0, false));
        which ^= 1;
    }
    f.target.root.wait_idle();
    setCodecCounters(state, f.json[0].size());
}

void BM_TextDump(benchmark::State& state)
{
    Fixture& f = fixture();
    CaptureStream out;
    out.text.reserve(f.text[0].size() * 2);
    for (auto _ : state)
    {
        out.text.clear();
        f.source.root.dump(&out, true);
        benchmark::DoNotOptimize(out.text.data());
    }
    setCodecCounters(state, out.text.size());
}

void BM_TextExec(benchmark::State& state)
{
    Fixture& f = fixture();
    int which = 0;
    for (auto _ : state)
    {
        const std::string& t = f.text[which];
        // The length is passed as an int, so a text must stay below 2 GiB.
        benchmark::DoNotOptimize(f.target.root.exec(t.c_str(), static_cast<int>(t.size())));
        which ^= 1;
    }
    f.target.root.wait_idle();
    setCodecCounters(state, f.text[0].size());
}
} // namespace

BENCHMARK(BM_DataDumpEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataDumpDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataDumpMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextExec)->Unit(benchmark::kMillisecond);
