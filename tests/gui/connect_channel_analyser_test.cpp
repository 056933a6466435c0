// The analyser of the channel pages online, with the pages in the channel section as the main
// window has them: the page that shows an analyser points the console's analyser at the selected
// channel and the page's tap, the console reports measuring it, and the graph shows no warning;
// on the page's first showing, after a change of page, channel or display, and after going online.

#include "connect_test_env.h"
#include "gui/base/Page.h"
#include "gui/base/PageViews.h"
#include "gui/channel/EqSetup.h"
#include "gui/channel/EqView.h"
#include "gui/channel/HomeView.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/VexoButton.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae_config.h"
#include "model/control/ce_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using gui_modules::RtaGraph;

class ConnectChannelAnalyser : public connecttest::ConsoleTest
{
protected:
    // The channel section's page area as the main window has it: the view of the page index,
    // built the first time that page shows.
    class SectionPages : public juce::Component, public ncl::ClistenCallbackHandler
    {
    public:
        SectionPages() : views(*this, nullptr)
        {
            setSize(1400, 488);
            listener.assign(CE->pageidx);
        }
        ~SectionPages() override { listener.reassign(nullptr); }

        void listener_callback(int, ncl::Cnode*) override { views.show(CE->pageidx->getPos()); }

        // The built view of `page`, a page of the home area or of the section itself.
        juce::Component* view(Page page) const
        {
            if (!pages::isChannelPage(pages::number(page))) return views.builtView(pages::number(page));
            auto* home = dynamic_cast<HomeView*>(views.builtView(pages::number(Page::eq)));
            return home != nullptr ? home->pageView(pages::number(page)) : nullptr;
        }
        HomeView& home() const { return *dynamic_cast<HomeView*>(views.builtView(pages::number(Page::eq))); }
        EqView* eqPage() const { return dynamic_cast<EqView*>(view(Page::eq)); }

    private:
        PageViews views;
        ncl::Clistener listener{this, nullptr, 0};
    };

    static constexpr int eqField = 4;
    static constexpr int dynamicsField = 3;
    static constexpr int displayOff = 0;
    static constexpr int halfDisplay = 3;
    static constexpr int postEqTap = 4;
    static constexpr int elsewhere = 31;
    // The mixer's strips of input channels 2 and 5.
    static constexpr int channels[2] = {1, 4};

    void SetUp() override
    {
        ConsoleTest::SetUp();
        CE->cfg->rta->eqdisp->setPos(halfDisplay);
        CE->cfg->rta->cheqtap->setPos(1);
        CE->selidx->setPos(channels[0]);
        CE->pageidx->setPos(pages::number(Page::mixView));
        (*engine)->wait_idle();
        for (int k = 0; k < 2; ++k)
        {
            mixStrips[k] = std::make_unique<ChannelStrip>(64, 432, channels[k], false);
            mixStrips[k]->setChannel(channels[k]);
            host.add(*mixStrips[k], 1400 + 64 * k, 0);
        }
        makeSection();
    }

    void TearDown() override
    {
        for (auto& s : mixStrips) s.reset();
        section.reset();
        ConsoleTest::TearDown();
    }

    // A section whose pages are not built yet.
    void makeSection()
    {
        section.reset();
        section = std::make_unique<SectionPages>();
        host.add(*section);
    }

    // Clicks field `field` of a strip as the user does.
    static void clickField(ChannelStrip& strip, int field)
    {
        guitest::clickAndWait(*strip.getClickArea(strip.getFieldOrder()[static_cast<size_t>(field)]));
    }

    // Whether the console measures channel `strip` (0-based) at `tap`, as asked and as it reports.
    static bool measures(int strip, int tap)
    {
        const ae::Crtacfg* rta = AE->cfg->rta;
        return static_cast<int>(rta->rtasrc->value.load()) == strip + 1 && rta->rtatap->getPos() == tap &&
               static_cast<int>(rta->src->value.load()) == strip + 1 && rta->tap->getPos() == tap;
    }

    static std::string analyserState()
    {
        const ae::Crtacfg* rta = AE->cfg->rta;
        return "asked " + std::to_string(rta->rtasrc->value.load()) + "/" +
               std::to_string(rta->rtatap->getPos()) + ", reported " +
               std::to_string(rta->src->value.load()) + "/" + std::to_string(rta->tap->getPos());
    }

    // Points the console's analyser at channel 31's input, as another window would.
    static void pointElsewhere()
    {
        ae::Crtacfg* rta = AE->cfg->rta;
        rta->rtasrc->setInt(elsewhere, false, 0);
        rta->rtatap->setPos(0, false, 0);
        ASSERT_TRUE(guitest::pumpUntil(
            [&] { return rta->src->value.load() == elsewhere && rta->tap->getPos() == 0; }, 20000))
            << "the console does not report the analyser it was asked for";
    }

    // Waits for the analyser of the page to come on screen and for the console to measure what the
    // page is about.
    static void expectMeasured(const RtaGraph& graph, int strip, int tap)
    {
        ASSERT_TRUE(guitest::pumpUntil([&] { return graph.isShowing(); }, 20000))
            << "the page's analyser is not on screen";
        EXPECT_TRUE(guitest::pumpUntil([&] { return measures(strip, tap); }, 20000)) << analyserState();
        EXPECT_EQ(graph.statusText(), "");
    }

