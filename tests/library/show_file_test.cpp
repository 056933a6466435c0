/*
 * Saves the library's scene list to show files, loads show files back and compares both the JSON
 * and the records in memory. Tests fill the record array directly through the fixture, then call
 * save_show or load_show, which report 1 for success and 0 for failure. Both work on the one list
 * that CE->lib points to, so a test that checks a load first empties the list or counts on the
 * load to replace it. Failures are judged by the recorded alerts and by what is left on disk and
 * in the list.
 */
#include "core/file_size_limit.h"
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "core/small_folder.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

class ShowFile : public ::testing::Test
{
protected:
    ce::Clibrary* lib() const { return CE->lib; }
    ce::SceneRecord& add(const char* name, int type, const std::string& file)
    {
        // Takes the next slot and resets it before filling it, because a slot may still hold
        // fields of an earlier scene. Nothing checks the array's end or the text lengths, so
        // callers must keep both small.
        ce::SceneRecord& r = lib()->records[lib()->sceneCount++];
        r = ce::SceneRecord{};
        std::strcpy(r.name, name);
        r.type = type;
        std::strcpy(r.file, file.c_str());
        return r;
    }
    LibJson read(const char* name) const
    {
        const std::string text = libtest::readText(folder.file(name));
        LibJson doc;
        // A fatal ASSERT needs a function returning void, so a failed parse is only recorded here
        // and the caller still gets a document.
        EXPECT_TRUE(jsonParse(text.data(), text.size(), doc, 10));
        return doc;
    }
    void write(const char* name, const LibJson& doc) const
    {
        ASSERT_TRUE(folder.file(name).replaceWithText(jsonText(doc)));
    }
    std::string in(const char* rel) const
    {
        return (folder.folder.getFullPathName() + "/" + rel).toStdString();
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // folder and the recorder and outlives them both.
    vexotest::ScopedEngine engine;
    libtest::TempLibrary folder;
    vexotest::UiRecorder ui;
};

TEST_F(ShowFile, ScenePathsFollowTheShowsFolder)
{
    lib()->sceneCount = 0;
    add("a", 0, in("snaps/a.snap"));
    add("b", 0, "/elsewhere/other/b.snap");
    add("c", 0, "C:/data/c.snap");
    ce::SceneRecord& ch = add("ch", 4, in("x.chn"));
    // The two kinds of scene store targets differently: type 4 writes the whole array as
    // "targets", while type 2 writes just its first entry as "target".
    const int targets[5] = {5, 3, 0, 2, 0};
    std::memcpy(ch.targets, targets, sizeof targets);
    std::strcpy(ch.scopeContent, " +++");
    ce::SceneRecord& fx = add("fx", 2, in("x.fx"));
    fx.targets[0] = 7;
    fx.link = 1;
    ASSERT_EQ(LibAction::save_show("live.show"), 1);

    const LibJson doc = read("live.show");
    EXPECT_EQ(doc["type"], "showfile.1");
    const LibJson& s = doc["scenes"];
    EXPECT_EQ(s["count"], 5);
    EXPECT_EQ(s["1"]["file"], "snaps/a.snap");
    EXPECT_EQ(s["2"]["file"], "/elsewhere/other/b.snap");
    EXPECT_FALSE(s["1"].contains("target"));
    EXPECT_FALSE(s["1"].contains("targets"));
    EXPECT_FALSE(s["1"].contains("scope_content"));
    EXPECT_EQ(s["4"]["targets"], LibJson::parse("[5, 3, 0, 2, 0]"));
    EXPECT_FALSE(s["4"].contains("scope_feed"));
    EXPECT_EQ(s["5"]["target"], 7);
    EXPECT_EQ(s["5"]["link"], true);

    // The same show loaded from another folder.
    libtest::TempLibrary other;
    ASSERT_TRUE(folder.file("live.show").copyFileTo(other.file("live.show")));
    // Emptying the list and resetting the cursor shows that what follows comes from the load and
    // is not left over from the save.
    lib()->sceneCount = 0;
    lib()->scenenum->setPos(0);
    ASSERT_EQ(LibAction::load_show("live.show", false), 1);
    ASSERT_EQ(lib()->sceneCount, 5);
    const std::string otherFolder = other.folder.getFullPathName().toStdString() + "/";
    // The file holds "snaps/a.snap" relative to the show, so it now resolves under the second
    // folder. The two absolute paths, one with a drive letter, must stay as they were.
    EXPECT_STREQ(lib()->records[0].file, (otherFolder + "snaps/a.snap").c_str());
    EXPECT_STREQ(lib()->records[1].file, "/elsewhere/other/b.snap");
    EXPECT_STREQ(lib()->records[2].file, "C:/data/c.snap");
    EXPECT_EQ(std::memcmp(lib()->records[3].targets, targets, sizeof targets), 0);
    EXPECT_STREQ(lib()->records[3].scopeContent, " +++");
    EXPECT_EQ(lib()->records[4].targets[0], 7);
    EXPECT_EQ(lib()->records[4].link, 1);
    EXPECT_EQ(lib()->actshow->textCopy(), otherFolder + "live.show");
    EXPECT_EQ(lib()->actidx->getPos(), 0);
    EXPECT_EQ(lib()->scenenum->getPos(), 0);
}

TEST_F(ShowFile, ScenesAreTakenByNumberAndKind)
{
    // With a count of 3, keys 1 to 3 are looked up. Key 2 is absent and leaves no gap, key 4 lies
    // past the count and "2x" is no number, so two scenes remain.
    write("gaps.show", LibJson::parse(R"({"scenes":{"count":3,
        "1":{"name":"one","type":"SNAP","file":"a.snap","tag":"#12345678901234","skip":1},
        "3":{"name":"three","type":"FX","skip":"no","link":0},
        "4":{"name":"four","type":"SNAP"},
        "2x":{"name":"junk","type":"SNAP"}}})"));
    ASSERT_EQ(LibAction::load_show("gaps.show", false), 1);
    ASSERT_EQ(lib()->sceneCount, 2);
    EXPECT_STREQ(lib()->records[0].name, "one");
    // The tag is cut to the 11 characters its field keeps: "#12345678901234" becomes
    // "#1234567890".
    EXPECT_STREQ(lib()->records[0].tag, "#1234567890");
    EXPECT_EQ(lib()->records[0].skip, 1);
    EXPECT_STREQ(lib()->records[1].name, "three");
    // The text "no" still sets the flag, since a string counts as set whatever it says.
    EXPECT_EQ(lib()->records[1].skip, 1);
    EXPECT_EQ(lib()->records[1].link, 0);
    EXPECT_EQ(lib()->records[1].targets[0], 0);

