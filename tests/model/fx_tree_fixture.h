#pragma once

// The effects node on a root with the effect units a test asks for, offline (so that a model switch
// applies its defaults) over the recording driver: the base of the effect models' fixtures.

#include "model/audio/dsp_fx.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"
#include "model/recording_driver.h"

#include "core/ncl_root.h"
#include "core/online_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace vexotest
{

class FxTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedCE = CE;
        CE = nullptr;
        ncl::setOnline(false);
        root = std::make_unique<ncl::Croot>("ae");
        fx = std::make_unique<ae::Cfx>(root.get(), &analysis[0], &analysis[1], nullptr);
    }

    void TearDown() override
    {
        root->wait_idle();
        root->stop();
        drv->set_system_clock(48000.0f, AESYNC_INT);
        CE = savedCE;
    }

    // Adds the given units with their DSP processors, then starts the tree.
    void start(std::initializer_list<int> which)
    {
        for (int u : which)
        {
            procs[u] = std::make_unique<dsp::Cdsp_fxproc>(u);
            units[u] = std::make_unique<ae::Cfxunit>(fx.get(), u, procs[u].get());
        }
        root->start();
    }

    ScopedRecordingDriver drv;
    std::unique_ptr<ncl::Croot> root;
    dsp::Cdsp_fx analysis[2] = {dsp::Cdsp_fx(0), dsp::Cdsp_fx(1)};
    std::unique_ptr<ae::Cfx> fx;
    std::unique_ptr<dsp::Cdsp_fxproc> procs[ae::fxUnitCount];
    std::unique_ptr<ae::Cfxunit> units[ae::fxUnitCount];
    CcontrolEngine* savedCE = nullptr;
};

} // namespace vexotest
