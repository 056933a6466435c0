/*
 * Exercises the scene list of ce::Clibrary from its two sources: a console payload decoded by
 * updateSceneListPars, and records filled in locally and published by updateListPars. Both routes
 * end in the same shared state: the records' type texts, the texts behind the scenes enumeration,
 * and the ranges of actidx and scenenum, which follow sceneCount. Payloads are built by entry and
 * mostly go to a library constructed on its own. The last test instead pushes a whole binary
 * record through the node parser and looks at both engines.
 */
#include "core/ncl_nodeexec.h"
#include "core/ncl_test_util.h"
#include "model/ae_instance.h"
#include "model/ce_par_table.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

using cetest::ParRow;
using vexotest::ScopedEngine;

namespace
{

// One payload entry: length byte and name, length byte and type text.
std::string entry(const std::string& name, const std::string& type)
{
    // The length goes out as one raw byte, so a text may have at most 255 characters. Above 127
    // the char may be negative, but the byte stays the same: 200 travels as 0xC8.
    return std::string(1, static_cast<char>(name.size())) + name +
           std::string(1, static_cast<char>(type.size())) + type;
}

void receive(ce::Clibrary& lib, unsigned count, const std::string& payload)
{
    lib.updateSceneListPars(count, payload.data(), payload.size());
}

} // namespace

TEST(CeLibrary, FreshNode)
{
    ScopedEngine ae;
    static const ParRow rows[] = {
        {"$scenes", nullptr, ncl::T_ENUM, 0, 0, ncl::F_FORCENOTIFY, ""},
        {"$actidx", nullptr, ncl::T_INT, 0, 0, 0, "0"},
        {"$active", "ACTIVE SCENE", ncl::T_STR, 0, 256, 0, ""},
        {"$actshow", "ACTIVE SHOW", ncl::T_STR, 0, 256, 0, ""},
        {"$action", nullptr, ncl::T_ENUM, 0, 7, ncl::F_FORCENOTIFY | 1, "IDLE"},
        {"$actionidx", nullptr, ncl::T_INT, 0, 16384, 0, "0"},
        {"$activeid", nullptr, ncl::T_INT, 0, 128, 0, "0"},
    };
    for (CcontrolEngine* engine : {CE, CCE})
    {
        SCOPED_TRACE(engine == CE ? "CE" : "CCE");
        cetest::expectRows(engine->lib, rows);
        ce::Clibrary* lib = engine->lib;
        EXPECT_EQ(lib->sceneCount, 0);
        // Without a parent these three are not part of the library's tree, so they are checked
        // directly instead of through a row.
        EXPECT_EQ(lib->updated->parent, nullptr);
        EXPECT_EQ(lib->scenenum->parent, nullptr);
        EXPECT_EQ(lib->playend->parent, nullptr);
        EXPECT_EQ(lib->playend->getUpdateCode(), 2u);
        // An empty list still leaves one step, 1..1, because scenenum counts from 1.
        EXPECT_EQ(lib->scenenum->steps(), 1);
        EXPECT_EQ(lib->scenenum->minValue(), 1.0f);
        // A scene takes two texts, name then type text, so index 1999 is the second text of the
        // 1000th scene.
        EXPECT_STREQ(lib->texts[1999], "");
        EXPECT_STREQ(lib->action->getEnum(6, true), "GOTAG");
    }
}

TEST(CeLibrary, ConsoleSceneListEntries)
{
    struct Row
    {
        const char* type;
        // The before values are loaded into the record first, to tell a field the decoder leaves
        // alone from one it writes. An empty or unknown type text keeps the old type, as with 3, 5
        // and 4 in the rows, but old skip and link flags do not survive it.
        int typeBefore;
        int skipBefore;
        int linkBefore;
        int type_;
        int skip;
        int link;
    };
    const Row rows[] = {
        {"SNAP,S", 7, 0, 1, 0, 1, 0},  {"CHN,S,L", 0, 0, 0, 4, 1, 1},   {"", 3, 1, 1, 3, 0, 0},
        {"FX,L", 0, 1, 0, 2, 0, 1},    {"MTX", 0, 1, 1, 8, 0, 0},       {",S", 5, 1, 1, 5, 0, 0},
        {"WAV,SLX", 0, 1, 0, 1, 1, 1}, {"BUS,S,L,E", 0, 0, 1, 6, 0, 1}, {"xyz", 4, 0, 0, 4, 0, 0},
        {"SNIP", 0, 0, 0, 3, 0, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.type);
        ce::Clibrary lib(nullptr);
        ce::SceneRecord& rec = lib.records[0];
        rec.type = r.typeBefore;
        rec.skip = static_cast<uint8_t>(r.skipBefore);
        rec.link = static_cast<uint8_t>(r.linkBefore);
        receive(lib, 1, entry("SCENE", r.type));
        EXPECT_EQ(lib.sceneCount, 1);
        EXPECT_STREQ(rec.name, "SCENE");
        EXPECT_EQ(rec.type, r.type_);
        EXPECT_EQ(rec.skip, r.skip);
        EXPECT_EQ(rec.link, r.link);
        // An E in the received text, as in BUS,S,L,E, does not raise the error flag.
        EXPECT_EQ(rec.error, 0);
        EXPECT_STREQ(lib.texts[0], "SCENE");
        EXPECT_EQ(lib.updated->getPos(), 1);
    }
}

