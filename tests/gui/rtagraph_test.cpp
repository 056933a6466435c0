/*
 * Tests the analyser graph through the pixels it paints, the numbers behind its bars, and the
 * source and tap it requests as page and channel change. Two sets of parameters are in play:
 * rtasrc, rtatap and rtadecay hold the request, while src, tap and dec hold what the console
 * reports. The status text compares both with what the graph itself wants and is empty when they
 * match. Most tests call listener_callback directly after changing a parameter, so they need not
 * wait for the message thread.
 */
#include "graph_test_env.h"
#include "gui/base/ViewState.h"
#include "gui/routing/Monitor.h"
#include "gui/widgets/RtaGraph.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <tuple>

namespace
{
using gui_modules::RtaGraph;

class RtaGraphTest : public graphtest::GraphTest
{
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        // The bands live in the shared engine, so values from an earlier test would add bars or
        // move the peak.
        std::fill(std::begin(AE->fx->rta), std::end(AE->fx->rta), int16_t{0});
        CE->selidx->setPos(0);
        CE->pageidx->setInt(0);
        // The display must be on, since a graph with it off sends no request to the console.
        rtacfg()->eqdisp->setPos(1);
        agree(1, 0);
    }
    void TearDown() override
    {
        rtacfg()->eqdisp->setPos(0);
        GraphTest::TearDown();
    }
    static ae::Crtacfg* rta() { return AE->cfg->rta; }
    static ce::Crtaconfig* rtacfg() { return CE->cfg->rta; }
    // The console reports doing what the editor asked: source and tap.
    static void agree(int src, int tap)
    {
        rta()->rtasrc->setInt(src);
        rta()->rtatap->setPos(tap);
        rta()->src->setInt(src);
        rta()->tap->setPos(tap);
        // The reported decay is matched too, because a difference in decay alone is enough to
        // bring up the status text.
        rta()->dec->setPos(rta()->rtadecay->getPos());
    }
    // Paints onto a cleared image and looks at every second pixel in each direction. The narrowest
    // bar is 2 pixels wide, so it cannot fall between the sampled columns. The inner scope ends
    // the Graphics object before the pixels are read.
    static bool blank(RtaGraph& g)
    {
        juce::Image image(juce::Image::ARGB, g.getWidth(), g.getHeight(), true);
        {
            juce::Graphics gr(image);
            g.paintEntireComponent(gr, true);
        }
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                if (image.getPixelAt(x, y).getAlpha() != 0) return false;
        return true;
    }
    guitest::Host host{1200, 400};
};

