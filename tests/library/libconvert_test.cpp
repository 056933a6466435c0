/*
 * Checks how library files of older versions are brought to the current form. The version number
 * is read from the "type" text, and it decides which converters of the chain run over the
 * document. The tests first cover that choice with small marker documents, then take the
 * converters one by one with hand-written JSON before and after. Channel presets go through a
 * shorter path that also depends on the kind of strip. Values of an unexpected kind are mixed in
 * throughout, since a converter must leave them alone and not throw.
 */
#include "library/libconvert.h"

#include <gtest/gtest.h>

namespace
{

LibJson J(const char* text)
{
    return LibJson::parse(text);
}

// The expected numbers follow from at most two characters after the first dot. A first character
// from 1 to 9 gives the number and any other gives 99; a digit after it is appended. So "x.123"
// gives 12, "x.05" gives 99 and then 995, and "a.b.7" stays at 99 because the character after its
// first dot is a letter. Results of 99 and above lie beyond the current version 11, so the chain
// converts nothing for them.
TEST(LibFileVersion, TypeTextToNumber)
{
    struct Case
    {
        const char* doc;
        int version;
    } cases[] = {
        {R"({"type":"snapshot.11"})", 11},
        {R"({"type":"snippet.9"})", 9},
        {R"({"type":"chpreset.10"})", 10},
        {R"({"type":"showfile.1"})", 1},
        {R"({})", 99},
        {R"({"type":11})", 99},
        {R"({"type":"snapshot"})", 99},
        {R"({"type":"snapshot."})", 99},
        {R"({"type":"x.05"})", 995},
        {R"({"type":"x.a7"})", 997},
        {R"({"type":"x.123"})", 12},
        {R"({"type":"x.0"})", 99},
        {R"({"type":"a.b.7"})", 99},
        {R"({"type":"x.7b"})", 7},
        {R"([1])", 99},
        {R"({"type":".3"})", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(libFileVersion(J(c.doc)), c.version);
    }
}

// Markers that show which converters of the chain ran over a small document.
struct Ran
{
    // There is no field for a step 4, and the names follow the converters' numbers.
    bool v2, v3, v5, v6, v7, v8, v9, v10;
};

// Runs the chain over a document that holds one spot for each converter and then looks for the
// trace that converter leaves. For example, tap width 150 becomes 100 only if V9 ran.
Ran runChain(int version)
{
    LibJson doc = J(R"({
        "ae_data": {"bus": {"1": {"send": {"1": {"on": true}}}},
                    "io": {"in": {"LCL": {"1": {}}}},
                    "ch": {"1": {"in": {"set": {}}, "tapwid": 150, "dyn": {"mdl": "D241"}}},
                    "cfg": {"talk": {"A": {}}}},
        "scopes": {"filters": "+"}})");
    libConvertToCurrent(doc, version);
    // Reading through a const reference cannot add keys. The parents on these paths must therefore
    // be present in the text above; only the last key is asked for with contains().
    const LibJson& ae = doc["ae_data"];
    Ran r{};
    r.v2 = ae["bus"]["1"]["send"].contains("MX1");
    r.v3 = ae["io"]["in"]["LCL"]["1"].contains("pol");
    r.v5 = ae["ch"]["1"]["in"]["set"].contains("dlyon");
    r.v6 = ae["cfg"].contains("amix");
    r.v7 = doc["scopes"].contains("contents");
    r.v8 = ae["cfg"]["talk"]["A"].contains("MX1");
    r.v9 = ae["ch"]["1"]["tapwid"] == 100;
    r.v10 = ae["ch"]["1"]["dyn"]["mdl"] == "D241C";
    return r;
}

TEST(LibConvertChain, VersionSelectsTheConverters)
{
    // A converter runs for files up to its own number, with one exception: V5 runs for versions 4
    // and 5 but not for 1 to 3. Version 3, for instance, gets V3 and then V6 to V10. From 11 on
    // nothing runs.
    struct Case
    {
        int version;
        Ran ran;
    } cases[] = {
        {1, {true, true, false, true, true, true, true, true}},
        {2, {true, true, false, true, true, true, true, true}},
        {3, {false, true, false, true, true, true, true, true}},
        {4, {false, false, true, true, true, true, true, true}},
        {5, {false, false, true, true, true, true, true, true}},
        {6, {false, false, false, true, true, true, true, true}},
        {7, {false, false, false, false, true, true, true, true}},
        {8, {false, false, false, false, false, true, true, true}},
        {9, {false, false, false, false, false, false, true, true}},
        {10, {false, false, false, false, false, false, false, true}},
        {11, {}},
        {99, {}},
        {995, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        const Ran r = runChain(c.version);
        EXPECT_EQ(r.v2, c.ran.v2);
        EXPECT_EQ(r.v3, c.ran.v3);
        EXPECT_EQ(r.v5, c.ran.v5);
        EXPECT_EQ(r.v6, c.ran.v6);
        EXPECT_EQ(r.v7, c.ran.v7);
        EXPECT_EQ(r.v8, c.ran.v8);
        EXPECT_EQ(r.v9, c.ran.v9);
        EXPECT_EQ(r.v10, c.ran.v10);
    }
}

// The old bus send is copied to the matrix key and then reset in place. Send 2 with level -10 ends
// up as MX2, while key 2 stays in the file, switched off at -144.
TEST(LibConvertV2, BusSendsMoveToMatrixSends)
{
    LibJson ae = J(R"({"bus": {"3": {"send": {"2": {"on": true, "lvl": -10}}}}})");
    libConvertV2(ae, -1);
    const LibJson& s = ae["bus"]["3"]["send"];
    EXPECT_EQ(s["MX2"], J(R"({"on": true, "lvl": -10, "pre": false})"));
    EXPECT_EQ(s["2"], J(R"({"on": false, "lvl": -144, "pre": false})"));
    // JSON numbers compare by value, so -144.0 would pass the line above; the kind is checked on
    // its own.
    EXPECT_TRUE(s["2"]["lvl"].is_number_integer());
    // A send the file lacks becomes a matrix send with only "pre", and a bus send that is off.
    EXPECT_EQ(s["MX5"], J(R"({"pre": false})"));
    EXPECT_EQ(s["5"], J(R"({"on": false, "lvl": -144, "pre": false})"));
}

// On a main strip the numbered sends go away completely, unlike those of a bus, which stay as
// sends that are off. MX8 shows that a missing "on" is not filled in. The number in place of the
// bus's send object must survive untouched.
TEST(LibConvertV2, MainSendsDisappearAndReappearAsMatrixSends)
{
    LibJson ae =
        J(R"({"main": {"1": {"send": {"1": {"on": true}, "8": {"lvl": 3}}}}, "bus": {"2": {"send": 7}}})");
    libConvertV2(ae, -1);
    const LibJson& s = ae["main"]["1"]["send"];
    for (int m = 1; m <= 8; m++) EXPECT_FALSE(s.contains(std::to_string(m))) << m;
    EXPECT_EQ(s["MX1"], J(R"({"on": true, "pre": false})"));
    EXPECT_EQ(s["MX8"], J(R"({"lvl": 3, "pre": false})"));
    EXPECT_EQ(ae["bus"]["2"]["send"], 7);
}

// The polarity is added only to sources the file already has: source 3 is not created. Source 2 of
// the same group is a number instead of an object and stays 5.
TEST(LibConvertV3, SourcePolarityOffForExistingSourcesButOscillators)
{
    LibJson ae =
        J(R"({"io": {"in": {"LCL": {"1": {}, "2": 5}, "USR": {"56": {}}, "OSC": {"1": {}}, "B": 3}}})");
    libConvertV3(ae);
    EXPECT_EQ(ae["io"]["in"]["LCL"]["1"]["pol"], false);
    EXPECT_EQ(ae["io"]["in"]["LCL"]["2"], 5);
    EXPECT_FALSE(ae["io"]["in"]["LCL"].contains("3"));
    EXPECT_EQ(ae["io"]["in"]["USR"]["56"]["pol"], false);
    EXPECT_FALSE(ae["io"]["in"]["OSC"]["1"].contains("pol"));
}

// The switch turns on at a delay of 0.01, so 0.005 leaves it off. Numeric text and true are read
// as numbers, giving 2.5 and 1, whereas an object or unreadable text counts as 0. The delay itself
// is written back as that number, even when the file had none.
TEST(LibConvertV5, DelaySwitchFromTheDelay)
{
    struct Case
    {
        const char* set;
        int dlyon;
        double dly;
    } cases[] = {
        {R"({"dly": 0.005})", 0, 0.005}, {R"({"dly": 0.01})", 1, 0.01}, {R"({})", 0, 0.0},
        {R"({"dly": "2.5"})", 1, 2.5},   {R"({"dly": true})", 1, 1.0},  {R"({"dly": {}})", 0, 0.0},
        {R"({"dly": "x"})", 0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        LibJson ae = J(R"({"ch": {"5": {"in": {}}}})");
        ae["ch"]["5"]["in"]["set"] = J(c.set);
        libConvertV5(ae, -1);
        const LibJson& s = ae["ch"]["5"]["in"]["set"];
        EXPECT_EQ(s["dlyon"], c.dlyon);
        EXPECT_TRUE(s["dlyon"].is_number_integer());
        // Both sides are narrowed to float, so a delay that went through single precision still
        // matches.
        EXPECT_FLOAT_EQ(static_cast<float>(s["dly"].get<double>()), static_cast<float>(c.dly));
    }
}

// Only false and a numeric zero turn the link off. Null, a missing key and any other kind tried
// here become "2-4", so a test for mere truth would give wrong results for null.
TEST(LibConvertV5, MainLinkTextAndAuxReset)
{
    struct Case
    {
        const char* cfg;
        const char* text;
    } cases[] = {
        {R"({"mainlink": false})", "OFF"}, {R"({"mainlink": 0})", "OFF"},  {R"({"mainlink": 0.0})", "OFF"},
        {R"({"mainlink": true})", "2-4"},  {R"({"mainlink": 2})", "2-4"},  {R"({"mainlink": "x"})", "2-4"},
        {R"({"mainlink": null})", "2-4"},  {R"({"mainlink": {}})", "2-4"}, {R"({})", "2-4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cfg);
        LibJson ae = J(R"({"aux": {"2": {}}})");
        ae["cfg"] = J(c.cfg);
        // A second key behind "mainlink" makes its position visible.
        ae["cfg"]["after"] = 1;
        libConvertV5(ae, -1);
        EXPECT_EQ(ae["cfg"]["mainlink"], c.text);
        // The key must no longer come first, which means that it is taken out and added again at
        // the end. Assigning the new text in place would leave it in front.
        EXPECT_EQ(ae["cfg"].items().begin().key() == "mainlink", false);
        // The sections are created for an aux strip that had none of them.
        EXPECT_EQ(ae["aux"]["2"], J(R"({"dyn": {"on": 0}, "eq": {"3g": 0, "4g": 0}})"));
    }
}

// A tag equal to a group's name turns into the group's number: DCA 2 is named "Drums", so the tag
// "Drums" becomes "#D2". A name borne by both a DCA and a mute group gives two tags, as "Both"
// does. Empty entries are dropped and unknown tags stay as they are.
TEST(LibConvertV6, TagsFromGroupNames)
{
    LibJson doc = J(R"({"ae_data": {
        "dca": {"2": {"name": "Drums"}, "3": {"name": "MON LVL"}, "4": {"name": "Both"}},
        "mgrp": {"1": {"name": "Band"}, "2": {"name": "MON B"}, "5": {"name": "Both"}},
        "ch": {"1": {"tags": "Drums,Band"}, "2": {"tags": "Both,,Other"}, "3": {"tags": ""}},
        "io": {"in": {"A": {"1": {"tags": "Band,Drums"}}}}}})");
    libConvertV6(doc);
    const LibJson& ae = doc["ae_data"];
    EXPECT_EQ(ae["ch"]["1"]["tags"], "#D2,#M1");
    EXPECT_EQ(ae["ch"]["2"]["tags"], "#D4,#M5,Other");
    EXPECT_EQ(ae["ch"]["3"]["tags"], "");
    // Source tags never receive DCA tags.
    EXPECT_EQ(ae["io"]["in"]["A"]["1"]["tags"], "#M1,Drums");
    // Monitor tags come from the group names alone. "MON LVL" on DCA 3 reaches both monitors, "MON
    // B" on mute group 2 only the second.
    EXPECT_EQ(ae["cfg"]["mon"]["1"]["tags"], "#D3");
    EXPECT_EQ(ae["cfg"]["mon"]["2"]["tags"], "#D3,#M2");
    EXPECT_EQ(ae["cfg"]["amix"], J(R"({"x": true, "y": true})"));
    // The document has no channel 40 and no bus strips, so the converter creates these entries
    // itself. Matrix strips are not created, as the last check shows.
    EXPECT_EQ(ae["ch"]["40"]["main"]["4"]["pre"], false);
    EXPECT_EQ(ae["bus"]["16"]["main"]["1"]["pre"], false);
    EXPECT_FALSE(ae.contains("mtx"));
}

// Objects move to their new place under the inputs, but the plain number at user signal 4 does
// not. A null setting is not carried over either.
TEST(LibConvertV6, MovesUserSignalsOscillatorsAndUserModes)
{
    LibJson doc =
        J(R"({"ae_data": {"io": {"user": {"3": {"grp": 1}, "4": 2}}, "cfg": {"osc": {"1": {"f": 440}}}},
                        "ce_data": {"user": {"usrmode": 2, "tapflash": null}}})");
    libConvertV6(doc);
    EXPECT_EQ(doc["ae_data"]["io"]["in"]["USR"]["3"]["user"], J(R"({"grp": 1})"));
    EXPECT_FALSE(doc["ae_data"]["io"]["in"]["USR"].contains("4"));
    EXPECT_EQ(doc["ae_data"]["io"]["in"]["OSC"]["1"]["osc"]["f"], 440);
    EXPECT_EQ(doc["ce_data"]["cfg"]["usrmode"], 2);
    EXPECT_FALSE(doc["ce_data"]["cfg"].contains("tapflash"));
}

// Tags are kept whole: one that does not fit the limit is left out rather than cut into another.
TEST(LibConvertV6, TagListsNeverEndInACutTag)
{
    LibJson doc = J(R"({"ae_data": {"ch": {"1": {}}}})");
    // All 16 DCAs match both monitors, which makes far more tags than the monitor's text can take.
    // Six tags with their commas need 23 characters, and a seventh would need 27.
    for (int k = 1; k <= 16; k++) doc["ae_data"]["dca"][std::to_string(k)]["name"] = "MON LVL";
    std::string names;
    // Ten names of 5 characters, two of 6 and 11 commas make 73 characters, which fits the limit
    // of 80. The last name must therefore come through whole.
    for (int i = 0; i < 12; i++)
        names += (names.empty() ? "" : ",") + std::string("name") + std::to_string(i);
    doc["ae_data"]["ch"]["1"]["tags"] = names;
    libConvertV6(doc);
    const std::string mon = doc["ae_data"]["cfg"]["mon"]["1"]["tags"];
    EXPECT_EQ(mon, "#D1,#D2,#D3,#D4,#D5,#D6");
    const std::string tags = doc["ae_data"]["ch"]["1"]["tags"];
    EXPECT_LE(tags.size(), 80u);
    EXPECT_EQ(tags.substr(tags.rfind(',') + 1), "name11");
}

// Settings are copied to the new sections, and the old clock rate stays where it was. The scope
// texts are inverted place by place, so "+ +" becomes a blank, a plus and a blank. A scope that is
// not text yields no new key, and one that is too long comes out cut to 23 places.
TEST(LibConvertV7, CopiesAndInvertedScopes)
{
    LibJson doc =
        J(R"({"ae_data": {"cfg": {"clkrate": 48000, "harmt": {"a": 1}, "custsync": 3, "muteovr": true}},
                        "ce_data": {"cfg": {"rta": {"eqgain": 5}, "mtrpage": {"in": 1}, "fdrsel": null, "filesort": 2}},
                        "scopes": {"filters": "+ +", "mainflt": 7, "sendflt": "++++++++++++++++++++++++++++++"}})");
    libConvertV7(doc);
    EXPECT_EQ(doc["ae_globals"]["clkrate"], 48000);
    EXPECT_EQ(doc["ae_globals"]["harmt"], J(R"({"a": 1})"));
    EXPECT_FALSE(doc["ae_globals"].contains("custsync"));
    EXPECT_EQ(doc["ce_data"]["cfg"]["muteovr"], true);
    EXPECT_EQ(doc["ae_data"]["cfg"]["rta"]["eqgain"], 5);
    EXPECT_EQ(doc["ae_data"]["cfg"]["mtr"]["mtrpage"], J(R"({"in": 1})"));
    EXPECT_FALSE(doc["ce_globals"].contains("fdrsel"));
    EXPECT_EQ(doc["ce_globals"]["filesort"], 2);
    EXPECT_EQ(doc["ae_data"]["cfg"]["clkrate"], 48000);
    EXPECT_EQ(doc["scopes"]["contents"], " + ");
    EXPECT_FALSE(doc["scopes"].contains("mainsend"));
    EXPECT_EQ(doc["scopes"]["bussend"], std::string(23, ' '));
}

