/*
 * Checks sets of texts in which a plus sign at a position marks that entry as set, both in sets
 * built alone and in the safes node of each engine. Capacities are compared through the shared row
 * table. Bits are then written as text or one at a time and read back by position. The last test
 * makes sure that three of the texts stay out of an engine's tree and out of its dump.
 */
#include "core/ncl_test_util.h"
#include "core/strings.h"
#include "model/ae_instance.h"
#include "model/ce_par_table.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using cetest::ParRow;
using vexotest::ScopedEngine;

TEST(CeScopes, StringsAndCapacities)
{
    ScopedEngine ae;
    ce::Cscopes set(nullptr, false, false);
    static const ParRow rows[] = {
        {"ch", nullptr, ncl::T_STR, 0, 40, 0, ""},
        {"aux", nullptr, ncl::T_STR, 0, 8, 0, ""},
        {"bus", nullptr, ncl::T_STR, 0, 16, 0, ""},
        {"main", nullptr, ncl::T_STR, 0, 4, 0, ""},
        {"mtx", nullptr, ncl::T_STR, 0, 8, 0, ""},
        {"dca", nullptr, ncl::T_STR, 0, 16, 0, ""},
        {"mute", nullptr, ncl::T_STR, 0, 8, 0, ""},
        {"fx", nullptr, ncl::T_STR, 0, 16, 0, ""},
        {"source.LCL", "LOCAL IN", ncl::T_STR, 0, 24, 0, ""},
        {"source.AUX", "AUX IN", ncl::T_STR, 0, 8, 0, ""},
        {"source.A", "AES50 A", ncl::T_STR, 0, 48, 0, ""},
        {"source.LK", "LK CONNECT", ncl::T_STR, 0, 32, 0, ""},
        {"source.CRD", "EXP CARD", ncl::T_STR, 0, 64, 0, ""},
        {"source.PLAY", "USB PLAYER", ncl::T_STR, 0, 4, 0, ""},
        {"source.AES", "AES/EBU IN", ncl::T_STR, 0, 2, 0, ""},
        {"source.USR", "USER SIGNAL", ncl::T_STR, 0, 56, 0, ""},
        {"source.OSC", "OSCILLATOR", ncl::T_STR, 0, 2, 0, ""},
        {"output.LCL", "LOCAL OUT", ncl::T_STR, 0, 8, 0, ""},
        {"output.MOD", "MODULE", ncl::T_STR, 0, 64, 0, ""},
        {"output.REC", "RECORDER", ncl::T_STR, 0, 4, 0, ""},
        {"output.AES", "AES/EBU OUT", ncl::T_STR, 0, 2, 0, ""},
        {"area.LEFT", nullptr, ncl::T_STR, 0, 7, 0, ""},
        {"area.CENTER", nullptr, ncl::T_STR, 0, 6, 0, ""},
        {"area.COMPACT", nullptr, ncl::T_STR, 0, 9, 0, ""},
        {"area.RACK", nullptr, ncl::T_STR, 0, 5, 0, ""},
        {"area.VEXOEDIT", nullptr, ncl::T_STR, 0, 11, 0, ""},
        {"area.VEDIT", nullptr, ncl::T_STR, 0, 11, 0, ""},
        {"custom", "CUSTOM CONTROLS", ncl::T_STR, 0, 31, 0, ""},
        {"setup", nullptr, ncl::T_STR, 0, 3, 0, ""},
        {"contents", nullptr, ncl::T_STR, 0, 15, 0, ""},
        {"mainsend", "MAIN SEND", ncl::T_STR, 0, 4, 0, ""},
        {"bussend", "BUS/MATRIX SEND", ncl::T_STR, 0, 24, 0, ""},
    };
    // Paths start at the set itself, so "source.LCL" goes through its child "source". For these
    // texts the max column is the capacity, and each one starts empty.
    cetest::expectRows(&set, rows);
    EXPECT_STREQ(set.name, "safes");
    // Without a parent this switch cannot be reached by a path, so it is checked through its
    // member instead of a row.
    EXPECT_EQ(set.noglob->parent, nullptr);
    EXPECT_EQ(set.noglob->steps(), 2);

    // With the third argument true, setup has room for four entries instead of the three in the
    // table above.
    ce::Cscopes window(nullptr, false, true);
    EXPECT_EQ(window.setup->steps(), 4);
}

TEST(CeScopes, BitsReadFromTheText)
{
    ce::Cscopes set(nullptr, false, false);
    // Two characters in a text with room for 40: positions past its end read as clear.
    set.ch->setString("++");
    struct Row
    {
        int position;
        bool set;
    };
    // Position 39 is the last one within the capacity; 40 and -1 lie outside it and must read as
    // clear too.
    const Row rows[] = {{0, true}, {1, true}, {2, false}, {39, false}, {40, false}, {-1, false}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.position);
        EXPECT_EQ(set.ch->isSet(r.position), r.set);
    }
    EXPECT_FALSE(set.ch->isAllSet());
    // Writing one bit pads the string with clear bits up to it.
    set.fx->setStrChr(3, '+');
    EXPECT_STREQ(set.fx->getString(false), "   +");
    EXPECT_TRUE(set.fx->isSet(3));
    EXPECT_FALSE(set.fx->isSet(0));
    // This text holds four entries, so four plus signs fill it. A blank written over one of them
    // counts as clear again.
    set.main->setString("++++");
    EXPECT_TRUE(set.main->isAllSet());
    set.main->setStrChr(2, ' ');
    EXPECT_FALSE(set.main->isAllSet());
}

TEST(CeScopes, EngineSafesKeepTheChannelRecallStringsOut)
{
    ScopedEngine ae;
    for (CcontrolEngine* engine : {CE, CCE})
    {
        SCOPED_TRACE(engine == CE ? "CE" : "CCE");
        ce::Cscopes* safes = engine->safes;
        EXPECT_EQ(engine->find("safes"), safes);
        EXPECT_EQ(safes->setup->steps(), 3);
        // These parts exist as members, but they are disabled, have no parent and cannot be found
        // by their own names.
        for (ncl::Cpar* p : {safes->contents, safes->mainsend, safes->bussend})
        {
            SCOPED_TRACE(p->name);
            EXPECT_EQ(p->parent, nullptr);
            EXPECT_FALSE(p->isEnabled());
            EXPECT_EQ(safes->seek(p->name), nullptr);
        }
        // Gives the text a value first, so that it would have something to show if the dump did
        // include it.
        safes->contents->setString("+++");
        // The buffer takes 65536 characters, so it is put on the heap rather than the stack.
        auto dump = std::make_unique<Cstr<1 << 16>>();
        safes->dump(dump.get(), false);
        const std::string text = dump->c_str();
        EXPECT_EQ(text.find("contents"), std::string::npos);
        EXPECT_EQ(text.find("mainsend"), std::string::npos);
        EXPECT_EQ(text.find("bussend"), std::string::npos);
        // Shows that the dump has content; an empty one would pass the three checks above.
        EXPECT_NE(text.find("source."), std::string::npos);
    }
}
