// The library's audio clip page with a 10-minute clip: from loading it to the first block of sound
// that the transport hands to the output (pulled as the output device would), the build of its
// waveform thumbnail, and the idle cost of the page once built and hidden.
#include "gui/base/ViewState.h"
#include "gui/clip_wav_fixture.h"
#include "gui/library/LibClip.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace
{
constexpr int rate = 44100;
constexpr int blockSize = 512;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Ten minutes of stereo 16-bit tone in a folder of its own, written once.
const juce::File& longClip()
{
    static const struct Clip
    {
        Clip()
            : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                         .getNonexistentChildFile("vexo_clip_bench", "", false))
        {
            folder.createDirectory();
            file = folder.getChildFile("ten minutes.wav");
            ok = cliptest::writeWav(file, {rate, 2, 16, static_cast<juce::int64>(rate) * 600});
        }
        ~Clip() { folder.deleteRecursively(); }
        juce::File folder;
        juce::File file;
        bool ok = false;
    } clip;
    return clip.ok ? clip.file : clip.folder;
}

// A page with no output device: the benchmark pulls the blocks itself.
std::unique_ptr<LibClip> makePage()
{
    AudioPlayer::openDevice = false;
    auto page = std::make_unique<LibClip>(538, 308, nullptr);
    page->updateSelection(nullptr, nullptr, longClip().getFullPathName());
    return page;
}

bool audible(const juce::AudioBuffer<float>& b)
{
    return b.getMagnitude(0, b.getNumSamples()) > 0.0f;
}

void BM_ClipLoadToFirstPlay(benchmark::State& state)
{
    auto page = makePage();
    ncl::Cpar* actstate = CE->local->actstate;
    juce::AudioBuffer<float> buffer(2, blockSize);
    int heard = 0;
    for (auto _ : state)
    {
        page->loadAudiofile();
        page->player.transport.prepareToPlay(blockSize, rate);
        page->buttonClicked(&page->playButton);
        while (!page->player.transport.isPlaying()) framework_messages::dispatchNext(true);
        const double deadline = juce::Time::getMillisecondCounterHiRes() + 10000.0;
        bool sound = false;
        while (!sound && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            juce::AudioSourceChannelInfo info(&buffer, 0, blockSize);
            page->player.transport.getNextAudioBlock(info);
            sound = audible(buffer);
            if (!sound) juce::Thread::yield();
        }
        heard += sound ? 1 : 0;
        state.PauseTiming();
        // A pulled transport ends a block later, which the pause would wait for.
        page->player.transport.setSource(nullptr);
        actstate->setPos(0);
        guibench::dispatchPending();
        state.ResumeTiming();
    }
    if (heard != static_cast<int>(state.iterations())) state.SkipWithError("no sound came");
    if (page->getLength() != 600) state.SkipWithError("the clip did not load");
}
BENCHMARK(BM_ClipLoadToFirstPlay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ClipThumbnailBuild(benchmark::State& state)
{
    auto page = makePage();
    auto& view = page->player.thumbnail;
    bool whole = true;
    for (auto _ : state)
    {
        page->loadAudiofile();
        const double deadline = juce::Time::getMillisecondCounterHiRes() + 60000.0;
        while (!view.thumbnail.isFullyLoaded() && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::sleep(1);
        whole = whole && view.thumbnail.isFullyLoaded() && view.thumbnail.getTotalLength() == 600.0;
        state.PauseTiming();
        // Each round builds the thumbnail anew instead of finding it kept.
        view.thumbnailCache.clear();
        guibench::dispatchPending();
        state.ResumeTiming();
    }
    if (!whole) state.SkipWithError("the thumbnail was not built");
}
BENCHMARK(BM_ClipThumbnailBuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// STOP and PAUSE while playing without an output device, which pulls no block: what the message
// thread waits from the click to a stopped transport.
void BM_ClipStopWithoutDevice(benchmark::State& state)
{
    auto page = makePage();
    page->loadAudiofile();
    page->player.transport.prepareToPlay(blockSize, rate);
    bool stopped = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        page->buttonClicked(&page->playButton);
        guibench::dispatchPending();
        const bool playing = page->player.transport.isPlaying();
        state.ResumeTiming();
        page->buttonClicked(state.range(0) != 0 ? &page->pauseButton : &page->stopButton);
        guibench::dispatchPending();
        stopped = stopped && playing && !page->player.transport.isPlaying();
    }
    if (!stopped) state.SkipWithError("the transport did not play and stop");
}
BENCHMARK(BM_ClipStopWithoutDevice)
    ->ArgName("pause")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The message loop's CPU for 2 s (its own thread and the whole process) without the page, then with
// the page built, a clip loaded and the page hidden.
void BM_ClipIdleHidden(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto measure = []
        {
            const double cpu0 = processCpuSeconds();
            const double wall0 = juce::Time::getMillisecondCounterHiRes();
            const guibench::Load load = guibench::messageThreadLoad(false, 100);
            const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
            return std::pair<double, double>{load.percent, 100.0 * (processCpuSeconds() - cpu0) / wall};
        };
        const auto [threadBefore, processBefore] = measure();
        guibench::ScreenWindow window;
        window.setSize(538, 308);
        auto page = makePage();
        window.addAndMakeVisible(*page);
        window.show();
        page->loadAudiofile();
        while (!page->player.thumbnail.thumbnail.isFullyLoaded()) juce::Thread::sleep(1);
        page->setVisible(false);
        window.settle();
        const auto [threadAfter, processAfter] = measure();
        state.counters["idle_thread_pct_without_page"] = threadBefore;
        state.counters["idle_process_pct_without_page"] = processBefore;
        state.counters["idle_thread_pct"] = threadAfter;
        state.counters["idle_process_pct"] = processAfter;
        state.counters["hidden_page_ticking"] = page->ticking() ? 1 : 0;
        state.counters["hidden_waveform_timer"] = page->player.thumbnail.isTimerRunning() ? 1 : 0;
    }
}
BENCHMARK(BM_ClipIdleHidden)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
