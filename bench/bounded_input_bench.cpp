// Readers of outside text that must stay linear in their input: a library document of 250,000 keys
// in one object against the JSON library's unordered reader on the same text (the ratio is the
// figure: the ordered object the library keeps would need minutes), and an XML text nested 200,000
// deep that the bounded reader refuses before parsing.
#include "core/bounded_xml.h"
#include "core/json_text.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace
{

std::string quarterMillionKeys()
{
    std::string text = "{\"ch\":{";
    for (int i = 0; i < 250000; ++i) text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\":0";
    return text + "}}";
}

double msSince(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// Each iteration reads the text with the library's reader and then, untimed in the main figure,
// with the unordered reference; the counter is the ratio of the two.
void BM_JsonParseQuarterMillionKeys(benchmark::State& state)
{
    const std::string text = quarterMillionKeys();
    double ours = 0.0, reference = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        nlohmann::ordered_json out;
        if (!jsonParse(text.data(), text.size(), out) || out["ch"].size() != 250000u)
            state.SkipWithError("the document did not read whole");
        ours += msSince(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        reference += msSince(start);
        state.ResumeTiming();
    }
    state.counters["reference_ms"] = reference / static_cast<double>(state.iterations());
    state.counters["ratio_to_reference"] = ours / reference;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_BoundedXmlDeepNesting(benchmark::State& state)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    for (int i = 0; i < 200000; ++i) deep += "</a>";
    for (auto _ : state)
        if (parseBoundedXml(deep.data(), deep.size(), {deep.size(), 8}) != nullptr)
            state.SkipWithError("the nesting was not refused");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(deep.size()));
}

} // namespace

BENCHMARK(BM_JsonParseQuarterMillionKeys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoundedXmlDeepNesting)->Unit(benchmark::kMillisecond);
