// The library view's scene list at 1,000 scenes: a redraw of its rows on screen, and the view's ADD
// (a scene inserted after the cursor, in the middle of the show) and REMOVE (the scene at the cursor),
// each with the list's redraw that follows.
#include "gui/base/ViewState.h"
#include "gui/library/Library.h"
#include "gui/library/ShowFile.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui_bench_util.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int scenes = 1000;
// Cursor position for both ADD and REMOVE, so about half of the 1000 records lie behind the scene
// being inserted or removed.
constexpr int middle = 500;

// A show of 999 scenes (room for one more), open under a library folder that holds one snapshot.
class Show
{
public:
    Show()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("vexo_library_gui_bench", "", false))
    {
        folder.createDirectory();
        folder.getChildFile("a.snap").replaceWithText("{}");
        LibAction::setLibraryFolder(folder);
        ce::Clibrary* lib = CE->lib;
        lib->actshow->setString((folder.getFullPathName() + "/gig.show").toRawUTF8(), -1, true, 0);
        lib->sceneCount = scenes - 1;
        for (int i = 0; i < lib->sceneCount; ++i)
        {
            lib->records[i] = ce::SceneRecord{};
            std::snprintf(lib->records[i].name, sizeof lib->records[i].name, "scene %d", i);
            std::snprintf(lib->records[i].file, sizeof lib->records[i].file, "scenes/scene %d.snap", i);
            // Builds a tag of the form "#bank.number" with 128 scenes to a bank, both counted from
            // 1: i = 300 gives 300 / 128 + 1 = 3 and 300 % 128 + 1 = 45, so "#3.45".
            std::string tag = std::to_string(i / 128 + 1);
            tag.insert(tag.begin(), '#');
            tag += '.';
            tag += std::to_string(i % 128 + 1);
            // std::string::copy writes no terminator; the copy stops one short of the field, and
            // the end of the text comes from the record having been reset above.
            tag.copy(lib->records[i].tag, sizeof lib->records[i].tag - 1);
            lib->records[i].link = i % 7 == 0 ? 1 : 0;
        }
        lib->updateListPars();
        // Takes 1000 records although the count is 999, since restore(scenes) brings the last slot
        // into the list as well.
        saved.assign(lib->records.get(), lib->records.get() + scenes);
    }
    ~Show()
    {
        // The engine lets go of the show and the library folder before the folder is deleted from
        // disk.
        CE->lib->sceneCount = 0;
        CE->lib->actshow->setString("", -1, true, 0);
        LibAction::setLibraryFolder(juce::File());
        folder.deleteRecursively();
    }
    // Undoes the shifting of records by the previous ADD or REMOVE, so that each iteration starts
    // from the same list; `count` may be at most `scenes`, the number saved.
    void restore(int count) const
    {
        std::copy(saved.begin(), saved.end(), CE->lib->records.get());
        CE->lib->sceneCount = count;
    }
    juce::File folder;
    std::vector<ce::SceneRecord> saved;
};

void BM_SceneListRedraw(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the list and window that use its scenes.
    Show show;
    guibench::ScreenWindow window;
    window.setSize(548, 372);
    ShowFile list(548, 372, CE->lib, false);
    window.addAndMakeVisible(list);
    window.show();
    for (auto _ : state)
    {
        list.redrawlist();
        window.repaintNow();
    }
    if (!list.row(0).hasContent) state.SkipWithError("the list shows no scene");
}
BENCHMARK(BM_SceneListRedraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_SceneAddAndRemove(benchmark::State& state)
{
    const bool add = state.range(0) == 0;
    Show show;
    guibench::ScreenWindow window;
    window.setSize(1230, 440);
    Library view;
    window.addAndMakeVisible(view);
    window.show();
    view.browser.reload(false);
    ncl::CparInt* media = viewState().library.mediasw;
    int done = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // ADD goes from 999 scenes to 1000 and REMOVE from 1000 to 999, so neither exceeds the
        // saved records.
        show.restore(add ? scenes - 1 : scenes);
        CE->lib->scenenum->setPos(middle);
        media->setPos(add ? 1 : 2);
        guibench::dispatchPending();
        if (add)
        {
            view.browser.handleMessage(CallbackEvent(8, 1, nullptr));
            view.handleMessage(CallbackEvent(11, 0, nullptr));
        }
        // Set again after the setup messages, so the timed click acts on scene 500 in both cases.
        CE->lib->scenenum->setPos(middle);
        guibench::dispatchPending();
        const int before = CE->lib->sceneCount;
        state.ResumeTiming();
        view.buttonClicked(add ? static_cast<juce::Button*>(&view.addButton) : &view.removeButton);
        window.repaintNow();
        state.PauseTiming();
        // Counts the clicks that really changed the scene count; one that did nothing would
        // otherwise pass as a very fast result.
        done += CE->lib->sceneCount != before ? 1 : 0;
        state.ResumeTiming();
    }
    if (done != static_cast<int>(state.iterations())) state.SkipWithError("a step changed nothing");
    media->setPos(1);
}
BENCHMARK(BM_SceneAddAndRemove)
    ->ArgName("remove")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
} // namespace
