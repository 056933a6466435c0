#pragma once

// A started engine whose DSP words go to a recording driver, offline.

#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexotest
{

class EngineDsp : public testing::Test
{
protected:
    EngineDsp() { ncl::setOnline(false); }
    ~EngineDsp() override { ncl::setOnline(false); }

    std::vector<DspWrite> settle()
    {
        EXPECT_TRUE(settleTree(AE)) << "the engine's worker threads did not settle";
        return drv->takeDsp();
    }
    // The writes a change made at one address.
    static std::vector<DspWrite> at(const std::vector<DspWrite>& w, unsigned address)
    {
        std::vector<DspWrite> out;
        for (const DspWrite& x : w)
            if (x.address == address) out.push_back(x);
        return out;
    }

    ScopedRecordingDriver drv;
    ScopedEngine engine{true};
};

} // namespace vexotest
