/*
 * Drives two KeyFilter pages, one for the gate and one for the dynamics side chain, through engine
 * settings and strip selection, then reads back bounds, visibility, listeners and page index. Both
 * pages sit in one host and stay alive through a test, so a change of strip or setting reaches
 * both. The fixture loads the models before it builds the pages, and destroys the pages before it
 * resets the settings they show.
 */
#include "channel_strips_env.h"
#include "gui/channel/KeyFilter.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <memory>

namespace
{

using namespace channeltest;

class KeyFilterTest : public ChannelPageTest
{
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        select(inputStrip);
        CE->cfg->rta->eqdisp->setPos(0);
        // Models with a key filter, so the side chains keep their type.
        useModel(strip(inputStrip)->gate, 0);
        useModel(strip(secondInput)->gate, 0);
        useModel(strip(inputStrip)->dyn, 13);
        gatePage = std::make_unique<KeyFilter>(1206, 438, true);
        dynPage = std::make_unique<KeyFilter>(1206, 438, false);
        host.add(*gatePage);
        host.add(*dynPage);
    }
    void TearDown() override
    {
        // The pages go first, so they are no longer there to react to the resets below.
        gatePage.reset();
        dynPage.reset();
        CE->cfg->rta->eqdisp->setPos(0);
        // The filter type loop leaves the gate side chain on its last type; this puts it back to
        // 0.
        for (int pos : {inputStrip, secondInput}) strip(pos)->gatesc->type->setPos(0);
        ChannelPageTest::TearDown();
    }

    std::unique_ptr<KeyFilter> gatePage;
    std::unique_ptr<KeyFilter> dynPage;
};

TEST_F(KeyFilterTest, TheAnalyserDisplaySettingSplitsTheGraphArea)
{
    struct Layout
    {
        int step;
        juce::Rectangle<int> graph, analyser;
    };
    // Steps 1 to 3 share the 364-pixel height: 91 + 273, 121 + 242 (a pixel lost to rounding) and
    // 182 + 182. Steps 4 and 5 leave the graph its full area and lay the analyser over its lower
    // part. An empty rectangle means a hidden analyser.
    const Layout layouts[] = {
        {0, {4, 56, 840, 364}, {}},
        {1, {4, 147, 840, 273}, {4, 56, 840, 91}},
        {2, {4, 177, 840, 242}, {4, 56, 840, 121}},
        {3, {4, 238, 840, 182}, {4, 56, 840, 182}},
        {4, {4, 56, 840, 364}, {4, 283, 840, 136}},
        {5, {4, 56, 840, 364}, {4, 147, 840, 273}},
    };
    for (const Layout& l : layouts)
    {
        SCOPED_TRACE(l.step);
        CE->cfg->rta->eqdisp->setPos(l.step);
        // Both pages lay out alike.
        for (KeyFilter* page : {gatePage.get(), dynPage.get()})
        {
            const auto& analyser = *page->analyser;
            ASSERT_TRUE(guitest::pumpUntil(
                [&]
                {
                    // Bounds of a hidden analyser are not compared.
                    return page->graph->getBounds() == l.graph &&
                           analyser.isVisible() == !l.analyser.isEmpty() &&
                           (l.analyser.isEmpty() || analyser.getBounds() == l.analyser);
                }))
                << page->graph->getBounds().toString() << " " << analyser.getBounds().toString();
        }
    }
}

TEST_F(KeyFilterTest, OnlyBandPassAndNotchShowTheQ)
{
    ae::Cdynsidechain* sc = strip(inputStrip)->gatesc;
    for (int type = 0; type < sc->type->steps(); ++type)
    {
        SCOPED_TRACE(sc->type->getEnum(type, false));
        sc->type->setPos(type);
        settle();
        EXPECT_EQ(gatePage->qEncoder->isVisible(), type > 2);
        EXPECT_TRUE(gatePage->freqEncoder->isVisible());
    }
}

TEST_F(KeyFilterTest, EveryWidgetFollowsTheSelectedStrip)
{
    // The pages were built with inputStrip selected, so a pointer left on that strip's side chain
    // fails below.
    select(secondInput);
    ae::Cdynsidechain* gatesc = strip(secondInput)->gatesc;
    ae::Cdynsidechain* dynsc = strip(secondInput)->dynsc;
    EXPECT_EQ(gatePage->filterType->listener.get_par(), gatesc->type);
    EXPECT_EQ(gatePage->keySolo->listener.get_par(), gatesc->solo);
    EXPECT_EQ(gatePage->freqEncoder->listener.get_par(), gatesc->f);
    EXPECT_EQ(gatePage->qEncoder->listener.get_par(), gatesc->q);
    EXPECT_EQ(gatePage->graph->keyFilter, gatesc);
    EXPECT_EQ(gatePage->typeListener.get_par(), gatesc->type);
    EXPECT_EQ(dynPage->filterType->listener.get_par(), dynsc->type);
    EXPECT_EQ(dynPage->freqEncoder->listener.get_par(), dynsc->f);
    EXPECT_EQ(dynPage->graph->keyFilter, dynsc);
}

TEST_F(KeyFilterTest, CloseReturnsToTheOpeningPage)
{
    for (const auto& [page, back] : {std::pair{gatePage.get(), 2}, std::pair{dynPage.get(), 3}})
    {
        // Index 9 shows the gate key filter and 10 the dynamics one; closing leads to 2 and 3.
        CE->pageidx->setPos(page->isGate ? 9 : 10);
        page->buttonClicked(page->closeButton.get());
        EXPECT_EQ(CE->pageidx->getPos(), back);
    }
}

TEST_F(KeyFilterTest, AStripWithoutThatSideChainSendsTheEditorBack)
{
    // A bus has no gate: the gate key filter page sends either key filter page back.
    for (const auto& [shown, back] : {std::pair{9, 2}, std::pair{10, 3}})
    {
        SCOPED_TRACE(shown);
        // The previous round ends on the bus, so each round starts again from a strip that has the
        // side chain.
        select(inputStrip);
        CE->pageidx->setPos(shown);
        select(busStrip);
        EXPECT_EQ(CE->pageidx->getPos(), back);
        EXPECT_EQ(gatePage->freqEncoder->listener.get_par(), nullptr);
        EXPECT_FALSE(gatePage->qEncoder->isVisible());
    }

    // A strip without a dynamics side chain does the same on the dynamics key filter page.
    ae::Cchannel* bus = strip(busStrip);
    ae::Cdynsidechain* dynsc = bus->dynsc;
    select(inputStrip);
    // Fakes a missing side chain; inputStrip is selected meanwhile, so selecting the bus is a real
    // change.
    bus->dynsc = nullptr;
    CE->pageidx->setPos(10);
    select(busStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
    EXPECT_EQ(dynPage->freqEncoder->listener.get_par(), nullptr);
    EXPECT_FALSE(dynPage->freqEncoder->isVisible());
    // With no side chain there is no type to choose, so the click must open no menu.
    dynPage->buttonClicked(dynPage->filterType.get());
    EXPECT_TRUE(guitest::callOuts().empty());
    // The checks above are EXPECTs, which carry on after a failure, so the pointer is put back
    // even then.
    bus->dynsc = dynsc;
}

} // namespace
