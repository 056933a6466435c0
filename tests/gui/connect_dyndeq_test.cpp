// The dynamic-EQ pages online (the dynamics model's and the effect rack's triple dynamic EQ and
// speaker manager): a change of a band redesigns the static curve at once, while the live curve and
// the graph's repaint wait for the simulated console's next meter packet.

#include "connect_test_env.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/fx/FxTripleDeq.h"
#include "gui/models/DynDeqPages.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class ConnectDynDeq : public connecttest::ConsoleTest, public ncl::ClistenCallbackHandler
{
protected:
    void listener_callback(int, ncl::Cnode*) override { ++packets; }

    bool nextPackets(int n)
    {
        return guitest::pumpUntil([this, until = packets + n] { return packets >= until; }, 30000);
    }

    static std::vector<float> staticCurve(const gui_modules::DynEqGraph& graph)
    {
        std::vector<float> rows;
        for (int i = 0; i < graph.getWidth(); i += 8) rows.push_back(graph.curveRow(i, false));
        return rows;
    }

    // `page`, bound, shows `graph`: a change of `par` redesigns the graph at once and repaints it
    // only with the next packet.
    void expectCurveWaitsForAPacket(juce::Component& page, gui_modules::DynEqGraph& graph, ncl::Cpar* par)
    {
        host.add(page);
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
        ASSERT_TRUE(guitest::pumpUntil([&] { return staticCurve(graph) != before; }));
        guitest::pump(50);
        ASSERT_EQ(packets, heldAt) << "a packet slipped through";
        EXPECT_TRUE(recorder->areas.empty());

        console.cmd("meters 20 1");
        ASSERT_TRUE(nextPackets(1));
        EXPECT_FALSE(recorder->areas.empty());
        graph.setCachedComponentImage(nullptr);
    }

    // Effect unit 0 runs `code`; the page shows it.
    void useEffect(int code)
    {
        ae::Cfxunit* u = AE->fx->units[0];
        for (int i = 0; i < u->mdl->steps(); ++i)
            if (u->getModelCode(i) == code) u->mdl->setPos(i);
        CE->fxsel->setPos(0);
    }

    int packets = 0;
    guitest::Host host{1200, 400};
};

TEST_F(ConnectDynDeq, OnlineTheLiveCurveWaitsForTheNextMeterPacket)
{
    ASSERT_TRUE(goOnline());
    ae::Cdynamics* d = AE->strips[0]->dyn;
    for (int i = 0; i < d->mdl->steps(); ++i)
        if (d->getModelCode(i) == 5) d->mdl->setPos(i);
    d->slots[4]->setPos(1);
    (*engine)->wait_idle();
    guitest::pump(20);

    DynDeq page;
    page.setParams(d);
    expectCurveWaitsForAPacket(page, page.graph, d->slots[6]);
}

TEST_F(ConnectDynDeq, TheTripleDeqEffectsCurveFollowsTheNextMeterPacket)
{
    ASSERT_TRUE(goOnline());
    useEffect(52);
    // Band 1 a 6 dB peak, whose frequency then moves.
    ncl::Cpar** p = AE->fx->units[0]->slots;
    p[4]->setPos(1);
    p[5]->set(6.0f);
    (*engine)->wait_idle();
    guitest::pump(20);
    FxTripleDeq page;
    page.setParams(nullptr, p);
    expectCurveWaitsForAPacket(page, *page.graph, p[6]);
    page.setParams(nullptr, nullptr);
}

TEST_F(ConnectDynDeq, TheSpeakerManagersCurveFollowsTheNextMeterPacket)
{
    ASSERT_TRUE(goOnline());
    useEffect(51);
    (*engine)->wait_idle();
    guitest::pump(20);
    FxSpeakerPro page;
    ncl::Cpar** p = AE->fx->units[0]->slots;
    page.setParams(nullptr, p);
    // The tilt's gain.
    expectCurveWaitsForAPacket(page, *page.graph, p[5]);
    page.setParams(nullptr, nullptr);
}

} // namespace