    // Scenes 1, 2 and 4 drop out because their type is unknown, absent or not text. Scenes 3 and 5
    // have a known type and stay, with each field of the wrong kind left at its default.
    write("kinds.show", LibJson::parse(R"({"scenes":{"count":5,
        "1":{"name":"a","type":"SNAPSHOT"}, "2":{"name":"b"}, "3":{"name":5,"type":"WAV","info":[1]},
        "4":{"name":"d","type":0}, "5":{"name":"e","type":"CHN","targets":"x","scope_main":7}}})"));
    ASSERT_EQ(LibAction::load_show("kinds.show", false), 1);
    ASSERT_EQ(lib()->sceneCount, 2);
    EXPECT_STREQ(lib()->records[0].name, "");
    EXPECT_EQ(lib()->records[0].type, 1);
    EXPECT_STREQ(lib()->records[1].name, "e");
    EXPECT_EQ(lib()->records[1].targets[0], 0);
    EXPECT_STREQ(lib()->records[1].scopeMain, "");
}

TEST_F(ShowFile, OversizedShowsStopAtTheListsCapacity)
{
    LibJson doc;
    // The count claims two billion scenes while 1002 consecutive ones and a distant one exist.
    // Loading must stop at the 1000 records the list holds.
    doc["scenes"]["count"] = 2000000000;
    for (int k = 1; k <= 1002; ++k) doc["scenes"][std::to_string(k)] = {{"name", "s"}, {"type", "SNAP"}};
    doc["scenes"]["1999999999"] = {{"name", "far"}, {"type", "SNAP"}};
    write("big.show", doc);
    ASSERT_EQ(LibAction::load_show("big.show", true), 1);
    EXPECT_EQ(lib()->sceneCount, 1000);
    ASSERT_EQ(ui.alerts.size(), 1u);
    // Loading with true as the second argument records the alert without showing it.
    EXPECT_FALSE(ui.alerts[0].shown);

    ui.alerts.clear();
    // Exactly 1000 scenes remain although the count still says two billion. No alert follows, so
    // the warning depends on scenes that did not fit and not on the count.
    doc["scenes"].erase("1001");
    doc["scenes"].erase("1002");
    doc["scenes"].erase("1999999999");
    write("full.show", doc);
    ASSERT_EQ(LibAction::load_show("full.show", false), 1);
    EXPECT_EQ(lib()->sceneCount, 1000);
    EXPECT_TRUE(ui.alerts.empty());

    // A full show of long texts still writes whole, and reads back the same.
    for (int i = 0; i < 1000; ++i)
    {
        ce::SceneRecord& r = lib()->records[i];
        // Each fill stops one byte short of the array to leave room for the terminator. For the
        // name this gives the 63 characters expected after the reload.
        std::memset(r.name, 'n', sizeof r.name - 1);
        std::memset(r.file, 'f', sizeof r.file - 1);
        std::memset(r.miditx, 'm', sizeof r.miditx - 1);
        r.type = 8;
    }
    ASSERT_EQ(LibAction::save_show("long.show"), 1);
    ASSERT_EQ(LibAction::load_show("long.show", false), 1);
    EXPECT_EQ(lib()->sceneCount, 1000);
    EXPECT_EQ(std::strlen(lib()->records[999].name), 63u);
}

