// Effect-page knobs and read-outs: 200 filmstrip knobs sharing one 65-frame strip (decodes and
// memory), and the paint time of one knob and one 13-segment display; and the decode of every
// picture the editor carries.
// Needs a display: run under xvfb-run.

#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui_bench_util.h"
#include "resources/pictures/PictureTable.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
using gui_modules::Fx13Segment;
using gui_modules::FxRotary;
using gui_modules::Pictures;

constexpr const char* knobStrip = "BdxKnob1_65X40Y40H80_png";
constexpr const char* glyphStrip = "Reverb_13Segments_42X7Y8H14_png";

// Resident memory of the process in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// 200 knobs as an effect page builds them: each asks for its strip by name.
void BM_FxRotary200SharedStrip(benchmark::State& state)
{
    constexpr int count = 200;
    for (auto _ : state)
    {
        juce::ImageCache::releaseUnusedImages();
        Pictures::resetDecodeCounts();
        std::vector<std::unique_ptr<ncl::CparInt>> params;
        std::vector<std::unique_ptr<FxRotary>> knobs;
        params.reserve(count);
        knobs.reserve(count);
        juce::Image canvas(juce::Image::ARGB, 80, 80, true);
        const juce::Image first = Pictures::get(knobStrip);
        const double before = residentBytes();
        for (int k = 0; k < count; ++k)
        {
            params.push_back(std::make_unique<ncl::CparInt>(nullptr, "x", "X", 0, 0, 100));
            params.back()->setPos(k % 101);
            knobs.push_back(std::make_unique<FxRotary>(80, 80, Pictures::get(knobStrip), 65, nullptr, 2, 0));
            knobs.back()->setParam(params.back().get());
            juce::Graphics g(canvas);
            knobs.back()->paintEntireComponent(g, true);
        }
        const double added = residentBytes() - before;
        const double stripBytes = static_cast<double>(first.getWidth()) * first.getHeight() * 4.0;
        state.counters["decodes"] = Pictures::decodeCount(knobStrip);
        state.counters["strip_kb"] = stripBytes / 1024.0;
        state.counters["kb_per_knob"] = added / count / 1024.0;
        state.counters["knob_share_of_strip"] = added / count / stripBytes;
    }
}
BENCHMARK(BM_FxRotary200SharedStrip)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every picture in the table decoded from its stored form once, as a first walk of all pages would.
void BM_PicturesDecodeAll(benchmark::State& state)
{
    int64_t pixels = 0;
    for (auto _ : state)
    {
        const auto* entries = vexo_pictures::entries();
        for (int i = 0; i < vexo_pictures::entryCount(); ++i)
        {
            const juce::Image image = vexo_pictures::decode(entries[i]);
            pixels += static_cast<int64_t>(image.getWidth()) * image.getHeight();
        }
    }
    state.counters["pictures"] = vexo_pictures::entryCount();
    state.counters["pixels_per_s"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PicturesDecodeAll)->Unit(benchmark::kMillisecond);

// One knob painted as its frame changes.
void BM_FxRotaryPaint(benchmark::State& state)
{
    ncl::CparInt par(nullptr, "x", "X", 0, 0, 100);
    FxRotary knob(80, 80, Pictures::get(knobStrip), 65, nullptr, 2, 0);
    knob.setParam(&par);
    juce::Image canvas(juce::Image::ARGB, 80, 80, true);
    int step = 0;
    for (auto _ : state)
    {
        par.setPos(step = (step + 7) % 101);
        knob.listener_callback(0, &par);
        juce::Graphics g(canvas);
        knob.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_FxRotaryPaint)->Unit(benchmark::kMicrosecond);

// One 13-segment display of nine cells.
void BM_Fx13SegmentPaint(benchmark::State& state)
{
    Fx13Segment display(126, 40, Pictures::get(glyphStrip), 7, 1);
    display.setText("DECAY");
    juce::Image canvas(juce::Image::ARGB, 126, 40, true);
    for (auto _ : state)
    {
        juce::Graphics g(canvas);
        display.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_Fx13SegmentPaint)->Unit(benchmark::kMicrosecond);

} // namespace
