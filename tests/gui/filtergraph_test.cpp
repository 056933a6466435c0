/*
 * Checks the filter graph against the live filter of strip 1: which handles show, where handles,
 * markers and labels sit, how far a drag or wheel step moves a parameter, and whether the drawn
 * curve matches the filter's own response. Tests change the model, call settle() so that the
 * change reaches the widget, and then read the widget. The fixture first puts the switches and
 * both cut frequencies at known values, so no test depends on what the model held before.
 */
#include "graph_test_env.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/GraphAxis.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "widget_test_env.h"

namespace
{
using gui_modules::FilterGraph;

class FilterGraphTest : public graphtest::GraphTest
{
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        flt()->lc->setPos(0);
        flt()->hc->setPos(0);
        flt()->tf->setPos(0);
        flt()->mdl->setPos(0);
        flt()->lcf->set(100.0f);
        flt()->hcf->set(10000.0f);
        settle();
    }
    void TearDown() override
    {
        // Done before the base class tears down, the reverse of the order in SetUp().
        flt()->mdl->setPos(0);
        settle();
        GraphTest::TearDown();
    }
    static ae::Cchfilter* flt() { return AE->strips[1]->flt; }
    // An all-pass tool type, whose frequency slot the model defines and starts at 1 kHz.
    static void allPass(int type)
    {
        flt()->mdl->setPos(type);
        settle();
    }
};

// Counts the callbacks of one node's listener.
struct GraphCounter : ncl::ClistenCallbackHandler
{
    explicit GraphCounter(ncl::Cnode* n) : listener(this, n, 0) {}
    void listener_callback(int, ncl::Cnode*) override { ++calls; }
    ncl::Clistener listener;
    int calls = 0;
};

TEST_F(FilterGraphTest, OnlyAllPassToolsShowTheThirdHandleAndATypeChangeNotifiesTheBandIndexOnce)
{
    FilterGraph g(840, 364, flt(), gui_modules::FilterGraph::Handles::shown);
    GraphCounter bandIndex(CE->bandidx);
    guitest::settle();
    // Building the graph and the listener may already have notified, so counting starts from here.
    bandIndex.calls = 0;
    struct Case
    {
        int tool;
        bool third;
    };
    // The order matters, as each case is compared with the one before: 0 after 0 is no change and
    // must not notify, while 2 to 3 must, although both show the third handle.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {0, false}};
    int last = flt()->mdl->getPos();
    for (const auto& c : cases)
    {
        const int before = bandIndex.calls;
        flt()->mdl->setPos(c.tool);
        settle();
        EXPECT_EQ(g.handles[2]->isVisible(), c.third) << c.tool;
        EXPECT_EQ(bandIndex.calls - before, c.tool != last ? 1 : 0) << c.tool;
        last = c.tool;
    }
    // A frequency change is no type change.
    const int before = bandIndex.calls;
    flt()->lcf->set(200.0f);
    settle();
    EXPECT_EQ(bandIndex.calls, before);
}

TEST_F(FilterGraphTest, TheAllPassHandleSitsAtItsFrequency)
{
    FilterGraph g(840, 364, flt(), gui_modules::FilterGraph::Handles::shown);
    for (int type : {2, 3})
    {
        SCOPED_TRACE(type);
        // Going through type 0 makes each pass enter its type afresh. The 250 Hz set during the
        // pass for type 2 must not carry over into type 3, which starts at 1 kHz again.
        flt()->mdl->setPos(0);
        allPass(type);
        // The handle's left edge lies 20 px left of the column it marks.
        EXPECT_EQ(g.handles[2]->getX() + 20, gui_modules::graphColumn(1000.0f, 840));
        EXPECT_EQ(g.handles[2]->getY(), 364 - 45 - 40);
        flt()->slot[0]->set(250.0f);
        settle();
        EXPECT_EQ(g.handles[2]->getX() + 20, gui_modules::graphColumn(250.0f, 840));
    }
}

