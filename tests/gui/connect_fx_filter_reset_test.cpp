// The modulation and shimmer pages' filter resets online: the simulated console receives the low cut first
// and the high cut second, and nothing else of the unit.
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "gui/fx/FxChorus.h"
#include "gui/fx/FxFlanger.h"
#include "gui/fx/FxShimmer.h"
#include "gui/widgets/FxButton.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

namespace
{
using connecttest::hexDump;

class ConnectFxFilterReset : public connecttest::ConsoleTest
{
protected:
    std::string received() { return console.cmd("rx1"); }

    // Waits until the console has received exactly `expected` on the parameter channel.
    bool receives(const std::string& expected)
    {
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return received() == expected;
            },
            10000);
    }
    // Waits until the console holds what the editor holds for `p`.
    bool consoleHolds(ncl::Cpar* p)
    {
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return console.cmd("bindump " + treedump::pathOf(p)) == hexDump(p);
            },
            10000);
    }
};

TEST_F(ConnectFxFilterReset, ResetWritesLowCutThenHighCut)
{
    ASSERT_TRUE(goOnline());
    guitest::Host host;
    FxChorus chorus;
    FxFlanger flanger;
    FxShimmer shimmer;
    struct Case
    {
        const char* what;
        int code;
        size_t button;
        int low, high;
        // Where the writes end: the range ends of the model's filters.
        float lowEnd, highEnd;
    };
    const Case cases[] = {
        {"chorus", 15, FxChorus::filterReset, 0, 1, 20.0f, 20000.0f},
        {"flanger feedback", 16, FxFlanger::feedbackReset, 2, 3, 20.0f, 20000.0f},
        {"flanger output", 16, FxFlanger::outputReset, 0, 1, 20.0f, 20000.0f},
        {"shimmer", 13, FxShimmer::resetRow, FxShimmer::loCutSlot, FxShimmer::hiCutSlot, 25.0f, 7000.0f}};
    ae::Cfxunit* unit = (*engine)->fx->units[6];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FxTablePage& page = c.code == 15   ? static_cast<FxTablePage&>(chorus)
                            : c.code == 16 ? static_cast<FxTablePage&>(flanger)
                                           : shimmer;
        bool found = false;
        for (int i = 0; i < unit->mdl->steps() && !found; ++i)
            if (unit->getModelCode(i) == c.code)
            {
                unit->mdl->setPos(i);
                found = true;
            }
        ASSERT_TRUE(found);
        if (page.getParentComponent() == nullptr) host.add(page);
        page.setFxIndex(6);
        page.setParams(nullptr, unit->slots);
        ncl::Cpar* low = unit->slots[c.low];
        ncl::Cpar* high = unit->slots[c.high];
        low->set(200.0f);
        high->set(2000.0f);
        ASSERT_TRUE(consoleHolds(low));
        ASSERT_TRUE(consoleHolds(high));
        console.cmd("clear");

        guitest::clickAndWait(page.button(c.button));
        EXPECT_FLOAT_EQ(low->value.load(), c.lowEnd);
        EXPECT_FLOAT_EQ(high->value.load(), c.highEnd);
        const std::string expected = hexDump(low) + hexDump(high);
        EXPECT_TRUE(receives(expected)) << received() << " instead of " << expected;
    }
}

} // namespace
