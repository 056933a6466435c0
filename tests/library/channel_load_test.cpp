/*
 * Checks how parts of a channel strip are filled from JSON. Most tests parse a JSON text, pick
 * parts of it with arrays of flags, hand both to LibAction::channel_load_helper, and then look at
 * the strip's parameters or compare jsonobject snapshots from before and after. The first test
 * calls setJson directly, to pin down how a single JSON value becomes a fader value. The fixture
 * supplies the engine and the all-false flag arrays for tests that leave mains and sends alone.
 */
#include "core/ncl_par.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "library/setjson.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

class ChannelLoad : public ::testing::Test
{
protected:
    // Returns null when the path finds nothing, ends at the strip itself or names an inner node,
    // since only a leaf may be cast to Cpar. A strip kind that lacks the parameter therefore gives
    // null, not a failure.
    ncl::Cpar* par(ae::Cchannel* strip, const char* path)
    {
        ncl::Cnode* n = strip->seek(path);
        return n != nullptr && n != strip && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
    }
    // Positions count from 1, so only(14) sets index 13. The position must lie in 1 to 15: 0 would
    // wrap to a huge index once cast to size_t.
    static std::array<bool, 15> only(int position)
    {
        std::array<bool, 15> c{};
        c[static_cast<size_t>(position - 1)] = true;
        return c;
    }

    vexotest::ScopedEngine engine;
    // The helper gets these as bare pointers without a length, so the array sizes have to fit what
    // it reads.
    std::array<bool, 4> noMains{};
    std::array<bool, 24> noSends{};
};

TEST_F(ChannelLoad, SetJsonReadsEveryKindOfValue)
{
    ncl::Cpar* fdr = engine->strips[0]->fdr;
    struct Case
    {
        const char* json;
        float expected;
    } cases[] = {
        {"-10", -10.0f}, {"\"-20\"", -20.0f}, {"\"0.5\"", 0.5f}, {"true", 1.0f},      {"false", 0.0f},
        {"{}", 0.0f},    {"[1]", 0.0f},       {"\"abc\"", 0.0f}, {"-10.25", -10.25f}, {"1e300", 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // No case expects -30, so a value that setJson ignored would show up as a failure.
        fdr->set(-30.0f);
        const LibJson v = LibJson::parse(c.json);
        setJson(fdr, &v);
        // The expected number goes through a level parameter of its own, so both sides have had
        // the same conversion in set() and the comparison doesn't depend on how a level rounds or
        // limits.
        ncl::CparLevel probe(nullptr);
        probe.defineLevel("p", nullptr, 0);
        probe.set(c.expected);
        EXPECT_FLOAT_EQ(fdr->value, probe.value.load());
    }
    // A JSON null and a missing value both mean "leave it as it is", unlike {} or [1], which set
    // 0.
    fdr->set(-30.0f);
    const LibJson null;
    setJson(fdr, &null);
    setJson(fdr, nullptr);
    EXPECT_FLOAT_EQ(fdr->value, -30.0f);
}

TEST_F(ChannelLoad, NoFlagsChangeNothing)
{
    ae::Cchannel* ch = engine->strips[4];
    LibJson before;
    ch->jsonobject(before, nullptr, false);
    // The copy differs from the strip in three fields, so a helper that ignored the flags would
    // alter the second snapshot.
    LibJson other = before;
    other["fdr"] = 5;
    other["name"] = "X";
    other["mute"] = true;
    std::array<bool, 15> none{};
    LibAction::channel_load_helper(ch, other, none.data(), noMains.data(), noSends.data(), nullptr);
    LibJson after;
    ch->jsonobject(after, nullptr, false);
    EXPECT_EQ(after, before);
}

TEST_F(ChannelLoad, OnlyTheFlaggedPartIsApplied)
{
    const LibJson obj = LibJson::parse(R"({"fdr": 0.5, "mute": true, "name": "Vox", "pan": 30,
        "in": {"set": {"trim": 6, "dlymode": "MS", "dly": 12}, "conn": {"in": 7}},
        "flt": {"lcf": 120}, "tags": "#D1"})");
    // Pairs a flag position with the one path it may change. Every value in obj has to differ from
    // the strip's starting value, or its case would see no change.
    struct Case
    {
        int position;
        const char* changed;
    } cases[] = {{1, "in.conn.in"}, {2, "in.set.trim"}, {3, "flt.lcf"}, {4, "in.set.dly"}, {11, "name"},
                 {12, "tags"},      {13, "pan"},        {14, "fdr"},    {15, "mute"}};
    const char* all[] = {"in.conn.in", "in.set.trim", "flt.lcf", "in.set.dly", "name",
                         "tags",       "pan",         "fdr",     "mute"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        // A new engine for each case keeps values loaded by an earlier one out of the comparison.
        vexotest::ScopedEngine fresh;
        ae::Cchannel* s = fresh->strips[0];
        LibJson before;
        s->jsonobject(before, nullptr, false);
        const auto flags = only(c.position);
        LibAction::channel_load_helper(s, obj, flags.data(), noMains.data(), noSends.data(), nullptr);
        LibJson after;
        s->jsonobject(after, nullptr, false);
        std::string changedKeys;
        for (const char* path : all)
        {
            // Turns a dotted path into a JSON pointer, "in.set.dly" into "/in/set/dly". Changed
            // paths are joined together, so a second change makes the text differ from the single
            // expected path.
            const std::string ptr = "/" + juce::String(path).replaceCharacter('.', '/').toStdString();
            if (after.at(LibJson::json_pointer(ptr)) != before.at(LibJson::json_pointer(ptr)))
                changedKeys += path;
        }
        EXPECT_EQ(changedKeys, c.changed);
    }
}

