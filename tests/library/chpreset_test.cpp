/*
 * Checks saving, recalling and re-scoping channel presets through the static LibAction calls,
 * against a live engine and a temporary library folder. A typical test sets parameters on engine
 * strips, saves them to a preset, and then either reads the JSON back or recalls the file onto
 * another strip. The UI recorder collects the alerts and busy notices, so a refusal is judged by
 * its return value, the alert text and the engine state left behind. Strips and units are indexed
 * from 0 in the calls, while insert positions, effect targets and the source_channel key count
 * from 1, with 0 standing for none.
 */
#include "core/file_size_limit.h"
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "core/small_folder.h"
#include "core/strings.h"
#include "library/fx_models.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using ae::Cfxunit;
using libtest::fullOnlyModel;
using libtest::sharedModel;

// A content scope has 15 positions, and '+' selects the item at that position, so this string
// recalls the whole content.
const std::string allContent(15, '+');

// The members are built in the order engine, library, recorder and destroyed in reverse, so the
// engine outlives the other two.
class ChPreset : public ::testing::Test
{
protected:
    ae::Cchannel* strip(int s) const { return engine->strips[s]; }
    Cfxunit* unit(int u) const { return engine->fx->units[u]; }
    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After
    // a failed parse the caller still gets a document, and its own checks then fail too.
    LibJson read(const char* name) const
    {
        const std::string text = libtest::readText(lib.file(name));
        LibJson doc;
        EXPECT_TRUE(jsonParse(text.data(), text.size(), doc, 10));
        return doc;
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it.
    void write(const char* name, const LibJson& doc) const
    {
        ASSERT_TRUE(lib.file(name).replaceWithText(jsonText(doc)));
    }
    static std::string insName(ae::Cinsert* ins) { return ins->ins->getString(false); }
    // Marks position i without disturbing the ones before it. A shorter text is padded with blanks
    // first and a longer one is cut after i, so i = 3 always gives four characters ending in '+'.
    void setSafe(ncl::CparStr* text, int i)
    {
        std::string s = text->textCopy();
        s.resize(static_cast<size_t>(i) + 1, ' ');
        s[static_cast<size_t>(i)] = '+';
        text->setString(s.c_str(), -1, true, 0);
    }
    // A preset of channel 1 whose pre and post inserts hold units 1 and 2 with the given models.
    void presetWithInserts(const char* name, const std::string& pre, const std::string& post)
    {
        unit(0)->mdl->setString(pre.c_str(), -1, true, 0);
        unit(1)->mdl->setString(post.c_str(), -1, true, 0);
        strip(0)->preins->ins->setPos(1);
        strip(0)->postins->ins->setPos(2);
        ASSERT_EQ(LibAction::save_channel(name, 0), 1);
        // The inserts are switched off again after the save, so the units' assignment survives
        // only in the file and a later recall has to bring it back itself.
        strip(0)->preins->ins->setPos(0);
        strip(0)->postins->ins->setPos(0);
    }

    vexotest::ScopedEngine engine;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

// Index 4 is channel 5, so the file must say source_channel 5. A bus goes through the same saver
// but also gets bus_feed and scopes_feed, which a channel file must not contain.
TEST_F(ChPreset, SavedFromAChannelAndFromABus)
{
    strip(4)->in->g->set(12.5f);
    strip(4)->in->vph->set(1.0f);
    ASSERT_EQ(LibAction::save_channel("ch5.chn", 4), 1);
    const LibJson ch = read("ch5.chn");
    EXPECT_EQ(ch["type"], "chpreset.11");
    EXPECT_EQ(ch["source_channel"], 5);
    // The default scope leaves the first content position unselected and selects the rest.
    EXPECT_EQ(ch["scopes_content"], " ++++++++++++++");
    EXPECT_EQ(ch["scopes_main"], "++++");
    EXPECT_EQ(ch["scopes_send"], std::string(24, '+'));
    EXPECT_FALSE(ch.contains("scopes_feed"));
    EXPECT_EQ(ch["target_fx"], LibJson::parse("[0, 0]"));
    EXPECT_FALSE(ch.contains("preins_data"));
    // The value must be stored as a JSON float and not as text, so the type is tested before the
    // number.
    EXPECT_TRUE(ch["ch_data"]["in"]["set"]["$g"].is_number_float());
    EXPECT_DOUBLE_EQ(ch["ch_data"]["in"]["set"]["$g"].get<double>(), 12.5);
    EXPECT_DOUBLE_EQ(ch["ch_data"]["in"]["set"]["$vph"].get<double>(), 1.0);

    // Buses start at strip index 48, so bus 3 is index 50 and is saved as source_channel 51.
    const int bus3 = 48 + 2;
    ASSERT_EQ(LibAction::save_channel("bus3.bus", bus3), 1);
    const LibJson bus = read("bus3.bus");
    EXPECT_EQ(bus["source_channel"], bus3 + 1);
    EXPECT_EQ(bus["scopes_feed"], std::string(48, ' '));
    ASSERT_EQ(bus["ch_data"]["bus_feed"].size(), 48u);
    // The feeds are keyed by strip number counted from 1, and the first key in the object is "1".
    EXPECT_EQ(bus["ch_data"]["bus_feed"].begin().key(), "1");
    // Feed "7" must equal what strip index 6 itself writes for its send to this bus, so the
    // expected value comes from the engine and is not spelled out here.
    LibJson send7;
    strip(6)->sends[strip(bus3)->sendSlot]->jsonobject(send7, "x", false);
    EXPECT_EQ(bus["ch_data"]["bus_feed"]["7"], send7["x"]);

    // Cleared so that entries from the saves above cannot count. An index just past either end of
    // the strips must be refused before the busy notice is raised or a file is created.
    ui.busy.clear();
    EXPECT_EQ(LibAction::save_channel("x.chn", 76), 0);
    EXPECT_EQ(LibAction::save_channel("x.chn", -1), 0);
    EXPECT_TRUE(ui.busy.empty());
    EXPECT_FALSE(lib.file("x.chn").exists());
}

// Each case must return 0 and leave the target strip, strip 12's insert and both effect units as
// they were. The order of the checks matters too: a missing file aimed at a safe strip reports the
// safe, so that test comes before the file is opened.
TEST_F(ChPreset, RefusedRecallsChangeNothing)
{
    presetWithInserts("pre_ok_post_bad.chn", sharedModel(), fullOnlyModel());
    strip(0)->fdr->set(-5.0f);
    ASSERT_EQ(LibAction::save_channel("ch1.chn", 0), 1);
    write("fx.chn", LibJson::parse(R"({"type":"fxpreset.11","fx_data":{"mdl":"HALL"}})"));
    // Index 3 is the strip used by the first two cases, so only those meet the channel safe.
    setSafe(CCE->safes->ch, 3);

    // Unit 3 sits in strip 12's post insert and must stay there when the recall is refused.
    unit(2)->a_chn->set(12.0f);
    unit(2)->a_pos->set(1.0f);
    strip(11)->postins->ins->setPos(3);
    unit(2)->mdl->setPos(0);
    unit(12)->mdl->setPos(0);
    // Targets are unit numbers for the pre and post insert, counted from 1. A null line1 means
    // that the refusal must be silent, as for a missing file or a strip out of range. Kinds 1 and
    // 2 do not match a preset saved from a channel, while kind 0 does.
    struct Case
    {
        const char* file;
        int kind;
        int strip;
        int targets[2];
        const char* line1;
        const char* line2;
    } cases[] = {
        {"missing.chn", 0, 3, {0, 0}, "PRESET LOAD ERROR", "CHANNEL IS SAFE"},
        {"ch1.chn", 0, 3, {0, 0}, "PRESET LOAD ERROR", "CHANNEL IS SAFE"},
        {"ch1.chn", 2, 5, {0, 0}, "PRESET LOAD FAILED", "CHANNEL TYPE DOES NOT MATCH"},
        {"ch1.chn", 1, 5, {0, 0}, "PRESET LOAD FAILED", "CHANNEL TYPE DOES NOT MATCH"},
        // Slot 0 fits unit 3; slot 1's model is not offered by unit 13: neither slot changes.
        {"pre_ok_post_bad.chn",
         0,
         5,
         {3, 13},
         "PRESET LOAD ERROR",
         "EFFECT CANNOT BE LOADED INTO SELECTED SLOT"},
        // Another kind of library file under a preset's name.
        {"fx.chn", 0, 5, {0, 0}, "PRESET LOAD ERROR", "INVALID FILE"},
        {"missing.chn", 0, 5, {0, 0}, nullptr, nullptr},
        {"ch1.chn", 0, 76, {0, 0}, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.strip));
        ui.alerts.clear();
        // Set again for each case. The good preset carries -5, so a recall that got through would
        // show up as a change from -30.
        strip(5)->fdr->set(-30.0f);
        int targets[2] = {c.targets[0], c.targets[1]};
        const int result =
            LibAction::load_channel(c.file, c.kind, c.strip, allContent.c_str(), "", "", "", targets, false);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(strip(11)->postins->ins->getPos(), 3);
        EXPECT_EQ(unit(2)->mdl->getPos(), 0);
        EXPECT_EQ(unit(12)->mdl->getPos(), 0);
        EXPECT_FLOAT_EQ(strip(5)->fdr->value.load(), -30.0f);
        if (c.line1 == nullptr)
        {
            EXPECT_TRUE(ui.alerts.empty());
            continue;
        }
        // Asserted and not merely expected, because the next lines index the first alert.
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1, c.line1);
        EXPECT_EQ(ui.alerts[0].line2, c.line2);
    }
}

