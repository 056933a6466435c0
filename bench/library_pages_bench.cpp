// The library view's own work: reading and sorting a folder of 1,000 library entries (the browser
// does this on every reload, on the message thread; a frame is 16 ms), re-sorting the list when the
// order changes, and marking the parameters of the full record focus for a snippet.
#include "library/libfolder.h"
#include "library/snippet_scope.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_scopes.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace
{
constexpr int entries = 1000;

// A folder of 1,000 entries of every library type, with spread dates and mixed-case names.
class Folder
{
public:
    Folder()
        : dir(juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("vexo_library_pages_bench", "", false))
    {
        dir.createDirectory();
        const char* extensions[] = {".snap", ".snip", ".fx", ".chn", ".show", ".wav", ".main", ".rout"};
        const juce::Time now = juce::Time::getCurrentTime();
        for (int i = 0; i < entries; ++i)
        {
            const juce::String name = (i % 3 == 0   ? "Mix "
                                       : i % 3 == 1 ? "band~Set "
                                                    : "vocal ") +
                                      juce::String((i * 7919) % entries);
            if (i % 50 == 0)
            {
                dir.getChildFile(name).createDirectory();
                continue;
            }
            const juce::File f = dir.getChildFile(name + extensions[i % 8]);
            f.replaceWithText("{}");
            f.setLastModificationTime(now - juce::RelativeTime::seconds((i * 31) % 5000));
        }
    }
    ~Folder() { dir.deleteRecursively(); }
    juce::File dir;
};

Folder& folder()
{
    static Folder f;
    return f;
}

void BM_FolderReloadAndSort(benchmark::State& state)
{
    FileList list;
    const auto order = static_cast<libfolder::Order>(state.range(0));
    for (auto _ : state)
    {
        libfolder::read(folder().dir, list, order);
        benchmark::DoNotOptimize(list.items.data());
    }
    if (list.count() != entries) state.SkipWithError("the folder did not list every entry");
    state.counters["entries"] = list.count();
}
BENCHMARK(BM_FolderReloadAndSort)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A change of the order sorts the list that is there, from the order it was in.
void BM_FolderResort(benchmark::State& state)
{
    FileList read;
    libfolder::read(folder().dir, read, libfolder::Order::name);
    FileList list;
    for (auto _ : state)
    {
        state.PauseTiming();
        list.items = read.items;
        state.ResumeTiming();
        libfolder::sort(list, libfolder::Order::newest);
        benchmark::DoNotOptimize(list.items.data());
    }
    if (list.count() != entries) state.SkipWithError("the folder did not list every entry");
}
BENCHMARK(BM_FolderResort)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// REC with every part of the console in focus: every parameter of the model gets the focus mark.
void BM_ScopeHelperFullFocus(benchmark::State& state)
{
    juce::MessageManager::getInstance();
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    std::unique_ptr<CaudioEngine> engine(AE);
    engine->start();
    ce::Cscopes focus(nullptr, false, false);
    for (ncl::CparStr* s :
         {focus.ch, focus.aux, focus.bus, focus.main, focus.mtx, focus.dca, focus.mute, focus.fx,
          focus.custom, focus.setup, focus.contents, focus.mainsend, focus.bussend})
        s->setString(std::string(80, '+').c_str(), -1, true, 0);
    for (ncl::CparStr* s : focus.source) s->setString(std::string(80, '+').c_str(), -1, true, 0);
    for (ncl::CparStr* s : focus.output) s->setString(std::string(80, '+').c_str(), -1, true, 0);
    for (ncl::CparStr* s : focus.area) s->setString(std::string(80, '+').c_str(), -1, true, 0);
    unsigned marked = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        engine->recflag(false);
        state.ResumeTiming();
        snippetscope::scope_helper(&focus, snippetscope::recordFocus);
        marked = engine->root->get_flagcount(true);
    }
    if (marked == 0) state.SkipWithError("nothing was marked");
    state.counters["marked"] = marked;
    engine->recflag(false);
}
BENCHMARK(BM_ScopeHelperFullFocus)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
} // namespace
