// Offline snapshot loads that change 0, 1, 16 or all 144 inserts of the console ("ins" on every
// insert but the channels' post inserts, which change "mode" to automix), on a started engine: each
// load is timed until the worker threads are idle again, and alternates with a load of the snapshot
// with no insert set, so that every timed load makes its changes. The process's processor time (the
// worker threads included) is reported beside the wall time, and the update thread's own, which
// runs the inserts' allocation.
#include "core/online_state.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/audio/aedrv_dummy.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{

double insertLoadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Processor time of the threads named `name`, from the scheduler's account of each.
double threadCpuMs(const char* name)
{
    double ms = 0.0;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        if (task.getChildFile("comm").loadFileAsString().trim() == name)
            ms += task.getChildFile("schedstat")
                      .loadFileAsString()
                      .upToFirstOccurrenceOf(" ", false, false)
                      .getLargeIntValue() *
                  1e-6;
    return ms;
}

class InsertModel
{
public:
    static constexpr int allInserts = 144;

    InsertModel()
    {
        juce::MessageManager::getInstance();
        ncl::setOnline(false);
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("vexo_insert_bench", "", false);
        folder.createDirectory();
        LibAction::setLibraryFolder(folder);
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        engine->start();
        settle();
        for (ae::Cchannel* s : engine->strips)
            for (ae::Cinsert* ins : {s->preins, s->postins})
                if (ins != nullptr) inserts.push_back(ins);
        LibAction::save_snapshot(base.c_str(), nullptr, LibAction::SAVE_NEW, true);
        for (int changed : {1, 16, allInserts})
        {
            for (int i = 0; i < changed; ++i) change(i);
            settle();
            LibAction::save_snapshot(name(changed).c_str(), nullptr, LibAction::SAVE_NEW, true);
            load(base);
        }
        LibAction::save_snapshot(name(0).c_str(), nullptr, LibAction::SAVE_NEW, true);
    }

    ~InsertModel()
    {
        engine.reset();
        LibAction::setLibraryFolder(juce::File());
        folder.deleteRecursively();
    }

    static std::string name(int changed) { return "changed" + std::to_string(changed) + ".snap"; }

    bool load(const std::string& file)
    {
        const bool ok =
            LibAction::load_snapshot(file.c_str(), nullptr, nullptr, LibAction::LOAD_RESTORE, true, false);
        return settle() && ok;
    }

    bool settle()
    {
        for (int tries = 0; tries < 30; ++tries)
            if (engine->wait_idle()) return true;
        return false;
    }

    // The effect units go round the inserts; a channel's post insert turns to automix instead.
    void change(int i)
    {
        ae::Cinsert* ins = inserts[static_cast<size_t>(i)];
        if (ins->mode != nullptr)
            ins->mode->setPos(1);
        else
            ins->ins->setPos(1 + i % CaudioEngine::numFxUnits);
    }

    int automixSlots() const
    {
        int n = 0;
        for (int c : engine->automixChannels) n += c != 0 ? 1 : 0;
        return n;
    }

    int unitsInserted() const
    {
        int n = 0;
        for (int w : engine->fxInsertState) n += w != 0 ? 1 : 0;
        return n;
    }

    juce::File folder;
    const std::string base = "base.snap";
    std::unique_ptr<CaudioEngine> engine;
    std::vector<ae::Cinsert*> inserts;
};

InsertModel& insertModel()
{
    static InsertModel m;
    return m;
}

void BM_SnapshotLoadChangingInserts(benchmark::State& state)
{
    InsertModel& m = insertModel();
    const int changed = static_cast<int>(state.range(0));
    const std::string file = InsertModel::name(changed);
    double cpuMs = 0.0, updateMs = 0.0;
    for (auto _ : state)
    {
        const double cpu0 = insertLoadCpuMs(), update0 = threadCpuMs("update");
        if (!m.load(file)) state.SkipWithError("the load failed or the worker threads did not settle");
        cpuMs += insertLoadCpuMs() - cpu0;
        updateMs += threadCpuMs("update") - update0;
        state.PauseTiming();
        const int slots = m.automixSlots(), units = m.unitsInserted();
        const bool back = m.load(m.base);
        state.ResumeTiming();
        // The load made its changes: the inserts it set hold their units and slots.
        const bool expected = changed == 0 ? slots + units == 0 : slots + units > 0;
        if (!back || !expected) state.SkipWithError("the inserts did not take the snapshot's settings");
    }
    state.counters["cpu_ms_per_load"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["update_thread_ms_per_load"] = updateMs / static_cast<double>(state.iterations());
    state.counters["inserts_changed"] = changed;
}

} // namespace

BENCHMARK(BM_SnapshotLoadChangingInserts)
    ->Arg(0)
    ->Arg(1)
    ->Arg(16)
    ->Arg(InsertModel::allInserts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