TEST_F(ChannelLoad, FaderByValueTextOrObject)
{
    ae::Cchannel* ch = engine->strips[1];
    const auto fdr = only(14);
    ncl::CparLevel probe(nullptr);
    probe.defineLevel("p", nullptr, 0);
    for (const char* text : {R"({"fdr": 0.5})", R"({"fdr": "0.5"})"})
    {
        ch->fdr->set(-40.0f);
        LibAction::channel_load_helper(ch, LibJson::parse(text), fdr.data(), noMains.data(), noSends.data(),
                                       nullptr);
        probe.set(0.5f);
        EXPECT_FLOAT_EQ(ch->fdr->value, probe.value.load()) << text;
    }
    // The fader still holds 0.5 from the loop, so reading 0 shows that the empty object was
    // applied and not skipped.
    LibAction::channel_load_helper(ch, LibJson::parse(R"({"fdr": {}})"), fdr.data(), noMains.data(),
                                   noSends.data(), nullptr);
    probe.set(0.0f);
    EXPECT_FLOAT_EQ(ch->fdr->value, probe.value.load());
}

TEST_F(ChannelLoad, NameOfTheWrongKindIsLeftOut)
{
    ae::Cchannel* ch = engine->strips[2];
    ch->namePar->setString("Keep", -1, true, 0, false);
    // Position 11 covers the colour as well as the name: the number given as a name is dropped,
    // yet "5" is still applied and reads back as position 4, because positions count from 0.
    const auto cust = only(11);
    LibAction::channel_load_helper(ch, LibJson::parse(R"({"name": 42, "col": "5"})"), cust.data(),
                                   noMains.data(), noSends.data(), nullptr);
    EXPECT_EQ(std::string(ch->namePar->getString(false)), "Keep");
    EXPECT_EQ(ch->col->getPos(), 4);
}

