// The dynamic-EQ page online: a change of its band redesigns the static curve at once, while the
// live curve and the graph's repaint wait for the simulated console's next meter packet.

#include "connect_test_env.h"
#include "gui/models/DynDeqPages.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"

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
        return guitest::pumpUntil([this, until = packets + n] { return packets >= until; }, 8000);
    }

    static std::vector<float> staticCurve(const gui_modules::DynEqGraph& graph)
    {
        std::vector<float> rows;
        for (int i = 0; i < graph.getWidth(); i += 8) rows.push_back(graph.curveRow(i, false));
        return rows;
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
    host.add(page);
    page.setParams(d);
    page.resized();
    ncl::Clistener meterTicks(this, AE->meterTrigger, 0);
    ASSERT_TRUE(nextPackets(2)) << "no meter packet arrived";

    // The console holds its packets back; those on their way are drained.
    console.cmd("meters 600000 1");
    guitest::pump(300);
    auto* recorder = new guitest::RepaintRecorder;
    page.graph.setCachedComponentImage(recorder);
    recorder->areas.clear();
    const int heldAt = packets;
    const auto before = staticCurve(page.graph);
    ncl::Cpar* frequency = d->slots[6];
    frequency->setPos(frequency->getPos() < frequency->steps() / 2 ? frequency->steps() * 3 / 4
                                                                   : frequency->steps() / 4);
    ASSERT_TRUE(guitest::pumpUntil([&] { return staticCurve(page.graph) != before; }, 4000));
    guitest::pump(50);
    ASSERT_EQ(packets, heldAt) << "a packet slipped through";
    EXPECT_TRUE(recorder->areas.empty());

    console.cmd("meters 20 1");
    ASSERT_TRUE(nextPackets(1));
    EXPECT_FALSE(recorder->areas.empty());
    page.graph.setCachedComponentImage(nullptr);
}

} // namespace
