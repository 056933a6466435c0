/*
 * Checks a mixer strip, ae::Cchannel, in two ways. The structure tests build a lone strip of a
 * given kind, with no parent, and compare its child order, parameter definitions, numbering and
 * null members with tables. The behaviour tests change faders, mutes, tags or solo in a small
 * tree, let it settle, and read the derived values, above all the effective fader efdr and the
 * effective mute emute. Some inputs belong to models that would notify the strips themselves, so
 * those tests call upd_notify by hand and settle again before reading. The online flag is global
 * and decides whether derived values are computed, so tests put it back offline. The last test
 * repeats the main fader and mute cases inside the real engine root.
 */
#include "ae_instance.h"
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "par_definition.h"
#include "strip_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using striptest::ParDef;
// Fills the default column of rows that state no default. Zero could not do this job, because pan,
// trim and others really do default to 0.
const float none = NAN;

// Returns the names in sibling order, so a comparison with a list also fails when a node has
// merely moved.
std::vector<std::string> childNames(ncl::Cnode* n)
{
    std::vector<std::string> out;
    ncl::Cnode* c = n->firstChild;
    // The siblings form a ring whose last node points back to the first. An empty node has no ring
    // to walk, so it must leave before the do loop reads through c.
    if (c == nullptr) return out;
    do
    {
        // A child without a name appears as its 1-based index in text, which is how main sends
        // come out as "1" to "4" and bus sends as "1" to "16".
        out.emplace_back(c->name != nullptr ? c->name.load() : std::to_string(c->index));
        c = c->next;
    } while (c != n->firstChild);
    return out;
}

// Names are looked up from base, and a dot goes down one level: "set.trim" under the input block
// is the node trim inside set.
void expectPars(ncl::Cnode* base, std::initializer_list<ParDef> defs)
{
    for (const ParDef& s : defs) striptest::expectPar(base, s);
}

using Names = std::vector<std::string>;