// The common "indiv" setting goes to both talkback sides, and the switch "mondim" becomes a level:
// true gives 20, 0 stays 0. An output delay gets its value and mode only if the metres are a
// number; with null the section stays as it was.
TEST(LibConvertV8, TalkbackAndOutputDelays)
{
    LibJson doc =
        J(R"({"ae_data": {"cfg": {"talk": {"indiv": true, "A": {"mondim": true}, "B": {"mondim": 0}}},
                                      "main": {"2": {"dly": {"m": 1.5}}}, "mtx": {"1": {"dly": {"m": null}}}}})");
    libConvertV8(doc);
    const LibJson& talk = doc["ae_data"]["cfg"]["talk"];
    EXPECT_EQ(talk["A"]["indiv"], true);
    EXPECT_EQ(talk["B"]["indiv"], true);
    EXPECT_EQ(talk["A"]["mondim"], 20);
    EXPECT_EQ(talk["B"]["mondim"], 0);
    EXPECT_EQ(talk["B"]["MX8"], false);
    EXPECT_EQ(doc["ae_data"]["main"]["2"]["dly"], J(R"({"m": 1.5, "dly": 1.5, "mode": "M"})"));
    EXPECT_EQ(doc["ae_data"]["mtx"]["1"]["dly"], J(R"({"m": null})"));
}

