/*
 * Saves snapshot files through LibAction into a temporary library folder, then reads them back and
 * checks the JSON, the raw text, the return values and the recorded alerts. SAVE_NEW writes a
 * complete file, SAVE_SCOPES replaces the stored scopes, and SAVE_UPDATE merges selected live
 * values into an existing file. Tests of an update mostly save a new file, keep its parsed form as
 * "before", change live parameters, mark positions in a scope set, update, and compare. The values
 * come from the global AE, CE and CCE trees, so a parameter must be changed after the "before"
 * save for a difference to show.
 */
#include "core/json_text.h"
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "core/ui_recorder.h"
#include "library/libaction.h"
#include "library/snapshot_writer.h"
#include "model/ae_instance.h"
#include "model/control/ce.h"
#include "model/control/ce_scopes.h"
#include "model/control/locals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

// Looks up a parameter of the AE tree by its dotted path. The cast is unchecked, so the path has
// to name a parameter and not a node above one.
ncl::Cpar* par(const char* path)
{
    auto* p = static_cast<ncl::Cpar*>(AE->seek(path));
    EXPECT_NE(p, nullptr) << path;
    return p;
}

// The ordered JSON type keeps insertion order, so comparing two of these lists checks the order of
// the keys as well as their names.
std::vector<std::string> keys(const Json& obj)
{
    std::vector<std::string> out;
    for (const auto& [k, v] : obj.items()) out.push_back(k);
    return out;
}

// Scope strings are positional: the character at position n selects item n when it is '+' and
// leaves it out when it is a space. "  +" in the ch string therefore selects channel 3 alone.
void fill(ncl::Cpar* str, const char* text)
{
    str->setString(text, -1, true, 0);
}

// Scope strings of n characters with '+' at the given 1-based positions.
std::string marks(int n, std::initializer_list<int> positions)
{
    // Starts with nothing selected, then turns each 1-based position into an index: marks(4, {2})
    // sets s[1] and gives " +  ". Positions must lie between 1 and n.
    std::string s(n, ' ');
    for (int p : positions) s[p - 1] = '+';
    return s;
}

// Gives each test a fresh engine, a UI recorder and an empty library folder. The library folder
// and the online flag are static state of LibAction and CcontrolEngine, so they are set before a
// test and put back after it.
class SnapshotWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // juce::TemporaryFile only picks an unused name, so the folder has to be created here. A
        // failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(folder.getFile().createDirectory());
        LibAction::setLibraryFolder(folder.getFile());
        CcontrolEngine::setOnline(false);
    }
    void TearDown() override
    {
        // A test may have gone online or pointed the library at another place; without these
        // resets the next test in the process would inherit that.
        CcontrolEngine::setOnline(false);
        LibAction::setLibraryFolder(juce::File());
        // The folder still holds the files the test wrote, and the deletion done by TemporaryFile
        // does not empty a directory first.
        folder.getFile().deleteRecursively();
    }

    // The name in the library folder that the writer takes for a path there.
    static std::string nameOf(const std::string& p) { return juce::File(p).getFileName().toStdString(); }

    // Builds the full path that the file helpers below need. save_snapshot takes the bare file
    // name instead, which nameOf gets back from such a path.
    std::string path(const char* name) const
    {
        return folder.getFile().getChildFile(name).getFullPathName().toStdString();
    }

    // Loads and parses a file for comparison by value. The checks are EXPECT because a fatal gtest
    // assertion cannot be used in a function that returns a value; the path is printed to tell
    // which file failed.
    Json read(const std::string& p) const
    {
        const juce::File f(p);
        juce::MemoryBlock data;
        EXPECT_TRUE(f.loadFileAsData(data)) << p;
        Json doc;
        EXPECT_TRUE(jsonParse(static_cast<const char*>(data.getData()), data.getSize(), doc)) << p;
        return doc;
    }

    // Returns the text unparsed, so that line ends, spacing and leftover bytes can be checked too.
    std::string bytes(const std::string& p) const { return juce::File(p).loadFileAsString().toStdString(); }

    // Puts hand-made content in place before a save. The size is passed explicitly, so no
    // terminating zero ends up in the file.
    void writeText(const std::string& p, const std::string& text) const
    {
        ASSERT_TRUE(juce::File(p).replaceWithData(text.data(), text.size()));
    }

    // A parentless scope set as the library pages build it, everything unselected.
    std::unique_ptr<ce::Cscopes> emptyScopes() const
    {
        return std::make_unique<ce::Cscopes>(nullptr, false, true);
    }

    // Declared first, so the engine exists before the recorder and the folder and is destroyed
    // after them.
    vexotest::ScopedEngine engine;
    vexotest::UiRecorder ui;
    juce::TemporaryFile folder;
};

