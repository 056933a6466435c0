/*
 * Checks which parameters go back to a fixed value when a file of an older version is loaded, and
 * that newer versions leave them alone. The tests find parameters by text path in a live engine,
 * move them away from the reset value, call libResetNewParameters or libStripRules with a version,
 * and read them again. The engine is shared by the passes within a test, so each pass has to set
 * its parameter anew before the call.
 */
#include "core/ncl_par.h"
#include "core/strings.h"
#include "library/lib_fixture.h"
#include "library/libconvert.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_globals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Gives null for an unknown path, for the base itself and for an inner node, because the cast to
// Cpar is valid only for a leaf.
ncl::Cpar* livePar(ncl::Cnode* base, const char* path)
{
    ncl::Cnode* n = base->seek(path);
    return n != nullptr && n != base && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
}

std::string textOf(ncl::Cpar* p)
{
    Cstr<64> s;
    p->getString(&s, false, false, false);
    return s.c_str();
}

// Each probe is moved away from its reset value; a file of `version` resets it when the version
// is at most the threshold.
struct Probe
{
    int threshold;
    // The path starts at engine->globals instead of at the engine itself.
    bool globals;
    const char* path;
    const char* moved; // node text command value that moves it away
    // Empty means that the text is not compared; position 0 is expected instead.
    std::string reset; // its text after the reset
};

TEST(LibResetNewParameters, EachRowUpToItsThreshold)
{
    vexotest::ScopedEngine engine;
    ncl::Cpar* a = livePar(engine->globals, "harmt.a");
    ASSERT_NE(a, nullptr);
    const Probe probes[] = {
        {4, false, "ch.1.clink", "1", "0"},
        {4, false, "aux.8.clink", "1", "0"},
        {5, false, "ch.40.in.set.dlymode", "MS", "M"},
        {6, true, "harmt.a", "0", "1"},
        {6, true, "custsync.c", "0", "1"},
        {8, false, "ch.1.tapwid", "50", "100"},
        {8, false, "aux.1.in.set.dly", "5", "0.1"},
        {8, false, "aux.1.in.set.dlyon", "1", "0"},
        {8, false, "ch.3.send.MX1.plink", "0", "1"},
        {8, false, "aux.2.send.MX8.on", "1", "0"},
        {8, false, "bus.1.send.9.on", "1", "0"},
        {8, false, "bus.16.dly.on", "1", "0"},
        {8, false, "mtx.1.dir.on", "1", "0"},
        {8, false, "mtx.1.dir.in", "2", ""},
        {9, false, "ch.1.flt.lcs", "6", "24"},
        {9, false, "ch.1.flt.hcs", "24", "12"},
    };
    // The versions include each threshold and the one after it, such as 8 and 9, so a limit that
    // is off by one fails.
    for (int version : {1, 4, 5, 6, 7, 8, 9, 10, 11, 99})
        for (const Probe& p : probes)
        {
            SCOPED_TRACE(std::to_string(version) + " " + p.path);
            ncl::Cnode* base = p.globals ? static_cast<ncl::Cnode*>(engine->globals) : engine.get();
            ncl::Cpar* par = livePar(base, p.path);
            ASSERT_NE(par, nullptr);
            par->setString(p.moved, -1, true, 0, false);
            // Read back rather than taken from p.moved, as the parameter may print a value
            // differently from how it was typed.
            const std::string moved = textOf(par);
            libResetNewParameters(version);
            const std::string now = textOf(par);
            if (version <= p.threshold)
            {
                if (p.reset.empty())
                    EXPECT_EQ(par->getPos(), 0);
                else
                    EXPECT_EQ(now, p.reset);
            }
            else
                EXPECT_EQ(now, moved);
        }
}

TEST(LibResetNewParameters, TapWidthOfVersionNineOnlyAboveTheOldDefault)
{
    vexotest::ScopedEngine engine;
    ncl::Cpar* tapwid = livePar(engine.get(), "ch.2.tapwid");
    // At version 9 the table above keeps a width of 50, and here 145 stays while 150 drops to 100:
    // only large values are reset, whereas version 8 resets 50 as well.
    for (auto [start, expected] : {std::pair{150.0f, 100.0f}, std::pair{145.0f, 145.0f}})
    {
        tapwid->set(start);
        libResetNewParameters(9);
        EXPECT_FLOAT_EQ(tapwid->value, expected) << start;
    }
}

TEST(LibStripRules, ClinkForVersionFourAndOlder)
{
    vexotest::ScopedEngine engine;
    ncl::Cpar* clink = livePar(engine.get(), "aux.3.clink");
    for (auto [version, expected] : {std::pair{4, 0}, std::pair{5, 1}, std::pair{11, 1}})
    {
        clink->setInt(1);
        // Strip 42 is aux.3, which fits forty channels at 0 to 39 followed by aux.1 at 40.
        libStripRules(version, 42);
        EXPECT_EQ(clink->getPos(), expected) << version;
    }
    // Out-of-range strips are ignored.
    libStripRules(1, -1);
    // Version 1 would apply the clink rule, so only the range check can stop these calls; the test
    // just needs them to return.
    libStripRules(1, 76);
}

} // namespace