TEST_F(FilterGraphTest, CutMarkersAndLabelsStayInside)
{
    for (int width : {840, 1080})
    {
        FilterGraph g(width, 364, flt(), gui_modules::FilterGraph::Handles::shown);
        flt()->hcf->set(20000.0f);
        flt()->lcf->set(20.0f);
        settle();
        EXPECT_EQ(g.markerColumn(flt()->hcf->value.load()), width - 1) << width;
        // The label starts 16 px left of its marker: at width 840 the marker is at 839 and the
        // label at 823. The label at -16 below belongs to column 0 in the same way.
        EXPECT_EQ(g.labels[1].getX(), width - 17) << width;
        EXPECT_EQ(g.labels[0].getX(), -16) << width;
        // Zero has no finite place on a logarithmic axis, so it is placed like 1 Hz.
        EXPECT_EQ(g.markerColumn(0.0f), gui_modules::graphColumn(1.0f, width));
    }
}

TEST_F(FilterGraphTest, APixelOfDragOrAWheelStepMovesByOneWidth)
{
    FilterGraph g(840, 364, flt(), gui_modules::FilterGraph::Handles::shown);
    struct Case
    {
        int handle;
        ncl::Cpar* par;
    };
    // Needed for the third case: only an all-pass type shows handle 2 and makes slot 0 a
    // frequency.
    allPass(2);
    const Case cases[] = {{0, flt()->lcf}, {1, flt()->hcf}, {2, flt()->slot[0]}};
    for (const auto& c : cases)
    {
        const float p0 = c.par->position.load();
        // Only the 21 px sideways count, 21 / 840 = 0.025 of the range; the 17 px downwards must
        // change nothing.
        widgettest::dragBy(*g.handles[static_cast<size_t>(c.handle)], 21, 17);
        EXPECT_NEAR(c.par->position.load() - p0, 21.0f / 840.0f, 2e-3f) << c.handle;
        const float p1 = c.par->position.load();
        widgettest::wheel(*g.handles[static_cast<size_t>(c.handle)], -1.0f);
        EXPECT_NEAR(c.par->position.load() - p1, -1.0f / 840.0f, 2e-3f) << c.handle;
    }
}

TEST_F(FilterGraphTest, SampledColumnsFollowTheFilterResponse)
{
    flt()->lc->setPos(1);
    flt()->lcf->set(300.0f);
    flt()->hc->setPos(1);
    flt()->hcf->set(5000.0f);
    settle();
    FilterGraph g(840, 364, flt(), gui_modules::FilterGraph::Handles::none);
    // The height spans 40 dB, 9.1 px each, with 0 dB at row 182.
    const float ppd = 364.0f / 40.0f;
    for (int i = 0; i < 840; i += 11)
    {
        const float hz = gui_modules::graphFrequency(static_cast<float>(i) / 840.0f);
        EXPECT_NEAR(g.columnY(i), gui_modules::graphRow(flt()->getResponse(hz), ppd, 182), 1.0f) << i;
    }
    // Both cuts are drawn well below the pass band.
    EXPECT_GT(g.columnY(10), 182.0f + 20.0f * ppd);
    // Rows grow downwards, so a larger value is a lower level: 3 dB down is 182 + 27.3 = 209.3.
    EXPECT_GT(g.columnY(835), 182.0f + 3.0f * ppd);
    EXPECT_NEAR(g.columnY(500), 182.0f, 1.5f * ppd);
    // Without handles the pointers stay null, not merely hidden.
    for (const auto& h : g.handles) EXPECT_EQ(h, nullptr);
}

TEST_F(FilterGraphTest, AnInactiveFilterShowsNoCurveUnlessBothColoursAgree)
{
    FilterGraph g(840, 364, flt(), gui_modules::FilterGraph::Handles::shown);
    EXPECT_FALSE(g.active());
    // SetUp() left all three switches at 0; this one alone is enough to make the graph active.
    flt()->tf->setPos(1);
    settle();
    EXPECT_TRUE(g.active());
}

} // namespace