// The expected list is in file order, header first. Passing a scope set to SAVE_NEW adds "scopes"
// as the last key; even with nothing selected in it, the other top-level keys are still written.
TEST_F(SnapshotWrite, NewFileHasTheFullHeaderThenTheBodyInOrder)
{
    ASSERT_TRUE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
    const std::vector<std::string> expected = {
        "type",    "creator_fw", "creator_sn", "creator_model", "creator_version", "creator_name",
        "created", "ae_data",    "ce_data",    "ae_globals",    "ce_globals"};
    const Json doc = read(path("a.snap"));
    EXPECT_EQ(keys(doc), expected);
    EXPECT_EQ(doc["type"], "snapshot.11");

    auto scopes = emptyScopes();
    ASSERT_TRUE(LibAction::save_snapshot("b.snap", scopes.get(), LibAction::SAVE_NEW, true));
    std::vector<std::string> withScopes = expected;
    withScopes.push_back("scopes");
    EXPECT_EQ(keys(read(path("b.snap"))), withScopes);
}

// Fixes the byte layout: two spaces of indent, CR LF line ends, no blank lines, no tab indent, and
// '}' as the very last character.
TEST_F(SnapshotWrite, TextIsThePrettyFormWithoutALineEndAfterTheLastBrace)
{
    ASSERT_TRUE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
    const std::string text = bytes(path("a.snap"));
    // Fatal, because the checks below call back() and index into the text.
    ASSERT_GT(text.size(), 100u);
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(text.rfind("{\r\n  \"type\": \"snapshot.11\",\r\n", 0), 0u);
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(text.find(std::string("\n") + "\t"), std::string::npos);
    // Visits each line feed in turn and requires a carriage return before it; one bare '\n' is
    // enough to fail.
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        ASSERT_EQ(text[i - 1], '\r');
}

// Strips are objects with the number as a string key, hence "7" and not an array index. The fader
// is compared with a tolerance of 0.01 because the value passes through a float and JSON text.
TEST_F(SnapshotWrite, NewFileHoldsTheCurrentValuesOfBothTrees)
{
    par("ch.7.fdr")->set(-12.0f);
    par("ch.7.name")->setString("Kick");
    ASSERT_TRUE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
    const Json doc = read(path("a.snap"));
    EXPECT_NEAR(doc["ae_data"]["ch"]["7"]["fdr"].get<double>(), -12.0, 0.01);
    EXPECT_EQ(doc["ae_data"]["ch"]["7"]["name"], "Kick");
    EXPECT_TRUE(doc["ce_data"].contains("layer"));
    // The console mirror is written once, as "ce_data", never inside "ae_data".
    EXPECT_FALSE(doc["ae_data"].contains("$ctl"));
}

// The old file is 4 * 1024 * 1024 = 4194304 bytes of 'x', meant to be longer than any snapshot. If
// the writer only overwrote the start, the last character would still be 'x' and a run of nine
// would be found.
TEST_F(SnapshotWrite, OverwritingWithAShorterFileLeavesNoOldBytes)
{
    const std::string p = path("a.snap");
    writeText(p, std::string(4 * 1024 * 1024, 'x'));
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    const std::string text = bytes(p);
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find('x' + std::string("xxxxxxxx")), std::string::npos);
}

// The value 3 stands for none of the save modes, and the call is expected to return true without
// creating a file.
TEST_F(SnapshotWrite, UnknownModeWritesNothingAndSucceeds)
{
    EXPECT_TRUE(LibAction::save_snapshot("a.snap", nullptr, static_cast<LibAction::Saveopt>(3), true));
    EXPECT_FALSE(juce::File(path("a.snap")).exists());
}

TEST_F(SnapshotWrite, FailedWriteIsReportedAsFailure)
{
    // The library folder is a plain file, so nothing can be created there.
    writeText(path("plain"), "x");
    LibAction::setLibraryFolder(juce::File(path("plain")));
    EXPECT_FALSE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
}