TEST(CeLibrary, ConsoleSceneListCountsAndCuts)
{
    ce::Clibrary lib(nullptr);
    // Long texts are cut to what the record holds, terminator included.
    const std::string longName(200, 'n');
    const std::string longType = "SNIP" + std::string(60, 'x');
    receive(lib, 3, entry("A", "SNAP") + entry(longName, longType) + entry("C", "AUX,S"));
    EXPECT_EQ(lib.sceneCount, 3);
    EXPECT_EQ(std::string(lib.records[1].name), std::string(63, 'n'));
    EXPECT_EQ(std::string(lib.records[1].typetext), longType.substr(0, 23));
    EXPECT_EQ(lib.records[1].type, 3);
    // The third entry is found only if the decoder steps over the 200 and 64 characters that were
    // sent, not over the 63 and 23 it kept.
    EXPECT_STREQ(lib.records[2].name, "C");
    EXPECT_EQ(lib.records[2].type, 5);
    // actidx spans 0..3, one step more than there are scenes; scenenum spans 1..3.
    EXPECT_EQ(lib.actidx->steps(), 4);
    EXPECT_EQ(lib.scenenum->steps(), 3);

    // A count of 0 empties the list; the ranges fall back to 0..0 and 1..1.
    lib.actidx->setInt(3);
    receive(lib, 0, "");
    EXPECT_EQ(lib.sceneCount, 0);
    EXPECT_EQ(lib.actidx->steps(), 1);
    EXPECT_EQ(lib.actidx->getPos(), 0);
    EXPECT_EQ(lib.scenenum->steps(), 1);
    EXPECT_EQ(lib.scenenum->minValue(), 1.0f);

    // Above 1000 scenes the rest is ignored.
    std::string many;
    for (int i = 0; i < 1005; i++) many += entry("S" + std::to_string(i), "SNAP");
    receive(lib, 1005, many);
    EXPECT_EQ(lib.sceneCount, 1000);
    EXPECT_STREQ(lib.records[999].name, "S999");
    EXPECT_EQ(lib.actidx->steps(), 1001);
}

TEST(CeLibrary, ConsoleSceneListKeepsTheCursor)
{
    ce::Clibrary lib(nullptr);
    receive(lib, 3, entry("A", "SNAP") + entry("B", "SNAP") + entry("C", "SNAP"));
    lib.actidx->setInt(2);
    lib.scenenum->set(3.0f);
    receive(lib, 5,
            entry("A", "SNAP") + entry("B", "SNAP") + entry("C", "SNAP") + entry("D", "FX") +
                entry("E", "FX"));
    // Growing from 3 to 5 scenes leaves both positions alone; the shrink to 1 below pulls 2 and 3
    // down to the new upper limit of 1.
    EXPECT_EQ(lib.actidx->getPos(), 2);
    EXPECT_EQ(static_cast<int>(lib.scenenum->value.load()), 3);
    receive(lib, 1, entry("A", "SNAP"));
    EXPECT_EQ(lib.actidx->getPos(), 1);
    EXPECT_EQ(static_cast<int>(lib.scenenum->value.load()), 1);
}

TEST(CeLibrary, TruncatedPayloadEndsTheListAtTheLastWholeEntry)
{
    const std::string full = entry("FIRST", "SNAP") + entry("SECOND", "CHN,S");
    const size_t firstLength = entry("FIRST", "SNAP").size();
    // FIRST takes 1 + 5 + 1 + 4 = 11 bytes and SECOND 1 + 6 + 1 + 5 = 13. Cuts 0..10 therefore
    // give no scene, 11..23 give one and 24 gives both, although the count passed is 2 each time.
    for (size_t cut = 0; cut <= full.size(); cut++)
    {
        SCOPED_TRACE(cut);
        ce::Clibrary lib(nullptr);
        // Only the first cut bytes exist: the copy lives in a buffer of exactly that size.
        const std::string part = full.substr(0, cut);
        // For cut 0 one byte is allocated but the length passed is still 0. With no slack behind
        // the data, a memory checker can catch a read past the end.
        auto bytes = std::make_unique<char[]>(cut == 0 ? 1 : cut);
        std::copy(part.begin(), part.end(), bytes.get());
        lib.updateSceneListPars(2, bytes.get(), cut);
        const int expected = cut == full.size() ? 2 : (cut >= firstLength ? 1 : 0);
        EXPECT_EQ(lib.sceneCount, expected);
        EXPECT_EQ(lib.actidx->steps(), expected + 1);
    }
    ce::Clibrary lib(nullptr);
    // A null pointer is acceptable with length 0, whatever the count says.
    lib.updateSceneListPars(4, nullptr, 0);
    EXPECT_EQ(lib.sceneCount, 0);
}