// A tap width of 150 is replaced whether it is stored as an integer or as 150.0, but the text
// "150" and other widths stay. Slopes go only into a filter section that is an object.
TEST(LibConvertV9, TapWidthAndFilterSlopes)
{
    LibJson doc = J(R"({"ae_data": {"ch": {"1": {"tapwid": 150, "flt": {}}, "2": {"tapwid": 150.0},
                                           "3": {"tapwid": 120, "flt": null}, "4": {"tapwid": "150"}}}})");
    libConvertV9(doc);
    const LibJson& ch = doc["ae_data"]["ch"];
    EXPECT_EQ(ch["1"]["tapwid"], 100);
    EXPECT_EQ(ch["1"]["flt"], J(R"({"lcs": 24, "hcs": 12})"));
    EXPECT_EQ(ch["2"]["tapwid"], 100);
    EXPECT_EQ(ch["3"]["tapwid"], 120);
    EXPECT_TRUE(ch["3"]["flt"].is_null());
    EXPECT_EQ(ch["4"]["tapwid"], "150");
}

// Names are matched without regard to case, and the section decides the new name: D241 becomes
// D241C in "dyn" and D241G in "gate". Low and high shelf types merge into one type, so the high
// ones keep their meaning through a negated depth: HI6 with 3 becomes S6 with -3. A missing depth
// is not added.
TEST(LibConvertV10, DynamicsModelsAndCrossover)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"dyn": {"mdl": "d241"}})", R"({"dyn": {"mdl": "D241C"}})"},
        {R"({"gate": {"mdl": "D241"}})", R"({"gate": {"mdl": "D241G"}})"},
        {R"({"gate": {"mdl": "warm", "mix": 40}})", R"({"gate": {"mdl": "warm", "mix": 40, "wmix": 40}})"},
        {R"({"gate": {"mdl": 3}})", R"({"gate": {"mdl": 3}})"},
        {R"({"dynxo": {"type": "pc"}})", R"({"dynxo": {"type": "PEAK", "q": 0.4}})"},
        {R"({"dynxo": {"type": "LO6"}})", R"({"dynxo": {"type": "S6", "q": 0.4}})"},
        {R"({"dynxo": {"type": "LO12"}})", R"({"dynxo": {"type": "S12", "q": 0.4}})"},
        {R"({"dynxo": {"type": "HI6", "depth": 3}})",
         R"({"dynxo": {"type": "S6", "depth": -3.0, "q": 0.4}})"},
        {R"({"dynxo": {"type": "hi12", "depth": 6}})",
         R"({"dynxo": {"type": "S12", "depth": -6.0, "q": 0.4}})"},
        {R"({"dynxo": {"type": "HI12"}})", R"({"dynxo": {"type": "S12", "q": 0.4}})"},
        {R"({"dynxo": 5})", R"({"dynxo": 5})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        LibJson strip = J(c.in);
        libConvertV10dyn(strip);
        EXPECT_EQ(strip, J(c.out));
    }
    // Aux strips are not converted.
    LibJson doc =
        J(R"({"ae_data": {"aux": {"1": {"dyn": {"mdl": "D241"}}}, "mtx": {"8": {"dyn": {"mdl": "D241"}}}}})");
    libConvertV10(doc);
    EXPECT_EQ(doc["ae_data"]["aux"]["1"]["dyn"]["mdl"], "D241");
    EXPECT_EQ(doc["ae_data"]["mtx"]["8"]["dyn"]["mdl"], "D241C");
}

