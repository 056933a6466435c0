/*
 * Tests how library files are written and read, and what the user is told when that fails. The
 * first tests cover the header keys, the date text, the removal of analyser settings and the
 * counter behind the busy overlay. The file tests then use a temporary folder and a recorder for
 * alerts. On the writing side the main rule is that a failed save leaves the old file intact and
 * no partial one behind. On the reading side a missing file is silent, while a file that is there
 * but unusable is reported and leaves the document null.
 */
#include "core/capture_stream.h"
#include "core/file_size_limit.h"
#include "core/json_text.h"
#include "core/sdlconsole.h"
#include "core/small_folder.h"
#include "library/lib_fixture.h"
#include "library/libfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace
{

// Lists the keys in the order the document stores them, which the header tests rely on.
std::vector<std::string> keysOf(const LibJson& obj)
{
    std::vector<std::string> keys;
    for (const auto& [k, v] : obj.items()) keys.push_back(k);
    return keys;
}

// Builds empty arrays inside one another; a depth of 2 gives "[[]]".
std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(LibFileHeader, FullHeaderKeysInOrderWithTheClocksDate)
{
    // Replaces the driver's clock before the header asks for the date. The set values 26, 3, 5 and
    // 9, 7, 2 give the padded text checked below.
    libtest::ScopedClock clock;
    LibJson root = LibJson::object();
    fill_json_header(root, "snapshot.11");
    // Sections added by the caller follow the header, because new keys go to the end.
    root["ae_data"] = LibJson::object();
    EXPECT_EQ(keysOf(root),
              (std::vector<std::string>{"type", "creator_fw", "creator_sn", "creator_model",
                                        "creator_version", "creator_name", "created", "ae_data"}));
    EXPECT_EQ(root["type"], "snapshot.11");
    EXPECT_EQ(root["creator_sn"], "NO_SERIAL");
    EXPECT_EQ(root["creator_model"], "VEXO-EDIT");
    EXPECT_EQ(root["creator_version"], "3.3.4");
    EXPECT_EQ(root["created"], "2026-03-05 09:07:02");
}

TEST(LibFileHeader, ShortHeaderKeysInOrder)
{
    LibJson root = LibJson::object();
    fill_json_short_header(root, "faderlayer.1");
    EXPECT_EQ(keysOf(root),
              (std::vector<std::string>{"type", "creator", "creator_vers", "creator_model", "creator_name"}));
    EXPECT_EQ(root["creator"], "VEXO Edit");
    EXPECT_EQ(root["creator_vers"], "3.3.4");
    EXPECT_EQ(root["creator_model"], "vexo");
}

TEST(LibFileHeader, ConsoleNameComesFromTheModel)
{
    vexotest::ScopedEngine engine;
    ncl::Cpar* name = static_cast<ncl::Cpar*>(engine->seek("$syscfg.consolename"));
    // Stops here if the path is not found, since the next line uses the pointer.
    ASSERT_NE(name, nullptr);
    name->setString("FOH Left", -1, true, 0, false);
    LibJson root = LibJson::object();
    fill_json_header(root, "snippet.11");
    EXPECT_EQ(root["creator_name"], "FOH Left");
}

// Year 0 must give 2000, and the single digit of the seconds must get its zero.
TEST(LibFileHeader, DateFieldsArePaddedAndTheYearIsTwoThousandPlus)
{
    libtest::ScopedClock clock;
    clock.driver.year = 0;
    clock.driver.month = 12;
    clock.driver.day = 31;
    clock.driver.hours = 23;
    clock.driver.minutes = 59;
    clock.driver.seconds = 9;
    EXPECT_EQ(libDateText(), "2000-12-31 23:59:09");
}

// The four keys are matched exactly, so "RTASRC" stays, and the neighbours "rtagain" and "rtaauto"
// are kept. A document without such an object, even an array, passes through unchanged.
TEST(LibRemoveRta, RemovesOnlyTheFourSettings)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"ch":{}})", R"({"ch":{}})"},
        {R"({"cfg":{"mon":1}})", R"({"cfg":{"mon":1}})"},
        {R"({"cfg":{"rta":5}})", R"({"cfg":{"rta":5}})"},
        {R"({"cfg":{"rta":{"rtasrc":1,"rtagain":3,"rtatap":2,"rtadecay":1,"rtadet":0,"rtaauto":1}}})",
         R"({"cfg":{"rta":{"rtagain":3,"rtaauto":1}}})"},
        {R"({"cfg":{"rta":{"RTASRC":1}}})", R"({"cfg":{"rta":{"RTASRC":1}}})"},
        {R"([1,2])", R"([1,2])"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        LibJson v = LibJson::parse(c.in);
        libRemoveRtaData(v);
        // Comparing the texts also checks the order of the keys that remain.
        EXPECT_EQ(v.dump(), LibJson::parse(c.out).dump());
    }
}

