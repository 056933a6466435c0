/*
 * Writes crossover types, selected strips and page numbers into the model and checks that the
 * page's encoders, graph and switches follow. The view updates only once settle has run, so reads
 * come after it.
 */
#include "eqpage_test_env.h"
#include "gui/channel/CrossOver.h"
#include "model/dynamics_eq/ae_compxover.h"

namespace
{

using namespace eqpagetest;

class CrossOverTest : public PageTest<CrossOver>
{
protected:
    CrossOverTest() { page = 11; }
    static ae::Ccompxover* xo(int strip = inputStrip) { return CaudioEngine::stripAt(strip)->dynxo; }
};

TEST_F(CrossOverTest, TheTypeDecidesWhichEncodersShow)
{
    struct Case
    {
        int type;
        bool depth;
        bool q;
    };
    // The order goes from few encoders to many and back, so both showing and hiding are tested:
    // type 3 shows depth alone, type 5 depth and q.
    const Case cases[] = {{2, false, false}, {5, true, true},  {0, false, false},
                          {1, false, false}, {3, true, false}, {4, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        xo()->type->setPos(c.type);
        settle();
        EXPECT_EQ(view->depth.isVisible(), c.depth);
        EXPECT_EQ(view->q.isVisible(), c.q);
        EXPECT_TRUE(view->freq.isVisible());
    }
}

TEST_F(CrossOverTest, FollowsTheSelectedStripsCrossover)
{
    for (int strip : {busStrip, mainStrip, 7})
    {
        SCOPED_TRACE(strip);
        select(strip);
        // Type 5 shows q, so its visibility proves that the page reads the newly selected strip.
        xo(strip)->type->setPos(5);
        settle();
        EXPECT_EQ(view->graph.xover, xo(strip));
        EXPECT_EQ(view->mode.getParam(), xo(strip)->type);
        EXPECT_EQ(view->solo.getParam(), xo(strip)->solo);
        EXPECT_EQ(view->freq.param, xo(strip)->f);
        EXPECT_EQ(view->depth.param, xo(strip)->depth);
        EXPECT_EQ(view->q.param, xo(strip)->q);
        EXPECT_TRUE(view->q.isVisible());
        xo(strip)->type->setPos(0);
        settle();
    }
}

TEST_F(CrossOverTest, AuxStripsGoToTheDynamicsPageAndCloseAlwaysDoes)
{
    select(auxStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
    for (juce::Component* c : {&view->depth, &view->freq, &view->q}) EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(view->freq.param, nullptr);

    select(inputStrip);
    // The jump to page 3 happens only from the crossover page 11; on page 4 the same selection
    // leaves the page alone.
    CE->pageidx->setPos(4);
    select(auxStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 4);

    select(inputStrip);
    CE->pageidx->setPos(11);
    guitest::clickAndWait(view->close);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
}

} // namespace