// Target 3 moves unit 3 out of strip 12's post insert into the pre insert of strip 5, so that one
// unit never sits in two places. The unit must also take the model stored for the preset's pre
// insert, which is why its model is put to position 0 beforehand.
TEST_F(ChPreset, EffectTargetTakesTheUnitFromAnotherStrip)
{
    presetWithInserts("ins.chn", sharedModel(), sharedModel());
    unit(2)->a_chn->set(12.0f);
    unit(2)->a_pos->set(1.0f);
    strip(11)->postins->ins->setPos(3);
    unit(2)->mdl->setPos(0);
    int targets[2] = {3, 0};
    ASSERT_EQ(LibAction::load_channel("ins.chn", 0, 5, allContent.c_str(), "", "", "", targets, true), 1);
    EXPECT_EQ(insName(strip(11)->postins), "NONE");
    EXPECT_EQ(insName(strip(5)->preins), "FX3");
    EXPECT_STREQ(unit(2)->mdl->getString(false), sharedModel().c_str());
    // Post target 0: the post insert is recalled as switched off.
    EXPECT_EQ(insName(strip(5)->postins), "NONE");
    EXPECT_FALSE(strip(5)->postins->on->isSet(0));

    // With INS1 out of scope the pre insert is not touched whatever the target.
    strip(7)->preins->ins->setPos(9);
    int other[2] = {4, 0};
    std::string noIns = allContent;
    // Blanks two of the 15 positions. The recall still succeeds, but unit 4 is not brought in and
    // FX9 stays where it was.
    noIns[7] = noIns[8] = ' ';
    ASSERT_EQ(LibAction::load_channel("ins.chn", 0, 7, noIns.c_str(), "", "", "", other, true), 1);
    EXPECT_EQ(insName(strip(7)->preins), "FX9");
}