TEST(LibBusySection, NestedSectionsKeepTheOverlayUntilTheLastEnds)
{
    vexotest::UiRecorder ui;
    ASSERT_EQ(BusySection::nesting, 0);
    {
        // Held by a pointer so that the outer section can be ended by hand before its block
        // closes.
        auto outer = std::make_unique<BusySection>();
        {
            BusySection inner;
            EXPECT_EQ(BusySection::nesting, 2);
        }
        EXPECT_EQ(BusySection::nesting, 1);
        // Each start reports true, but the end of the inner section reports nothing, as the outer
        // one is still open. Only when the count falls back to 0 does a single false follow.
        EXPECT_EQ(ui.busy, (std::vector<bool>{true, true}));
        outer.reset();
    }
    EXPECT_EQ(BusySection::nesting, 0);
    EXPECT_EQ(ui.busy, (std::vector<bool>{true, true, false}));
    // A section that ends while the counter is already 0 changes nothing.
    BusySection::nesting = 0;
    {
        BusySection s;
        BusySection::nesting = 0;
    }
    EXPECT_EQ(BusySection::nesting, 0);
    // The last entry is the true from the section's start: with the counter already at 0, its end
    // neither counts down to -1 nor reports false.
    EXPECT_EQ(ui.busy.back(), true);
}

// No recorder is in place here, so the alert goes to the standard interface. The capture has to
// exist before the call to catch the line.
TEST(LibAlert, WithoutAGuiTheLinesGoToTheConsole)
{
    CnsCapture capture;
    userUi().alert(UserUi::ERROR, {"SNAPSHOT LOAD ERROR", "INVALID FILE"}, true);
    EXPECT_NE(capture.text().find("ERROR: SNAPSHOT LOAD ERROR INVALID FILE"), std::string::npos);
}

