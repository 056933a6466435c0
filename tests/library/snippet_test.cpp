/*
 * Checks how flagged parameters become a snippet file and how such a file is read back, through
 * LibAction on a started engine and a temporary library. Saving writes the parameters flagged at
 * that moment; load_snippet_recscope replaces the flags with those the file names, and
 * extract_snippet_data reports its parameter count. The flags in the AE tree are thus both input
 * and result, so they are cleared before each test. Alerts and busy changes are recorded, which
 * lets the tests compare what the user is told with what happened to the file and the flags.
 */
#include "core/file_size_limit.h"
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "core/small_folder.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

bool flagged(const ncl::Cnode* n)
{
    return (n->flags.load() & ncl::F_CHANGED) != 0;
}

// Number of parameter values in a section, at any depth.
int leaves(const LibJson& v)
{
    // Anything but an object counts as one value, an array included, while an empty object counts
    // as 0. For {"a":{"b":1,"c":2}} the result is 2.
    if (!v.is_object()) return 1;
    int n = 0;
    for (const auto& [k, c] : v.items()) n += leaves(c);
    return n;
}

class Snippet : public ::testing::Test
{
protected:
    void SetUp() override { AE->clear_flags(false); }
    LibJson read(const char* name) const
    {
        const std::string text = libtest::readText(lib.file(name));
        LibJson doc;
        // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value; after
        // a failed parse the caller still gets a document.
        EXPECT_TRUE(jsonParse(text.data(), text.size(), doc, 10));
        return doc;
    }
    void write(const char* name, const std::string& text) const
    {
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(lib.file(name).replaceWithText(text));
    }

    // Started: flag counts live in the root, which the parameters know once the tree is started.
    vexotest::ScopedEngine engine{true};
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

TEST_F(Snippet, NothingFlaggedWritesEmptySectionsInOrder)
{
    ASSERT_TRUE(LibAction::save_snippet("a.snip"));
    const LibJson doc = read("a.snip");
    EXPECT_EQ(doc["type"], "snippet.11");
    EXPECT_EQ(doc["num_pars"], 0);
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    // Only the last five keys are fixed in order; the ones before them may change without breaking
    // this test.
    const std::vector<std::string> tail(keys.end() - 5, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"num_pars", "ae_data", "ce_data", "ae_globals", "ce_globals"}));
    for (const char* s : {"ae_data", "ce_data", "ae_globals", "ce_globals"})
        EXPECT_EQ(doc[s], LibJson::object()) << s;
    EXPECT_TRUE(ui.alerts.empty());
    // Busy is switched on once and off again, also when there is nothing to save.
    EXPECT_EQ(ui.busy, (std::vector<bool>{true, false}));
}

TEST_F(Snippet, RecordScopeMarksExactlyTheFileAndSavesIt)
{
    // Three faders, flagged now; then a file of other three faders replaces the marks.
    for (int s : {0, 1, 2}) engine->strips[s]->fdr->flag(true);
    for (int s : {4, 9, 20}) engine->strips[s]->fdr->flag(true);
    ASSERT_TRUE(LibAction::save_snippet("three.snip"));
    // Both groups are still flagged, so the file counts 3 + 3 parameters.
    EXPECT_EQ(read("three.snip")["num_pars"], 6);

    AE->clear_flags(false);
    for (int s : {4, 9, 20}) engine->strips[s]->fdr->flag(true);
    // Saving under the same name replaces the file of six with one that holds only faders 4, 9 and
    // 20.
    ASSERT_TRUE(LibAction::save_snippet("three.snip"));
    for (int s : {0, 1, 2, 30}) engine->strips[s]->fdr->flag(true);
    engine->strips[7]->mute->flag(true);

    ASSERT_TRUE(LibAction::load_snippet_recscope("three.snip"));
    // Eight parameters were flagged before the load: seven faders and a mute. The count must drop
    // to three, and the loops below check which ones remain.
    EXPECT_EQ(AE->get_flagcount(false), 3u);
    for (int s : {4, 9, 20}) EXPECT_TRUE(flagged(engine->strips[s]->fdr)) << s;
    for (int s : {0, 1, 2, 30}) EXPECT_FALSE(flagged(engine->strips[s]->fdr)) << s;
    EXPECT_FALSE(flagged(engine->strips[7]->mute));

    ASSERT_TRUE(LibAction::save_snippet("again.snip"));
    const LibJson again = read("again.snip");
    EXPECT_EQ(again["num_pars"], 3);
    EXPECT_EQ(leaves(again["ae_data"]), 3);
    // The start value is neither the expected count nor the -1 reported for a file without one, so
    // a 3 must come from the call.
    int n = -2;
    LibAction::extract_snippet_data("again.snip", &n);
    EXPECT_EQ(n, 3);
}