TEST_F(ShowFile, UnreadableShowsKeepTheList)
{
    lib()->sceneCount = 0;
    add("kept", 0, "/a.snap");
    lib()->updateListPars();
    ASSERT_TRUE(folder.file("bad.show").replaceWithText("{\"scenes\":"));
    ASSERT_TRUE(folder.file("snap.show").replaceWithText(R"({"type":"snapshot.11","ae_data":{}})"));
    EXPECT_EQ(LibAction::load_show("missing.show", false), 0);
    EXPECT_EQ(LibAction::load_show("bad.show", false), 0);
    EXPECT_EQ(LibAction::load_show("../bad.show", false), 0);
    // Another kind of library file under a show's name.
    EXPECT_EQ(LibAction::load_show("snap.show", false), 0);
    EXPECT_EQ(lib()->sceneCount, 1);
    // Four loads failed but two alerts were raised. The second belongs to snap.show, so just one
    // of the three loads before it raised an alert.
    ASSERT_EQ(ui.alerts.size(), 2u);
    EXPECT_EQ(ui.alerts[0].line1, "SHOW LOAD ERROR");
    EXPECT_EQ(ui.alerts[1].line1 + " / " + ui.alerts[1].line2 + " / " + ui.alerts[1].line3,
              "SHOW LOAD ERROR / INVALID FILE / snap.show");

    ASSERT_TRUE(folder.file("old.show").replaceWithText("old"));
    {
        // The inner block ends the limit right after the save, which must fail under it without
        // harming the older file.
        FileSizeLimit limit(50);
        EXPECT_EQ(LibAction::save_show("old.show"), 0);
    }
    EXPECT_EQ(libtest::readText(folder.file("old.show")), "old");
}

// A read-only file system (small_folder.h) refuses root too.
TEST_F(ShowFile, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    // A true result means there is nothing left to do in this run, so the body below is skipped.
    if (smallfolder::runAsChildren({smallfolder::Trouble::readOnly})) return;
    smallfolder::Folder dir(folder.folder);
    ASSERT_TRUE(dir.isMounted());
    lib()->sceneCount = 0;
    add("kept", 0, "/a.snap");
    lib()->updateListPars();
    ASSERT_TRUE(folder.file("old.show").replaceWithText("old"));
    // The folder is sealed last, because old.show has to be written while writing is still
    // possible.
    ASSERT_TRUE(dir.seal(smallfolder::Trouble::readOnly));
    EXPECT_EQ(LibAction::save_show("old.show"), 0);
    EXPECT_EQ(LibAction::save_show("new.show"), 0);
    EXPECT_EQ(libtest::readText(folder.file("old.show")), "old");
    EXPECT_FALSE(folder.file("new.show").exists());
}

} // namespace