// Gives each file test its own library folder and its own list of alerts, so nothing carries over
// between tests.
class LibFileIo : public ::testing::Test
{
protected:
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

// Empty objects and arrays must stay on one line, while filled ones are indented by two spaces.
TEST_F(LibFileIo, WrittenTextIsPrettyWithCrLfAndNoFinalLineEnd)
{
    LibJson doc = LibJson::object();
    doc["type"] = "fxpreset.11";
    doc["a"] = LibJson::object();
    doc["b"] = LibJson::array();
    doc["c"] = {{"d", 1}};
    const juce::File f = lib.file("x.fx");
    ASSERT_TRUE(libWriteFile(f, doc, LibFileKind::FxPreset, false));
    EXPECT_EQ(libtest::readText(f), "{\r\n  \"type\": \"fxpreset.11\",\r\n  \"a\": {},\r\n  \"b\": [],\r\n  "
                                    "\"c\": {\r\n    \"d\": 1\r\n  }\r\n}");
}

TEST_F(LibFileIo, ShorterRewriteLeavesNoTrailingBytesAndCreatesFolders)
{
    const juce::File f = lib.file("sub/dir/s.snap");
    // The first text is over 5000 bytes long, so anything the short rewrite failed to cut off
    // would show in the comparison.
    LibJson big = {{"type", "snapshot.11"}, {"data", std::string(5000, 'x')}};
    ASSERT_TRUE(libWriteFile(f, big, LibFileKind::SnapshotPage, false));
    LibJson small = {{"type", "snapshot.11"}};
    ASSERT_TRUE(libWriteFile(f, small, LibFileKind::SnapshotPage, false));
    EXPECT_EQ(libtest::readText(f), "{\r\n  \"type\": \"snapshot.11\"\r\n}");
}

TEST_F(LibFileIo, TextBeyondTheBudgetIsRefusedAndTheOldFileStays)
{
    CnsCapture capture;
    const juce::File f = lib.file("p.chn");
    LibJson ok = {{"type", "chpreset.11"}};
    ASSERT_TRUE(libWriteFile(f, ok, LibFileKind::ChPreset, true));
    const std::string before = libtest::readText(f);
    // The pretty text needs the room of its bytes and the terminating zero: 65,536 bytes are one too many.
    const size_t frame = jsonText(LibJson{{"type", ""}}).size();
    // The frame is the length of the text around an empty value. Adding 65,535 minus the frame in
    // filler characters makes the text exactly 65,535 bytes long, the largest that still leaves
    // room for the zero.
    LibJson atLimit = {{"type", std::string(65535 - frame, 'y')}};
    ASSERT_EQ(jsonText(atLimit).size(), 65535u);
    EXPECT_TRUE(libWriteFile(f, atLimit, LibFileKind::ChPreset, true));
    // Puts the small content back, so that the refused write has a known file to leave alone.
    ASSERT_TRUE(libWriteFile(f, ok, LibFileKind::ChPreset, true));
    LibJson tooBig = {{"type", std::string(65536 - frame, 'y')}};
    EXPECT_FALSE(libWriteFile(f, tooBig, LibFileKind::ChPreset, false));
    EXPECT_EQ(libtest::readText(f), before);
    EXPECT_NE(capture.text().find("FIO error \n"), std::string::npos);
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "FILE WRITE ERROR");
    EXPECT_EQ(ui.alerts[0].line2, "p.chn");
    EXPECT_TRUE(ui.alerts[0].shown);
    // The same content fits the 3 MiB text of a snapshot from the dialog.
    EXPECT_TRUE(libWriteFile(lib.file("big.snap"), tooBig, LibFileKind::SnapshotDialog, true));
}

// The folder is a read-only file system (small_folder.h), which refuses root too.
TEST_F(LibFileIo, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    // Where this call returns true, the rest of the test is skipped in this process.
    if (smallfolder::runAsChildren({smallfolder::Trouble::readOnly})) return;
    CnsCapture capture;
    smallfolder::Folder dir(lib.file("ro"));
    ASSERT_TRUE(dir.isMounted());
    const juce::File f = dir.dir.getChildFile("a.snap");
    LibJson v1 = {{"type", "snapshot.11"}, {"v", 1}};
    // The first version has to be written before the folder is sealed, as nothing can be created
    // in it afterwards.
    ASSERT_TRUE(libWriteFile(f, v1, LibFileKind::SnapshotPage, true));
    const std::string before = libtest::readText(f);
    ASSERT_TRUE(dir.seal(smallfolder::Trouble::readOnly));
    LibJson v2 = {{"type", "snapshot.11"}, {"v", 2}};
    EXPECT_FALSE(libWriteFile(f, v2, LibFileKind::SnapshotPage, true));
    // The lower-level overwrite must fail as well, and so must the creation of a new file on the
    // next line.
    EXPECT_FALSE(LibAction::overwriteFileContents(f, "x", 1));
    EXPECT_FALSE(libWriteFile(dir.dir.getChildFile("new.snap"), v2, LibFileKind::SnapshotPage, true));
    EXPECT_EQ(libtest::readText(f), before);
    EXPECT_NE(capture.text().find("FIO error \n"), std::string::npos);
    ASSERT_FALSE(ui.alerts.empty());
    // The writes were quiet, so the alert is prepared but not shown.
    EXPECT_FALSE(ui.alerts[0].shown);
}

