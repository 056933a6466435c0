#pragma once

// An engine shared by a test suite, with the two monitor configurations' tag lists under "cfg.mon",
// which the model's monitor section will build; call-out boxes left open are closed after each case.

#include "core/colors.h"
#include "gui_test_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/aedrv_dummy.h"

#include <memory>
#include <vector>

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
        auto* cfg = keep(new ncl::Cnode(AE, "cfg", "CONFIG", 0));
        auto* mon = keep(new ncl::Cnode(cfg, "mon", "MONITOR", 0));
        for (int m = 1; m <= 2; ++m) keep(new ae::CparTag(keep(new ncl::Cnode(mon, m, "MON", 0)), 0x04));
        if (started)
        {
            engine->start();
            engine->wait_idle();
        }
        color_setColors(1.0f);
    }
    static void TearDownTestSuite()
    {
        engine.reset();
        nodes.clear();
    }

    void TearDown() override
    {
        for (auto* box : callOuts()) box->dismiss();
        pumpUntil([] { return callOuts().empty(); });
    }

    template <typename T> static T* keep(T* node)
    {
        nodes.emplace_back(node);
        return node;
    }

    static inline std::unique_ptr<CaudioEngine> engine;
    static inline std::vector<std::unique_ptr<ncl::Cnode>> nodes;
};

} // namespace guitest
