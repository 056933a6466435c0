// Library snapshot of the full console model: save (document, text, file) and load (read, parse,
// upgrade, apply) in milliseconds with the file's size, and the load against a bare parse of the
// same bytes measured in the same run. The loads alternate two snapshots of different settings, so
// that every load changes the model as a recall does.
#include "core/json_text.h"
#include "library/libaction.h"
#include "library/libfile.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/stored_params.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace
{

class LibraryModel
{
public:
    LibraryModel()
    {
        juce::MessageManager::getInstance();
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("vexo_library_bench", "", false);
        folder.createDirectory();
        LibAction::setLibraryFolder(folder);
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        file = folder.getChildFile("full.snap");
        path = file.getFileName().toStdString();
        LibAction::save_snapshot(path.c_str(), nullptr, LibAction::SAVE_NEW, true);
        file.loadFileAsData(bytes);
        // The other snapshot: every stored setting of the strips moved.
        std::mt19937 rng(5);
        vexotest::forEachStoredPar(engine->find("ch"),
                                   [&](ncl::Cpar* p)
                                   {
                                       if (p->getType() != ncl::T_STR && p->steps() >= 2)
                                           p->setPos(
                                               static_cast<int>(rng() % static_cast<unsigned>(p->steps())));
                                   });
        // Library names resolve inside the library folder: an absolute path is refused.
        otherPath = "other.snap";
        LibAction::save_snapshot(otherPath.c_str(), nullptr, LibAction::SAVE_NEW, true);
        saved = file.existsAsFile() && folder.getChildFile(otherPath).existsAsFile();
    }

    ~LibraryModel()
    {
        engine.reset();
        LibAction::setLibraryFolder(juce::File());
        folder.deleteRecursively();
    }

    // The two snapshots in turn.
    const char* next()
    {
        flip = !flip;
        return flip ? otherPath.c_str() : path.c_str();
    }

    juce::File folder;
    juce::File file;
    // The names in the library folder.
    std::string path;
    std::string otherPath;
    // Whether both snapshots were written.
    bool saved = false;
    bool flip = false;
    juce::MemoryBlock bytes;
    std::unique_ptr<CaudioEngine> engine;
};

LibraryModel& model()
{
    static LibraryModel m;
    return m;
}

void counters(benchmark::State& state, const LibraryModel& m)
{
    state.counters["file_bytes"] = static_cast<double>(m.file.getSize());
}

void BM_LibrarySnapshotSave(benchmark::State& state)
{
    LibraryModel& m = model();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LibAction::save_snapshot(m.path.c_str(), nullptr, LibAction::SAVE_NEW, true));
    counters(state, m);
}

void BM_LibrarySnapshotBareParse(benchmark::State& state)
{
    LibraryModel& m = model();
    for (auto _ : state)
    {
        LibJson doc;
        benchmark::DoNotOptimize(
            jsonParse(static_cast<const char*>(m.bytes.getData()), m.bytes.getSize(), doc, 10));
    }
    counters(state, m);
}

// Loads the two snapshots in turn; a load that fails ends the benchmark with an error, since it
// would time nothing.
void loadSnapshots(benchmark::State& state, LibAction::Loadopt opt)
{
    LibraryModel& m = model();
    if (!m.saved)
    {
        state.SkipWithError("the snapshots were not written");
        return;
    }
    for (auto _ : state)
        if (!LibAction::load_snapshot(m.next(), nullptr, nullptr, opt, true, false))
        {
            state.SkipWithError("a snapshot load failed");
            break;
        }
    counters(state, m);
}

void BM_LibrarySnapshotLoadRestore(benchmark::State& state)
{
    loadSnapshots(state, LibAction::LOAD_RESTORE);
}

void BM_LibrarySnapshotLoadScoped(benchmark::State& state)
{
    loadSnapshots(state, LibAction::LOAD_SCOPED);
}

// A file within the 3 MiB budget whose "ch" object holds 250,000 keys: read, parsed and recalled.
void BM_LibraryQuarterMillionKeysLoad(benchmark::State& state)
{
    LibraryModel& m = model();
    static const std::string name = [&]
    {
        std::string text = "{\"type\": \"snapshot.11\", \"ae_data\": {\"ch\": {";
        for (int i = 0; i < 250000; ++i) text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\":0";
        text += "}}}";
        m.folder.getChildFile("keys.snap").replaceWithData(text.data(), text.size());
        return std::string("keys.snap");
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LibAction::load_snapshot(name.c_str(), nullptr, nullptr, LibAction::LOAD_RESTORE, true, false));
    state.counters["file_bytes"] = static_cast<double>(m.folder.getChildFile("keys.snap").getSize());
}

// A show of 1000 channel-preset scenes with full texts: saved, then loaded.
void fillShow()
{
    ce::Clibrary* lib = CE->lib;
    lib->sceneCount = ce::Clibrary::capacity;
    const std::string folder = model().folder.getFullPathName().toStdString() + "/";
    for (int i = 0; i < lib->sceneCount; ++i)
    {
        ce::SceneRecord& r = lib->records[i];
        r = ce::SceneRecord{};
        std::snprintf(r.name, sizeof r.name, "Scene %d of the evening's show", i + 1);
        std::snprintf(r.file, sizeof r.file, "%spresets/scene%04d.chn", folder.c_str(), i);
        std::strcpy(r.tag, "#1.1");
        std::strcpy(r.miditx, "B0 07 64");
        r.type = 4;
        r.targets[0] = 1 + i % 40;
        std::strcpy(r.scopeContent, " ++++++++++++++");
        std::strcpy(r.scopeMain, "++++");
        std::memset(r.scopeSend, '+', 24);
    }
}

void BM_LibraryShowSave(benchmark::State& state)
{
    LibraryModel& m = model();
    fillShow();
    for (auto _ : state) benchmark::DoNotOptimize(LibAction::save_show("big.show"));
    state.counters["file_bytes"] = static_cast<double>(m.folder.getChildFile("big.show").getSize());
}

void BM_LibraryShowLoad(benchmark::State& state)
{
    LibraryModel& m = model();
    fillShow();
    LibAction::save_show("big.show");
    for (auto _ : state) benchmark::DoNotOptimize(LibAction::load_show("big.show", true));
    state.counters["file_bytes"] = static_cast<double>(m.folder.getChildFile("big.show").getSize());
    state.counters["scenes"] = CE->lib->sceneCount;
}

// One channel preset of input channel 1 recalled into channel 2 with every scope.
void BM_LibraryChannelPresetRecall(benchmark::State& state)
{
    LibraryModel& m = model();
    LibAction::save_channel("ch1.chn", 0);
    const std::string all(24, '+');
    int targets[2] = {0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(LibAction::load_channel("ch1.chn", 0, 1, all.c_str(), all.c_str(),
                                                         all.c_str(), all.c_str(), targets, true));
    state.counters["file_bytes"] = static_cast<double>(m.folder.getChildFile("ch1.chn").getSize());
}

} // namespace

BENCHMARK(BM_LibraryShowSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryShowLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryChannelPresetRecall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySnapshotSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySnapshotBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySnapshotLoadRestore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySnapshotLoadScoped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryQuarterMillionKeysLoad)->Unit(benchmark::kMillisecond);
