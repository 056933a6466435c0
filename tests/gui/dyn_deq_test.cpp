// The dynamic-EQ pages: band widgets and graph following "$page", the filter-type keys, the static
// and live curves offline and online, and the value labels.
#include "dyn_model_test_env.h"
#include "gui/models/DynDeqPages.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxRadioButton.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace dynmodeltest;

// Indices within the first band; the two-band model repeats the same layout nine slots further on
// for its second band.
constexpr int filterSlot = 4, frequencySlot = 6;
constexpr int bandRows = 14;

// Tests of the pages on strip 0. A page from shown() belongs to the test body, so it is destroyed
// before TearDown runs and before the fixture's host.
class DynDeqTest : public DynModelTest
{
protected:
    void TearDown() override
    {
        // Only model 6 uses this slot as the page switch; the models share one slot array, so
        // under another code the write would change some other parameter. Band 1 is put back so
        // that a test ending on band 2 does not pass that on.
        if (dyn()->getModelCode(-1) == 6) dyn()->slots[DynDeq2::pageSlot]->setPos(0);
        DynModelTest::TearDown();
    }

    // A page on screen bound to strip 0's dynamics running its model.
    template <class Page> std::unique_ptr<Page> shown(int code)
    {
        useModel(dyn(), code);
        auto page = std::make_unique<Page>();
        host.add(*page);
        // As the container shows a page.
        page->setParams(dyn());
        page->resized();
        guitest::settle();
        return page;
    }

    // The slots the page's band widgets are bound to, in table order.
    static std::vector<ncl::Cpar*> bandBindings(DynModelPage& page, int firstRow)
    {
        std::vector<ncl::Cpar*> bound;
        for (int i = firstRow; i < firstRow + bandRows; ++i)
            bound.push_back(pageWidgetParam(*page.widget(i)));
        return bound;
    }

    // The parameters a band's widgets should hold, with offset 0 for the first band and 9 for the
    // second. Slot 4 is left out of the run and added six times at the end, once for each filter
    // key: offset 9 gives 9, 10, 11, 12, 14, 15, 16, 17 and then 13 six times.
    static std::vector<ncl::Cpar*> bandSlots(int offset)
    {
        static constexpr int order[bandRows] = {0, 1, 2, 3, 5, 6, 7, 8, 4, 4, 4, 4, 4, 4};
        std::vector<ncl::Cpar*> slots;
        for (int k : order) slots.push_back(dyn()->slots[offset + k]);
        return slots;
    }

    // Samples every eighth column, so a graph 408 wide gives 51 values and two curves can be
    // compared as vectors.
    static std::vector<float> curve(const gui_modules::DynEqGraph& graph, bool live)
    {
        std::vector<float> rows;
        for (int i = 0; i < graph.getWidth(); i += 8) rows.push_back(graph.curveRow(i, live));
        return rows;
    }

    guitest::Host host;
};

TEST_F(DynDeqTest, BothPagesBindTheirBandWidgetsAndGraph)
{
    auto single = shown<DynDeq>(5);
    EXPECT_EQ(bandBindings(*single, 0), bandSlots(0));
    EXPECT_EQ(single->graph.deq, dyn());
    EXPECT_EQ(single->graph.getBounds(), juce::Rectangle<int>(644, 58, 408, 220));

    auto dual = shown<DynDeq2>(6);
    EXPECT_EQ(bandBindings(*dual, 2), bandSlots(0));
    for (int row : {0, 1}) EXPECT_EQ(pageWidgetParam(*dual->widget(row)), dyn()->slots[DynDeq2::pageSlot]);
    EXPECT_EQ(dual->graph.deq2, dyn());
    EXPECT_EQ(dual->graph.band, 0);
    EXPECT_EQ(dual->bandToggle.getBounds(), juce::Rectangle<int>(419, 3, 80, 80));
}

// Every way of changing "$page" moves all fourteen band widgets and the graph to the other band.
TEST_F(DynDeqTest, SwitchingPageRebindsEveryBandWidgetAndTheGraph)
{
    auto page = shown<DynDeq2>(6);
    ncl::Cpar* pageSlot = dyn()->slots[DynDeq2::pageSlot];
    struct Way
    {
        const char* name;
        std::function<void()> act;
        int band;
    };
    // The entries run in order, each from the band the one before it left, so moving or removing
    // one changes what the next should give.
    const Way ways[] = {
        {"band toggle", [&] { guitest::clickAndWait(page->bandToggle); }, 1},
        {"band toggle back", [&] { guitest::clickAndWait(page->bandToggle); }, 0},
        {"band-2 key", [&] { guitest::click(*page->widget(1)); }, 1},
        {"band-2 key again", [&] { guitest::click(*page->widget(1)); }, 0},
        {"console", [&] { pageSlot->setPos(1); }, 1},
        {"console back", [&] { pageSlot->setPos(0); }, 0},
    };
    for (const Way& w : ways)
    {
        w.act();
        guitest::settle();
        EXPECT_EQ(pageSlot->getPos(), w.band) << w.name;
        EXPECT_EQ(bandBindings(*page, 2), bandSlots(9 * w.band)) << w.name;
        EXPECT_EQ(page->graph.band, w.band) << w.name;
    }
}