// The fileschanged parameter has to signal after a failed save as well as after a successful one,
// so the test makes one of each and counts callbacks.
TEST_F(SnapshotWrite, EveryWriteNotifiesTheLibraryChangeFlagEvenWhenItFails)
{
    struct Counter : ncl::ClistenCallbackHandler
    {
        void listener_callback(int, ncl::Cnode*) override { calls++; }
        int calls = 0;
    } counter;
    // Has to come before the listener and the pumping, since the callbacks are delivered while
    // this thread runs the message loop in pumpUntil.
    ncltest::becomeMessageThread();
    // Declared after counter, so the listener is gone before the handler it points to is
    // destroyed.
    ncl::Clistener listener(&counter, CE->local->fileschanged, 1);
    writeText(path("plain"), "x");
    LibAction::setLibraryFolder(juce::File(path("plain")));
    LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true);
    // Waiting here ties the first callback to the failed write. With a single wait at the end, the
    // count would not show which of the two saves had notified.
    ASSERT_TRUE(ncltest::pumpUntil([&] { return counter.calls >= 1; }));
    LibAction::setLibraryFolder(folder.getFile());
    ASSERT_TRUE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
    EXPECT_TRUE(ncltest::pumpUntil([&] { return counter.calls >= 2; }));
}

// Both modes that change an existing file need at least version 7 in "type". A type that yields no
// number is refused like an old one.
TEST_F(SnapshotWrite, ScopedWritersRefuseFilesThatAreTooOldOrHaveNoVersion)
{
    struct Case
    {
        // Raw JSON text including its quotes, so that the table can also hold a number and null as
        // the type.
        const char* type;
        bool proceeds;
    };
    // The digits are read as decimal with leading zeros allowed: "05" is 5 and refused, while "09"
    // is 9 and accepted.
    const Case cases[] = {{"\"snapshot.6\"", false},
                          {"\"snapshot.7\"", true},
                          {"\"snapshot.11\"", true},
                          {"\"snapshot.05\"", false},
                          {"\"snapshot.09\"", true},
                          {"\"snapshot\"", false},
                          {"\"snapshot.x\"", false},
                          {"11", false},
                          {"null", false}};
    auto scopes = emptyScopes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const std::string p = path("old.snap");
        const std::string text = std::string("{\"type\": ") + c.type + ", \"ae_data\": {}}";
        for (LibAction::Saveopt opt : {LibAction::SAVE_SCOPES, LibAction::SAVE_UPDATE})
        {
            // Written anew for each mode, because an accepted save changes the file and the next
            // mode must start from the same text.
            writeText(p, text);
            // The recorder keeps adding to its list, so it is cleared to make the count of one
            // below belong to this call.
            ui.alerts.clear();
            EXPECT_EQ(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), opt, false), c.proceeds);
            if (c.proceeds)
            {
                EXPECT_TRUE(ui.alerts.empty());
                // The file is rewritten even though the scope set selects nothing.
                EXPECT_NE(bytes(p), text);
            }
            else
            {
                ASSERT_EQ(ui.alerts.size(), 1u);
                EXPECT_EQ(ui.alerts[0].type, UserUi::ERROR);
                EXPECT_EQ(ui.alerts[0].line1, "SNAPSHOT ERROR");
                EXPECT_EQ(ui.alerts[0].line2, "FILE TOO OLD");
                EXPECT_EQ(ui.alerts[0].line3, "PLEASE SAVE/OVERWRITE FILE FIRST");
                // The alert is expected as shown although the last argument of save_snapshot is
                // false.
                EXPECT_TRUE(ui.alerts[0].shown);
                EXPECT_EQ(bytes(p), text);
            }
        }
    }
}

