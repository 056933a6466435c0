#pragma once

// An engine shared by a test suite, with the two monitor configurations' tag lists of its own
// "cfg.mon"; call-out boxes left open are closed after each case.

#include "core/colors.h"
#include "gui_test_util.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/aedrv_dummy.h"

#include <memory>

namespace guitest
{

class MonitorTagsTest : public GuiTest
{
protected:
    // `started`: the engine's threads run (the strips derive their group flags on the update thread).
    static void startEngine(bool started)
    {
        startGui();
        juce::MessageManager::getInstance();
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        if (started)
        {
            engine->start();
            vexotest::settleTree(engine.get());
        }
        color_setColors(1.0f);
    }
    static void TearDownTestSuite() { engine.reset(); }

    void TearDown() override
    {
        for (auto* box : callOuts()) box->dismiss();
        pumpUntil([] { return callOuts().empty(); });
    }

    static inline std::unique_ptr<CaudioEngine> engine;
};

} // namespace guitest