TEST_F(DynDeqTest, AClickOnTheLitFilterKeySetsOffAndOnAnotherSelectsIt)
{
    for (int code : {5, 6})
    {
        std::unique_ptr<DynModelPage> page =
            code == 5 ? std::unique_ptr<DynModelPage>(shown<DynDeq>(5)) : shown<DynDeq2>(6);
        // The six filter keys follow the band's eight other widgets; the two-band page has two
        // page keys ahead of those, hence 10 and not 8.
        const int firstKey = code == 5 ? 8 : 10;
        ncl::Cpar* filter = dyn()->slots[filterSlot];
        filter->setPos(3);
        guitest::settle();
        for (int pos = 0; pos < 6; ++pos)
            EXPECT_EQ(dynamic_cast<juce::Button*>(page->widget(firstKey + pos))->getToggleState(), pos == 3)
                << pos;
        // Key 3 is the lit one, so its click must give position 0; key 5 is then clicked with the
        // filter off.
        guitest::click(*page->widget(firstKey + 3));
        guitest::settle();
        EXPECT_EQ(filter->getPos(), 0) << code;
        guitest::click(*page->widget(firstKey + 5));
        guitest::settle();
        EXPECT_EQ(filter->getPos(), 5) << code;
    }
}

// Offline no packets come, so a change of the node redraws the graph at once; online the live
// curve waits for the next meter packet.
TEST_F(DynDeqTest, ABandChangeRedesignsTheStaticCurveAndTheLiveOneOfflineOrAtTheNextPacket)
{
    for (int code : {5, 6})
    {
        std::unique_ptr<DynModelPage> page =
            code == 5 ? std::unique_ptr<DynModelPage>(shown<DynDeq>(5)) : shown<DynDeq2>(6);
        auto& graph = code == 5 ? dynamic_cast<DynDeq&>(*page).graph : dynamic_cast<DynDeq2&>(*page).graph;
        dyn()->slots[filterSlot]->setPos(1);
        // Together with a filter type other than off, this gives the static curve a shape. A flat
        // curve would compare equal wherever the frequency went.
        dyn()->slots[5]->setPos(dyn()->slots[5]->steps() - 1);
        guitest::settle();
        ncl::Cpar* frequency = dyn()->slots[frequencySlot];
        const auto moveFrequency = [&]
        {
            // Jumps to the other half of the range so that each call is a real change: of 100
            // steps, position 20 goes to 75, and 75 goes to 25.
            frequency->setPos(frequency->getPos() < frequency->steps() / 2 ? frequency->steps() * 3 / 4
                                                                           : frequency->steps() / 4);
            guitest::settle();
        };
        // The graph owns the recorder once it is set and deletes it when null is set at the end of
        // the round, so this pointer must not be used after that.
        auto* recorder = new guitest::RepaintRecorder;
        graph.setCachedComponentImage(recorder);
        recorder->areas.clear();

        moveFrequency();
        EXPECT_FALSE(recorder->areas.empty()) << code << " offline";

        // Online, with a gain reduction reported so that the live curve has a shape.
        ncl::setOnline(true);
        dyn()->setGain(-0.4f);
        dyn()->setRawState(0.5f);
        dyn()->setRawGain(0.5f);
        tick();
        const auto staticBefore = curve(graph, false);
        const auto liveBefore = curve(graph, true);
        // Drops the repaints of the tick above, so that what is recorded from here comes from the
        // frequency change alone.
        recorder->areas.clear();
        moveFrequency();
        EXPECT_NE(curve(graph, false), staticBefore) << code;
        EXPECT_EQ(curve(graph, true), liveBefore) << code;
        EXPECT_TRUE(recorder->areas.empty()) << code;
        tick();
        EXPECT_NE(curve(graph, true), liveBefore) << code;
        EXPECT_FALSE(recorder->areas.empty()) << code;
        // The node outlives the page, so the meters go back to zero and the console offline before
        // the next model; each round's first check needs the offline state.
        dyn()->setGain(0.0f);
        dyn()->setRawState(0.0f);
        dyn()->setRawGain(0.0f);
        ncl::setOnline(false);
        graph.setCachedComponentImage(nullptr);
    }
}

TEST_F(DynDeqTest, EveryKnobHasAValueLabel)
{
    for (int code : {5, 6})
    {
        std::unique_ptr<DynModelPage> page =
            code == 5 ? std::unique_ptr<DynModelPage>(shown<DynDeq>(5)) : shown<DynDeq2>(6);
        int knobs = 0;
        for (int i = 0; i < page->widgetCount(); ++i)
            if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(page->widget(i)))
            {
                ++knobs;
                EXPECT_NE(knob->showValue, 0) << code << " row " << i;
            }
        // Without the count, a page on which no cast succeeded would pass with nothing checked.
        EXPECT_EQ(knobs, 7) << code;
    }
}

TEST_F(DynDeqTest, CallbacksBeforeTheFirstBindingDoNothing)
{
    // Nothing is bound here, so the callbacks and the toggle's click must cope with having no node
    // and no page slot.
    DynDeq2 page;
    for (int id : {0, 1, 9, 5}) page.listener_callback(id, nullptr);
    EXPECT_EQ(page.graph.deq2, nullptr);
    guitest::clickAndWait(page.bandToggle);
}

} // namespace
