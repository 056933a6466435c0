// The analyser graph online: the simulated console's analyser packets reach the bars while the
// graph is on screen, and a graph off screen keeps the analyser meter unsubscribed.

#include "connect_test_env.h"
#include "gui/widgets/RtaGraph.h"
#include "link/meter_handler.h"
#include "link/meter_layout.h"
#include "model/audio/ae_config.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using gui_modules::RtaGraph;

class ConnectRtaGraph : public connecttest::ConsoleTest
{
protected:
    static bool anyBand()
    {
        return std::any_of(std::begin(AE->fx->rta), std::end(AE->fx->rta), [](int16_t v) { return v != 0; });
    }

    guitest::Host host{1000, 400};
};

TEST_F(ConnectRtaGraph, BarsFollowTheConsolesAnalyserOnlyWhileTheGraphIsShown)
{
    // The simulated console's analyser words sit near -78 dB: lift them into the display range.
    ae::Crtacfg* analyser = AE->cfg->rta;
    analyser->rtaauto->setPos(0);
    analyser->rtadet->setPos(0);
    analyser->rtarange->setPos(1);
    analyser->rtagain->set(50.0f);
    (*engine)->wait_idle();
    ASSERT_TRUE(goOnline());
    const auto rtaCfg = CE->cfg->rta;
    auto hidden = std::make_unique<RtaGraph>(840, 364, rtaCfg->eqdisp, rtaCfg->eqcol);
    // Meter packets keep coming for the strips; nothing asks the console for the analyser.
    bool asked = false;
    const auto until = juce::Time::getMillisecondCounter() + 800;
    guitest::pumpUntil(
        [&]
        {
            asked = asked || (ruv::mtr->getWanted(ruv::meterRtaGroup) & 1u) != 0;
            return juce::Time::getMillisecondCounter() > until;
        },
        2000);
    EXPECT_FALSE(asked);
    EXPECT_EQ(AE->fx->getRtaLevels()[0], 0);
    EXPECT_FALSE(anyBand());

    RtaGraph shown(840, 364, rtaCfg->eqdisp, rtaCfg->eqcol);
    host.add(shown);
    ASSERT_TRUE(guitest::pumpUntil(anyBand, 30000)) << "no analyser packet arrived";
    EXPECT_NE(ruv::mtr->getWanted(ruv::meterRtaGroup) & 1u, 0u);
    int drawn = -1;
    for (int j = 0; j < RtaGraph::bands - 1; ++j)
    {
        EXPECT_EQ(shown.barHeight(j), AE->fx->rta[j] * 364 / 4096) << j;
        if (drawn < 0 && shown.barHeight(j) > 0) drawn = j;
    }
    ASSERT_GE(drawn, 0);
    juce::Image image(juce::Image::ARGB, 840, 364, true);
    {
        juce::Graphics g(image);
        shown.paintEntireComponent(g, true);
    }
    // Bar j starts at column 5 + 7 j on the 840-pixel graph and stands on the bottom row.
    EXPECT_GT(image.getPixelAt(5 + 7 * drawn + 2, 363).getAlpha(), 0);
}

} // namespace