// Covers presets that hold one "scopes" string of 17 digits instead of the separate scope keys,
// and then the rewriting of scopes in an existing file.
TEST_F(ChPreset, PageReaderAndScopeRewrite)
{
    ASSERT_EQ(LibAction::save_channel("ch5.chn", 4), 1);
    LibJson old = read("ch5.chn");
    // Turns a freshly saved file into the older layout by dropping the newer keys, so that the
    // reader has to derive the scopes from the digits.
    for (const char* k : {"scopes_content", "scopes_main", "scopes_send", "target_fx"}) old.erase(k);
    old["scopes"] = std::string(17, '1');
    write("old.chn", old);
    std::string cleared(17, '1');
    cleared[5] = '0';
    old["scopes"] = cleared;
    write("old5.chn", old);

    ncl::CparStr content(nullptr, "c", nullptr, 0, 60), mainsend(nullptr, "m", nullptr, 0, 60),
        bussend(nullptr, "b", nullptr, 0, 60), feed(nullptr, "f", nullptr, 0, 60);
    ncl::CparInt source(nullptr, "src", nullptr, 0, 0, 75);
    // Given a value first, so that finding it empty afterwards proves that the reader wrote it and
    // did not skip it.
    feed.setString("x", -1, true, 0);
    LibAction::extract_channel_data("old.chn", &source, nullptr, &content, &mainsend, &bussend, &feed,
                                    nullptr, nullptr);
    EXPECT_EQ(content.textCopy(), std::string(15, '+'));
    EXPECT_EQ(mainsend.textCopy(), "++++");
    EXPECT_EQ(bussend.textCopy(), std::string(24, '+'));
    EXPECT_EQ(feed.textCopy(), "");
    // The file says source_channel 5, and the parameter receives the index counted from 0.
    EXPECT_EQ(source.getPos(), 4);
    // Outputs passed as null are left out, so a caller can ask for the content scope alone.
    LibAction::extract_channel_data("old5.chn", nullptr, nullptr, &content, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
    // One old digit can stand for two new positions: clearing digit 5 blanks content positions 2
    // and 3 and no others.
    EXPECT_EQ(content.textCopy(), "++  +++++++++++");

    int targets[2] = {5, 0};
    ASSERT_EQ(LibAction::update_channel_scope("ch5.chn", "+", "+ ", "", "", targets), 1);
    const LibJson updated = read("ch5.chn");
    // The saved channel preset had no scopes_feed, so the rewrite adds the key at the end, even
    // for an empty string.
    EXPECT_EQ(updated.rbegin().key(), "scopes_feed");
    // The scope is stored as passed, not padded to 15 positions.
    EXPECT_EQ(updated["scopes_content"], "+");
    EXPECT_EQ(updated["target_fx"], LibJson::parse("[5, 0]"));
    // A source_channel of 0 names no strip, since the numbers start at 1. The rewrite must refuse
    // it and leave the file's content alone.
    write("nosource.chn", LibJson::parse(R"({"source_channel":0})"));
    ui.alerts.clear();
    EXPECT_EQ(LibAction::update_channel_scope("nosource.chn", "+", "", "", "", targets), 0);
    EXPECT_EQ(read("nosource.chn"), LibJson::parse(R"({"source_channel":0})"));
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1 + " / " + ui.alerts[0].line2 + " / " + ui.alerts[0].line3,
              "PRESET LOAD ERROR / INVALID FILE / nosource.chn");
    EXPECT_TRUE(ui.alerts[0].shown);
}