// A file size limit makes the writes fail the way a full disk does, also for root.
TEST_F(LibFileIo, WriteOnAFullDiskFailsAndKeepsTheOldFile)
{
    CnsCapture capture;
    const juce::File f = lib.file("full.snap");
    LibJson v1 = {{"type", "snapshot.11"}, {"v", 1}};
    ASSERT_TRUE(libWriteFile(f, v1, LibFileKind::SnapshotPage, true));
    const std::string before = libtest::readText(f);

    // The text is far longer than the limit of 64 bytes set below, so the write breaks off part of
    // the way.
    LibJson v2 = {{"type", "snapshot.11"}, {"pad", std::string(100000, 'p')}};
    bool written;
    {
        // The limit lives only in this block. The result is kept outside it, so that the checks
        // run without the limit.
        const FileSizeLimit limit(64);
        written = libWriteFile(f, v2, LibFileKind::SnapshotPage, false);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(libtest::readText(f), before);
    // Only the old file may be in the folder; a leftover temporary file would raise the count to
    // 2.
    EXPECT_EQ(f.getParentDirectory().findChildFiles(juce::File::findFiles, false).size(), 1);
    EXPECT_NE(capture.text().find("FIO error \n"), std::string::npos);
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "FILE WRITE ERROR");
    EXPECT_TRUE(ui.alerts[0].shown);
}

// A new file appears only whole: a failed first save leaves no empty file for the lists to show.
TEST_F(LibFileIo, AFailedSaveOfANewFileLeavesNoFile)
{
    CnsCapture capture;
    const juce::File dir = lib.file("fresh");
    const juce::File f = dir.getChildFile("new.snap");
    LibJson doc = {{"type", "snapshot.11"}, {"pad", std::string(100000, 'p')}};
    bool written;
    {
        const FileSizeLimit limit(64);
        written = libWriteFile(f, doc, LibFileKind::SnapshotPage, true);
    }

    EXPECT_FALSE(written);
    // The missing folder is created before the write fails, and it stays. Only the file must not
    // appear.
    EXPECT_TRUE(dir.isDirectory());
    EXPECT_EQ(dir.findChildFiles(juce::File::findFiles, false).size(), 0);
}

TEST_F(LibFileIo, ExistingOnlyDoesNotCreate)
{
    const juce::File f = lib.file("none.chn");
    // The last argument limits the write to files that already exist. Without one the call fails
    // and creates nothing.
    EXPECT_FALSE(libWriteFile(f, LibJson{{"type", "chpreset.11"}}, LibFileKind::ChPreset, true, true));
    EXPECT_FALSE(f.exists());
}

// Each reader's report names the file in the box's third line; the file dialogs' loaders also keep
// their line on the console for developers.
TEST_F(LibFileIo, NestingTenReadsElevenIsReportedByKind)
{
    struct Case
    {
        LibParseReport report;
        const char* line1;
        const char* console;
    } cases[] = {
        {LibParseReport::Snapshot, "SNAPSHOT LOAD ERROR", ""},
        {LibParseReport::Preset, "PRESET LOAD ERROR", ""},
        {LibParseReport::FxPreset, "FX PRESET LOAD ERROR", ""},
        {LibParseReport::Show, "SHOW LOAD ERROR", ""},
        {LibParseReport::SnapshotDialog, "SNAPSHOT LOAD ERROR", "LIB: Error parsing the file\n"},
        {LibParseReport::LayerDialog, "FADER LAYER LOAD ERROR", "Layer: Error parsing the file\n"},
    };
    const juce::File ten = lib.file("ten.snap");
    const juce::File eleven = lib.file("eleven.snap");
    // The object itself is one level, so 9 arrays make a depth of 10, which is still read, and 10
    // arrays make 11, which is refused.
    ten.replaceWithText("{\"a\":" + nested(9) + "}");
    eleven.replaceWithText("{\"a\":" + nested(10) + "}");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.report));
        CnsCapture capture;
        ui.alerts.clear();
        LibJson doc;
        EXPECT_EQ(libReadFile(ten, LibFileKind::Snippet, doc, c.report, false), LibReadResult::Ok);
        EXPECT_TRUE(doc.is_object());
        EXPECT_TRUE(ui.alerts.empty());
        EXPECT_EQ(libReadFile(eleven, LibFileKind::Snippet, doc, c.report, false), LibReadResult::Invalid);
        // The document still held the object from the successful read; a failed read has to clear
        // it.
        EXPECT_TRUE(doc.is_null());
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].type, UserUi::ERROR);
        EXPECT_EQ(ui.alerts[0].line1, c.line1);
        EXPECT_EQ(ui.alerts[0].line2, "INVALID FILE");
        EXPECT_EQ(ui.alerts[0].line3, "eleven.snap");
        EXPECT_TRUE(ui.alerts[0].shown);
        // The capture is new in each round, so the text is exactly what this one report wrote.
        // Most reports must write nothing to the console.
        EXPECT_EQ(capture.text(), c.console);
    }
}