// The number is looked for between the first dot and the next one: "a.b.12" gives 0 because that
// part is "b". Other characters around the digits are passed over, so "1x" gives 1 and "x7" gives
// 7, and the text before the dot does not matter, as "x.99" shows.
TEST_F(SnapshotWrite, VersionReadOfTheScopedWriter)
{
    struct Case
    {
        const char* type;
        int version;
    };
    const Case cases[] = {{"snapshot.11", 11}, {"snapshot.7", 7},  {"snapshot.05", 5}, {"snapshot.1x", 1},
                          {"a.b.12", 0},       {"snapshot.", 0},   {"snapshot", 0},    {"x.99", 99},
                          {".3", 3},           {"snapshot.x7", 7}, {"snapshot.0", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(snapshotWriterVersion(Json{{"type", c.type}}), c.version);
    }
    // A type that is not a string and a missing type both give 0, the same result as "snapshot.0".
    // Since 0 is below 7, the scoped writers refuse these files.
    EXPECT_EQ(snapshotWriterVersion(Json{{"type", 11}}), 0);
    EXPECT_EQ(snapshotWriterVersion(Json::object()), 0);
}

// The two failures are told apart by the alert: a missing file returns false silently and is not
// created, while a file that does not parse is reported and keeps its bytes.
TEST_F(SnapshotWrite, ScopedWritersLeaveMissingAndBrokenFilesAlone)
{
    auto scopes = emptyScopes();
    for (LibAction::Saveopt opt : {LibAction::SAVE_SCOPES, LibAction::SAVE_UPDATE})
    {
        ui.alerts.clear();
        EXPECT_FALSE(LibAction::save_snapshot("missing.snap", scopes.get(), opt, false));
        EXPECT_FALSE(juce::File(path("missing.snap")).exists());
        EXPECT_TRUE(ui.alerts.empty());

        const std::string broken = "{\"type\": \"snapshot.11\", ";
        writeText(path("broken.snap"), broken);
        EXPECT_FALSE(LibAction::save_snapshot("broken.snap", scopes.get(), opt, true));
        EXPECT_EQ(bytes(path("broken.snap")), broken);
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1, "SNAPSHOT LOAD ERROR");
        EXPECT_EQ(ui.alerts[0].line2, "INVALID FILE");
        // Here the last argument is true, yet the alert is recorded as not shown.
        EXPECT_FALSE(ui.alerts[0].shown);
    }
}

TEST_F(SnapshotWrite, SavingScopesReplacesOnlyTheStoredScopes)
{
    const std::string p = path("a.snap");
    auto stored = emptyScopes();
    fill(stored->ch, "+");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), stored.get(), LibAction::SAVE_NEW, true));
    Json before = read(p);
    // Changes a live value after the first save. If SAVE_SCOPES wrote parameters as well, the
    // final comparison would find the new fader value.
    par("ch.1.fdr")->set(-30.0f);

    auto scopes = emptyScopes();
    fill(scopes->ch, "  +");
    // This mode has nothing to store without a scope set, so a null one is refused. In SAVE_UPDATE
    // null means that everything is selected.
    EXPECT_FALSE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_SCOPES, true));
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_SCOPES, true));
    Json after = read(p);
    EXPECT_EQ(after["scopes"]["ch"], "  +");
    // "scopes" is replaced where it stands; the order of the top-level keys does not change.
    EXPECT_EQ(keys(after), keys(before));
    after.erase("scopes");
    before.erase("scopes");
    EXPECT_EQ(after, before);
}

