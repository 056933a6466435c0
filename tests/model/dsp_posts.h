#pragma once

// A fixture for the DSP layer's tests: the posts a call made, taken from a recording driver, and the
// words of filter sections as the driver receives them.

#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace vexotest
{

inline std::vector<uint32_t> sectionWords(const Cbiquad* s, int n)
{
    std::vector<uint32_t> w(static_cast<size_t>(5 * n));
    std::memcpy(w.data(), s, w.size() * sizeof(uint32_t));
    return w;
}

// DSP memory as the writes leave it, by address.
inline std::map<unsigned, uint32_t> dspImage(const std::vector<DspWrite>& log)
{
    std::map<unsigned, uint32_t> memory;
    for (const DspWrite& w : log)
        for (size_t i = 0; i < w.words.size(); ++i)
            memory[w.address + static_cast<unsigned>(w.step) * static_cast<unsigned>(i)] = w.words[i];
    return memory;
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