// A file that is there but cannot be read is told like one that does not parse; only a file that is
// not there is passed over in silence.
TEST_F(LibFileIo, AFileThatIsThereButCannotBeReadIsTold)
{
    // Each case puts something different at the same path and states how the reader must classify
    // it. A link whose target does not exist counts as missing, while a folder counts as a file
    // that cannot be read.
    struct Case
    {
        const char* what;
        std::function<bool(const juce::File&)> make;
        LibReadResult result;
    };
    const Case cases[] = {
        {"missing", [](const juce::File&) { return true; }, LibReadResult::Missing},
        {"a dangling link",
         [](const juce::File& f)
         { return ::symlink("/nonexistent/x", f.getFullPathName().toRawUTF8()) == 0; },
         LibReadResult::Missing},
        {"a folder", [](const juce::File& f) { return f.createDirectory().wasOk(); }, LibReadResult::Invalid},
        // A regular file of the system whose first bytes give a read error.
        {"unreadable",
         [](const juce::File& f)
         { return ::symlink("/proc/self/mem", f.getFullPathName().toRawUTF8()) == 0; },
         LibReadResult::Invalid},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::File f = lib.file("x.snap");
        f.deleteRecursively();
        // If the object cannot be set up, the test stops, as the result would say nothing about
        // the reader.
        ASSERT_TRUE(c.make(f));
        ui.alerts.clear();
        LibJson doc;
        EXPECT_EQ(libReadFile(f, LibFileKind::SnapshotPage, doc, LibParseReport::Snapshot, false), c.result);
        EXPECT_TRUE(doc.is_null());
        if (c.result == LibReadResult::Missing)
            EXPECT_TRUE(ui.alerts.empty());
        else
        {
            ASSERT_EQ(ui.alerts.size(), 1u);
            EXPECT_EQ(ui.alerts[0].line1 + " / " + ui.alerts[0].line2 + " / " + ui.alerts[0].line3,
                      "SNAPSHOT LOAD ERROR / INVALID FILE / x.snap");
        }
        ::unlink(f.getFullPathName().toRawUTF8());
        // The call above removes a link itself and not its target. It fails on a folder, which
        // this line then deletes.
        f.deleteRecursively();
    }
}

