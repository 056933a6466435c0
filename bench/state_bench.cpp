// State file of the full console model: time to build an image of the three trees, to save it
// (image and file) and to load and apply it; the image and file sizes.
#include "core/fileio.h"
#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/state_storage.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace
{
uint32_t get32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A full model with its state file in a temporary folder; the folder and the previous base path
// are restored at the end.
class StateModel
{
public:
    StateModel()
    {
        juce::MessageManager::getInstance();
        saved = fio::Cfileio::basepath.c_str();
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("vexo_state_bench", "", false);
        folder.getChildFile("VexoEdit").createDirectory();
        fio::Cfileio::setBasepath((folder.getFullPathName() + "/").toRawUTF8());
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        fader = static_cast<ncl::Cpar*>(AE->seek("ch.1.fdr"));
    }
    ~StateModel()
    {
        engine.reset();
        fio::Cfileio::setBasepath(saved.c_str());
        folder.deleteRecursively();
    }

    ce::Cstatestorage& storage() const { return *CE->statestorage; }
    // A change, so that the next save writes.
    void change() { fader->set(fader->value.load() > -20.0f ? -30.0f : -10.0f); }
    void counters(benchmark::State& state) const
    {
        const unsigned char* image = storage().image();
        state.counters["image_bytes"] = get32(image + 4);
        state.counters["file_bytes"] =
            static_cast<double>(folder.getChildFile("VexoEdit/.state_data_file_2.bin.0").getSize());
    }

private:
    std::string saved;
    juce::File folder;
    std::unique_ptr<CaudioEngine> engine;
    ncl::Cpar* fader = nullptr;
};

void BM_StateCreateSnapshot(benchmark::State& state)
{
    StateModel model;
    ce::Cstatestorage& storage = model.storage();
    storage.save_console_state();
    for (auto _ : state) benchmark::DoNotOptimize(storage.create_snapshot(storage.image(), 1));
    model.counters(state);
}
BENCHMARK(BM_StateCreateSnapshot)->Unit(benchmark::kMillisecond);

void BM_StateSave(benchmark::State& state)
{
    StateModel model;
    ce::Cstatestorage& storage = model.storage();
    for (auto _ : state)
    {
        state.PauseTiming();
        model.change();
        state.ResumeTiming();
        if (!storage.save_console_state()) state.SkipWithError("save failed");
    }
    model.counters(state);
}
BENCHMARK(BM_StateSave)->Unit(benchmark::kMillisecond);

void BM_StateSaveUnchanged(benchmark::State& state)
{
    StateModel model;
    ce::Cstatestorage& storage = model.storage();
    storage.save_console_state();
    for (auto _ : state)
        if (!storage.save_console_state()) state.SkipWithError("save failed");
    model.counters(state);
}
BENCHMARK(BM_StateSaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_StateLoad(benchmark::State& state)
{
    StateModel model;
    ce::Cstatestorage& storage = model.storage();
    storage.save_console_state();
    for (auto _ : state)
        if (!storage.load_console_state(true)) state.SkipWithError("load failed");
    model.counters(state);
}
BENCHMARK(BM_StateLoad)->Unit(benchmark::kMillisecond);
} // namespace
