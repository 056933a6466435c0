// The fader section with a full layer on screen: the message thread's load with meter packets for
// every strip at 50 a second, the repaint of one meter update inside the section, and a switch
// between two full layers.
// Needs a display as wide as the section (6628 pixels): run under xvfb-run with such a screen.

#include "app/FaderSection.h"
#include "gui/widgets/Meter.h"
#include "gui_bench_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/locals.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using guibench::dispatchPending;

// Two of the editor's own layers that the benchmark fills with 96 faders each, and one with the 16
// input channels of the editor's first layer.
constexpr int layerA = 9;
constexpr int layerB = 10;
constexpr int layer16 = 8;

// Fills every slot of the layer: the 76 strips, the 16 DCAs and four more channels, in an order
// that starts at `firstStrip`, so two layers show different strips in each column.
void fillLayer(int layer, int firstStrip)
{
    for (int j = 0; j < FaderSection::numSlots; ++j)
    {
        ce::Cfader* f = FaderSection::slot(layer, j);
        const int k = (j + firstStrip) % FaderSection::numSlots;
        if (k < 48)
            f->assign(ce::Cfader::CH, k + 1);
        else if (k < 76)
            f->assign(ce::Cfader::BUS, k - 47);
        else if (k < 92)
            f->assign(ce::Cfader::DCA, k - 75);
        else
            f->assign(ce::Cfader::CH, k - 91);
    }
    CE->local->resetLayerCount(layer);
}

void fillLayer16()
{
    for (int j = 0; j < FaderSection::numSlots; ++j)
        FaderSection::slot(layer16, j)->assign(j < 16 ? ce::Cfader::CH : ce::Cfader::OFF, j < 16 ? j + 1 : 0);
    CE->local->resetLayerCount(layer16);
}

void showLayer(int layer)
{
    CE->guiprefs->surface[8]->layer->setPos(layer);
}

// The section in a window on the display, every column on screen.
struct SectionWindow
{
    explicit SectionWindow(int layer = layerA)
    {
        showLayer(layer);
        window.addAndMakeVisible(section);
        // As the main window does before the first layer is shown.
        section.setSize(6336, 952);
        section.initFaderSection();
        window.setSize(section.getWidth(), 952);
        window.show();
    }
    // The level meters that show on screen.
    std::vector<gui_modules::Meter*> showingMeters()
    {
        std::vector<gui_modules::Meter*> found;
        collect(section, found);
        return found;
    }

    guibench::ScreenWindow window;
    FaderSection section;

private:
    static void collect(juce::Component& c, std::vector<gui_modules::Meter*>& found)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* m = dynamic_cast<gui_modules::Meter*>(child); m != nullptr && m->isOnScreen())
                found.push_back(m);
            collect(*child, found);
        }
    }
};

// An opaque page in front of the section's mix row, as the channel section's pages cover it in
// every view but the mix view.
struct PageInFront : juce::Component
{
    PageInFront() { setOpaque(true); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
};

// The message thread's load with meter packets for every strip at 50 a second, the section showing
// `layer`, with a page in front of its mix row or not; argument 1 with the packets, 0 without (the
// loop's own cost).
void sectionMeterLoad(benchmark::State& state, int layer, bool pageInFront = false)
{
    SectionWindow w(layer);
    PageInFront page;
    if (pageInFront)
    {
        page.setBounds(0, 0, w.window.getWidth(), 444);
        w.window.addAndMakeVisible(page);
    }
    // Half a second of the same load first, unmeasured: the window's first paints and the
    // pictures' first decodes are not the load of a running editor.
    guibench::messageThreadLoad(state.range(0) != 0, 25);
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(state.range(0) != 0, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
    }
    state.counters["columns"] = w.section.getCount();
    state.counters["meters_showing"] = static_cast<double>(w.showingMeters().size());
}

void BM_FaderSection96StripsMeters50Hz(benchmark::State& state)
{
    sectionMeterLoad(state, layerA);
}
BENCHMARK(BM_FaderSection96StripsMeters50Hz)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The mix view as the editor starts: the 16 input channels of the first layer.
void BM_FaderSection16StripsMeters50Hz(benchmark::State& state)
{
    sectionMeterLoad(state, layer16);
}
BENCHMARK(BM_FaderSection16StripsMeters50Hz)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same under a page (the meter page, a model page): the mix row's meters lie behind it, and
// only the fader row's show.
void BM_FaderSection16StripsUnderAPageMeters50Hz(benchmark::State& state)
{
    sectionMeterLoad(state, layer16, true);
}
BENCHMARK(BM_FaderSection16StripsUnderAPageMeters50Hz)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One LED meter of the first column gets a new level (ten LEDs change) and the band of LEDs that
// changed is painted through the section's components, as the window's repaint does.
void BM_FaderSectionOneMeterUpdate(benchmark::State& state)
{
    SectionWindow w;
    gui_modules::Meter* meter = nullptr;
    for (auto* m : w.showingMeters())
        if (m->type <= 10 && meter == nullptr) meter = m;
    ae::Cchannel* strip = AE->strips[static_cast<size_t>(meter->index)];
    juce::Image image(juce::Image::RGB, w.window.getWidth(), w.window.getHeight(), true);
    static constexpr int levels[2] = {-6 * 256, -30 * 256};
    int k = 0;
    for (auto _ : state)
    {
        const int old = meter->lit;
        strip->setChLevels(levels[k], levels[k], false);
        k ^= 1;
        meter->listener_callback(1, AE->meterTrigger);
        const int lo = std::min(old, meter->lit);
        const int hi = std::max(old, meter->lit);
        const auto band = meter->ledRect(lo).getUnion(meter->ledRect(hi - 1));
        guibench::paintArea(w.window, image, w.window.getLocalArea(meter, band));
    }
}
BENCHMARK(BM_FaderSectionOneMeterUpdate)->Unit(benchmark::kMicrosecond);

// From choosing the other layer to the section rebuilt and painted whole, with the software renderer
// (the window leaves the display, so its own repaints do not run inside the measurement).
void BM_FaderSectionLayerSwitch(benchmark::State& state)
{
    SectionWindow w;
    w.window.removeFromDesktop();
    juce::Image image(juce::Image::RGB, w.window.getWidth(), w.window.getHeight(), true);
    int k = 0;
    double rebuild = 0;
    double paint = 0;
    for (auto _ : state)
    {
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        showLayer(k == 0 ? layerB : layerA);
        k ^= 1;
        dispatchPending();
        const double t1 = juce::Time::getMillisecondCounterHiRes();
        guibench::paintArea(w.window, image, w.window.getLocalBounds());
        rebuild += t1 - t0;
        paint += juce::Time::getMillisecondCounterHiRes() - t1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rebuild_ms"] = rebuild / n;
    state.counters["paint_ms"] = paint / n;
}
BENCHMARK(BM_FaderSectionLayerSwitch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return guibench::runWithGui(argc, argv,
                                []
                                {
                                    fillLayer(layerA, 0);
                                    fillLayer(layerB, 48);
                                    fillLayer16();
                                });
}