// Only a document that holds a snapshot's sections (a routing file: its routing data) is taken for a
// snapshot; any other file, JSON as it may be, is told as invalid.
TEST_F(LibFileIo, OnlyADocumentWithASnapshotsSectionsIsASnapshot)
{
    // The "type" text does not decide: a document with only "ce_data" is accepted without any
    // type. One of the four sections must be there as an object, so "ae_data" holding an array is
    // refused. With the routing flag set, "routing_data" is required and "ae_data" no longer
    // counts.
    struct Case
    {
        const char* text;
        bool routing;
        bool snapshot;
    };
    const Case cases[] = {
        {R"({"type":"snapshot.11","ae_data":{}})", false, true},
        {R"({"ce_data":{"x":1}})", false, true},
        {R"({"ae_globals":{}})", false, true},
        {R"({"ce_globals":{}})", false, true},
        {R"({"type":"routing.11","routing_data":{}})", true, true},
        {R"({"type":"fxpreset.11","fx_data":{}})", false, false},
        {R"({"type":"showfile.1","scenes":{"count":0}})", false, false},
        {R"({"ae_data":[1]})", false, false},
        {R"({})", false, false},
        {R"([{"ae_data":{}}])", false, false},
        {R"("ae_data")", false, false},
        {R"({"ae_data":{}})", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const juce::File f = lib.file("x.snap");
        ASSERT_TRUE(f.replaceWithText(c.text));
        ui.alerts.clear();
        LibJson doc;
        EXPECT_EQ(libReadSnapshotFile(f, LibFileKind::SnapshotPage, doc, LibParseReport::Snapshot, false,
                                      c.routing),
                  c.snapshot ? LibReadResult::Ok : LibReadResult::Invalid);
        // A document that parsed well but lacks the sections must not reach the caller, so it is
        // cleared as after a parse error.
        EXPECT_EQ(doc.is_null(), !c.snapshot);
        ASSERT_EQ(ui.alerts.size(), c.snapshot ? 0u : 1u);
        if (!c.snapshot)
        {
            EXPECT_EQ(ui.alerts[0].line3, "x.snap");
        }
    }
}

// The text breaks off after the colon and cannot be parsed. The quiet flag hides the alert but
// does not suppress its record.
TEST_F(LibFileIo, QuietReadPreparesTheAlertHidden)
{
    const juce::File f = lib.file("bad.snap");
    f.replaceWithText("{\"type\": ");
    LibJson doc;
    EXPECT_EQ(libReadFile(f, LibFileKind::SnapshotPage, doc, LibParseReport::Snapshot, true),
              LibReadResult::Invalid);
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_FALSE(ui.alerts[0].shown);
}

TEST_F(LibFileIo, TrailingCharactersAndEmptyFilesAreInvalid)
{
    // Besides text after a complete value, the list has an empty file and a comma before the
    // closing brace, neither of which is valid JSON.
    for (const char* text : {"5 6", "{} x", "", "{\"a\":1,}", "\"x\"\"y\""})
    {
        SCOPED_TRACE(text);
        const juce::File f = lib.file("t.snap");
        f.replaceWithText(text);
        LibJson doc;
        EXPECT_EQ(libReadFile(f, LibFileKind::SnapshotPage, doc, LibParseReport::Snapshot, true),
                  LibReadResult::Invalid);
    }
}

TEST_F(LibFileIo, AFileLargerThanThePoolIsInvalid)
{
    const juce::File f = lib.file("big.fx");
    // The padding of 70,000 characters is too much for the room an effect preset gets. The same
    // file read as a snippet succeeds, so the limit depends on the kind and not on the content.
    LibJson doc = {{"type", "fxpreset.11"}, {"pad", std::string(70000, 'z')}};
    f.replaceWithText(juce::String(doc.dump()));
    EXPECT_EQ(libReadFile(f, LibFileKind::FxPreset, doc, LibParseReport::FxPreset, true),
              LibReadResult::Invalid);
    EXPECT_EQ(libReadFile(f, LibFileKind::Snippet, doc, LibParseReport::Snapshot, true), LibReadResult::Ok);
}

// The remembered folder starts as the library folder. A failed lookup in the subfolder must not
// change it, even though the subfolder exists; only the successful read moves it there.
TEST_F(LibFileIo, ReadingRemembersTheFolderAMissingFileDoesNot)
{
    const juce::File sub = lib.file("shows");
    sub.createDirectory();
    EXPECT_EQ(LibAction::getLastFolder(), lib.folder);
    LibJson doc;
    EXPECT_EQ(libReadFile(sub.getChildFile("missing.snap"), LibFileKind::SnapshotPage, doc,
                          LibParseReport::Snapshot, false),
              LibReadResult::Missing);
    EXPECT_EQ(LibAction::getLastFolder(), lib.folder);
    EXPECT_TRUE(ui.alerts.empty());
    // An empty object is enough here, because this reader checks only that the text parses, not
    // which sections it has.
    sub.getChildFile("a.snap").replaceWithText("{}");
    EXPECT_EQ(libReadFile(sub.getChildFile("a.snap"), LibFileKind::SnapshotPage, doc,
                          LibParseReport::Snapshot, false),
              LibReadResult::Ok);
    EXPECT_EQ(LibAction::getLastFolder(), sub);
}

TEST(LibFolder, DefaultIsUnderTheDocumentsFolderAndTestsCanMoveIt)
{
    // An empty file object brings back the default folder, whatever was set before. The temporary
    // library then moves it for the rest of the test and restores the default when it goes out of
    // scope.
    LibAction::setLibraryFolder(juce::File());
    EXPECT_EQ(
        LibAction::getLibraryFolder(),
        juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getChildFile("VexoEdit/Library"));
    libtest::TempLibrary lib;
    EXPECT_EQ(LibAction::getLibraryFolder(), lib.folder);
}

} // namespace
