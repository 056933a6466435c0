#pragma once

// Shared set-up of the response-graph tests: a started engine offline, so that parameter changes
// reach the model's sections, and a way to wait for them.

#include "core/online_state.h"
#include "gui_test_util.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <memory>

namespace graphtest
{

class GraphTest : public guitest::GuiTest
{
protected:
    static void SetUpTestSuite()
    {
        guitest::startGui();
        engine = std::make_unique<vexotest::ScopedEngine>(true);
    }
    static void TearDownTestSuite() { engine.reset(); }

    void SetUp() override
    {
        ncl::setOnline(false);
        CE->guiprefs->mousewheelon->setPos(1);
    }
    void TearDown() override
    {
        ncl::setOnline(false);
        CE->guiprefs->mousewheelon->setPos(0);
        guitest::settle();
    }

    // Lets the update thread design what the last changes asked for, then the listeners run.
    static void settle()
    {
        vexotest::settleTree(AE);
        guitest::settle();
    }

    // Switches a gate or dynamics unit to the model with this code.
    static void useModel(ae::Cdynamics* unit, int code)
    {
        for (int i = 0; i < unit->mdl->steps(); ++i)
            if (unit->getModelCode(i) == code)
            {
                unit->mdl->setPos(i);
                settle();
                return;
            }
        FAIL() << "no dynamics model " << code;
    }

    static inline std::unique_ptr<vexotest::ScopedEngine> engine;
};

} // namespace graphtest
