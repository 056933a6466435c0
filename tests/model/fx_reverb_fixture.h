#pragma once

// One full effect unit in a started tree with a recording driver: tests choose a reverb model,
// change its slots by text commands and read the words its callbacks posted.

#include "fx_tree_fixture.h"

#include "core/capture_stream.h"
#include "core/ncl_par.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexotest
{

// The words of unit 0 (effect DSP 0, full slot 0) that a run of posts wrote, by array index.
struct FxWords
{
    std::map<int, uint32_t> cf, cd, tbl;

    explicit FxWords(const std::vector<DspWrite>& writes)
    {
        constexpr unsigned dezap = 0x20c0110, constant = 0x20e0000, first = 0x20c0ae4, second = 0x20c0b11;
        for (const DspWrite& w : writes)
            for (int i = 0; i < w.count; ++i)
            {
                const unsigned a = w.address + static_cast<unsigned>(i);
                if (a >= constant && a < constant + 310)
                    cf[static_cast<int>(a - constant)] = w.words[i];
                else if (a >= dezap && a < dezap + 310)
                    cd[static_cast<int>(a - dezap)] = w.words[i];
                else if (a >= first && a < first + 45)
                    tbl[2 * static_cast<int>(a - first)] = w.words[i];
                else if (a >= second && a < second + 45)
                    tbl[2 * static_cast<int>(a - second) + 1] = w.words[i];
            }
    }

    static float asFloat(const std::map<int, uint32_t>& m, int i)
    {
        const auto it = m.find(i);
        EXPECT_NE(it, m.end()) << "word " << i << " not written";
        if (it == m.end()) return -12345.0f;
        float v;
        std::memcpy(&v, &it->second, sizeof v);
        return v;
    }

    float cdf(int i) const { return asFloat(cd, i); }
    float cff(int i) const { return asFloat(cf, i); }
    int32_t cfi(int i) const
    {
        const auto it = cf.find(i);
        EXPECT_NE(it, cf.end()) << "cf " << i << " not written";
        return it == cf.end() ? -12345 : static_cast<int32_t>(it->second);
    }
    unsigned t(int i) const
    {
        const auto it = tbl.find(i);
        EXPECT_NE(it, tbl.end()) << "tbl " << i << " not written";
        return it == tbl.end() ? 0u : it->second;
    }
};

class FxReverb : public FxTree
{
protected:
    void SetUp() override
    {
        FxTree::SetUp();
        start({0});
    }

    void rate(float fs) { drv->set_system_clock(fs, AESYNC_INT); }

    // Chooses a model at the current rate and returns the words of the switch and its defaults.
    FxWords choose(const char* code)
    {
        drv->takeDsp();
        EXPECT_TRUE(unit->mdl->setString(code)) << code;
        root->wait_idle();
        return FxWords(drv->takeDsp());
    }

    // Runs a text command list on the unit and returns the words its updates posted.
    FxWords run(const std::string& text)
    {
        root->wait_idle();
        drv->takeDsp();
        EXPECT_EQ(unit->exec(text.c_str()), 0) << text;
        root->wait_idle();
        return FxWords(drv->takeDsp());
    }

    ncl::Cpar* slot(const char* key) const
    {
        for (ncl::Cpar* s : unit->slots)
            if (std::strcmp(s->name, key) == 0) return s;
        ADD_FAILURE() << "no slot " << key;
        return unit->slots[ae::fxSlotCount - 1];
    }

    float value(const char* key) const { return slot(key)->value; }

    std::string dump() const
    {
        CaptureStream out;
        unit->dump(&out, false);
        return out.text;
    }

    std::unique_ptr<dsp::Cdsp_fxproc>& proc = procs[0];
    std::unique_ptr<ae::Cfxunit>& unit = units[0];
};

} // namespace vexotest