TEST_F(ChannelLoad, SendsByKindOfStrip)
{
    // Send 2 and main 1 are on in the JSON but have no flag here, so they must stay off on every
    // strip.
    std::array<bool, 24> sends{};
    sends[0] = true;  // bus 1 for input strips and buses
    sends[16] = true; // matrix 1
    std::array<bool, 4> mains{};
    mains[1] = true;
    const LibJson obj =
        LibJson::parse(R"({"send": {"1": {"on": true}, "2": {"on": true}, "MX1": {"on": true}},
                                            "main": {"1": {"on": true}, "2": {"on": true}}})");
    std::array<bool, 15> none{};
    struct Case
    {
        int stripPos;
        bool send1, send2, mx1, main1, main2;
    } cases[] = {
        {0, true, false, true, false, true},     // input channel 1
        {49, true, false, true, false, true},    // bus 2
        {64, false, false, true, false, false},  // main 1: only its matrix sends, no main sends
        {68, false, false, false, false, false}, // matrix 1 has no sends here
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stripPos);
        ae::Cchannel* s = engine->strips[c.stripPos];
        LibAction::channel_load_helper(s, obj, none.data(), mains.data(), sends.data(), nullptr);
        // A parameter the strip doesn't have counts as off, so one table serves strips with and
        // without these sends.
        const auto on = [&](const char* path)
        {
            ncl::Cpar* p = par(s, path);
            return p != nullptr && p->getPos() == 1;
        };
        EXPECT_EQ(on("send.1.on"), c.send1);
        EXPECT_EQ(on("send.2.on"), c.send2);
        EXPECT_EQ(on("send.MX1.on"), c.mx1);
        EXPECT_EQ(on("main.1.on"), c.main1);
        EXPECT_EQ(on("main.2.on"), c.main2);
    }
}

TEST_F(ChannelLoad, FeedsReachTheInputStripsSendsOfABusOnly)
{
    // Feed flags are indexed like the strips, while the JSON keys count from 1: feeds[41] goes
    // with key "42" and strips[41]. Key "2" has no flag, so strips[1] must stay off.
    std::array<bool, 48> feeds{};
    feeds[0] = true;  // input channel 1
    feeds[41] = true; // aux 2
    const LibJson obj =
        LibJson::parse(R"({"bus_feed": {"1": {"on": true}, "2": {"on": true}, "42": {"on": true}}})");
    std::array<bool, 15> none{};
    // Buses start at index 48, so index 50 is bus 3 and its feeds land in each source strip's
    // "send.3". Likewise index 69 is matrix 2, hence "send.MX2" below.
    ae::Cchannel* bus3 = engine->strips[50];
    LibAction::channel_load_helper(bus3, obj, none.data(), noMains.data(), noSends.data(), feeds.data());
    EXPECT_EQ(par(engine->strips[0], "send.3.on")->getPos(), 1);
    EXPECT_EQ(par(engine->strips[1], "send.3.on")->getPos(), 0);
    EXPECT_EQ(par(engine->strips[41], "send.3.on")->getPos(), 1);
    EXPECT_EQ(par(engine->strips[0], "send.4.on")->getPos(), 0);
    // For a matrix the feeds go to the matrix sends.
    LibAction::channel_load_helper(engine->strips[69], obj, none.data(), noMains.data(), noSends.data(),
                                   feeds.data());
    EXPECT_EQ(par(engine->strips[0], "send.MX2.on")->getPos(), 1);
    // An input channel ignores feed flags.
    ae::Cchannel* ch5 = engine->strips[4];
    LibAction::channel_load_helper(ch5, obj, none.data(), noMains.data(), noSends.data(), feeds.data());
    // Send 5 is where the feed would land if input channel 5 were mistaken for bus 5.
    EXPECT_EQ(par(engine->strips[0], "send.5.on")->getPos(), 0);
}

TEST_F(ChannelLoad, KeysCannotReachOutOfTheStrip)
{
    ae::Cchannel* ch = engine->strips[0];
    // The neighbouring strip's fader serves as a marker: the keys and the text value below that
    // name channel 2 would set it to 0 if they were followed as paths.
    engine->strips[1]->fdr->set(-20.0f);
    std::array<bool, 15> all{};
    // With every part flagged, none of the odd keys is passed over merely because its part was not
    // asked for.
    all.fill(true);
    const LibJson obj = LibJson::parse(R"({"flt": {"..": {"..": {"2": {"fdr": 0}}}, "/ch.2.fdr": 0},
                                            "in": {"conn": "/ch.2.fdr=0"}, "preins": {".fdr": 0}})");
    LibAction::channel_load_helper(ch, obj, all.data(), noMains.data(), noSends.data(), nullptr);
    EXPECT_FLOAT_EQ(engine->strips[1]->fdr->value, -20.0f);
}

} // namespace