TEST_F(SnapshotWrite, UpdateOfOneFaderChangesOnlyThatValue)
{
    const std::string p = path("a.snap");
    auto stored = emptyScopes();
    // Stored with dca 1 marked, while the update below marks other things. The final comparison
    // includes "scopes", so it also shows that an update does not store the selection it was
    // called with.
    fill(stored->dca, "+");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), stored.get(), LibAction::SAVE_NEW, true));
    const Json before = read(p);

    // Only the first of these four changes is selected. The mute and name share its strip and the
    // other fader shares its kind, so each would reveal a selection that reaches too far.
    par("ch.3.fdr")->set(-20.0f);
    par("ch.3.mute")->set(1.0f);
    par("ch.3.name")->setString("Vox");
    par("ch.4.fdr")->set(-20.0f);

    auto scopes = emptyScopes();
    // Position 14 of contents is the fader; together with channel 3 it selects exactly ch.3.fdr.
    fill(scopes->contents, marks(15, {14}).c_str());
    fill(scopes->ch, marks(40, {3}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    Json after = read(p);
    EXPECT_NEAR(after["ae_data"]["ch"]["3"]["fdr"].get<double>(), -20.0, 0.01);
    // An update adds this key to the file, so it is removed before the comparison with "before".
    EXPECT_TRUE(after.contains("updated"));
    EXPECT_EQ(keys(after["ae_data"]["ch"]["3"]), keys(before["ae_data"]["ch"]["3"]));

    after.erase("updated");
    // Puts the old value back in the one place that may differ, so that the equality check covers
    // the whole rest of the document.
    after["ae_data"]["ch"]["3"]["fdr"] = before["ae_data"]["ch"]["3"]["fdr"];
    EXPECT_EQ(after, before);
}

// Each content position writes its own part of a strip and nothing else.
TEST_F(SnapshotWrite, EachContentPositionWritesOnlyItsPart)
{
    struct Case
    {
        int position;
        const char* parameter;
        float value;
        const char* jsonPath;
    };
    // Each value has to differ from the parameter's initial one, or the file would not change and
    // the EXPECT_NE below would fail. Position 3, the filter, has its own test further down.
    const Case cases[] = {
        {1, "ch.5.in.conn.in", 9.0f, "/ae_data/ch/5/in/conn/in"},
        {2, "ch.5.in.set.trim", 6.0f, "/ae_data/ch/5/in/set/trim"},
        {4, "ch.5.in.set.dly", 3.0f, "/ae_data/ch/5/in/set/dly"},
        {8, "ch.5.preins.on", 1.0f, "/ae_data/ch/5/preins/on"},
        {9, "ch.5.postins.on", 1.0f, "/ae_data/ch/5/postins/on"},
        {10, "ch.5.solosafe", 1.0f, "/ae_data/ch/5/solosafe"},
        {11, "ch.5.col", 7.0f, "/ae_data/ch/5/col"},
        {13, "ch.5.pan", -40.0f, "/ae_data/ch/5/pan"},
        {14, "ch.5.fdr", -15.0f, "/ae_data/ch/5/fdr"},
        {15, "ch.5.mute", 1.0f, "/ae_data/ch/5/mute"},
    };
    const std::string p = path("a.snap");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        // Saved again in each round, so that "before" holds initial values and no trace of the
        // previous update.
        ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
        const Json before = read(p);
        // Every case's parameter changes; only the one of the selected position may reach the file.
        for (const Case& other : cases) par(other.parameter)->set(other.value);

        auto scopes = emptyScopes();
        fill(scopes->contents, marks(15, {c.position}).c_str());
        fill(scopes->ch, marks(40, {5}).c_str());
        ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
        Json after = read(p);
        const Json::json_pointer at(c.jsonPath);
        EXPECT_NE(after[at], before[at]);
        after.erase("updated");
        after[at] = before[at];
        EXPECT_EQ(after, before);
        // Returns the live tree to its initial values. Without this the next SAVE_NEW would
        // already contain the changed values, and the update would make no difference.
        for (const Case& other : cases) par(other.parameter)->init();
    }
}

// A part that is replaced as a whole is taken out and added again, so its key ends up last in the
// parent object. A single value such as the fader is written in place instead.
TEST_F(SnapshotWrite, ReplacedPartsMoveToTheEndOfTheirParent)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    const Json before = read(p);
    // An update does not add a subtree that the file lacks, so the filter has to be there for the
    // rest to mean anything.
    ASSERT_TRUE(before["ae_data"]["ch"]["2"].contains("flt"));
    par("ch.2.flt.lc")->set(1.0f);

    auto scopes = emptyScopes();
    fill(scopes->contents, marks(15, {3}).c_str());
    fill(scopes->ch, marks(40, {2}).c_str());
    // Selected in its own string, apart from contents. Nothing in fx 1 was changed, so the move of
    // its key to the end is the only visible effect.
    fill(scopes->fx, marks(16, {1}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    const Json after = read(p);
    const Json& strip = after["ae_data"]["ch"]["2"];
    EXPECT_EQ(keys(strip).back(), "flt");
    EXPECT_EQ(strip["flt"]["lc"], true);
    EXPECT_EQ(keys(after["ae_data"]["fx"]).back(), "1");
    EXPECT_EQ(after["ae_data"]["fx"]["1"], before["ae_data"]["fx"]["1"]);
    // Channel 1 was not selected: its filter keeps its place.
    EXPECT_EQ(keys(after["ae_data"]["ch"]["1"]), keys(before["ae_data"]["ch"]["1"]));
}

// Edits a saved file by hand to make it differ from the live tree in both directions, then updates
// with a null scope set.
TEST_F(SnapshotWrite, UpdateSkipsWhatTheFileLacksAndKeepsWhatOnlyTheFileHas)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    Json doc = read(p);
    // A whole strip that is missing stays missing, whereas the name removed from strip 6 below
    // comes back, because the merge fills in the strips that the file does have.
    doc["ae_data"]["ch"].erase("5");
    doc["ae_data"]["ch"]["6"]["extra"] = 7;
    doc["ae_data"]["ch"]["6"].erase("name");
    doc["ae_globals"] = Json{{"kept", 1}};
    doc["scopes"] = Json{{"kept", 2}};
    writeText(p, jsonText(doc));

    par("ch.5.fdr")->set(-5.0f);
    par("ch.6.fdr")->set(-6.0f);
    // Everything selected: whole strips are merged.
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_UPDATE, true));
    const Json after = read(p);
    EXPECT_FALSE(after["ae_data"]["ch"].contains("5"));
    const Json& six = after["ae_data"]["ch"]["6"];
    EXPECT_EQ(six["extra"], 7);
    EXPECT_TRUE(six.contains("name"));
    EXPECT_NEAR(six["fdr"].get<double>(), -6.0, 0.01);
    EXPECT_EQ(after["ae_globals"], Json({{"kept", 1}}));
    EXPECT_EQ(after["scopes"], Json({{"kept", 2}}));
}