    // The analyser among the children of a page.
    static RtaGraph* analyserIn(juce::Component* c)
    {
        if (c == nullptr) return nullptr;
        if (auto* graph = dynamic_cast<RtaGraph*>(c)) return graph;
        for (juce::Component* child : c->getChildren())
            if (RtaGraph* graph = analyserIn(child)) return graph;
        return nullptr;
    }

    void expectEqMeasured(int strip)
    {
        ASSERT_TRUE(guitest::pumpUntil([&] { return section->eqPage() != nullptr; }, 20000));
        expectMeasured(section->eqPage()->rta, strip, postEqTap);
    }

    // Sets the analyser display in the EQ page's settings panel, opened as its SET-UP button does.
    void chooseDisplay(int step)
    {
        EqSetup& panel = section->eqPage()->setup;
        CE->tool->setPos(1);
        ASSERT_TRUE(guitest::pumpUntil([&] { return panel.isShowing(); }));
        guitest::clickAndWait(panel.sizeButton());
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
        auto* list = dynamic_cast<gui_modules::VexoListBox*>(guitest::callOuts()[0]->getChildComponent(0));
        ASSERT_NE(list, nullptr);
        list->mouseDown(guitest::mouseEvent(*list, 20, list->rowHeight * step + list->rowHeight / 2));
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
        EXPECT_EQ(CE->cfg->rta->eqdisp->getPos(), step);
        guitest::clickAndWait(panel.closeButton());
        ASSERT_TRUE(guitest::pumpUntil([&] { return !panel.isVisible(); }));
    }

    guitest::Host host{1600, 500};
    std::unique_ptr<SectionPages> section;
    std::unique_ptr<ChannelStrip> mixStrips[2];
};

TEST_F(ConnectChannelAnalyser, TheEqPagePointsTheConsolesAnalyserAtItsChannel)
{
    ASSERT_TRUE(goOnline());
    pointElsewhere();
    {
        SCOPED_TRACE("first shown, from the mixer");
        clickField(*mixStrips[0], eqField);
        expectEqMeasured(channels[0]);
    }
    ChannelStrip& homeStrip = section->home().getStrip();
    {
        SCOPED_TRACE("back from the dynamics page");
        clickField(homeStrip, dynamicsField);
        ASSERT_TRUE(guitest::pumpUntil([&] { return !section->eqPage()->isVisible(); }));
        pointElsewhere();
        clickField(homeStrip, eqField);
        expectEqMeasured(channels[0]);
    }
    {
        SCOPED_TRACE("another channel's EQ");
        pointElsewhere();
        clickField(*mixStrips[1], eqField);
        expectEqMeasured(channels[1]);
    }
    {
        SCOPED_TRACE("the display switched on");
        chooseDisplay(displayOff);
        ASSERT_TRUE(guitest::pumpUntil([&] { return !section->eqPage()->rta.isVisible(); }));
        pointElsewhere();
        chooseDisplay(halfDisplay);
        expectEqMeasured(channels[1]);
    }
    {
        SCOPED_TRACE("back from the mixer");
        CE->pageidx->setPos(pages::number(Page::mixView));
        ASSERT_TRUE(guitest::pumpUntil([&] { return !section->eqPage()->rta.isShowing(); }));
        pointElsewhere();
        clickField(*mixStrips[0], eqField);
        expectEqMeasured(channels[0]);
    }
}

TEST_F(ConnectChannelAnalyser, GoingOnlineWhileTheEqPageShowsPointsTheConsolesAnalyser)
{
    clickField(*mixStrips[0], eqField);
    ASSERT_TRUE(guitest::pumpUntil(
        [&] { return section->eqPage() != nullptr && section->eqPage()->rta.isShowing(); }));
    // Another window took the analyser while the editor was offline.
    AE->cfg->rta->rtasrc->setInt(elsewhere, false, 0);
    AE->cfg->rta->rtatap->setPos(0, false, 0);
    ASSERT_TRUE(goOnline());
    expectEqMeasured(channels[0]);
}

// Each page with an analyser as the first channel page the section shows, reached through the page
// index as the surface's page buttons and user controls do.
TEST_F(ConnectChannelAnalyser, EveryAnalyserPageShownFirstPointsTheConsolesAnalyser)
{
    ASSERT_TRUE(goOnline());
    CE->cfg->rta->chflttap->setPos(1);
    struct Case
    {
        Page page;
        int tap;
    };
    const Case cases[] = {{Page::eq, postEqTap}, {Page::gateKey, 6}, {Page::dynamicsKey, 7},
                          {Page::crossover, 8},  {Page::preEq, 9},   {Page::filter, 2},
                          {Page::monitorEq, 11}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("page " + std::to_string(pages::number(c.page)));
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::pump(20);
        makeSection();
        pointElsewhere();
        CE->pageidx->setPos(pages::number(c.page));
        RtaGraph* graph = nullptr;
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return (graph = analyserIn(section->view(c.page))) != nullptr; }));
        expectMeasured(*graph, channels[0], c.tap);
    }
}

} // namespace
