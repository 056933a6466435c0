#pragma once

// A fixture for the DSP layer's tests: the posts a call made, taken from a recording driver, and the
// words of filter sections as the driver receives them.

#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vexotest
{

inline std::vector<uint32_t> sectionWords(const Cbiquad* s, int n)
{
    std::vector<uint32_t> w(static_cast<size_t>(5 * n));
    std::memcpy(w.data(), s, w.size() * sizeof(uint32_t));
    return w;
}

class DspPosts : public testing::Test
{
protected:
    std::vector<DspWrite> take() { return drv->takeDsp(); }
    // The one write a call made.
    DspWrite one()
    {
        std::vector<DspWrite> w = take();
        EXPECT_EQ(w.size(), 1u);
        return w.empty() ? DspWrite{} : w[0];
    }
    ScopedRecordingDriver drv;
};

} // namespace vexotest
