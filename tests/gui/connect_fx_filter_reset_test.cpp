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
    // Writes `v` to `p` until the editor and the console both hold it. A model change makes the
    // console send the new model's values back, which can arrive after such a write.
    bool settle(ncl::Cpar* p, float v)
    {
        p->set(v);
        const float held = p->value.load();
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                if (p->value.load() != held)
                {
                    p->set(v);
                    return false;
                }
                return console.cmd("bindump " + treedump::pathOf(p)) == hexDump(p);
            },
            10000);
    }
};

TEST_F(ConnectFxFilterReset, ResetWritesLowCutThenHighCut)
{
    guitest::Host host;
    FxChorus chorus;
    FxFlanger flanger;
    FxShimmer shimmer;
    struct Case
    {
        const char* what;
        int unit, code;
        size_t button;
        int low, high;
        // Where the writes end: the range ends of the model's filters.
        float lowEnd, highEnd;
    };
    const Case cases[] = {
        {"chorus", 5, 15, FxChorus::filterReset, 0, 1, 20.0f, 20000.0f},
        {"flanger feedback", 6, 16, FxFlanger::feedbackReset, 2, 3, 20.0f, 20000.0f},
        {"flanger output", 6, 16, FxFlanger::outputReset, 0, 1, 20.0f, 20000.0f},
        {"shimmer", 7, 13, FxShimmer::resetRow, FxShimmer::loCutSlot, FxShimmer::hiCutSlot, 25.0f, 7000.0f}};
    // Each unit takes its model before going online, so that no model change is under way while
    // the test writes.
    for (const Case& c : cases)
    {
        ae::Cfxunit* unit = (*engine)->fx->units[static_cast<size_t>(c.unit)];
        bool found = false;
        for (int i = 0; i < unit->mdl->steps() && !found; ++i)
            if (unit->getModelCode(i) == c.code)
            {
                unit->mdl->setPos(i);
                found = true;
            }
        ASSERT_TRUE(found) << c.what;
    }
    ASSERT_TRUE(goOnline());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ae::Cfxunit* unit = (*engine)->fx->units[static_cast<size_t>(c.unit)];
        FxTablePage& page = c.code == 15   ? static_cast<FxTablePage&>(chorus)
                            : c.code == 16 ? static_cast<FxTablePage&>(flanger)
                                           : shimmer;
        if (page.getParentComponent() == nullptr) host.add(page);
        page.setFxIndex(c.unit);
        page.setParams(nullptr, unit->slots);
        ncl::Cpar* low = unit->slots[c.low];
        ncl::Cpar* high = unit->slots[c.high];
        ASSERT_TRUE(settle(low, 200.0f));
        ASSERT_TRUE(settle(high, 2000.0f));
        console.cmd("clear");

        guitest::clickAndWait(page.button(c.button));
        EXPECT_FLOAT_EQ(low->value.load(), c.lowEnd);
        EXPECT_FLOAT_EQ(high->value.load(), c.highEnd);
        const std::string expected = hexDump(low) + hexDump(high);
        EXPECT_TRUE(receives(expected)) << received() << " instead of " << expected;
    }
}

} // namespace