// Versions 1 to 11 are run over each document, so the different entry points into the chain all
// meet these values. The documents put numbers, texts or arrays where a converter would expect an
// object, at several depths.
TEST(LibConvertChain, WrongKindsAnywhereNeverThrow)
{
    const char* docs[] = {
        R"([1,2])",
        R"({"ae_data": 5, "scopes": []})",
        R"({"ae_data": {"ch": 1, "bus": [], "main": {"1": "x"}, "io": {"in": 3}, "cfg": "y", "dca": {"1": {"name": 4}}}})",
        R"({"ae_data": {"ch": {"1": {"in": {"set": 1}, "tags": 5, "flt": 1, "dyn": []}}, "cfg": {"talk": {"A": 1}}}})",
        R"({"ae_data": {"cfg": {"mon": 1}}, "ce_data": 4})",
    };
    for (const char* text : docs)
        for (int version = 1; version <= 11; version++)
        {
            SCOPED_TRACE(std::string(text) + " v" + std::to_string(version));
            LibJson doc = J(text);
            EXPECT_NO_THROW(libConvertToCurrent(doc, version));
        }
}

// In these cases matrix sends appear for versions 1 and 2, the delay switch for version 4 with
// kind 0. The "main" section is added up to version 6 for kinds 0 to 2, but not for 3 and 4. Kind
// 1 keeps its old dynamics model even at version 5.
TEST(LibConvertChannelPreset, ReducedPathByVersionAndKind)
{
    const char* preset =
        R"({"send": {"1": {"on": true}}, "in": {"set": {"dly": 1}}, "dyn": {"mdl": "D241"}})";
    struct Case
    {
        int version;
        int kind;
        bool mx, dlyon, mainPre, d241c;
    } cases[] = {
        {1, 2, true, false, true, true},     {2, 3, true, false, false, true},
        {3, 0, false, false, true, true},    {4, 0, false, true, true, true},
        {5, 1, false, false, true, false},   {6, 2, false, false, true, true},
        {7, 0, false, false, false, true},   {10, 4, false, false, false, true},
        {11, 0, false, false, false, false}, {3, 4, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.kind));
        // The conversion works in place, so each case needs its own copy of the preset.
        LibJson ch = J(preset);
        libConvertChannelPreset(ch, c.version, c.kind, -1);
        EXPECT_EQ(ch["send"].contains("MX1"), c.mx);
        EXPECT_EQ(ch["in"]["set"].contains("dlyon"), c.dlyon);
        EXPECT_EQ(ch.contains("main"), c.mainPre);
        EXPECT_EQ(ch["dyn"]["mdl"] == "D241C", c.d241c);
    }
}

} // namespace
