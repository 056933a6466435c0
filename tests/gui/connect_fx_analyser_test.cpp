// The analyser of the graphic EQ and the combinator online, on the insert page of MAIN 1 as the
// channel area shows it: the page points the console's analyser at the unit in the insert, the
// console reports measuring it, and the strip draws the console's bars with no warning.

#include "connect_test_env.h"
#include "fx_test_env.h"
#include "gui/base/Page.h"
#include "gui/channel/HomeView.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxCombinator.h"
#include "gui/fx/FxGEQ.h"
#include "gui/fx/FxModel.h"
#include "gui/widgets/RtaGraph.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using gui_modules::RtaGraph;

constexpr int main1 = 64;
constexpr int unit3 = 2;
constexpr int fxInTap = 13;

class ConnectFxAnalyser : public connecttest::ConsoleTest
{
protected:
    void TearDown() override
    {
        home.reset();
        ConsoleTest::TearDown();
    }

    static bool anyBand()
    {
        return std::any_of(std::begin(AE->fx->rta), std::end(AE->fx->rta), [](int16_t v) { return v != 0; });
    }

    // The analyser of the page the insert page shows, once it shows the page of `code`.
    RtaGraph* shownAnalyser(int code)
    {
        auto* insert = dynamic_cast<InsertView*>(home->pageView(pages::number(Page::insert1)));
        if (insert == nullptr || insert->editor->shownCode() != code) return nullptr;
        FxModelBase* page = insert->editor->shownPage();
        if (auto* geq = dynamic_cast<FxGEQ*>(page)) return geq->rta.get();
        if (auto* combinator = dynamic_cast<FxCombinator*>(page)) return combinator->analyser.get();
        return nullptr;
    }

    // Whether the console measures the input of unit u, as asked and as it reports.
    static bool measures(int u)
    {
        const ae::Crtacfg* rta = AE->cfg->rta;
        return static_cast<int>(rta->rtasrc->value.load()) == u + 1 && rta->rtatap->getPos() == fxInTap &&
               static_cast<int>(rta->src->value.load()) == u + 1 && rta->tap->getPos() == fxInTap &&
               rta->dec->getPos() == rta->rtadecay->getPos();
    }

    // Points the console's analyser at channel 3's input, as another page would.
    void pointElsewhere()
    {
        ae::Crtacfg* rta = AE->cfg->rta;
        rta->rtasrc->setInt(3, false, 0);
        rta->rtatap->setPos(0, false, 0);
        ASSERT_TRUE(guitest::pumpUntil(
            [&] { return rta->src->value.load() == 3.0f && rta->tap->getPos() == 0; }, 20000))
            << "the console does not report the analyser it was asked for";
    }

    guitest::Host host{1300, 500};
    std::unique_ptr<HomeView> home;
};

TEST_F(ConnectFxAnalyser, TheInsertPageOfMain1PointsTheConsolesAnalyserAtItsUnit)
{
    // The simulated console's analyser words sit near -78 dB: lift them into the display range.
    ae::Crtacfg* rta = AE->cfg->rta;
    rta->rtaauto->setPos(0);
    rta->rtadet->setPos(0);
    rta->rtarange->setPos(1);
    rta->rtagain->set(50.0f);
    CE->pageidx->setPos(pages::number(Page::mixView));
    (*engine)->wait_idle();
    ASSERT_TRUE(goOnline());

    home = std::make_unique<HomeView>(nullptr);
    home->setBounds(0, 0, 1230, 440);
    host.add(*home);

    struct Case
    {
        const char* model;
        int code;
        // The user comes to the page after the unit was inserted, or inserts it on the page.
        bool insertFirst;
    };
    const Case cases[] = {{"GRAPHIC EQ", 37, true},
                          {"COMBINATOR", 47, true},
                          {"GRAPHIC EQ", 37, false},
                          {"COMBINATOR", 47, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + (c.insertFirst ? ", inserted first" : ", inserted on the page"));
        CE->selidx->setPos(0);
        CE->pageidx->setPos(pages::number(Page::mixView));
        fxtest::strip(main1)->preins->ins->setPos(0);
        ASSERT_TRUE(guitest::pumpUntil([] { return fxtest::unit(unit3)->a_chn->getPos() == 0; }, 20000));
        pointElsewhere();
        ASSERT_TRUE(fxtest::useModel(unit3, c.code));
        const auto insert = [] { fxtest::strip(main1)->preins->ins->setPos(unit3 + 1); };
        if (c.insertFirst) insert();
        CE->selidx->setPos(main1);
        CE->pageidx->setPos(pages::number(Page::insert1));
        if (!c.insertFirst) insert();
        // The console places the unit in the insert and says so.
        ASSERT_TRUE(
            guitest::pumpUntil([] { return fxtest::unit(unit3)->a_chn->getPos() == main1 + 1; }, 20000));
        RtaGraph* graph = nullptr;
        ASSERT_TRUE(guitest::pumpUntil([&] { return (graph = shownAnalyser(c.code)) != nullptr; }, 20000));
        ASSERT_TRUE(graph->isShowing());

        EXPECT_TRUE(guitest::pumpUntil([&] { return measures(unit3); }, 20000))
            << "asked " << AE->cfg->rta->rtasrc->value.load() << "/" << AE->cfg->rta->rtatap->getPos()
            << ", reported " << AE->cfg->rta->src->value.load() << "/" << AE->cfg->rta->tap->getPos();
        EXPECT_EQ(graph->statusText(), "");

        std::fill(std::begin(AE->fx->rta), std::end(AE->fx->rta), int16_t{0});
        ASSERT_TRUE(guitest::pumpUntil(anyBand, 30000)) << "no analyser packet arrived";
        int drawn = -1;
        for (int j = 0; j < RtaGraph::bands - 1 && drawn < 0; ++j)
            if (graph->barHeight(j) > 0) drawn = j;
        ASSERT_GE(drawn, 0);
        const auto [barWidth, offset] = graph->barLayout();
        const int pitch = graph->getWidth() / RtaGraph::bands;
        juce::Image image(juce::Image::ARGB, graph->getWidth(), graph->getHeight(), true);
        {
            juce::Graphics g(image);
            graph->paintEntireComponent(g, true);
        }
        EXPECT_GT(image.getPixelAt(pitch - offset + drawn * pitch + barWidth / 2, graph->getHeight() - 1)
                      .getAlpha(),
                  0)
            << "bar " << drawn << " is not drawn";
    }
}

} // namespace