TEST_F(Snippet, RtaMembersNeverBecomeMarked)
{
    write("rta.snip", R"({"ae_data":{"cfg":{"rta":{"rtasrc":1,"rtatap":1,"rtadecay":1,"rtadet":1}}}})");
    // The load itself succeeds although none of the four named members gets flagged.
    ASSERT_TRUE(LibAction::load_snippet_recscope("rta.snip"));
    EXPECT_EQ(AE->get_flagcount(false), 0u);
}

TEST_F(Snippet, ReadersReportByCase)
{
    write("bad.snip", "{\"num_pars\": 3,");
    write("nocount.snip", R"({"ae_data":{}})");
    write("nullcount.snip", R"({"num_pars":null})");
    write("huge.snip", R"({"num_pars":1e300})");
    // Well-formed JSON, but 20 arrays deep; it is refused with the same alerts as the broken file.
    write("deep.snip", std::string(20, '[') + std::string(20, ']'));
    engine->strips[3]->fdr->flag(true);
    struct Case
    {
        const char* name;
        bool recscope;
        // What extract_snippet_data leaves in n: 99 is the untouched start value, -1 a file read
        // without a usable count, and INT_MAX a count too large for an int.
        int num;
        const char* alert; // recscope's alert, then extract's
    } cases[] = {
        {"missing.snip", false, 99, nullptr},
        {"bad.snip", false, 99, "SNAPSHOT LOAD ERROR|PRESET LOAD ERROR"},
        {"deep.snip", false, 99, "SNAPSHOT LOAD ERROR|PRESET LOAD ERROR"},
        {"nocount.snip", true, -1, nullptr},
        {"nullcount.snip", true, -1, nullptr},
        {"huge.snip", true, INT_MAX, nullptr},
        {"../outside.snip", false, 99, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ui.alerts.clear();
        AE->clear_flags(false);
        // One flag as a witness. The readable files here name no parameter, so loading them brings
        // the count to 0, while an unread file leaves it at 1.
        engine->strips[3]->fdr->flag(true);
        EXPECT_EQ(LibAction::load_snippet_recscope(c.name), c.recscope);
        // A file that is not read leaves the marks as they were.
        EXPECT_EQ(AE->get_flagcount(false), c.recscope ? 0u : 1u);
        int n = 99;
        LibAction::extract_snippet_data(c.name, &n);
        EXPECT_EQ(n, c.num);
        // A null count pointer must be accepted as well.
        LibAction::extract_snippet_data(c.name, nullptr);
        std::string seen;
        // Takes the first two alerts, so one added by the null call above is left out. For
        // bad.snip the two lines are joined with "|" as in the table.
        for (size_t i = 0; i < ui.alerts.size() && i < 2; ++i) seen += (i ? "|" : "") + ui.alerts[i].line1;
        EXPECT_EQ(seen, c.alert != nullptr ? c.alert : "");
    }
}

TEST_F(Snippet, FailedSaveKeepsTheOldFileAndSaysSo)
{
    write("keep.snip", "old");
    engine->strips[3]->fdr->flag(true);
    {
        // A short write, as on a full disk.
        FileSizeLimit limit(100);
        EXPECT_FALSE(LibAction::save_snippet("keep.snip"));
    }
    EXPECT_EQ(libtest::readText(lib.file("keep.snip")), "old");
    ASSERT_FALSE(ui.alerts.empty());
    EXPECT_EQ(ui.alerts.back().line1, "FILE WRITE ERROR");
    EXPECT_EQ(ui.alerts.back().line2, "DURING SNIPPET SAVE");
    EXPECT_EQ(ui.alerts.back().line3, "keep.snip");
    EXPECT_TRUE(ui.alerts.back().shown);
    // A single entry means the failed save left no partial or temporary file beside the old one.
    EXPECT_EQ(lib.folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*").size(), 1);
}

// A read-only file system (small_folder.h) refuses root too.
TEST_F(Snippet, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    // Where this returns true, the process leaves the test at once; the steps below run where it
    // returns false.
    if (smallfolder::runAsChildren({smallfolder::Trouble::readOnly})) return;
    smallfolder::Folder dir(lib.folder);
    ASSERT_TRUE(dir.isMounted());
    // The old file has to be written before the folder is sealed, since writes are meant to fail
    // from then on.
    write("keep.snip", "old");
    engine->strips[3]->fdr->flag(true);
    ASSERT_TRUE(dir.seal(smallfolder::Trouble::readOnly));
    EXPECT_FALSE(LibAction::save_snippet("keep.snip"));
    // A new name takes the path without an old file to keep; it must fail too and leave nothing
    // behind.
    EXPECT_FALSE(LibAction::save_snippet("new.snip"));
    EXPECT_EQ(libtest::readText(lib.file("keep.snip")), "old");
    EXPECT_FALSE(lib.file("new.snip").exists());
    ASSERT_FALSE(ui.alerts.empty());
    EXPECT_EQ(ui.alerts.back().line1, "FILE WRITE ERROR");
}

} // namespace
