/*
 * Checks the frequency graph against the dynamics model of a strip. A test builds an 840 by 364
 * graph on a key filter or crossover node, changes parameters, calls settle() and then reads the
 * handle, marker, curve and colour. The nodes belong to the engine behind AE, so values written
 * here outlive the graph that a test creates.
 */
#include "graph_test_env.h"
#include "gui/widgets/GraphAxis.h"
#include "gui/widgets/ScEqGraph.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"
#include "widget_test_env.h"

#include <algorithm>
#include <cmath>

namespace
{
using gui_modules::ScEqGraph;

class ScEqGraphTest : public graphtest::GraphTest
{
protected:
    static ae::Cdynsidechain* key() { return AE->strips[0]->gatesc; }
    static ae::Ccompxover* xover() { return AE->strips[0]->dynxo; }
};

TEST_F(ScEqGraphTest, HandleCaptionAndMarkerStayInsideAtBothEnds)
{
    for (bool crossover : {false, true})
    {
        // The cast gives both branches of the conditional a common type, since the two node
        // classes are unrelated pointers to the compiler otherwise.
        ncl::Cnode* node = crossover ? static_cast<ncl::Cnode*>(xover()) : key();
        ScEqGraph g(840, 364, node, crossover ? ScEqGraph::Curve::crossover : ScEqGraph::Curve::keyFilter);
        ncl::Cpar* f = g.frequency();
        ASSERT_NE(f, nullptr);
        struct Case
        {
            float position;
            int handleX, captionX, marker;
        };
        // The handle sits at 840 * position - 20, so half of it may hang over an end: 0.5 gives
        // 420 - 20 = 400. The marker is a pixel column; position 1.0 would give 840, so it has to
        // stop at the last column, 839.
        const Case cases[] = {{0.0f, -20, -3, 0}, {1.0f, 820, 790, 839}, {0.5f, 400, 395, 420}};
        for (const auto& c : cases)
        {
            f->setRaw(c.position);
            settle();
            EXPECT_EQ(g.handle.getX(), c.handleX) << c.position << " crossover " << crossover;
            EXPECT_EQ(g.handle.getY(), 364 - 40);
            EXPECT_EQ(g.caption.getX(), c.captionX) << c.position << " crossover " << crossover;
            EXPECT_EQ(g.markerColumn(), c.marker) << c.position << " crossover " << crossover;
        }
        EXPECT_EQ(g.curveColour(), crossover ? 0xFF4A90E2u : 0xFF1ED760u);
    }
}

TEST_F(ScEqGraphTest, SampledColumnsFollowTheFiltersResponseUnclamped)
{
    for (bool crossover : {false, true})
    {
        ncl::Cnode* node = crossover ? static_cast<ncl::Cnode*>(xover()) : key();
        ScEqGraph g(840, 364, node, crossover ? ScEqGraph::Curve::crossover : ScEqGraph::Curve::keyFilter);
        // A model whose key is filtered, or whose crossover runs.
        ae::Cdynamics* block = crossover ? AE->strips[0]->dyn : AE->strips[0]->gate;
        // The two flags have opposite senses: the crossover reports being bypassed, the key filter
        // reports being active.
        const auto running = [&]
        { return crossover ? !block->xoverBypassed.load() : block->keyFilter.load(); };
        // Steps through the models until one uses the filter under test. The flag is read again
        // only after settle(), and a block that already runs keeps its model.
        for (int m = 0; m < block->mdl->steps() && !running(); ++m)
        {
            block->mdl->setPos(m);
            settle();
        }
        ASSERT_TRUE(running()) << "crossover " << crossover;
        // A high-pass key filter, a low-pass crossover band.
        if (crossover)
            xover()->type->setPos(1);
        else
            key()->type->setPos(2);
        g.frequency()->set(1000.0f);
        settle();
        // The height covers 40 units of response at 9.1 pixels each, with zero at y 91. A response
        // of -40 gives 91 + 364 = 455, below the graph, and columnY must report that value
        // unclamped.
        const float ppd = 364.0f / 40.0f;
        // Guards against a flat curve, which could match a flat response in each column: one
        // sample must lie more than 6 * 9.1 = 54.6 pixels from the zero line.
        float furthest = 0.0f;
        for (int j = 0; j < 840; j += 13)
        {
            furthest = std::max(furthest, std::abs(g.columnY(j) - 91.0f));
            const float hz = gui_modules::graphFrequency(static_cast<float>(j) / 840.0f);
            const float r = crossover ? xover()->getResponse(hz) : key()->getResponse(hz);
            EXPECT_NEAR(g.columnY(j), 91.0f - r * ppd, 0.01f) << j << " crossover " << crossover;
        }
        // The filter cuts somewhere, past the bottom of the graph where it is steep.
        EXPECT_GT(furthest, 6.0f * ppd) << "crossover " << crossover;
    }
}

TEST_F(ScEqGraphTest, ADragMovesTheFrequencyByTheGraphsWidthAndTheWheelNothing)
{
    ScEqGraph g(840, 364, key(), gui_modules::ScEqGraph::Curve::keyFilter);
    key()->f->setRaw(0.5f);
    settle();
    // Only the horizontal part counts: 42 / 840 adds 0.05, giving about 0.55, while the 30 pixels
    // of vertical travel add nothing.
    widgettest::dragBy(g.handle, 42, 30);
    EXPECT_NEAR(key()->f->position.load(), 0.5f + 42.0f / 840.0f, 2e-3f);
    const float p = key()->f->position.load();
    widgettest::wheel(g.handle, -1.0f);
    EXPECT_FLOAT_EQ(key()->f->position.load(), p);
    settle();
    EXPECT_EQ(g.handle.getX(), static_cast<int>(840.0f * p) - 20);
    // Another strip's key filter takes over the handle.
    g.setNode(AE->strips[3]->gatesc);
    AE->strips[3]->gatesc->f->setRaw(0.25f);
    settle();
    EXPECT_EQ(g.handle.getX(), 210 - 20);
}

} // namespace