TEST_F(SnapshotWrite, SingleValuesCreateTheirInputObjectsInAnExistingStrip)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    Json doc = read(p);
    // Removes the whole input object, so the update finds neither "conn" nor "set" in a strip that
    // is otherwise complete.
    doc["ae_data"]["ch"]["6"].erase("in");
    writeText(p, jsonText(doc));
    par("ch.6.in.set.trim")->set(4.0f);

    auto scopes = emptyScopes();
    fill(scopes->contents, marks(15, {1, 2}).c_str());
    fill(scopes->ch, marks(40, {6}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    const Json in = read(p)["ae_data"]["ch"]["6"]["in"];
    // "conn" is a subtree the file lacked, so it stays absent; the input values are written.
    EXPECT_EQ(keys(in), std::vector<std::string>{"set"});
    // Positions 1 and 2 together bring in these five values, in this order; other members of
    // "set", such as the dly of position 4, are not added.
    EXPECT_EQ(keys(in["set"]), (std::vector<std::string>{"srcauto", "altsrc", "inv", "trim", "bal"}));
    EXPECT_NEAR(in["set"]["trim"].get<double>(), 4.0, 0.01);
}

TEST_F(SnapshotWrite, UpdateWritesSelectedSendsAndGroupFields)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    const Json before = read(p);

    // Flips whatever the file holds, so that both sends are sure to differ from it whichever state
    // they start in. Only send 2 is selected below.
    par("ch.1.main.2.on")->set(before["ae_data"]["ch"]["1"]["main"]["2"]["on"] == true ? 0.0f : 1.0f);
    par("ch.1.main.3.on")->set(before["ae_data"]["ch"]["1"]["main"]["3"]["on"] == true ? 0.0f : 1.0f);
    par("dca.2.name")->setString("Drums");
    par("dca.2.fdr")->set(-7.0f);
    par("mgrp.1.name")->setString("Band");

    auto scopes = emptyScopes();
    // Position 11 writes col in the table above; for a group it also brings the name along.
    fill(scopes->contents, marks(15, {11}).c_str());
    fill(scopes->mainsend, marks(4, {2}).c_str());
    fill(scopes->ch, marks(40, {1}).c_str());
    fill(scopes->dca, marks(16, {2}).c_str());
    // The mute string selects the mgrp entries, not the mute values of strips, which are position
    // 15 of contents.
    fill(scopes->mute, marks(8, {1}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    const Json after = read(p);
    EXPECT_NE(after["ae_data"]["ch"]["1"]["main"]["2"], before["ae_data"]["ch"]["1"]["main"]["2"]);
    EXPECT_EQ(after["ae_data"]["ch"]["1"]["main"]["3"], before["ae_data"]["ch"]["1"]["main"]["3"]);
    EXPECT_EQ(after["ae_data"]["dca"]["2"]["name"], "Drums");
    // FDR was not among the contents.
    EXPECT_EQ(after["ae_data"]["dca"]["2"]["fdr"], before["ae_data"]["dca"]["2"]["fdr"]);
    EXPECT_EQ(after["ae_data"]["mgrp"]["1"]["name"], "Band");
}

// Of the 24 positions, 2 selects send 2 of a channel and 17 selects MX1. On a main strip 17 is
// also MX1, and the unchanged MX2 shows that position 2 is not counted from the first matrix send
// there.
TEST_F(SnapshotWrite, BusSendPositionsSelectSendsInOrderAndMatrixSendsOfMains)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    const Json before = read(p);
    // Sets selected and unselected sends to the same level, so that only the selection decides
    // which of them change in the file.
    for (const char* send : {"ch.1.send.1.lvl", "ch.1.send.2.lvl", "ch.1.send.MX1.lvl", "main.1.send.MX1.lvl",
                             "main.1.send.MX2.lvl"})
        par(send)->set(-3.0f);

    auto scopes = emptyScopes();
    fill(scopes->bussend, marks(24, {2, 17}).c_str());
    fill(scopes->ch, marks(40, {1}).c_str());
    fill(scopes->main, marks(4, {1}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    const Json after = read(p);
    // Reads one send level of strip 1 of the given kind, "ch" or "main".
    const auto lvl = [&](const Json& doc, const char* kind, const char* send)
    { return doc["ae_data"][kind]["1"]["send"][send]["lvl"].get<double>(); };
    EXPECT_EQ(lvl(after, "ch", "1"), lvl(before, "ch", "1"));
    EXPECT_NEAR(lvl(after, "ch", "2"), -3.0, 0.01);
    EXPECT_NEAR(lvl(after, "ch", "MX1"), -3.0, 0.01);
    EXPECT_NEAR(lvl(after, "main", "MX1"), -3.0, 0.01);
    EXPECT_EQ(lvl(after, "main", "MX2"), lvl(before, "main", "MX2"));
}

// With the 15 contents, 4 main sends and 24 bus sends all marked, the strip is merged as one piece
// instead of part by part, which is why no key changes place.
TEST_F(SnapshotWrite, AllContentAndSendPositionsWriteWholeStripsInPlace)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    const Json before = read(p);
    par("ch.9.flt.lc")->set(1.0f);
    par("ch.9.fdr")->set(-9.0f);

    auto scopes = emptyScopes();
    fill(scopes->contents, std::string(15, '+').c_str());
    fill(scopes->mainsend, std::string(4, '+').c_str());
    fill(scopes->bussend, std::string(24, '+').c_str());
    fill(scopes->ch, marks(40, {9}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    const Json after = read(p);
    const Json& strip = after["ae_data"]["ch"]["9"];
    // Merged whole, the filter keeps its place instead of moving to the end.
    EXPECT_EQ(keys(strip), keys(before["ae_data"]["ch"]["9"]));
    EXPECT_EQ(strip["flt"]["lc"], true);
    EXPECT_NEAR(strip["fdr"].get<double>(), -9.0, 0.01);
}

// A layer is written when its position is marked, and the "sel" of its area goes along once a
// layer of that area is selected. Layer 3 of L and the selection of C are changed live but not
// marked, so both have to stay as stored.
TEST_F(SnapshotWrite, UpdateWritesSelectedLayersWithTheirAreasSelection)
{
    const std::string p = path("a.snap");
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
    const Json before = read(p);
    ncl::Cnode* layers = CCE->seek("layer");
    static_cast<ncl::Cpar*>(layers->seek("L.2.name"))->setString("LEFT2");
    static_cast<ncl::Cpar*>(layers->seek("L.3.name"))->setString("LEFT3");
    static_cast<ncl::Cpar*>(layers->seek("L.sel"))->set(3.0f);
    static_cast<ncl::Cpar*>(layers->seek("C.sel"))->set(2.0f);
    static_cast<ncl::Cpar*>(layers->seek("VEDIT.4.name"))->setString("EDIT4");
    // A decoy: the file must end up with the 9 set on surface[8] in the next statement, not with
    // this 5.
    static_cast<ncl::Cpar*>(layers->seek("VEDIT.sel"))->set(5.0f);
    CE->guiprefs->surface[8]->layer->set(9.0f);

    auto scopes = emptyScopes();
    fill(scopes->area[0], marks(7, {2}).c_str());
    // Index numAreas, just past the ordinary areas, is the editor's entry. It has 11 positions,
    // against 7 for the first area, and is stored as "VEDIT".
    fill(scopes->area[ce::Cscopes::numAreas], marks(11, {4}).c_str());
    ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
    const Json after = read(p);
    const Json& areas = after["ce_data"]["layer"];
    EXPECT_EQ(areas["L"]["2"]["name"], "LEFT2");
    EXPECT_EQ(areas["L"]["3"], before["ce_data"]["layer"]["L"]["3"]);
    EXPECT_EQ(areas["L"]["sel"], 3);
    // No layer of area C was selected, so its selection stays as stored.
    EXPECT_EQ(areas["C"], before["ce_data"]["layer"]["C"]);
    EXPECT_EQ(areas["VEDIT"]["4"]["name"], "EDIT4");
    // The editor's own area takes the selection the editor shows.
    EXPECT_EQ(areas["VEDIT"]["sel"], 9);
}

TEST_F(SnapshotWrite, PreferencesPartWritesGlobalsDawAndMidiOnlyWhenSelected)
{
    // The third character of setup selects the preferences. The first string marks the two others
    // and must leave them alone; the second marks only the third.
    for (const char* setup : {"++ ", "  +"})
    {
        SCOPED_TRACE(setup);
        const std::string p = path("a.snap");
        // Both rounds share one live tree, so the values go back to their starting state before
        // the file is saved; the second round would otherwise begin with the changed ones.
        CCE->globals->fdrsel->set(0.0f);
        static_cast<ncl::Cpar*>(CCE->seek("midi.enchctl"))->setPos(0);
        ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), nullptr, LibAction::SAVE_NEW, true));
        CCE->globals->fdrsel->set(1.0f);
        static_cast<ncl::Cpar*>(CCE->seek("midi.enchctl"))->setPos(1);

        auto scopes = emptyScopes();
        fill(scopes->setup, setup);
        ASSERT_TRUE(LibAction::save_snapshot(nameOf(p).c_str(), scopes.get(), LibAction::SAVE_UPDATE, true));
        const Json after = read(p);
        const bool selected = setup[2] == '+';
        EXPECT_EQ(after["ce_globals"]["fdrsel"], selected);
        // The comparison with "OFF" gives a bool, which has to match whether the part was
        // selected: the stored "OFF" remains in the first round and is replaced in the second.
        EXPECT_EQ(after["ce_data"]["midi"]["enchctl"] != "OFF", selected);
        EXPECT_EQ(after["ae_globals"].is_object(), true);
    }
}

// The saver behind the file chooser writes a header with other keys than SAVE_NEW, and no globals.
// It also puts the chosen name, without its extension, into the active name of CE.
TEST_F(SnapshotWrite, DialogSaverWritesTheShortFormAndNamesTheActiveSnapshot)
{
    for (bool online : {false, true})
    {
        SCOPED_TRACE(online);
        // Gives the console's own active name a known value, to show that saving offline clears it
        // and saving online leaves it.
        CCE->lib->active->setString("console", -1, true, 0);
        CcontrolEngine::setOnline(online);
        // The answer has no extension; the saver adds it, so "studio" becomes studio.snap.
        ui.answer = folder.getFile().getChildFile(online ? "live" : "studio");
        LibAction::saveSnapshot(true);
        // Requests pile up over the two rounds, so the count is 1 offline and then 2 online, and
        // back() is the current one.
        ASSERT_EQ(ui.requests.size(), online ? 2u : 1u);
        EXPECT_EQ(ui.requests.back().title, "Save Snapshot file...");
        EXPECT_EQ(ui.requests.back().pattern.wildcards(), "*.snap");
        EXPECT_EQ(ui.requests.back().start.getFileName(), "Snapshot.snap");
        EXPECT_TRUE(ui.requests.back().save);

        const std::string written = folder.getFile()
                                        .getChildFile(online ? "live.snap" : "studio.snap")
                                        .getFullPathName()
                                        .toStdString();
        const Json doc = read(written);
        const std::vector<std::string> expected = {"type",         "creator", "creator_vers", "creator_model",
                                                   "creator_name", "ae_data", "ce_data"};
        EXPECT_EQ(keys(doc), expected);
        EXPECT_STREQ(CE->lib->active->getString(false), online ? "live" : "studio");
        EXPECT_STREQ(CCE->lib->active->getString(false), online ? "console" : "");
    }
}

// An empty File from the chooser means cancel: the active name stays "before" and no file appears
// in the library folder.
TEST_F(SnapshotWrite, DialogSaverDoesNothingWhenCancelled)
{
    CE->lib->active->setString("before", -1, true, 0);
    ui.answer = juce::File();
    LibAction::saveSnapshot(false);
    EXPECT_EQ(ui.requests.size(), 1u);
    EXPECT_STREQ(CE->lib->active->getString(false), "before");
    EXPECT_EQ(folder.getFile().getNumberOfChildFiles(juce::File::findFiles), 0);
}

} // namespace