TEST(CeLibrary, LocalShowList)
{
    ce::Clibrary lib(nullptr);
    struct Row
    {
        const char* name;
        int type;
        int skip, link, error;
        const char* text;
    };
    // Here the type text is the result: the type's name, then S, L and E for the flags that are
    // set. Type 12 has no name, so Odd comes out as a bare ,S.
    const Row rows[] = {
        {"Intro", 0, 1, 1, 1, "SNAP,S,L,E"}, {"Verse", 4, 0, 1, 0, "CHN,L"}, {"Solo", 2, 0, 0, 1, "FX,E"},
        {"Outro", 8, 0, 0, 0, "MTX"},        {"Odd", 12, 1, 0, 0, ",S"},
    };
    const int n = static_cast<int>(std::size(rows));
    for (int i = 0; i < n; i++)
    {
        ce::SceneRecord& r = lib.records[i];
        std::strcpy(r.name, rows[i].name);
        r.type = rows[i].type;
        r.skip = static_cast<uint8_t>(rows[i].skip);
        r.link = static_cast<uint8_t>(rows[i].link);
        r.error = static_cast<uint8_t>(rows[i].error);
    }
    lib.sceneCount = n;
    // sceneCount and the records must be in place before this call, which derives the texts and
    // ranges from them.
    lib.updateListPars();
    EXPECT_EQ(lib.scenes->steps(), n);
    for (int i = 0; i < n; i++)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_STREQ(lib.records[i].typetext, rows[i].text);
        EXPECT_STREQ(lib.scenes->getEnum(i, true), rows[i].name);
        EXPECT_STREQ(lib.scenes->getEnum(i, false), rows[i].text);
    }
    // An empty text follows the last pair; for five scenes that is index 10.
    EXPECT_STREQ(lib.texts[2 * n], "");
    EXPECT_EQ(lib.actidx->steps(), n + 1);
    EXPECT_EQ(lib.scenenum->steps(), n);

    lib.sceneCount = 0;
    lib.updateListPars();
    EXPECT_EQ(lib.scenes->steps(), 0);
    EXPECT_STREQ(lib.texts[0], "");
}

// A definition record of the console's "$scenes", decoded like any received byte stream, reaches
// the console mirror's scene list, and only that one.
TEST(CeLibrary, SceneListRecordFromTheConsoleReachesTheMirror)
{
    ScopedEngine ae(true);
    const std::string entries = entry("Intro", "SNAP") + entry("Verse", "SNAP");
    ncl::Cnode* scenes = CCE->lib->scenes;
    std::vector<unsigned char> rec;
    auto put = [&rec](uint32_t v, int bytes)
    {
        // Highest byte first: put(0x50, 2) appends 0x00 and then 0x50.
        for (int i = bytes - 1; i >= 0; i--) rec.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    rec.push_back(0xDF);
    // The length covers what follows it: 14 for the two hashes, the two-byte 0, the name's length
    // byte, the zero byte and the two-byte type, then 4 for list and 2 for the count. With 22
    // bytes of entries that makes 42.
    put(14 + 4 + 2 + static_cast<uint32_t>(entries.size()), 2);
    put(scenes->parent->hash, 4);
    put(scenes->hash, 4);
    put(0, 2);
    rec.push_back(4);
    rec.insert(rec.end(), {'l', 'i', 's', 't'});
    rec.push_back(0);
    // An enumeration: its type part is the count and the entries.
    put(0x50, 2);
    put(2, 2);
    rec.insert(rec.end(), entries.begin(), entries.end());

    ncl::Cnodeexec parser(ae.get(), 1, true);
    // Bytes go in one at a time, so the parser has to carry its state from call to call.
    for (unsigned char b : rec) parser.exec_bin(b);
    parser.exec_bin(0xDE);
    EXPECT_EQ(parser.finish(), 0);
    EXPECT_EQ(CCE->lib->sceneCount, 2);
    EXPECT_EQ(CE->lib->sceneCount, 0);
}
