#pragma once

// Shared set-up of the dynamics model page tests: a started engine whose first strip's gate and
// dynamics switch models, meter values injected while online, and the meter trigger fired.

#include "graph_test_env.h"
#include "gui/models/DynModel.h"
#include "gui/models/DynModelPage.h"
#include "model/audio/ae_channel.h"

namespace dynmodeltest
{

class DynModelTest : public graphtest::GraphTest
{
protected:
    void TearDown() override
    {
        for (auto* s : {AE->strips[0], AE->strips[1]})
        {
            s->dyn->setGain(0.0f);
            s->dyn->setState(0);
            s->dyn->setKeyLevel(0);
            s->dyn->on->setPos(0);
        }
        GraphTest::TearDown();
    }

    static ae::Cdynamics* dyn(int strip = 0) { return AE->strips[strip]->dyn; }
    static ae::Cdynamics* gate() { return AE->strips[0]->gate; }

    // Meter values as a packet leaves them; they are kept only while online.
    static void meters(ae::Cdynamics* d, float gain, int state = 0, int keyLevel = 0)
    {
        ncl::setOnline(true);
        d->setGain(gain);
        d->setState(state);
        d->setKeyLevel(keyLevel);
        ncl::setOnline(false);
    }

    // One meter packet's tick, delivered to every listener.
    static void tick()
    {
        AE->meterTrigger->notify();
        guitest::pump(10);
    }
};

} // namespace dynmodeltest
