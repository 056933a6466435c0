// The dynamic-EQ effect pages online: a change inside the unit redesigns the response at once,
// while the live curve and its repaint wait for the simulated console's next meter packet.

#include "connect_test_env.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/fx/FxTripleDeq.h"
#include "gui/widgets/DynEqGraph.h"
#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class ConnectFxPages : public connecttest::ConsoleTest, public ncl::ClistenCallbackHandler
{
protected:
    void listener_callback(int, ncl::Cnode*) override { ++packets; }

    bool nextPackets(int n)
    {
        return guitest::pumpUntil([this, until = packets + n] { return packets >= until; }, 8000);
    }

    static std::vector<float> staticCurve(const gui_modules::DynEqGraph& graph)
    {
        std::vector<float> rows;
        for (int i = 0; i < graph.getWidth(); i += 8) rows.push_back(graph.curveRow(i, false));
        return rows;
    }

    static void useModel(int code)
    {
        ae::Cfxunit* u = AE->fx->units[0];
        for (int i = 0; i < u->mdl->steps(); ++i)
            if (u->getModelCode(i) == code) u->mdl->setPos(i);
    }

    // The page shows unit 0; a change of `par` redesigns its graph at once and repaints it only
    // with the next packet.
    void expectCurveWaitsForAPacket(FxModelBase& page, gui_modules::DynEqGraph& graph, ncl::Cpar* par)
    {
        host.add(page);
        CE->fxsel->setPos(0);
        page.setParams(nullptr, AE->fx->units[0]->slots);
        page.resized();
        ncl::Clistener meterTicks(this, AE->meterTrigger, 0);
        ASSERT_TRUE(nextPackets(2)) << "no meter packet arrived";

        // The console holds its packets back; those on their way are drained.
        console.cmd("meters 600000 1");
        guitest::pump(300);
        auto* recorder = new guitest::RepaintRecorder;
        graph.setCachedComponentImage(recorder);
        recorder->areas.clear();
        const int heldAt = packets;
        const auto before = staticCurve(graph);
        par->setPos(par->getPos() < par->steps() / 2 ? par->steps() * 3 / 4 : par->steps() / 4);
        ASSERT_TRUE(guitest::pumpUntil([&] { return staticCurve(graph) != before; }, 4000));
        guitest::pump(50);
        ASSERT_EQ(packets, heldAt) << "a packet slipped through";
        EXPECT_TRUE(recorder->areas.empty());

        console.cmd("meters 20 1");
        ASSERT_TRUE(nextPackets(1));
        EXPECT_FALSE(recorder->areas.empty());
        graph.setCachedComponentImage(nullptr);
        page.setParams(nullptr, nullptr);
    }

    int packets = 0;
    guitest::Host host{1200, 400};
};

TEST_F(ConnectFxPages, TheTripleDeqCurveFollowsTheNextMeterPacket)
{
    ASSERT_TRUE(goOnline());
    useModel(52);
    // Band 1 a 6 dB peak, whose frequency then moves.
    AE->fx->units[0]->slots[4]->setPos(1);
    AE->fx->units[0]->slots[5]->set(6.0f);
    (*engine)->wait_idle();
    guitest::pump(20);
    FxTripleDeq page;
    expectCurveWaitsForAPacket(page, *page.graph, AE->fx->units[0]->slots[6]);
}

TEST_F(ConnectFxPages, TheSpeakerCurveFollowsTheNextMeterPacket)
{
    ASSERT_TRUE(goOnline());
    useModel(51);
    (*engine)->wait_idle();
    guitest::pump(20);
    FxSpeakerPro page;
    // The tilt's gain.
    expectCurveWaitsForAPacket(page, *page.graph, AE->fx->units[0]->slots[5]);
}

} // namespace
