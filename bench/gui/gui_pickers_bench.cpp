// The model pickers as a user opens them: the dynamics page's model button, an effect rack tile and
// the insert page's effect type button. Each picker is opened twice from its page; between the two
// openings the editor gives back what nothing holds, as it does while the user is elsewhere (unused
// pictures leave the image cache, the heap returns its free pages). Each opening is timed from the
// click to the painted box: the message thread's processor time and the pages of memory it touched
// (minor faults). Every run is a process of its own, so that the first opening is a first one. The
// second argument is 1 where the editor's idle work after its start (the pickers built ahead, all
// of them) ran before the first opening, as it has unless the user opens a picker within the first
// half second; its cost is reported too.
#include "gui/channel/DynView.h"
#include "gui/channel/InsertView.h"
#include "gui/channel/ModelPickersAhead.h"
#include "gui/fx/EffectView.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/gui_test_util.h"
#include "gui/widgets/MultiButton.h"
#include "gui_bench_util.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pickersbench
{
using guibench::dispatchPending;

enum Picker
{
    dynamicsPicker,
    rackPicker,
    insertPicker
};

long minorFaults()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_minflt;
}

void paintEveryWindow()
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        juce::ComponentPeer::getPeer(i)->performAnyPendingRepaintsNow();
}

void closeBoxes()
{
    for (auto* box : guitest::callOuts()) box->dismiss();
    for (int i = 0; i < 50 && !guitest::callOuts().empty(); ++i)
    {
        dispatchPending();
        juce::Thread::sleep(2);
    }
}

// What the editor gives back while the user works elsewhere.
void giveBack()
{
    juce::ImageCache::releaseUnusedImages();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The page that opens the picker, shown in a window of its own, and its opening click.
struct Host
{
    explicit Host(Picker kind)
    {
        CE->selidx->setPos(0);
        switch (kind)
        {
        case dynamicsPicker:
        {
            auto view = std::make_unique<DynView>(1206, 438, false);
            auto* v = view.get();
            click = [v] { v->buttonClicked(v->modelButton.get()); };
            page = std::move(view);
            break;
        }
        case rackPicker:
        {
            // A unit in no insert: its tile opens the picker.
            auto view = std::make_unique<EffectView>(nullptr);
            auto* v = view.get();
            click = [v]
            {
                FxSlotFrame& tile = v->tile(2);
                tile.mouseDown(guitest::mouseEvent(tile, 100, 40));
            };
            page = std::move(view);
            break;
        }
        case insertPicker:
        {
            auto view = std::make_unique<InsertView>(1206, 438, true, nullptr);
            auto* v = view.get();
            click = [v] { v->buttonClicked(v->fxType.get()); };
            page = std::move(view);
            break;
        }
        }
        // The page in the page area of a window of the standard size.
        window.setSize(1400, 1000);
        page->setBounds(96, 48, 1230, 440);
        window.addAndMakeVisible(*page);
        window.show();
    }

    // One opening: processor ms and minor faults from the click to the painted box.
    std::pair<double, double> open()
    {
        const long faults0 = minorFaults();
        const double cpu0 = guibench::threadCpuSeconds();
        click();
        dispatchPending();
        paintEveryWindow();
        const double ms = 1000.0 * (guibench::threadCpuSeconds() - cpu0);
        const double faults = static_cast<double>(minorFaults() - faults0);
        if (guitest::callOuts().size() != 1) std::abort();
        closeBoxes();
        return {ms, faults};
    }

    guibench::ScreenWindow window;
    std::unique_ptr<juce::Component> page;
    std::function<void()> click;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The editor's idle work: processor ms and minor faults of its steps, whose results stay held.
std::pair<double, double> buildAhead(std::vector<std::shared_ptr<void>>& held)
{
    const long faults0 = minorFaults();
    const double cpu0 = guibench::threadCpuSeconds();
    for (const IdleSteps::Step& step : modelPickersAhead()) held.push_back(step());
    return {1000.0 * (guibench::threadCpuSeconds() - cpu0), static_cast<double>(minorFaults() - faults0)};
}

// Args: the picker (0 the dynamics picker, 1 the effect rack's, 2 the insert page's), and 1 when the
// pickers were built ahead.
void BM_PickerOpenings(benchmark::State& state)
{
    const auto kind = static_cast<Picker>(state.range(0));
    const bool ahead = state.range(1) != 0;
    if (guibench::figureFile() != nullptr)
    {
        // The measuring process: one first opening is all it has.
        bool measured = false;
        for (auto _ : state)
        {
            if (measured) continue;
            measured = true;
            Host host(kind);
            std::vector<std::shared_ptr<void>> held;
            std::map<std::string, double> figures;
            if (ahead)
            {
                const auto work = buildAhead(held);
                figures["ahead_cpu_ms"] = work.first;
                figures["ahead_faults"] = work.second;
                dispatchPending();
            }
            const auto first = host.open();
            giveBack();
            dispatchPending();
            const auto second = host.open();
            figures["first_cpu_ms"] = first.first;
            figures["first_faults"] = first.second;
            figures["second_cpu_ms"] = second.first;
            figures["second_faults"] = second.second;
            guibench::writeFigures(figures);
        }
        return;
    }
    const std::string name =
        "BM_PickerOpenings/" + std::to_string(kind) + "/" + std::to_string(ahead ? 1 : 0);
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : state)
    {
        const auto figures = guibench::figuresFromOwnProcess(name);
        if (figures.size() != (ahead ? 6u : 4u))
        {
            state.SkipWithError("a measuring process failed");
            return;
        }
        for (const auto& [key, value] : figures) runs[key].push_back(value);
    }
    for (const auto& [key, values] : runs) state.counters[key] = median(values);
}
BENCHMARK(BM_PickerOpenings)
    ->ArgsProduct({{dynamicsPicker, rackPicker, insertPicker}, {0, 1}})
    ->Iterations(5);

} // namespace pickersbench