TEST_F(RtaGraphTest, OfflineTheGraphIsBlankTextIncluded)
{
    RtaGraph g(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    host.add(g);
    AE->fx->rta[40] = 4096;
    rta()->src->setInt(9);
    // Shows that there is text to draw, so the blank picture comes from being offline and not from
    // having nothing to say.
    ASSERT_FALSE(g.statusText().isEmpty());
    EXPECT_TRUE(blank(g));
    ncl::setOnline(true);
    EXPECT_FALSE(blank(g));
}

TEST_F(RtaGraphTest, BarsSitOnTheirBandsAtEveryLaidOutWidth)
{
    ncl::setOnline(true);
    agree(1, 0);
    AE->fx->rta[3] = 4096;
    // {width, left edge of bar 3, bar width}; other widths draw nothing.
    const std::tuple<int, int, int> cases[] = {
        {360, 11, 2}, {840, 26, 6}, {960, 29, 7}, {1080, 33, 8}, {1000, -1, 0}};
    for (const auto& [w, left, bar] : cases)
    {
        RtaGraph g(w, 364, 0xE7D600, 255, true);
        // Matches the source set by agree, as a mismatch would bring up the status text.
        g.wantedSource = 1;
        juce::Image image(juce::Image::ARGB, w, 364, true);
        {
            juce::Graphics gr(image);
            g.paintEntireComponent(gr, true);
        }
        if (left < 0)
        {
            EXPECT_TRUE(blank(g)) << w;
            continue;
        }
        // At full scale the bar fills the height, so its corners can be probed in rows 0 and 363.
        // At width 840 columns 26 and 31 must be solid, and columns 25 and 32 clear.
        EXPECT_EQ(image.getPixelAt(left, 0).getAlpha(), 255) << w;
        EXPECT_EQ(image.getPixelAt(left + bar - 1, 363).getAlpha(), 255) << w;
        EXPECT_EQ(image.getPixelAt(left - 1, 363).getAlpha(), 0) << w;
        EXPECT_EQ(image.getPixelAt(left + bar, 363).getAlpha(), 0) << w;
    }
}

TEST_F(RtaGraphTest, BarsScaleFullScaleToTheHeight)
{
    RtaGraph g(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    // The height is value * 364 / 4096, rounded down: 11 gives 0.98 and so 0, 12 gives 1.07 and so
    // 1.
    const std::tuple<int16_t, int> cases[] = {{4096, 364}, {2048, 182}, {11, 0}, {12, 1}, {0, 0}};
    for (const auto& [v, h] : cases)
    {
        AE->fx->rta[7] = v;
        EXPECT_EQ(g.barHeight(7), h) << v;
    }
}

TEST_F(RtaGraphTest, ThePeakIsTheLowestOfTheTallestBandsAboveAQuarter)
{
    RtaGraph g(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    // A quarter of full scale is 1024, so 1000 is too low to count and the result is -1. Bands 30
    // and 50 then tie at 3000 and the lower one wins, until band 60 exceeds both.
    AE->fx->rta[10] = 1000;
    EXPECT_EQ(g.peakBand(), -1);
    AE->fx->rta[30] = 3000;
    AE->fx->rta[50] = 3000;
    AE->fx->rta[20] = 2000;
    EXPECT_EQ(g.peakBand(), 30);
    AE->fx->rta[60] = 3100;
    EXPECT_EQ(g.peakBand(), 60);
}

TEST_F(RtaGraphTest, EachPageAsksForItsTap)
{
    RtaGraph g(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    host.add(g);
    struct Case
    {
        int page;
        ncl::Cpar* choice;
        int step;
        int tap;
    };
    // A null choice marks a page with one fixed tap. Elsewhere the parameter picks between two: on
    // page 4, step 0 gives 3 and step 1 gives 4.
    const Case cases[] = {
        {13, rtacfg()->chflttap, 1, 2},
        {13, rtacfg()->chflttap, 0, 0},
        {4, rtacfg()->cheqtap, 0, 3},
        {4, rtacfg()->cheqtap, 1, 4},
        {9, nullptr, 0, 6},
        {10, nullptr, 0, 7},
        {11, nullptr, 0, 8},
        {12, nullptr, 0, 9},
        {23, viewState().monitor.monsel.get(), 1, 12},
        {23, viewState().monitor.monsel.get(), 0, 11},
    };
    for (const auto& c : cases)
    {
        if (c.choice != nullptr) c.choice->setPos(c.step);
        CE->pageidx->setInt(c.page);
        g.listener_callback(1, nullptr);
        EXPECT_EQ(g.wantedTap, c.tap) << c.page << "/" << c.step;
        EXPECT_EQ(rta()->rtatap->getPos(), c.tap) << c.page << "/" << c.step;
    }
    // Another page leaves the wanted tap and the console's setting alone.
    CE->pageidx->setInt(2);
    // The last case left tap 11, so a page without a tap of its own shows here as no change.
    g.listener_callback(1, nullptr);
    EXPECT_EQ(g.wantedTap, 11);
    EXPECT_EQ(rta()->rtatap->getPos(), 11);
}

TEST_F(RtaGraphTest, TheSelectedChannelBecomesTheSource)
{
    RtaGraph g(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    host.add(g);
    CE->pageidx->setInt(13);
    // Channels count from 0 and sources from 1, so channel 6 becomes source 7.
    CE->selidx->setPos(6);
    g.listener_callback(0, nullptr);
    EXPECT_EQ(g.wantedSource, 7);
    EXPECT_EQ(static_cast<int>(rta()->rtasrc->value.load()), 7);
}

TEST_F(RtaGraphTest, WithTheDisplayOffTheConsolesSettingsStay)
{
    rtacfg()->eqdisp->setPos(0);
    RtaGraph g(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    host.add(g);
    // Set after the graph is hosted, with values no page in the loop would ask for, so a request
    // that slips through shows up as a change from 12 or 5.
    agree(12, 5);
    for (int page : {4, 13, 9})
    {
        CE->pageidx->setInt(page);
        CE->selidx->setPos(page);
        g.listener_callback(1, nullptr);
        g.listener_callback(0, nullptr);
        g.listener_callback(2, nullptr);
        EXPECT_EQ(static_cast<int>(rta()->rtasrc->value.load()), 12) << page;
        EXPECT_EQ(rta()->rtatap->getPos(), 5) << page;
    }
    EXPECT_EQ(g.statusText(), "RTA in use on another window!");
}

TEST_F(RtaGraphTest, TheTextSaysWhoHoldsTheAnalyser)
{
    RtaGraph g(360, 70, 0x4A90E2, 155, false);
    host.add(g);
    g.wantedSource = 1;
    g.wantedTap = 0;
    EXPECT_EQ(g.statusText(), "");
    // Only the report changes, so the console is not doing what was asked and the text points to
    // the mixer. When agree(2, 0) follows, the console does obey, but the request is not this
    // graph's, so another window must hold the analyser.
    rta()->src->setInt(3);
    EXPECT_EQ(g.statusText(), "RTA in use! Check mixer settings.");
    agree(1, 0);
    rta()->dec->setPos((rta()->rtadecay->getPos() + 1) % 3);
    EXPECT_EQ(g.statusText(), "RTA in use! Check mixer settings.");
    agree(2, 0);
    EXPECT_EQ(g.statusText(), "RTA in use on another window!");
    // An effect page whose unit sits on another channel than the selected one.
    agree(1, 0);
    // Unit 4 sits on a channel other than the selected one. The graph then wants source 5, the
    // unit index plus one, at the effect input, but must leave the request at source 1 and tap 0.
    AE->fx->units[4]->a_chn->setInt(9);
    CE->selidx->setPos(2);
    g.fxIndex = 4;
    g.listener_callback(0, nullptr);
    EXPECT_EQ(g.wantedSource, 5);
    EXPECT_EQ(g.wantedTap, RtaGraph::tapFxIn);
    EXPECT_EQ(static_cast<int>(rta()->rtasrc->value.load()), 1);
    EXPECT_EQ(rta()->rtatap->getPos(), 0);
    EXPECT_EQ(g.statusText(), "RTA in use! Select INSERTED channel.");
    // The effect units are shared engine state, so the assignment is taken back.
    AE->fx->units[4]->a_chn->setInt(0);
}

TEST_F(RtaGraphTest, OnlyAGraphOnScreenAsksForTheAnalyser)
{
    widgettest::MeterRequests requests;
    const std::tuple<int, int, bool> analyser{10, 0, false};
    RtaGraph hidden(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    AE->meterTrigger->notify();
    // An absent request cannot be waited for, so pending messages are run through before the count
    // is checked. In the second half the graph on screen has to produce the request, so the test
    // can wait for it.
    guitest::settle();
    EXPECT_EQ(requests.distinct().count(analyser), 0u);
    RtaGraph shown(840, 364, rtacfg()->eqdisp, rtacfg()->eqcol);
    host.add(shown);
    AE->meterTrigger->notify();
    guitest::pumpUntil([&] { return requests.distinct().count(analyser) == 1; });
    EXPECT_EQ(requests.distinct().count(analyser), 1u);
}

} // namespace