TEST(CchannelStructure, ChildOrderOfEveryKind)
{
    struct Case
    {
        ae::Ectype kind;
        Names children;
    };
    // The kinds differ in which blocks they have: flt, proc and ptap exist on CH alone, clink and
    // solosafe on CH and AUX, busmono and dly on the three output kinds, dir on MTX alone. The
    // order is part of the expectation, so a new parameter has to be entered here at its exact
    // place.
    const Case cases[] = {
        {ae::CH, {"in",       "flt",   "clink", "col",   "name",     "icon", "led",   "$col",
                  "$name",    "$icon", "mute",  "fdr",   "pan",      "wid",  "$solo", "$sololed",
                  "solosafe", "mon",   "proc",  "ptap",  "$presolo", "peq",  "gate",  "gatesc",
                  "eq",       "dyn",   "dynxo", "dynsc", "preins",   "main", "send",  "tapwid",
                  "postins",  "tags",  "$fdr",  "$mute", "$muteovr"}},
        {ae::AUX, {"in",   "clink", "col",    "name", "icon",  "led",      "$col",     "$name", "$icon",
                   "mute", "fdr",   "pan",    "wid",  "$solo", "$sololed", "solosafe", "mon",   "eq",
                   "dyn",  "dynsc", "preins", "main", "send",  "tags",     "$fdr",     "$mute", "$muteovr"}},
        {ae::BUS,
         {"in",     "col",  "name", "icon",    "led",      "$col", "$name", "$icon", "busmono", "mute",
          "fdr",    "pan",  "wid",  "$solo",   "$sololed", "mon",  "eq",    "dyn",   "dynxo",   "dynsc",
          "preins", "main", "send", "postins", "dly",      "tags", "$fdr",  "$mute", "$muteovr"}},
        {ae::MAIN,
         {"in",     "col",  "name",    "icon",  "led",      "$col", "$name", "$icon",   "busmono", "mute",
          "fdr",    "pan",  "wid",     "$solo", "$sololed", "mon",  "eq",    "dyn",     "dynxo",   "dynsc",
          "preins", "send", "postins", "dly",   "tags",     "$fdr", "$mute", "$muteovr"}},
        {ae::MTX,
         {"in",    "dir",    "col",     "name", "icon",  "led",      "$col",  "$name",   "$icon", "busmono",
          "mute",  "fdr",    "pan",     "wid",  "$solo", "$sololed", "mon",   "eq",      "dyn",   "dynxo",
          "dynsc", "preins", "postins", "dly",  "tags",  "$fdr",     "$mute", "$muteovr"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ae::Cchannel strip(0, c.kind, "X");
        EXPECT_EQ(childNames(&strip), c.children);
    }
}

TEST(CchannelStructure, NumbersAndIndexes)
{
    struct Case
    {
        ae::Ectype kind;
        int index;
        const char* longName;
        int busIndex;
        int stripPos;
        int sendSlot;
    };
    // Three numberings are pinned here. stripPos runs through all strips: channels 0-39, auxes
    // 40-47, buses 48-63, mains 64-67, matrices 68-75. busIndex restarts at 0 for CH, AUX and BUS,
    // but mains go on from 16 and matrices from 20. sendSlot counts from 0 within a kind, except
    // that matrices follow the 16 buses. So matrix 8, index 7, gives 20+7=27, 68+7=75 and 16+7=23.
    const Case cases[] = {
        {ae::CH, 0, "1", 0, 0, 0},       {ae::CH, 39, "40", 39, 39, 39}, {ae::AUX, 0, "A1", 0, 40, 0},
        {ae::AUX, 7, "A8", 7, 47, 7},    {ae::BUS, 0, "B1", 0, 48, 0},   {ae::BUS, 15, "B16", 15, 63, 15},
        {ae::MAIN, 0, "M1", 16, 64, 0},  {ae::MAIN, 3, "M4", 19, 67, 3}, {ae::MTX, 0, "MX1", 20, 68, 16},
        {ae::MTX, 7, "MX8", 27, 75, 23},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.longName);
        // Four bytes hold the longest names in the table, such as "B16" or "MX8", with their
        // terminator.
        char buffer[4];
        std::snprintf(buffer, sizeof(buffer), "%s", c.longName);
        ae::Cchannel strip(c.index, c.kind, buffer);
        // Overwriting the caller's buffer after construction proves that the strip keeps its own
        // copy of the long name. If it kept the pointer, "B16" would now read "?16".
        buffer[0] = '?';
        EXPECT_STREQ(strip.longName, c.longName);
        EXPECT_EQ(strip.name, nullptr);
        // The node index is 1-based, while kindIndex keeps the 0-based number passed to the
        // constructor.
        EXPECT_EQ(strip.index, c.index + 1);
        EXPECT_EQ(strip.parent, nullptr);
        EXPECT_EQ(strip.kind, c.kind);
        EXPECT_EQ(strip.kindIndex, c.index);
        EXPECT_EQ(strip.busIndex, c.busIndex);
        EXPECT_EQ(strip.stripPos, c.stripPos);
        EXPECT_EQ(strip.sendSlot, c.sendSlot);
        EXPECT_EQ(strip.in->channel, c.busIndex);
        // CH and AUX have no output delay, and MAIN and MTX have no main sends, so both members
        // may be null here.
        if (strip.dly != nullptr)
        {
            EXPECT_EQ(strip.dly->busIndex, c.busIndex);
        }
        if (strip.mains[0] != nullptr)
        {
            EXPECT_EQ(strip.mains[0]->busIndex, c.busIndex);
        }
        EXPECT_EQ(strip.preins->kindIndex, c.index);
        // Both pairs of meter levels start at -32768 for left and right, before anything has been
        // metered.
        for (int l = 0; l < 2; ++l)
            for (int ch = 0; ch < 2; ++ch) EXPECT_EQ(strip.levels[l][ch], -32768);
    }
}

TEST(CchannelStructure, StripParameters)
{
    ae::Cchannel strip(0, ae::CH, "1");
    // The three numbers after the type are minimum, maximum and step count, and the count includes
    // both ends. wid goes from -150 to 150 in 61 steps, so neighbours lie 300/60 = 5 apart.
    // Enumerations leave the range at 0, 0 and take their count from the texts: "A|B|A+B" gives 3.
    // Where a semicolon appears, a second list with the longer texts follows the short one.
    expectPars(&strip,
               {
                   {"clink", "CUST LINK", ncl::T_INT, 0, 1, 2, 0, 0x2000, nullptr, none, nullptr},
                   {"col", "COLOR", ncl::T_INT, 1, 18, 18, 0, 0x2000, nullptr, none, nullptr},
                   {"name", "NAME", ncl::T_STR, 0, 0, 16, 0, 0x2000, nullptr, none, nullptr},
                   {"icon", "ICON", ncl::T_INT, 0, 999, 1000, 0, 0x2000, nullptr, none, nullptr},
                   {"led", "LED", ncl::T_INT, 0, 1, 2, 0, 0x8000, nullptr, none, nullptr},
                   {"$col", "ACTCOLOR", ncl::T_INT, 1, 18, 18, 0, 0x8000, nullptr, none, nullptr},
                   {"$name", "ACTNAME", ncl::T_STR, 0, 0, 16, 0, 0x400, nullptr, none, nullptr},
                   {"$icon", "ACTICON", ncl::T_INT, 0, 999, 1000, 0, 0, nullptr, none, nullptr},
                   {"mute", "MUTE", ncl::T_INT, 0, 1, 2, 0, 0x2, nullptr, none, nullptr},
                   {"fdr", "FADER", ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0x1, nullptr, none, nullptr},
                   {"pan", "PAN", ncl::T_LIN, -100, 100, 201, 0, 0x10, "%+.f", 0, nullptr},
                   {"wid", "WIDTH", ncl::T_LIN, -150, 150, 61, ncl::U_PCT, 0x10, "%.f", 100, nullptr},
                   {"$solo", "SOLO", ncl::T_INT, 0, 1, 2, 0, 0x800, nullptr, none, nullptr},
                   {"$sololed", "SOLO LED", ncl::T_INT, 0, 2, 3, 0, 0, nullptr, none, nullptr},
                   {"solosafe", "SOLO SAFE", ncl::T_INT, 0, 1, 2, 0, 0x800, nullptr, none, nullptr},
                   {"mon", "MON BUS", ncl::T_ENUM, 0, 0, 3, 0, 0x4000, nullptr, none, "A|B|A+B"},
                   {"proc", "PROCESS", ncl::T_ENUM, 0, 0, 24, 0, 0x20, nullptr, none,
                    "GEDI|GEID|GIED|IGED|GDEI|GDIE|GIDE|IGDE|EGDI|EGID|EIGD|IEGD|EDGI|EDIG|EIDG|IEDG|DEGI|"
                    "DEIG|DIEG|IDEG|DGEI|"
                    "DGIE|DIGE|IDGE"},
                   {"ptap", "TAP POINT", ncl::T_ENUM, 0, 0, 8, 0, 0x40, nullptr, none,
                    "IN|FILT|3|4|5|PFL|AFL|POST;INPUT|FILTER|TAP 3|TAP 4|TAP 5|PRE FDR|POST FDR|POST PROC"},
                   {"$presolo", "TAP SOLO", ncl::T_INT, 0, 1, 2, 0, 0x1000, nullptr, none, nullptr},
                   {"tapwid", "TAP WIDTH", ncl::T_LIN, -150, 150, 61, ncl::U_PCT, 0x10, "%.f", 100, nullptr},
                   {"tags", "TAGS", ncl::T_STR, 0, 0, 80, 0, 0x2080, nullptr, none, nullptr},
                   {"$fdr", nullptr, ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0x4, nullptr, none, nullptr},
                   {"$mute", nullptr, ncl::T_INT, 0, 2, 3, 0, 0x8, nullptr, none, nullptr},
                   {"$muteovr", nullptr, ncl::T_INT, 0, 1, 2, 0, 0x2, nullptr, none, nullptr},
               });
    // Pan has a detent and width has none, although both are linear parameters with the same
    // update code.
    EXPECT_TRUE(strip.pan->detent());
    EXPECT_FALSE(strip.wid->detent());
    EXPECT_FLOAT_EQ(strip.tapwid->value, 100.0f);
    // The declared type of tags does not show that it is a CparTag, so the cast checks the object
    // actually built.
    EXPECT_NE(dynamic_cast<ae::CparTag*>(strip.tags), nullptr);
    EXPECT_EQ(strip.proc->textTable(), ae::Cchannel::seqstrings);
    EXPECT_EQ(strip.ptap->textTable(), ae::Cchannel::tapstrings);
    EXPECT_EQ(strip.mon->textTable(), ae::Cchannel::monbusstrings);

    ae::Cchannel bus(0, ae::BUS, "B1");
    expectPars(&bus, {{"busmono", "BUSMONO", ncl::T_INT, 0, 1, 2, 0, 0x2200, nullptr, none, nullptr}});
    // busmono belongs to the three output kinds, which in turn lack the custom link, solo safe and
    // process order. Code that handles strips of mixed kinds must test these members for null.
    for (ae::Ectype kind : {ae::BUS, ae::MAIN, ae::MTX})
    {
        ae::Cchannel s(0, kind, "X");
        EXPECT_EQ(s.clink, nullptr);
        EXPECT_EQ(s.solosafe, nullptr);
        EXPECT_EQ(s.proc, nullptr);
        EXPECT_NE(s.busmono, nullptr);
    }
}

TEST(CchannelStructure, InputBlock)
{
    ae::Cchannel strip(2, ae::CH, "3");
    ncl::Cnode* in = strip.in;
    EXPECT_EQ(childNames(in), (Names{"set", "conn"}));
    EXPECT_EQ(childNames(in->seek("set")), (Names{"$mode", "srcauto", "altsrc", "inv", "trim", "bal", "$g",
                                                  "$vph", "dlymode", "dly", "dlyon"}));
    EXPECT_EQ(childNames(in->seek("conn")), (Names{"grp", "in", "altgrp", "altin"}));
    const char* groups =
        "OFF|LCL|AUX|A|B|C|LK|USB|CRD|MOD|PLAY|AES|USR|OSC|BUS|MAIN|MTX;OFF|LOCAL IN|AUX IN|AES50 "
        "A|AES50 B|AES50 C|LK CONNECT|USB AUDIO|EXP CARD|MODULE|USB PLAYER|AES/EBU IN|USER "
        "SIGNAL|OSCILLATOR|BUS|MAIN|MATRIX";
    // Step sizes follow from range and count here too: trim covers 36 dB in 360 intervals of 0.1,
    // and $g covers 48.5 dB in 97 intervals of 0.5. The update codes tell the block which part has
    // changed, and parameters handled together share one, such as grp and in with 0x40 and altgrp
    // and altin with 0x80.
    expectPars(in, {
                       {"set.$mode", "MODE", ncl::T_ENUM, 0, 0, 3, 0, 0x3, nullptr, none,
                        "M|ST|M/S;MONO|STEREO|MID/SIDE"},
                       {"set.srcauto", "ALT AUTOSW", ncl::T_INT, 0, 1, 2, 0, 0x4, nullptr, none, nullptr},
                       {"set.altsrc", "ALT INPUT", ncl::T_INT, 0, 1, 2, 0, 0x20, nullptr, none, nullptr},
                       {"set.inv", "PHASE INV", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
                       {"set.trim", "TRIM", ncl::T_LIN, -18, 18, 361, ncl::U_DB, 0x1, "%+.1f", 0, nullptr},
                       {"set.bal", "BAL", ncl::T_LIN, -9, 9, 181, ncl::U_DB, 0x1, "%+.1f", 0, nullptr},
                       {"set.$g", "GAIN", ncl::T_LIN, -3, 45.5f, 98, ncl::U_DB, 0x100, "%.1f", 0, nullptr},
                       {"set.$vph", "PHANTOM", ncl::T_INT, 0, 1, 2, 0, 0x200, nullptr, none, nullptr},
                       {"set.dlymode", "DLY MODE", ncl::T_ENUM, 0, 0, 4, 0, 0x8, nullptr, none,
                        "M|FT|MS|SMP;METERS|FEET|MS|SAMPLES"},
                       {"set.dly", "DELAY", ncl::T_LIN, 0, 150, 1501, ncl::U_M, 0x10, "%.1f", 0, nullptr},
                       {"set.dlyon", "DELAY", ncl::T_INT, 0, 1, 2, 0, 0x10, nullptr, none, nullptr},
                       {"conn.grp", "MAIN GROUP", ncl::T_ENUM, 0, 0, 17, 0, 0x40, nullptr, none, groups},
                       {"conn.in", "MAIN IN", ncl::T_INT, 1, 64, 64, 0, 0x40, nullptr, none, nullptr},
                       {"conn.altgrp", "ALT GROUP", ncl::T_ENUM, 0, 0, 17, 0, 0x80, nullptr, none, groups},
                       {"conn.altin", "ALT IN", ncl::T_INT, 1, 64, 64, 0, 0x80, nullptr, none, nullptr},
                   });
    EXPECT_TRUE(strip.in->trim->detent());
    EXPECT_TRUE(strip.in->bal->detent());
    EXPECT_FLOAT_EQ(strip.in->bal->value, 0.0f);
    // position is the value scaled to 0..1: for 0 dB in the range -9 to 9 that is (0+9)/18 = 0.5.
    EXPECT_FLOAT_EQ(strip.in->bal->position, 0.5f);

    // The source ids are free-standing.
    for (ncl::CparInt* id : strip.in->id)
    {
        // These are real parameters but not children of the strip: with no parent and an update
        // code of 0 they do not show up in the child lists compared above.
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->parent, nullptr);
        EXPECT_STREQ(id->name, "$id");
        EXPECT_EQ(id->longName, nullptr);
        EXPECT_EQ(id->steps(), 505);
        EXPECT_EQ(id->getUpdateCode(), 0u);
    }

    // The output kinds have no source to choose, so their input block shrinks to phase, trim and
    // balance. conn, the source ids and the source links are then null.
    ae::Cchannel bus(4, ae::BUS, "B5");
    EXPECT_EQ(childNames(bus.in), (Names{"set"}));
    EXPECT_EQ(childNames(bus.in->seek("set")), (Names{"inv", "trim", "bal"}));
    EXPECT_EQ(bus.in->conn, nullptr);
    EXPECT_EQ(bus.in->id[0], nullptr);
    EXPECT_EQ(bus.in->link[0], nullptr);
}

TEST(CchannelStructure, InputSourceLinks)
{
    struct Case
    {
        ae::Ectype kind;
        int index;
        int consumerIndex;
        int slot;
    };
    // Auxes continue the consumer numbering after the 40 channels, so aux 1 is consumer 40. The
    // router slot is 352 plus two per consumer: 39 gives 352+78 = 430 and 47 gives 352+94 = 446.
    for (const Case& c : {Case{ae::CH, 0, 0, 352}, Case{ae::CH, 39, 39, 430}, Case{ae::AUX, 0, 40, 432},
                          Case{ae::AUX, 7, 47, 446}})
    {
        SCOPED_TRACE(c.consumerIndex);
        ae::Cchannel strip(c.index, c.kind, "X");
        ae::Cchinput* in = strip.in;
        // Link 0 stands for the main source and link 1 for the alternative. Both feed the same
        // router slot and share the mode and the alternative switch; the provider stays null
        // because nothing has been connected yet.
        for (int alt = 0; alt < 2; ++alt)
        {
            const ae::Csrcconsumer& link = *in->link[alt];
            EXPECT_EQ(link.kind, 0);
            EXPECT_EQ(link.index, c.consumerIndex);
            EXPECT_EQ(link.main, alt == 0);
            EXPECT_EQ(link.rtrSlot, c.slot);
            EXPECT_EQ(link.mode, in->mode);
            EXPECT_EQ(link.altSelect, in->altsrc);
            EXPECT_EQ(link.provider, nullptr);
        }
        // Phantom power and gain are tied to the main link. The alternative link has null in both
        // places, so code that walks the two links has to check before using them.
        EXPECT_EQ(in->link[0]->phantom, in->vph);
        EXPECT_EQ(in->link[0]->gain, in->g);
        EXPECT_EQ(in->link[1]->phantom, nullptr);
        EXPECT_EQ(in->link[1]->gain, nullptr);
    }
}

TEST(CchannelStructure, FilterBlock)
{
    ae::Cchannel strip(0, ae::CH, "1");
    ncl::Cnode* flt = strip.flt;
    EXPECT_EQ(childNames(flt), (Names{"lc", "lcf", "lcs", "hc", "hcf", "hcs", "tf", "mdl", "n/a", "n/a"}));
    expectPars(flt,
               {
                   {"lc", "LOW CUT", ncl::T_INT, 0, 1, 2, 0, 0x4, nullptr, none, nullptr},
                   {"lcf", "LC FREQ", ncl::T_LOG, 20, 2000, 641, ncl::U_HZ, 0x4, "%k.1f", 100, nullptr},
                   {"lcs", "LC SLOPE", ncl::T_ENUM, 0, 0, 4, 0, 0x4, nullptr, 3,
                    "6|12|18|24;6 dB/Oct|12 dB/Oct|18 dB/Oct|24 dB/Oct"},
                   {"hc", "HIGH CUT", ncl::T_INT, 0, 1, 2, 0, 0x8, nullptr, none, nullptr},
                   {"hcf", "HC FREQ", ncl::T_LOG, 50, 20000, 833, ncl::U_HZ, 0x8, "%k.1f", 10000, nullptr},
                   {"hcs", "HC SLOPE", ncl::T_ENUM, 0, 0, 2, 0, 0x8, nullptr, 1, "6|12;6 dB/Oct|12 dB/Oct"},
                   {"tf", "TOOL FILT", ncl::T_INT, 0, 1, 2, 0, 0x2, nullptr, none, nullptr},
                   {"mdl", "TOOL TYPE", ncl::T_ENUM, 0, 0, 4, 0, 0x1, nullptr, none,
                    "TILT|MAX|AP1|AP2;TILT EQ|MAXER|AP 90|AP 180"},
               });
    // The two tool slots wait, disabled, for the tool type to define them.
    for (int i = 0; i < 2; ++i)
    {
        // Until a tool type defines it, a slot is a disabled one-step integer named "n/a".
        ncl::CparVar* slot = strip.flt->slot[i];
        EXPECT_EQ(slot->index, i + 1);
        EXPECT_STREQ(slot->name, "n/a");
        EXPECT_EQ(slot->longName, nullptr);
        EXPECT_FALSE(slot->isEnabled());
        EXPECT_EQ(slot->getType(), ncl::T_INT);
        EXPECT_EQ(slot->steps(), 1);
        // Disabled slots remain in the sibling ring, which is why childNames lists them above, but
        // find() does not return them even though their index matches.
        EXPECT_EQ(flt->find(i + 1), nullptr);
    }
    // The slopes reset to their defaults, not to their first texts.
    strip.flt->lcs->setPos(0);
    // Both slopes are moved to their first text, 6 dB, so that init() has something to undo. It
    // must bring back position 3, "24", for the low cut and position 1, "12", for the high cut.
    strip.flt->hcs->setPos(0);
    flt->init();
    EXPECT_STREQ(strip.flt->lcs->getString(false), "24");
    EXPECT_STREQ(strip.flt->hcs->getString(false), "12");
    for (ae::Ectype kind : {ae::AUX, ae::BUS, ae::MAIN, ae::MTX})
    {
        ae::Cchannel s(0, kind, "X");
        EXPECT_EQ(s.flt, nullptr);
    }
}

TEST(CchannelStructure, Inserts)
{
    ae::Cchannel ch(3, ae::CH, "4");
    EXPECT_STREQ(ch.preins->longName, "PRE INSERT");
    EXPECT_STREQ(ch.postins->longName, "POST INSERT");
    EXPECT_EQ(childNames(ch.preins), (Names{"on", "ins", "$stat"}));
    // The mode and weight parameters exist on the post insert of an input channel. The pre insert
    // and the post inserts of the output kinds have just on, ins and $stat.
    EXPECT_EQ(childNames(ch.postins), (Names{"on", "mode", "ins", "w", "$stat"}));
    const char* fx = "NONE|FX1|FX2|FX3|FX4|FX5|FX6|FX7|FX8|FX9|FX10|FX11|FX12|FX13|FX14|FX15|FX16";
    // One entry for no effect plus 16 effect slots gives the 17 steps of "ins".
    expectPars(ch.postins, {
                               {"on", "INSERT", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
                               {"mode", "MODE", ncl::T_ENUM, 0, 0, 3, 0, 0xA, nullptr, none,
                                "FX|AUTO_X|AUTO_Y;FX|AUTO - X|AUTO - Y"},
                               {"ins", "FX PROC", ncl::T_ENUM, 0, 0, 17, 0, 0x2, nullptr, none, fx},
                               {"w", "WEIGHT", ncl::T_LIN, -12, 12, 241, 0, 0x4, "%+.1f", 0, nullptr},
                               {"$stat", "STATE", ncl::T_ENUM, 0, 0, 3, 0, 0, nullptr, none, "-|OK|N/A"},
                           });
    for (ae::Cinsert* ins : {ch.preins, ch.postins})
    {
        EXPECT_EQ(ins->kindIndex, 3);
        EXPECT_EQ(ins->kind, ae::CH);
        EXPECT_EQ(ins->assignment, 0);
        EXPECT_EQ(ins->applied, 0);
        EXPECT_EQ(ins->automixGain, 0);
    }
    EXPECT_FALSE(ch.preins->post);
    EXPECT_TRUE(ch.postins->post);

    // An aux has a pre insert but neither a post insert nor an output delay, so those pointers are
    // null.
    ae::Cchannel aux(0, ae::AUX, "A1");
    EXPECT_NE(aux.preins, nullptr);
    EXPECT_EQ(aux.postins, nullptr);
    EXPECT_EQ(aux.dly, nullptr);
    for (ae::Ectype kind : {ae::BUS, ae::MAIN, ae::MTX})
    {
        ae::Cchannel s(0, kind, "X");
        EXPECT_EQ(childNames(s.postins), (Names{"on", "ins", "$stat"}));
    }
}

TEST(CchannelStructure, MainSends)
{
    for (ae::Ectype kind : {ae::CH, ae::AUX, ae::BUS})
    {
        SCOPED_TRACE(kind);
        ae::Cchannel s(1, kind, "X");
        ASSERT_NE(s.mainNode, nullptr);
        EXPECT_STREQ(s.mainNode->longName, "MAIN");
        EXPECT_EQ(childNames(s.mainNode), (Names{"1", "2", "3", "4"}));
        for (int m = 0; m < 4; ++m)
        {
            // The array and the tree reach the same node by different numbers: mains[0] is the
            // child found under 1.
            EXPECT_EQ(s.mains[m], s.mainNode->find(m + 1));
            EXPECT_EQ(s.mains[m]->longName, nullptr);
            EXPECT_EQ(s.mains[m]->mainIndex, m);
            EXPECT_EQ(s.mains[m]->kind, kind);
            EXPECT_EQ(childNames(s.mains[m]), (Names{"on", "lvl", "pre"}));
        }
        // The row keeps a bare pointer into this string, so the string has to outlive the
        // expectPars call.
        const std::string lvl4 = "MAIN 4";
        expectPars(s.mains[3],
                   {
                       {"on", "ON", ncl::T_INT, 0, 1, 2, 0, 0, nullptr, none, nullptr},
                       {"lvl", lvl4.c_str(), ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0, nullptr, none, nullptr},
                       {"pre", "PRE", ncl::T_INT, 0, 1, 2, 0, 0, nullptr, none, nullptr},
                   });
        // The level's long name carries the number of its own main. Send 1 is read after all four
        // were built, so a text buffer shared between the sends would show up here as "MAIN 4".
        EXPECT_STREQ(s.mains[0]->lvl->longName, "MAIN 1");
    }
    for (ae::Ectype kind : {ae::MAIN, ae::MTX})
    {
        ae::Cchannel s(0, kind, "X");
        EXPECT_EQ(s.mainNode, nullptr);
        EXPECT_EQ(s.mains[0], nullptr);
    }
}

TEST(CchannelStructure, Sends)
{
    // Slots 0-15 go to the buses and are named by number; slots 16-23 go to the matrices and have
    // names of their own.
    const Names all = {"1",  "2",  "3",  "4",  "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12",
                       "13", "14", "15", "16", "MX1", "MX2", "MX3", "MX4", "MX5", "MX6", "MX7", "MX8"};
    for (ae::Ectype kind : {ae::CH, ae::AUX})
    {
        SCOPED_TRACE(kind);
        ae::Cchannel s(2, kind, "X");
        EXPECT_STREQ(s.sendNode->longName, "SEND");
        EXPECT_EQ(childNames(s.sendNode), all);
        for (int i = 0; i < 24; ++i)
        {
            EXPECT_EQ(s.sends[i]->sendIndex, i);
            EXPECT_EQ(s.sends[i]->kindIndex, 2);
            EXPECT_EQ(s.sends[i]->longName, nullptr);
            EXPECT_EQ(childNames(s.sends[i]), (Names{"on", "lvl", "pon", "mode", "plink", "pan"}));
        }
        // Slot 17 is a matrix send, MX2, and it has the same parameters as a bus send.
        expectPars(s.sends[17],
                   {
                       {"on", "ON", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
                       {"lvl", "SEND LVL", ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0x1, nullptr, none, nullptr},
                       {"pon", "PRE ON", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
                       {"mode", "SEND MODE", ncl::T_ENUM, 0, 0, 3, 0, 0x2, nullptr, none,
                        "PRE|POST|GRP;TAP|POST|GROUP"},
                       {"plink", "PAN LINK", ncl::T_INT, 0, 2, 3, 0, 0x2, nullptr, none, nullptr},
                       {"pan", "PAN", ncl::T_LIN, -100, 100, 201, 0, 0x1, "%+.f", 0, nullptr},
                   });
    }

    // A strip built with index 4 is bus 5, so its own slot is sends[4]. That slot still exists,
    // with its parameters read-only, which keeps the numbering of the other 23 unchanged.
    ae::Cchannel bus(4, ae::BUS, "B5");
    EXPECT_EQ(childNames(bus.sendNode), all);
    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE(i);
        ae::Cchsend* s = bus.sends[i];
        EXPECT_EQ(childNames(s), (Names{"on", "lvl", "pre"}));
        // A bus does not send to itself.
        for (ncl::Cpar* p : {static_cast<ncl::Cpar*>(s->on), static_cast<ncl::Cpar*>(s->lvl),
                             static_cast<ncl::Cpar*>(s->pre)})
            EXPECT_EQ(p->isRO(), i == 4);
    }
    expectPars(bus.sends[5],
               {
                   {"on", "ON", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
                   {"lvl", "SEND LVL", ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0x1, nullptr, none, nullptr},
                   {"pre", "PRE", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
               });
    // set() on a read-only parameter is ignored without an error: the position stays 0, while the
    // same call on the next slot takes effect.
    bus.sends[4]->on->set(1.0f);
    EXPECT_EQ(bus.sends[4]->on->getPos(), 0);
    bus.sends[5]->on->set(1.0f);
    EXPECT_EQ(bus.sends[5]->on->getPos(), 1);

    ae::Cchannel main(0, ae::MAIN, "M1");
    // A main feeds matrices alone. Its sends keep slots 16-23 instead of moving down to 0, so the
    // first 16 entries are null and loops over sends must allow for that.
    EXPECT_EQ(childNames(main.sendNode), (Names{"MX1", "MX2", "MX3", "MX4", "MX5", "MX6", "MX7", "MX8"}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(main.sends[i], nullptr);
    for (int i = 16; i < 24; ++i)
    {
        EXPECT_EQ(main.sends[i]->sendIndex, i);
        EXPECT_FALSE(main.sends[i]->on->isRO());
    }

    // A matrix is the end of the path, with no send node and null in all 24 entries.
    ae::Cchannel mtx(0, ae::MTX, "MX1");
    EXPECT_EQ(mtx.sendNode, nullptr);
    for (ae::Cchsend* s : mtx.sends) EXPECT_EQ(s, nullptr);
}

TEST(CchannelStructure, OutputDelayAndMatrixDirectInput)
{
    ae::Cchannel bus(0, ae::BUS, "B1");
    EXPECT_STREQ(bus.dly->longName, "OUT DELAY");
    EXPECT_EQ(childNames(bus.dly), (Names{"on", "mode", "dly"}));
    // The output delay ends at 100 m in 0.1 m steps, where the input delay in the set block goes
    // to 150 m.
    expectPars(bus.dly, {
                            {"on", "DELAY", ncl::T_INT, 0, 1, 2, 0, 0, nullptr, none, nullptr},
                            {"mode", "DLY MODE", ncl::T_ENUM, 0, 0, 4, 0, 0x1, nullptr, none,
                             "M|FT|MS|SMP;METERS|FEET|MS|SAMPLES"},
                            {"dly", "DELAY", ncl::T_LIN, 0, 100, 1001, ncl::U_M, 0, "%.1f", 0, nullptr},
                        });

    ae::Cchannel mtx(6, ae::MTX, "MX7");
    // The direct input comes straight after the input block. Its busIndex follows the same
    // numbering as the strip's: matrix 7 has index 6, and 20+6 = 26.
    EXPECT_EQ(mtx.firstChild->next, mtx.dir);
    EXPECT_EQ(mtx.dir->longName, nullptr);
    EXPECT_EQ(mtx.dir->matrixIndex, 6);
    EXPECT_EQ(mtx.dir->busIndex, 26);
    EXPECT_EQ(childNames(mtx.dir), (Names{"on", "lvl", "inv", "in"}));
    expectPars(
        mtx.dir,
        {
            {"on", "DIRECT IN", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
            {"lvl", "LEVEL", ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0x1, nullptr, none, nullptr},
            {"inv", "PHASE INV", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
            {"in", "INPUT", ncl::T_ENUM, 0, 0, 5, 0, 0x2, nullptr, none, "OFF|AES|MON.PH|MON.SPK|MON.BUS"},
        });
}

// Strip behaviour in a small started tree, offline unless a test says otherwise.
class StripUpdate : public ::testing::Test
{
protected:
    // Derived values are computed while offline, so each test starts in that state. GoogleTest
    // constructs the fixture, and with it the tree, before SetUp and destroys it after TearDown;
    // resetting in both places therefore also covers the tree's destruction and the construction
    // of the next one.
    void SetUp() override { ncl::setOnline(false); }
    void TearDown() override { ncl::setOnline(false); }

    float efdr(ae::Cchannel* s) { return s->efdr->value; }
    // The position tells the reason for the mute: 0 is open, 1 is the strip's own mute, and 2 is a
    // mute imposed from outside, by a mute group, a DCA, solo in place or a linked main.
    int emute(ae::Cchannel* s) { return s->emute->getPos(); }

    striptest::StripTree tree;
};

TEST_F(StripUpdate, EffectiveFaderThroughDcas)
{
    struct Case
    {
        const char* name;
        float fdr;
        const char* tags;
        float dca1;
        bool dca1Mute;
        float dca2;
        bool dcamgrp;
        float efdr;
        int emute;
    };
    // The effective fader is the strip's fader plus the faders of its DCAs, in dB: -10+5+3 = -2.
    // -144 means closed and wins over any sum, so a closed DCA 1 is not reopened by +10 on DCA 2.
    // The top is limited: 10+5 gives 10, not 15. A muted DCA closes the fader while dcamgrp is
    // off; with dcamgrp on, the fader keeps its -5 and emute becomes 2.
    const Case cases[] = {
        {"member of DCA 1", -10, "#D1", 5, false, 0, false, -5, 0},
        {"DCA 1 muted, dcamgrp off", -10, "#D1", 5, true, 0, false, -144, 0},
        {"DCA 1 muted, dcamgrp on", -10, "#D1", 5, true, 0, true, -5, 2},
        {"fader closed", -144, "#D1", 5, false, 0, false, -144, 0},
        {"two DCAs", -10, "#D1,#D2", 5, false, 3, false, -2, 0},
        {"first DCA closes the sum", -10, "#D1,#D2", -144, false, 10, false, -144, 0},
        {"not a member", -10, "x,#M1", 5, false, 3, false, -10, 0},
        {"member of a closed DCA", -10, "#D3", 5, false, 3, false, -144, 0},
        {"sum above the range", 10, "#D1", 5, false, 0, false, 10, 0},
        {"no tags", -20, "", 5, true, 3, false, -20, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases run on one strip and the same groups, so each case sets every input again. DCA
        // 3 is never set and stays closed, which the "#D3" case relies on.
        ae::Cchannel* s = tree.ch(5);
        tree.dcamgrp->set(c.dcamgrp ? 1.0f : 0.0f);
        tree.dca(1)->fdr->set(c.dca1);
        tree.dca(1)->mute->set(c.dca1Mute ? 1.0f : 0.0f);
        tree.dca(2)->fdr->set(c.dca2);
        s->fdr->set(c.fdr);
        s->tags->setString(c.tags);
        // The new faders and tags are settled first, so the recomputation requested next starts
        // from finished inputs.
        tree.settle();
        // "dcamgrp" reaches the strips through the configuration model; ask for the recomputation.
        tree.root.upd_notify(s->tags, 0x80);
        tree.settle();
        EXPECT_FLOAT_EQ(efdr(s), c.efdr);
        EXPECT_EQ(emute(s), c.emute);
    }
}

TEST_F(StripUpdate, EffectiveMuteThroughMuteGroups)
{
    struct Case
    {
        const char* name;
        bool mute;
        bool groupMute;
        bool overrideOption;
        bool muteovr;
        int emute;
        int muteovrAfter;
    };
    // Lifting a group mute takes both the global option and the strip's own override. An override
    // that has no effect does not stay set: without the option, or when the strip mutes itself,
    // muteovr falls back to 0. It remains 1 in the single case where it really opens the strip.
    const Case cases[] = {
        {"open", false, false, false, false, 0, 0},
        {"own mute", true, false, false, false, 1, 0},
        {"group mute", false, true, false, false, 2, 0},
        {"group mute, override without option", false, true, false, true, 2, 0},
        {"group mute, option without override", false, true, true, false, 2, 0},
        {"group mute overridden", false, true, true, true, 0, 1},
        {"own mute beats the override", true, true, true, true, 1, 0},
    };
    ae::Cchannel* s = tree.aux(2);
    s->tags->setString("x,#M3");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tree.muteOverride->set(c.overrideOption ? 1.0f : 0.0f);
        tree.mgrp(3)->mute->set(c.groupMute ? 1.0f : 0.0f);
        // The option and the group mute are settled before the strip's own mute and override are
        // set, so the override meets a group state that is already in force.
        tree.settle();
        s->mute->set(c.mute ? 1.0f : 0.0f);
        s->muteovr->set(c.muteovr ? 1.0f : 0.0f);
        tree.settle();
        EXPECT_EQ(emute(s), c.emute);
        EXPECT_EQ(s->muteovr->getPos(), c.muteovrAfter);
    }
}

TEST_F(StripUpdate, MutedDcaMutesOnlyWithDcaMuteGroups)
{
    ae::Cchannel* s = tree.bus(2);
    // D16 is the last DCA, so this also covers the upper end of the group numbers.
    s->tags->setString("#D16");
    tree.dca(16)->mute->set(1.0f);
    tree.settle();
    // With dcamgrp off a muted DCA acts through the fader: the strip is silent at -144 yet does
    // not count as muted. Switching dcamgrp on turns the same DCA mute into an imposed mute, 2.
    EXPECT_EQ(emute(s), 0);
    EXPECT_FLOAT_EQ(efdr(s), -144.0f);
    tree.dcamgrp->set(1.0f);
    tree.root.upd_notify(s->tags, 0x80);
    tree.settle();
    EXPECT_EQ(emute(s), 2);
}

TEST_F(StripUpdate, SoloInPlaceMutesUnsoloedInputStrips)
{
    // Three things work together here: the solo-in-place status, the solo mode at position 2, and
    // a strip that is soloed. Solo safe on aux 1 exempts it without soloing it.
    tree.statSip->set(1.0f);
    tree.soloMode->setPos(2);
    tree.ch(1)->solo->set(1.0f);
    tree.aux(1)->solosafe->set(1.0f);
    tree.settle();
    // The solo configuration asks every strip for its mute.
    for (ae::Cchannel* s : tree.strips) tree.root.upd_notify(s->tags, 0x2);
    tree.settle();
    EXPECT_EQ(emute(tree.ch(1)), 0);
    EXPECT_EQ(emute(tree.ch(2)), 2);
    EXPECT_EQ(emute(tree.ch(40)), 2);
    EXPECT_EQ(emute(tree.aux(1)), 0);
    EXPECT_EQ(emute(tree.aux(2)), 2);
    // Solo in place mutes input strips. Buses, mains and matrices stay open because the soloed
    // channel still has to be heard through them.
    for (int b = 1; b <= 16; ++b) EXPECT_EQ(emute(tree.bus(b)), 0);
    EXPECT_EQ(emute(tree.main(1)), 0);
    EXPECT_EQ(emute(tree.mtx(8)), 0);

    // Only the SIP mode mutes.
    tree.soloMode->setPos(1);
    // The status flag is still 1 at this point, so it is the mode that decides. Channel 2 alone is
    // asked to recompute, and so it is the strip read below.
    tree.root.upd_notify(tree.ch(2)->tags, 0x2);
    tree.settle();
    EXPECT_EQ(emute(tree.ch(2)), 0);
}

TEST_F(StripUpdate, TalkbackChannelFollowsTalkback)
{
    struct Case
    {
        int assign;
        bool a;
        bool b;
        float ch40Fdr;
        int ch40Mute;
        float aux8Fdr;
        int aux8Mute;
    };
    // Assignment 1 takes over channel 40, 2 takes over aux 8, and 0 takes neither. The strip taken
    // over ignores its own fader: with talkback A or B on it opens at the talkback level of -6,
    // and with both off it is closed at -144 and muted. The other strip keeps its own -30 or -20.
    const Case cases[] = {
        {1, false, false, -144, 1, -20, 0}, {1, true, false, -6, 0, -20, 0}, {1, false, true, -6, 0, -20, 0},
        {2, false, false, -30, 0, -144, 1}, {2, true, true, -30, 0, -6, 0},  {0, true, false, -30, 0, -20, 0},
    };
    tree.tbLevel->set(-6.0f);
    tree.ch(40)->fdr->set(-30.0f);
    tree.aux(8)->fdr->set(-20.0f);
    for (const Case& c : cases)
    {
        // Packs the inputs into one number for the failure message: assignment 1 with A on and B
        // off prints 110.
        SCOPED_TRACE(c.assign * 100 + c.a * 10 + c.b);
        tree.tbAssign->setPos(c.assign);
        tree.tbA->set(c.a ? 1.0f : 0.0f);
        tree.tbB->set(c.b ? 1.0f : 0.0f);
        // The talkback model updates both talkback strips.
        tree.root.upd_notify(tree.ch(40), 0x83);
        tree.root.upd_notify(tree.aux(8), 0x83);
        tree.settle();
        EXPECT_FLOAT_EQ(efdr(tree.ch(40)), c.ch40Fdr);
        EXPECT_EQ(emute(tree.ch(40)), c.ch40Mute);
        EXPECT_FLOAT_EQ(efdr(tree.aux(8)), c.aux8Fdr);
        EXPECT_EQ(emute(tree.aux(8)), c.aux8Mute);
    }
}

TEST_F(StripUpdate, MainLink)
{
    // With "2-3" linked, main 1 leads and its fader is added to the others: -10-3 = -13 and -20-3
    // = -23. Main 4 is outside the link and keeps -5.
    tree.mainlink->setPos(2); // "2-3"
    tree.main(2)->fdr->set(-10.0f);
    tree.main(3)->fdr->set(-20.0f);
    tree.main(4)->fdr->set(-5.0f);
    tree.settle();
    // Main 1 moves alone after the others have settled, so the new values of mains 2 and 3 can
    // come just from its change being passed on.
    tree.main(1)->fdr->set(-3.0f);
    tree.settle();
    EXPECT_FLOAT_EQ(efdr(tree.main(1)), -3.0f);
    EXPECT_FLOAT_EQ(efdr(tree.main(2)), -13.0f);
    EXPECT_FLOAT_EQ(efdr(tree.main(3)), -23.0f);
    EXPECT_FLOAT_EQ(efdr(tree.main(4)), -5.0f);

    tree.main(1)->mute->set(1.0f);
    tree.settle();
    // The leader reports its own mute as 1, while the mains that follow it report an imposed mute,
    // 2.
    EXPECT_EQ(emute(tree.main(1)), 1);
    EXPECT_EQ(emute(tree.main(2)), 2);
    EXPECT_EQ(emute(tree.main(3)), 2);
    EXPECT_EQ(emute(tree.main(4)), 0);

    // A linked main that mutes itself keeps its own reason.
    tree.main(2)->mute->set(1.0f);
    tree.settle();
    EXPECT_EQ(emute(tree.main(2)), 1);

    tree.mainlink->setPos(0);
    tree.main(1)->mute->set(0.0f);
    tree.main(1)->fdr->set(0.0f);
    tree.settle();
    tree.root.upd_notify(tree.main(3)->tags, 0x80);
    tree.settle();
    EXPECT_FLOAT_EQ(efdr(tree.main(3)), -20.0f);
}

TEST_F(StripUpdate, BusMonoResetsPanAndWidthOffline)
{
    ae::Cchannel* bus = tree.bus(7);
    bus->pan->set(30.0f);
    bus->wid->set(50.0f);
    // No settle() follows, because the reset happens within set() itself. Switching mono on
    // centres pan and sets width to 0; switching it off centres pan again and sets width to 100,
    // not back to the earlier 50.
    bus->busmono->set(1.0f);
    EXPECT_FLOAT_EQ(bus->pan->value, 0.0f);
    EXPECT_FLOAT_EQ(bus->wid->value, 0.0f);
    bus->pan->set(-40.0f);
    bus->busmono->set(0.0f);
    EXPECT_FLOAT_EQ(bus->pan->value, 0.0f);
    EXPECT_FLOAT_EQ(bus->wid->value, 100.0f);

    // Online the strip leaves pan and width alone, so the values 30 and 100 survive the change to
    // mono.
    ncl::setOnline(true);
    bus->pan->set(30.0f);
    bus->busmono->set(1.0f);
    EXPECT_FLOAT_EQ(bus->pan->value, 30.0f);
    EXPECT_FLOAT_EQ(bus->wid->value, 100.0f);
}

TEST_F(StripUpdate, OnlineLeavesDerivedValuesButRebuildsMembers)
{
    ae::Cchannel* s = tree.ch(12);
    s->fdr->set(-10.0f);
    tree.settle();
    // Proves that the effective fader did follow while offline; otherwise an unchanged -10 further
    // down would show nothing.
    ASSERT_FLOAT_EQ(efdr(s), -10.0f);
    ncl::setOnline(true);
    s->fdr->set(-20.0f);
    s->mute->set(1.0f);
    s->namePar->setString("KICK");
    s->tags->setString("#D4,#M1");
    tree.settle();
    // Online, the effective fader, the effective mute and the shown name keep their last values
    // despite the new inputs. Group membership is still rebuilt from the tags, and it is indexed
    // by stripPos, so channel 12 is entry 11.
    EXPECT_FLOAT_EQ(efdr(s), -10.0f);
    EXPECT_EQ(emute(s), 0);
    EXPECT_STREQ(s->actName->getString(false), "");
    EXPECT_EQ(tree.dca(4)->stripMember[11], 1);
    EXPECT_EQ(tree.mgrp(1)->stripMember[11], 1);
    EXPECT_EQ(tree.dca(5)->stripMember[11], 0);
}

TEST_F(StripUpdate, MemberFlagsFollowTheTags)
{
    ae::Cchannel* s = tree.mtx(3);
    s->tags->setString("#D1,#m8,x");
    tree.settle();
    // The array holds the 16 DCAs and then the 8 mute groups, so "#D1" is entry 0 and "#m8" is
    // 16+8-1 = 23. The lower-case letter is accepted, and the plain tag x joins no group.
    for (int g = 0; g < 24; ++g) EXPECT_EQ(tree.groups[g]->stripMember[s->stripPos], g == 0 || g == 23) << g;
    s->tags->setString("");
    tree.settle();
    for (int g = 0; g < 24; ++g) EXPECT_EQ(tree.groups[g]->stripMember[s->stripPos], 0) << g;
}

TEST_F(StripUpdate, MembershipChangeDuringSoloAsksForASoloEvaluation)
{
    ae::Cchannel* s = tree.ch(8);
    // Clears what the recorder holds so far, so the bits read later come from the tag changes in
    // this test.
    tree.solo->clear();
    s->tags->setString("#D2");
    tree.settle();
    EXPECT_EQ(tree.solo->bits & 0x8, 0u);
    tree.statSolo->set(1.0f);
    // The text changes but the membership in DCA 2 does not, so no evaluation is requested even
    // with solo active. Moving to DCA 3 below is a real change and sets the bit.
    s->tags->setString("#D2,y");
    tree.settle();
    EXPECT_EQ(tree.solo->bits & 0x8, 0u);
    s->tags->setString("#D3");
    tree.settle();
    EXPECT_EQ(tree.solo->bits & 0x8, 0x8u);
}

TEST_F(StripUpdate, SoloChangesReachTheSoloConfiguration)
{
    // Position 1 selects channel 39 as the source-solo strip. srcsoloOn has to follow that
    // channel's solo in both directions and ignore the solo of its neighbour, channel 38.
    tree.srcsolo->setPos(1); // "CH39"
    tree.settle();
    tree.solo->clear();
    tree.ch(39)->solo->set(1.0f);
    tree.settle();
    EXPECT_EQ(tree.srcsoloOn->getPos(), 1);
    EXPECT_TRUE(tree.solo->bits & 0x10);
    tree.ch(39)->solo->set(0.0f);
    tree.settle();
    EXPECT_EQ(tree.srcsoloOn->getPos(), 0);

    tree.ch(38)->solo->set(1.0f);
    tree.settle();
    EXPECT_EQ(tree.srcsoloOn->getPos(), 0);

    // A monitor-bus change matters only to a soloed strip.
    tree.solo->clear();
    tree.ch(1)->mon->setPos(1);
    tree.settle();
    EXPECT_EQ(tree.solo->calls, 0);
    // Channel 38 is still soloed from above, so its monitor bus matters and exactly one bit is
    // requested. The same change on the unsoloed channel 1 made no call at all.
    tree.ch(38)->mon->setPos(2);
    tree.settle();
    EXPECT_EQ(tree.solo->bits, 0x10u);
}

TEST_F(StripUpdate, SendPansFollowTheirPanLink)
{
    ae::Cchannel* s = tree.ch(3);
    // A pan link of 1 follows the strip's pan and 2 follows it mirrored, so -40 becomes 40. Send 2
    // is left unlinked and keeps its own 15.
    s->sends[0]->plink->setPos(1);
    s->sends[1]->plink->setPos(2);
    s->sends[2]->pan->set(15.0f);
    s->pan->set(-40.0f);
    tree.settle();
    EXPECT_FLOAT_EQ(s->sends[0]->pan->value, -40.0f);
    EXPECT_FLOAT_EQ(s->sends[1]->pan->value, 40.0f);
    EXPECT_FLOAT_EQ(s->sends[2]->pan->value, 15.0f);
}

TEST_F(StripUpdate, ShownCustomisationFollowsTheStrip)
{
    ae::Cchannel* s = tree.ch(2);
    s->namePar->setString("SNARE");
    s->col->set(7.0f);
    s->icon->set(42.0f);
    // While offline the shown values, marked with $ in the tree, are copies of the strip's own
    // name, colour and icon.
    tree.settle();
    EXPECT_STREQ(s->actName->getString(false), "SNARE");
    EXPECT_FLOAT_EQ(s->actCol->value, 7.0f);
    EXPECT_FLOAT_EQ(s->actIcon->value, 42.0f);

    ae::Cchannel* bus = tree.bus(1);
    bus->namePar->setString("DRUMS");
    tree.settle();
    EXPECT_STREQ(bus->actName->getString(false), "DRUMS");
}

TEST_F(StripUpdate, MeterLevels)
{
    // The hook lambda captures nothing, so its record has to be static for the lambda to reach it.
    // A static survives a repeated run of the test, hence the clear().
    static std::vector<std::vector<int>> calls;
    calls.clear();
    ruv::setMeterRequestHook(
        [](int type, int index, bool flag) {
            calls.push_back({type, index, flag ? 1 : 0});
        });
    int l = 0, r = 0;
    // Reading levels also requests the meter, with the strip's type and 0-based index: bus 3 gives
    // 2, 2 and matrix 8 gives 4, 7. The recorded flag is 0 for both calls, although their last
    // arguments differ.
    tree.bus(3)->getChLevels(&l, &r, true);
    EXPECT_EQ(l, -32768);
    EXPECT_EQ(r, -32768);
    tree.mtx(8)->getChLevels(&l, &r, false);
    ruv::setMeterRequestHook(nullptr);
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{2, 2, 0}, {4, 7, 0}}));

    // The global engine pointer is swapped for a local object, so it must be put back before that
    // object goes out of scope at the end of the test.
    CcontrolEngine* saved = CE;
    CcontrolEngine engine(nullptr);
    CE = &engine;
    // Offline, the levels passed in are not kept: both sides read -30720, which differs from the
    // passed values and from the initial -32768.
    tree.ch(1)->setChLevels(-512, -768, false);
    tree.ch(1)->getChLevels(&l, &r, false);
    EXPECT_EQ(l, -30720);
    EXPECT_EQ(r, -30720);
    ncl::setOnline(true);
    tree.ch(1)->setChLevels(-512, -768, true);
    tree.ch(1)->getChLevels(&l, &r, true);
    EXPECT_EQ(l, -512);
    EXPECT_EQ(r, -768);
    // The last argument selects one of two separate level pairs. Storing into the true pair leaves
    // the false pair at the -30720 written while offline.
    tree.ch(1)->getChLevels(&l, &r, false);
    EXPECT_EQ(l, -30720);
    CE = saved;
}

// The same behaviour in the audio-engine root, which reaches groups, status and the console's
// control engine at the paths the strips look up.
TEST(StripsInEngine, GroupsStatusAndOverrideThroughTheRoot)
{
    // This test does not use the fixture, so it sets the offline state itself, before the engine
    // is built.
    ncl::setOnline(false);
    vexotest::ScopedEngine engine(true);
    // The engine's arrays are 0-based and the tags 1-based: strips[4] is channel 5, "#D2" is
    // dcas[1] and "#M1" is mgrps[0]. The fader result is again a sum, -10+5 = -5.
    ae::Cchannel* ch5 = AE->strips[4];
    ch5->fdr->set(-10.0f);
    ch5->tags->setString("#D2,#M1");
    AE->dcas[1]->fdr->set(5.0f);
    AE->wait_idle();
    EXPECT_FLOAT_EQ(ch5->efdr->value, -5.0f);
    EXPECT_EQ(AE->dcas[1]->stripMember[4], 1);
    EXPECT_EQ(AE->mgrps[0]->stripMember[4], 1);
    // The neighbouring strip was not touched, so its effective fader is still closed.
    EXPECT_FLOAT_EQ(AE->strips[5]->efdr->value, -144.0f);

    AE->mgrps[0]->mute->set(1.0f);
    AE->wait_idle();
    EXPECT_EQ(ch5->emute->getPos(), 2);
    // Here the override option sits in the console configuration under CCE, outside the audio
    // engine's tree; together with the strip's own override it lifts the group mute.
    CCE->cfg->muteovr->set(1.0f);
    ch5->muteovr->set(1.0f);
    AE->wait_idle();
    EXPECT_EQ(ch5->emute->getPos(), 0);

    AE->mgrps[0]->namePar->setString("DRUMS");
    // The name table is shared by all groups, with the 16 DCAs first, so mute group 1 is entry 16.
    // There is no wait before the check because the name is entered during setString() itself.
    EXPECT_STREQ(ae::Cgroup::groupnames[16], "DRUMS");
}

} // namespace
