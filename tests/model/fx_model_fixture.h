#pragma once

// The effects node with its 16 units on a started root and the recording driver, for tests of the
// effect models by the words they post. Offline, so that a model switch applies its defaults.

#include "fx_tree_fixture.h"

#include "core/ncl_par.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fxtest
{

using vexotest::DspWrite;

// Where a word of a unit's arrays lands on its effect DSP.
struct UnitAreas
{
    explicit UnitAreas(int unit)
    {
        const dsp::Cdsp_fxproc p(unit);
        const unsigned base = 0x2000000u + 0x1000000u * static_cast<unsigned>(p.dspsel);
        const auto slot = static_cast<unsigned>(p.slot);
        constants = p.lite ? base + 0xe04d8u + 210u * (slot - 4) : base + 0xe0000u + 310u * slot;
        coefficients = base + 0xc0110u + 310u * slot;
        readFirst = base + 0xc0ae4u + 126u * slot;
        readSecond = base + 0xc0b11u + 126u * slot;
        writeTable = base + 0xc0ac0u + 126u * slot;
    }
    unsigned constants, coefficients, readFirst, readSecond, writeTable;
};

// The last word posted to each array index of one unit: constants, coefficients and read-table
// entries (entry 2k from the first area, 2k + 1 from the second).
struct UnitImage
{
    std::map<int, uint32_t> cf, cd, tbl;

    float coef(int i) const { return std::bit_cast<float>(cd.at(i)); }
    float constant(int i) const { return std::bit_cast<float>(cf.at(i)); }
    uint32_t word(int i) const { return cf.at(i); }
    uint32_t entry(int k) const { return tbl.at(k); }
};

inline void addWrites(UnitImage& img, const UnitAreas& a, const std::vector<DspWrite>& writes)
{
    for (const DspWrite& w : writes)
        for (int i = 0; i < w.count; ++i)
        {
            const unsigned at = w.address + static_cast<unsigned>(i);
            if (at >= a.constants && at < a.constants + 310)
                img.cf[static_cast<int>(at - a.constants)] = w.words[i];
            if (at >= a.coefficients && at < a.coefficients + 310)
                img.cd[static_cast<int>(at - a.coefficients)] = w.words[i];
            if (at >= a.readFirst && at < a.readFirst + 45)
                img.tbl[2 * static_cast<int>(at - a.readFirst)] = w.words[i];
            if (at >= a.readSecond && at < a.readSecond + 45)
                img.tbl[2 * static_cast<int>(at - a.readSecond) + 1] = w.words[i];
        }
}

// Slots the unit's model defines: they come first, the unused ones after them.
inline int definedSlots(ae::Cfxunit* u)
{
    int n = 0;
    while (n < ae::fxSlotCount && u->slots[n]->isEnabled()) ++n;
    return n;
}

// All 16 units.
class FxModels : public vexotest::FxTree
{
protected:
    void SetUp() override
    {
        FxTree::SetUp();
        start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        drv->takeDsp();
    }

    ae::Cfxunit* unit(int u) { return owned[u].get(); }

    // Switches unit u to a model and returns the words that followed, as that unit's image.
    UnitImage switchTo(int u, const char* code)
    {
        drv->takeDsp();
        EXPECT_TRUE(unit(u)->mdl->setString(code)) << code;
        return settle(u);
    }

    // Runs text commands on unit u; the error word must be 0.
    UnitImage run(int u, const char* commands)
    {
        drv->takeDsp();
        EXPECT_EQ(unit(u)->exec(commands), 0) << commands;
        return settle(u);
    }

    UnitImage settle(int u)
    {
        root->wait_idle();
        last = drv->takeDsp();
        UnitImage img;
        addWrites(img, UnitAreas(u), last);
        return img;
    }

    // Runs the unit's DSP re-initialisation to its end: the model's alginit, a full parchg and the
    // algorithm word.
    UnitImage reinit(int u)
    {
        drv->takeDsp();
        while (unit(u)->countdown > 0) unit(u)->periodic();
        return settle(u);
    }

    // Unit 0 switched to the model the plain way; units 1 and 2 switched, moved elsewhere by
    // `scramble`, then given `items` one by one, first to last and last to first: every word the
    // three leave must be the same.
    void expectWordsIndependentOfOrder(const char* code, const std::vector<std::string>& items,
                                       const std::function<void(ae::Cfxunit*)>& scramble)
    {
        switchTo(0, "NONE");
        const UnitImage plain = switchTo(0, code);
        for (int u : {1, 2})
        {
            SCOPED_TRACE(u);
            switchTo(u, "NONE");
            UnitImage stepwise = switchTo(u, code);
            const UnitAreas areas(u);
            scramble(unit(u));
            settle(u);
            addWrites(stepwise, areas, last);
            for (size_t k = 0; k < items.size(); ++k)
            {
                const std::string& item = items[u == 1 ? k : items.size() - 1 - k];
                EXPECT_EQ(unit(u)->exec(item.c_str()), 0) << item;
                settle(u);
                addWrites(stepwise, areas, last);
            }
            for (const auto& [i, w] : plain.cf) EXPECT_EQ(stepwise.cf.at(i), w) << "constant " << i;
            for (const auto& [i, w] : plain.cd) EXPECT_EQ(stepwise.cd.at(i), w) << "coefficient " << i;
            for (const auto& [i, w] : plain.tbl) EXPECT_EQ(stepwise.tbl.at(i), w) << "read entry " << i;
        }
    }

    static void setRate(float fs) { AEDRV->set_system_clock(fs, AESYNC_INT); }

    std::unique_ptr<ae::Cfxunit> (&owned)[ae::fxUnitCount] = units;
    std::vector<DspWrite> last;
};

} // namespace fxtest