// A read-only file system (small_folder.h) refuses root too: both preset saves fail, say so and
// leave the old file.
TEST_F(ChPreset, PresetSavesIntoAReadOnlyFolderReportFailure)
{
    // A true result ends the test body here, so the checks below run only where the call returns
    // false.
    if (smallfolder::runAsChildren({smallfolder::Trouble::readOnly})) return;
    smallfolder::Folder dir(lib.folder);
    ASSERT_TRUE(dir.isMounted());
    // The old files have to be written before the folder is sealed, since nothing can be written
    // afterwards.
    ASSERT_TRUE(lib.file("keep.chn").replaceWithText("old"));
    ASSERT_TRUE(lib.file("keep.fx").replaceWithText("old"));
    ASSERT_TRUE(dir.seal(smallfolder::Trouble::readOnly));
    // Both savers share one signature, so a function pointer covers them. Each is tried on an
    // existing name and on a new one, because replacing and creating can fail in different ways.
    const struct
    {
        const char* name;
        int (*save)(const char*, int);
    } cases[] = {{"keep.chn", LibAction::save_channel},
                 {"new.chn", LibAction::save_channel},
                 {"keep.fx", LibAction::save_fxpreset},
                 {"new.fx", LibAction::save_fxpreset}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ui.alerts.clear();
        EXPECT_EQ(c.save(c.name, 0), 0);
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].type, UserUi::ERROR);
        EXPECT_EQ(ui.alerts[0].line1, "FILE WRITE ERROR");
        EXPECT_TRUE(ui.alerts[0].shown);
    }
    EXPECT_EQ(libtest::readText(lib.file("keep.chn")), "old");
    EXPECT_EQ(libtest::readText(lib.file("keep.fx")), "old");
    EXPECT_FALSE(lib.file("new.chn").exists());
    EXPECT_FALSE(lib.file("new.fx").exists());
}

} // namespace
