/*
 * Checks the editor's commands from three sides: the table itself against a golden file, the key
 * map file that stores changed keys, and the effect of each command on the model and the windows.
 * The key map tests mostly work on a command manager and a temporary folder of their own. The
 * command tests run against the shell's content and the shared model, either by command id or by a
 * key press through the global mappings. Since that model and those mappings outlive a test, the
 * tests put back or clear much of what they change.
 */
#include "fader_layer_fixture.h"
#include "gui/base/ViewState.h"
#include "shell_fixture.h"

#include "app/AppCommands.h"
#include "app/ExtraWindows.h"
#include "app/KeymapComponent.h"
#include "command_table_target.h"
#include "core/capture_stream.h"
#include "core/ui_recorder.h"
#include "gui/channel_strips_env.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/library/Library.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_lookup.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

using guitest::pump;
using shelltest::ShellTest;

namespace
{
using channeltest::strip;

// One line per command in registration order; names are quoted so that trailing blanks show.
std::string describeTable()
{
    // No content is needed to read the table; the null pointer would matter to commands that are
    // performed.
    KeymapComponent keymap(nullptr);
    juce::Array<juce::CommandID> ids;
    keymap.getAllCommands(ids);
    std::ostringstream out;
    for (juce::CommandID id : ids)
    {
        juce::ApplicationCommandInfo info(0);
        keymap.getCommandInfo(id, info);
        // The flags are written as a plain number and each key in its own brackets, so a command
        // without a key ends in a bare "keys=". A change of order, text or key thus shows as a
        // changed line in the comparison.
        out << "0x" << juce::String::toHexString(static_cast<int>(id)) << " \"" << info.shortName << "\" \""
            << info.categoryName << "\" flags=" << info.flags << " description=\"" << info.description
            << "\" keys=";
        for (const juce::KeyPress& k : info.defaultKeypresses) out << "[" << k.getTextDescription() << "]";
        out << "\n";
    }
    return out.str();
}

// Gives each test a command manager at the default keys and a path in a folder of its own, so that
// key changes here do not reach the global manager that the CommandTest cases use.
class KeyMapFileTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<juce::ApplicationCommandManager>();
        // Registration has to come before the reset, because the mapping set takes the default
        // keys from the commands that the manager knows.
        manager->registerAllCommandsForTarget(&target);
        keys().resetToDefaultMappings();
        // The random part of the name keeps test processes that run side by side out of each
        // other's folder.
        dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getChildFile("vexo-keys-" + juce::Uuid().toString());
        dir.createDirectory();
        // The VexoEdit folder is deliberately not made here: writeKeyMap has to create it, while
        // tests that place a file by hand create it first.
        file = dir.getChildFile("VexoEdit/vexo_edit.keys");
    }
    void TearDown() override
    {
        manager.reset();
        dir.deleteRecursively();
    }

    juce::KeyPressMappingSet& keys() { return *manager->getKeyMappings(); }
    // Counts the entries under the root. A file that does not parse gives 0 like one without
    // entries, so the tests assert that the write succeeded before they rely on a 0.
    static size_t entriesOf(const juce::File& f)
    {
        auto xml = juce::parseXML(f);
        return xml != nullptr ? static_cast<size_t>(xml->getNumChildElements()) : 0;
    }
    // Every command's keys, to compare two mapping sets.
    static std::string keysOf(juce::KeyPressMappingSet& set)
    {
        std::string all;
        juce::Array<juce::CommandID> ids;
        // The ids come in table order for any mapping set, so two equal strings mean the same
        // keys, in the same order, for each command.
        KeymapComponent(nullptr).getAllCommands(ids);
        for (juce::CommandID id : ids)
        {
            all += juce::String::toHexString(static_cast<int>(id)).toStdString() + ":";
            for (const juce::KeyPress& k : set.getKeyPressesAssignedToCommand(id))
                all += k.getTextDescription().toStdString() + ",";
            all += ";";
        }
        return all;
    }
    // createXml(true) records just the differences from the default keys, so a root without
    // children means that nothing differs. It is the same form that a key map file with
    // basedOnDefaults holds.
    bool atDefaults()
    {
        auto xml = keys().createXml(true);
        return xml != nullptr && xml->getNumChildElements() == 0;
    }

    // Declared before the manager, so that it is destroyed after it.
    CommandTableTarget target;
    std::unique_ptr<juce::ApplicationCommandManager> manager;
    juce::File dir, file;
};

// Takes the zero-based strip index, the same number that strip() is called with below.
void selectStrip(int pos)
{
    CE->selidx->setPos(pos);
}

// Runs commands against the shell's content. The teardown returns to page 24 and strip 0, so that
// a test which moved either does not change the starting point of the next.
class CommandTest : public ShellTest
{
protected:
    void TearDown() override
    {
        CE->pageidx->setPos(24);
        selectStrip(0);
        guitest::settle();
    }
    // Goes straight to the command and past the key map. The result says whether the id was
    // accepted, not whether anything changed: an aux without a gate still answers true to the gate
    // command.
    bool run(juce::CommandID id) { return keymap.perform(id); }

    // A member initialiser runs when the fixture is constructed, before SetUp, so content() has to
    // be available by then.
    KeymapComponent keymap{&content()};
};

} // namespace

// Run with VEXO_UPDATE_GOLDEN=1 to rewrite the file after a reviewed change.
TEST(CommandTable, MatchesTheGoldenFile)
{
    const std::string actual = describeTable();
    const std::filesystem::path golden =
        std::filesystem::path(VEXO_SOURCE_DIR) / "tests" / "app" / "golden" / "commands.txt";
    // The rewrite comes before the file is read, so a run that updates it compares the new text
    // with itself and passes. Both streams are binary, which keeps line ends the same on every
    // platform.
    if (std::getenv("VEXO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << actual;
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in.good()) << golden;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected);
}

TEST(CommandTable, HasEightyNineDistinctCommandsWithOneKeyEach)
{
    KeymapComponent keymap(nullptr);
    juce::Array<juce::CommandID> ids;
    keymap.getAllCommands(ids);
    EXPECT_EQ(ids.size(), 89);
    // The count above would also be met with a repeated id; the set drops repeats, so 89 here
    // proves that the ids differ.
    std::set<juce::CommandID> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), 89u);
    std::set<juce::String> categories;
    for (juce::CommandID id : ids)
    {
        juce::ApplicationCommandInfo info(0);
        keymap.getCommandInfo(id, info);
        EXPECT_EQ(info.defaultKeypresses.size(), 1) << id;
        categories.insert(info.categoryName);
    }
    // The ten categories that hold commands; SETTINGS, UTILITIES and ASSIGN stay empty.
    EXPECT_EQ(categories.size(), 10u);
    // A set counts a value as 0 or 1, so the sum is 0 just when none of the three names occurs.
    EXPECT_EQ(categories.count("SETTINGS") + categories.count("UTILITIES") + categories.count("ASSIGN"), 0u);
}

TEST_F(KeyMapFileTest, SharedDefaultKeyRunsTheCommandRegisteredFirst)
{
    // Two commands, 0x202d and 0x2040, have this key by default. The lookup gives the first
    // registered, while containsMapping shows that the second still holds the key and was not
    // stripped of it.
    const juce::KeyPress shiftO('o', juce::ModifierKeys::shiftModifier, 0);
    EXPECT_EQ(keys().findCommandForKeyPress(shiftO), 0x202d);
    EXPECT_TRUE(keys().containsMapping(0x2040, shiftO));
    // Letters are matched whatever their case, as the window system reports them.
    EXPECT_EQ(keys().findCommandForKeyPress(juce::KeyPress('M', juce::ModifierKeys::shiftModifier, 0)),
              0x2026);
    EXPECT_EQ(keys().findCommandForKeyPress(juce::KeyPress('+', juce::ModifierKeys::commandModifier, 0)),
              0x203a);
}

TEST_F(KeyMapFileTest, WritesOnlyTheDifferencesAndReadsThemBack)
{
    // With the default keys untouched the file is still written, but without a single entry.
    ASSERT_TRUE(KeymapComponent::writeKeyMap(keys(), file));
    EXPECT_EQ(entriesOf(file), 0u) << file.loadFileAsString();

    const juce::KeyPress ctrlH('h', juce::ModifierKeys::commandModifier, 0);
    // Index 0 is the command's one default key, F1. With ctrl + H added to the same command and
    // alt + F5 to another, the mapping now differs from the defaults in three places.
    keys().removeKeyPress(0x2000, 0);
    keys().addKeyPress(0x2000, ctrlH);
    keys().addKeyPress(0x2066, juce::KeyPress(juce::KeyPress::F5Key, juce::ModifierKeys::altModifier, 0));
    ASSERT_TRUE(KeymapComponent::writeKeyMap(keys(), file));
    auto xml = juce::parseXML(file);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("KEYMAPPINGS"));
    // One UNMAPPING for the F1 that was taken away and two MAPPING entries for the added keys make
    // three.
    EXPECT_EQ(xml->getNumChildElements(), 3);
    int unmapped = 0;
    for (auto* e : xml->getChildIterator())
        if (e->hasTagName("UNMAPPING")) unmapped++;
    EXPECT_EQ(unmapped, 1);
    const std::string changed = keysOf(keys());

    // Back to the defaults first, so that the keys compared below can have come from nowhere but
    // the file.
    keys().resetToDefaultMappings();
    ASSERT_TRUE(atDefaults());
    EXPECT_TRUE(KeymapComponent::readKeyMap(keys(), file));
    EXPECT_EQ(keysOf(keys()), changed);
    EXPECT_EQ(keys().findCommandForKeyPress(ctrlH), 0x2000);
    // 0 means no command. F1 stays free, which shows that reading applies the removal and not just
    // the additions.
    EXPECT_EQ(keys().findCommandForKeyPress(juce::KeyPress(juce::KeyPress::F1Key)), 0);
}

TEST_F(KeyMapFileTest, AFileThatRepeatsTheDefaultsIsWrittenWithoutEntries)
{
    // The ids in the file are hexadecimal without a prefix, so "2000" is 0x2000. Both entries name
    // a key that the command already has by default; reading them must not leave a second copy, or
    // the map would count as changed and be written with entries.
    file.getParentDirectory().createDirectory();
    file.replaceWithText("<?xml version=\"1.0\"?>\n<KEYMAPPINGS basedOnDefaults=\"1\">\n"
                         "  <MAPPING commandId=\"2000\" key=\"F1\"/>\n"
                         "  <MAPPING commandId=\"202d\" key=\"shift + O\"/>\n"
                         "</KEYMAPPINGS>\n");
    EXPECT_TRUE(KeymapComponent::readKeyMap(keys(), file));
    EXPECT_TRUE(atDefaults());
    ASSERT_TRUE(KeymapComponent::writeKeyMap(keys(), file));
    EXPECT_EQ(entriesOf(file), 0u);
}

TEST_F(KeyMapFileTest, BadFilesKeepTheDefaults)
{
    struct Case
    {
        const char* what;
        const char* text; // null: no file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not XML", "F1 = Show HOME page\n"},
        {"cut short",
         "<?xml version=\"1.0\"?>\n<KEYMAPPINGS basedOnDefaults=\"1\">\n  <MAPPING commandId=\"2000\" "},
        {"another document",
         "<?xml version=\"1.0\"?>\n<SETTINGS><MAPPING commandId=\"2000\" key=\"ctrl + H\"/>"
         "</SETTINGS>"},
        {"binary", "\x01\xff\xfe<\x00KEY"},
    };
    // Taken once before the loop: each bad file has to leave exactly this mapping, not one that
    // was partly cleared before the read gave up.
    const std::string defaults = keysOf(keys());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so the "missing" case really has none and nothing is
        // left from the case before.
        file.deleteFile();
        if (c.text != nullptr)
        {
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE(file.replaceWithText(c.text));
        }
        EXPECT_FALSE(KeymapComponent::readKeyMap(keys(), file));
        EXPECT_EQ(keysOf(keys()), defaults);
    }

    // A folder in the place of the file exists but cannot be read as one; it must be refused like
    // the damaged texts.
    file.deleteFile();
    ASSERT_TRUE(file.createDirectory());
    EXPECT_FALSE(KeymapComponent::readKeyMap(keys(), file));
    EXPECT_EQ(keysOf(keys()), defaults);
}

// A key map from elsewhere can neither stop nor stall the start: what is beyond a key map's bounds
// is refused before the parser sees it, and what is within them loads (its speed is measured by
// BM_KeyMapRead).
TEST_F(KeyMapFileTest, FilesBeyondTheBoundsAreRefusedAndTheRestLoads)
{
    // Builds a well-formed key map of any length. Ids alternate and keys run through ctrl + 0 to
    // ctrl + 9, so the entries repeat after ten: number 10 is the same as number 0. Each entry
    // takes 74 bytes, which makes 2,800 of them about 207,000 bytes and 80,000 about 5.9 million.
    auto mappings = [](int count)
    {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<KEYMAPPINGS basedOnDefaults=\"1\">\n";
        for (int i = 0; i < count; ++i)
            text += "  <MAPPING commandId=\"" + std::string(i % 2 == 0 ? "2000" : "2001") +
                    "\" description=\"Show HOME page\" key=\"ctrl + " + std::to_string(i % 10) + "\"/>\n";
        return text + "</KEYMAPPINGS>\n";
    };
    // Opens and closes the given number of elements inside the root, to try depth without much
    // size: 30,000 levels are 210,000 bytes plus the root.
    auto nested = [](int depth)
    {
        std::string text = "<KEYMAPPINGS>";
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text + "</KEYMAPPINGS>";
    };
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"80,000 entries", mappings(80000), false},
        {"entries up to the size bound", mappings(2800), true},
        {"nested 30,000 deep", nested(30000), false},
        {"bytes that are not UTF-8",
         "<KEYMAPPINGS basedOnDefaults=\"1\"><MAPPING commandId=\"2000\" "
         "key=\"\xC3\x28\xA0\xA1\xE2\x28\xA1\"/>"
         "</KEYMAPPINGS>",
         false},
        {"a document type with entities",
         "<!DOCTYPE k [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<KEYMAPPINGS><MAPPING commandId=\"2000\" key=\"&b;\"/></KEYMAPPINGS>",
         false},
    };
    // Ties the second case to the real bound: if maxBytes were lowered below this text, the test
    // would stop here rather than report a refused file as a reading failure.
    ASSERT_LE(cases[1].text.size(), KeymapComponent::keyMapBounds.maxBytes);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        keys().resetToDefaultMappings();
        file.getParentDirectory().createDirectory();
        // Written as raw bytes with an explicit length, because a conversion to a string could
        // change the bytes that are not UTF-8.
        ASSERT_TRUE(file.replaceWithData(c.text.data(), c.text.size()));
        EXPECT_EQ(KeymapComponent::readKeyMap(keys(), file), c.read);
        // A refused file leaves the defaults as they were, while an accepted one must have added
        // its ctrl keys. This catches a read that answers true without applying anything.
        EXPECT_EQ(atDefaults(), !c.read);
    }
}

TEST_F(KeyMapFileTest, EntriesForUnknownCommandsOrKeysAreSkipped)
{
    file.getParentDirectory().createDirectory();
    // Of these entries two take effect: ctrl + Q is added to 0x2003 and F5 is taken from 0x2004.
    // An unknown id, an id that is not a number, an empty key and a missing id are each passed
    // over, and the read as a whole still succeeds.
    file.replaceWithText("<?xml version=\"1.0\"?>\n<KEYMAPPINGS basedOnDefaults=\"1\">\n"
                         "  <MAPPING commandId=\"7777\" description=\"gone\" key=\"ctrl + K\"/>\n"
                         "  <MAPPING commandId=\"zz\" key=\"ctrl + J\"/>\n"
                         "  <MAPPING commandId=\"2001\" key=\"\"/>\n"
                         "  <MAPPING key=\"ctrl + W\"/>\n"
                         "  <MAPPING commandId=\"2003\" key=\"ctrl + Q\"/>\n"
                         "  <UNMAPPING commandId=\"2004\" key=\"F5\"/>\n"
                         "</KEYMAPPINGS>\n");
    EXPECT_TRUE(KeymapComponent::readKeyMap(keys(), file));
    EXPECT_EQ(keys().findCommandForKeyPress(juce::KeyPress('q', juce::ModifierKeys::commandModifier, 0)),
              0x2003);
    EXPECT_EQ(keys().findCommandForKeyPress(juce::KeyPress('k', juce::ModifierKeys::commandModifier, 0)), 0);
    EXPECT_EQ(keys().findCommandForKeyPress(juce::KeyPress(juce::KeyPress::F5Key)), 0);
    // The entry with the empty key neither removed nor replaced the default key of 0x2001, so it
    // has one. 0x2003 has its default and the added ctrl + Q, so two.
    EXPECT_EQ(keys().getKeyPressesAssignedToCommand(0x2001).size(), 1);
    EXPECT_EQ(keys().getKeyPressesAssignedToCommand(0x2003).size(), 2);
}

TEST_F(KeyMapFileTest, WriteFailureReturnsFalseAndLeavesNoFile)
{
    // A plain file where the folder should be: nothing can be written below it.
    dir.getChildFile("VexoEdit").replaceWithText("not a folder");
    // Makes the mapping differ from the defaults, so there is something to be written when the
    // write fails.
    keys().removeKeyPress(0x2000, 0);
    EXPECT_FALSE(KeymapComponent::writeKeyMap(keys(), file));
    EXPECT_FALSE(file.exists());
}

TEST_F(CommandTest, KeyMapLivesInTheApplicationDataFolder)
{
    const juce::File expected = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                                    .getChildFile(".config")
                                    .getChildFile("VexoEdit")
                                    .getChildFile("vexo_edit.keys");
    EXPECT_EQ(KeymapComponent::keyMapFile(), expected);

    // These are the global mappings, not a fixture's own set, which is why the test resets them
    // and deletes the file at its end.
    auto& keys = *getGlobalCommandManager()->getKeyMappings();
    const juce::KeyPress altF3(juce::KeyPress::F3Key, juce::ModifierKeys::altModifier, 0);
    keys.addKeyPress(0x2002, altF3);
    // Without arguments, writeKeyMap and readKeyMap work on the global mappings and the file that
    // keyMapFile() names.
    KeymapComponent::writeKeyMap();
    ASSERT_TRUE(expected.existsAsFile());
    EXPECT_TRUE(expected.loadFileAsString().contains("commandId=\"2002\""));

    // Clears the added key from memory, so that finding it again proves the file was read.
    keys.resetToDefaultMappings();
    KeymapComponent::readKeyMap();
    EXPECT_EQ(keys.findCommandForKeyPress(altF3), 0x2002);

    keys.resetToDefaultMappings();
    expected.deleteFile();
}

// At start an unusable key map is set aside beside itself, the default keys are used and the user is
// told once; a missing or empty one is the first start.
TEST_F(CommandTest, UnreadableKeyMapAtStartIsSetAsideAndToldOnce)
{
    const juce::File file = KeymapComponent::keyMapFile();
    const juce::File folder = file.getParentDirectory();
    auto& keys = *getGlobalCommandManager()->getKeyMappings();
    // The pattern has to match both names that can arise, vexo_edit.keys.bad and the numbered
    // vexo_edit.keys.2.bad.
    auto asideFiles = [&]
    { return folder.findChildFiles(juce::File::findFiles, false, "vexo_edit.keys*.bad"); };
    // A file left from an earlier run would shift the numbers and the count that are checked
    // below.
    for (const juce::File& f : asideFiles()) f.deleteFile();
    keys.resetToDefaultMappings();
    // One recorder spans both loops: it must be empty after the first starts and hold a single
    // notice after two damaged files.
    vexotest::UiRecorder notices;
    file.deleteFile();
    const char* const firstStarts[] = {nullptr, ""};
    for (const char* firstStart : firstStarts)
    {
        if (firstStart != nullptr)
        {
            folder.createDirectory();
            ASSERT_TRUE(file.replaceWithText(firstStart));
        }
        // A new capture for each pass, so the log holds the output of this one read.
        CnsCapture log;
        KeymapComponent::readKeyMap();
        EXPECT_EQ(log.text(), "");
        EXPECT_TRUE(asideFiles().isEmpty());
    }
    EXPECT_TRUE(notices.shown.empty());

    // The first text breaks off in the middle of an attribute; the second is complete XML but
    // holds the byte FF, which never occurs in UTF-8.
    const char* damaged[] = {"<KEYMAPPINGS basedOnDefaults=\"1\"><MAPPING commandId=",
                             "<KEYMAPPINGS><MAPPING commandId=\"2000\" key=\"\xFF\"/></KEYMAPPINGS>"};
    for (const char* text : damaged)
    {
        SCOPED_TRACE(text);
        folder.createDirectory();
        ASSERT_TRUE(file.replaceWithData(text, std::strlen(text)));
        CnsCapture log;
        KeymapComponent::readKeyMap();
        EXPECT_NE(log.text().find("could not be read; the default keys are in use."), std::string::npos)
            << log.text();
        // The damaged file has been moved, not copied, so the next start would count as a first
        // start.
        EXPECT_FALSE(file.exists());
        EXPECT_EQ(keys.createXml(true)->getNumChildElements(), 0) << "the defaults changed";
    }
    const juce::Array<juce::File> aside = asideFiles();
    // The first damaged file takes the plain .bad name and the second gets a number, so the file
    // kept earlier is not overwritten. Both are compared with the texts that were written, as they
    // must be kept unchanged.
    ASSERT_EQ(aside.size(), 2);
    EXPECT_EQ(folder.getChildFile("vexo_edit.keys.bad").loadFileAsString(), damaged[0]);
    juce::MemoryBlock second;
    ASSERT_TRUE(folder.getChildFile("vexo_edit.keys.2.bad").loadFileAsData(second));
    EXPECT_EQ(std::string(static_cast<const char*>(second.getData()), second.getSize()), damaged[1]);
    // Two files were set aside, yet one notice was shown, and it names the first. The log line, in
    // contrast, was checked for each of them.
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].kind, notice::Kind::Warning);
    EXPECT_EQ(notices.shown[0].line2, "KEPT AS vexo_edit.keys.bad");
    for (const juce::File& f : aside) f.deleteFile();
}

TEST_F(CommandTest, OnlyTheTablesIdsAreHandled)
{
    // These ids are 0, JUCE's own quit command 0x1001, and values in or next to the ranges the
    // table uses. Each must be turned down, so that it can go on to another target.
    for (juce::CommandID id : {0, 0x1001, 0x2034, 0x203d, 0x2056, 0x2070, 0x2100})
        EXPECT_FALSE(run(id)) << id;
    EXPECT_TRUE(run(0x2049));
    EXPECT_TRUE(run(0x2050));
}

TEST_F(CommandTest, PageCommandsSetThePageIndex)
{
    struct Case
    {
        juce::CommandID id;
        int page;
    };
    const Case cases[] = {{0x2000, 0},  {0x2001, 24}, {0x2002, 14}, {0x2003, 15}, {0x2004, 16},
                          {0x2005, 19}, {0x2006, 22}, {0x2007, 20}, {0x2008, 27}, {0x2009, 21}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Starts on a page other than the expected one, which is 3 or, where 3 is expected, 4. A
        // command that does nothing can therefore not pass.
        CE->pageidx->setPos(c.page == 3 ? 4 : 3);
        EXPECT_TRUE(run(c.id));
        EXPECT_EQ(CE->pageidx->getPos(), c.page);
    }
    // The routing key always opens the input routing, whatever sub-page the button would show.
    CE->sendsel->setPos(2);
    // Leaves page 16 before the key is tried again, now with sendsel at 2.
    CE->pageidx->setPos(3);
    run(0x2004);
    EXPECT_EQ(CE->pageidx->getPos(), 16);
    CE->sendsel->setPos(0);
}

TEST_F(CommandTest, PageUpAndDownStayWithinTheChannelPages)
{
    struct Case
    {
        juce::CommandID id;
        int from;
        bool moves;
    };
    // Command 0x2023 moves from 1 to 8 but not from 0, and 0x2024 moves from 0 to 7 but not from
    // 8. On pages outside that range, such as 9 or 24, they must do nothing.
    const Case cases[] = {{0x2023, 0, false}, {0x2023, 9, false}, {0x2023, 24, false},
                          {0x2023, 1, true},  {0x2023, 8, true},  {0x2024, 8, false},
                          {0x2024, 9, false}, {0x2024, 0, true},  {0x2024, 7, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(c.id) + " from " + juce::String(c.from));
        CE->pageidx->setPos(c.from);
        guitest::settle();
        run(c.id);
        // Checks whether the index changed at all, not which page it reached.
        EXPECT_EQ(CE->pageidx->getPos() != c.from, c.moves);
    }
}

TEST_F(CommandTest, FaderLayerCommands)
{
    ncl::Cpar* layer = CE->guiprefs->surface[8]->layer;
    struct Case
    {
        juce::CommandID id;
        int from, to;
    };
    // Command 0x204b goes one layer up and stops at 10, and 0x204c goes one down and stops at 0.
    // The other two jump: 0x204d to 9 and 0x204e to 10, from any layer, including the one already
    // shown.
    const Case cases[] = {{0x204b, 3, 4},  {0x204b, 9, 10}, {0x204b, 10, 10}, {0x204c, 5, 4},
                          {0x204c, 0, 0},  {0x204c, 10, 9}, {0x204d, 2, 9},   {0x204e, 2, 10},
                          {0x204d, 10, 9}, {0x204e, 10, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(c.id) + " from " + juce::String(c.from));
        layer->setPos(c.from);
        run(c.id);
        EXPECT_EQ(layer->getPos(), c.to);
    }
    layer->setPos(0);
    guitest::settle();
}

TEST_F(CommandTest, SelectedStripSwitchesToggle)
{
    selectStrip(5);
    ae::Cchannel* s = strip(5);
    struct Case
    {
        juce::CommandID id;
        ncl::Cpar* par;
    };
    const Case cases[] = {{0x2026, s->mute},    {0x2027, s->solo},       {0x202a, s->gate->on},
                          {0x202b, s->dyn->on}, {0x202c, s->preins->on}, {0x202d, s->postins->on}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        const int before = c.par->getPos();
        run(c.id);
        // With positions 0 and 1, 1 - before is the other one. The second run has to bring the
        // first back, so the test also leaves each switch as it found it.
        EXPECT_EQ(c.par->getPos(), 1 - before);
        run(c.id);
        EXPECT_EQ(c.par->getPos(), before);
    }
    // Another strip is untouched.
    EXPECT_EQ(strip(6)->mute->getPos(), 0);

    // An aux has no gate and no second insert; their keys do nothing.
    selectStrip(41);
    EXPECT_EQ(strip(41)->postins, nullptr);
    EXPECT_EQ(strip(41)->gate, nullptr);
    // The ids are still accepted, so run gives true although the strip lacks the part. The two
    // checks after this show that the keys did not fall back on the aux's first insert or
    // dynamics.
    EXPECT_TRUE(run(0x202d));
    EXPECT_TRUE(run(0x202a));
    EXPECT_EQ(strip(41)->preins->on->getPos(), 0);
    EXPECT_EQ(strip(41)->dyn->on->getPos(), 0);
}

// The selected strip and busmaster together decide which level the fader keys move. Where the
// strip cannot send to the target, as a main to bus 6 or a matrix to itself, its own fader moves.
TEST_F(CommandTest, FaderKeysStepTheLevelThatTheMasterTargetNames)
{
    struct Case
    {
        const char* what;
        int strip;
        int busmaster;
        bool fine;
        bool up;
        int delta;
        // Finds the expected parameter from the strip. A plain function pointer is enough, as the
        // lambdas below capture nothing.
        ncl::Cpar* (*target)(ae::Cchannel*);
    };
    const auto fader = [](ae::Cchannel* s) -> ncl::Cpar* { return s->fdr; };
    const auto send5 = [](ae::Cchannel* s) -> ncl::Cpar* { return s->sends[5]->lvl; };
    const auto main2 = [](ae::Cchannel* s) -> ncl::Cpar* { return s->mains[1]->lvl; };
    const auto matrix3 = [](ae::Cchannel* s) -> ncl::Cpar* { return s->sends[18]->lvl; };
    // A send moves by 2, or by 1 when fine; a fader moves by 12, or by 6 when fine. The target
    // numbers and the arrays count differently: busmaster 17 is main 2, held in mains[1], and 22
    // is matrix 3, held in sends[18].
    const Case cases[] = {
        {"channel, bus 6", 2, 5, false, true, 2, send5},
        {"channel, bus 6, fine", 2, 5, true, true, 1, send5},
        {"channel, bus 6, down", 2, 5, false, false, -2, send5},
        {"aux, main 2", 42, 17, false, true, 2, main2},
        {"bus, matrix 3", 50, 22, false, true, 2, matrix3},
        {"main, bus 6: its fader", 64, 5, false, true, 12, fader},
        {"main, matrix 3", 64, 22, false, true, 2, matrix3},
        {"matrix, matrix 3: its fader", 70, 22, false, true, 12, fader},
        {"channel, main fader target", 2, 28, false, true, 12, fader},
        {"channel, none, fine", 2, 29, true, false, -6, fader},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        selectStrip(c.strip);
        CE->local->busmaster->setPos(c.busmaster);
        CE->guiprefs->fdrfine->setPos(c.fine ? 1 : 0);
        ncl::Cpar* target = c.target(strip(c.strip));
        // A fixed start for each row, so that a delta such as -6 means a final position of 494.
        target->setPos(500);
        const int fdrBefore = strip(c.strip)->fdr->getPos();
        run(c.up ? 0x2032 : 0x2033);
        EXPECT_EQ(target->getPos() - 500, c.delta);
        // When a send is the target, the strip's fader must stay still. When the fader itself is
        // the target, its movement was already checked by the delta.
        if (target != strip(c.strip)->fdr)
        {
            EXPECT_EQ(strip(c.strip)->fdr->getPos(), fdrBefore);
        }
    }
    // The target goes back to the main fader and the steps back to coarse, so that later tests do
    // not inherit the last row.
    CE->local->busmaster->setPos(28);
    CE->guiprefs->fdrfine->setPos(0);
}

TEST_F(CommandTest, RecorderWindowsOpenOnlyWhileOnline)
{
    // The test needs an offline start; otherwise the windows would be allowed to open and the
    // first half would prove nothing.
    ASSERT_FALSE(CcontrolEngine::isOnline());
    run(0x2021);
    run(0x2022);
    EXPECT_EQ(usbrecorder, nullptr);
    EXPECT_EQ(sdrecorder, nullptr);

    // The online state is static, so it has to be set back to false below or it would carry over
    // to other tests.
    CcontrolEngine::setOnline(true);
    run(0x2021);
    EXPECT_NE(usbrecorder, nullptr);
    // The same command closes the window again, which also leaves none open when the test ends.
    run(0x2021);
    EXPECT_EQ(usbrecorder, nullptr);
    CcontrolEngine::setOnline(false);
    guitest::settle();
}

TEST_F(CommandTest, WindowCommandsToggleTheirWindows)
{
    struct Case
    {
        juce::CommandID id;
        std::function<bool()> open;
    };
    // The rows take ends of the id ranges. Surface ids are not consecutive in hexadecimal: 0x2014
    // is surface 0 and 0x2020 is surface 6, so the index is not simply the id minus the first. The
    // effect ids are, with 0x2060 as 0 and 0x206f as 15.
    const Case cases[] = {
        {0x2010, [] { return customcontrol[0] != nullptr; }},
        {0x2013, [] { return customcontrol[3] != nullptr; }},
        {0x2014, [] { return surface[0] != nullptr; }},
        {0x2020, [] { return surface[6] != nullptr; }},
        {0x2060, [] { return effectcontrol[0] != nullptr; }},
        {0x2067, [] { return effectcontrol[7] != nullptr; }},
        {0x2068, [] { return effectcontrol[8] != nullptr; }},
        {0x206f, [] { return effectcontrol[15] != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // A window that was already open would turn the two steps round, so the row stops here in
        // that case.
        ASSERT_FALSE(c.open());
        run(c.id);
        EXPECT_TRUE(c.open());
        run(c.id);
        EXPECT_FALSE(c.open());
    }
    guitest::settle();
}

TEST_F(CommandTest, MasterWidthAndGlobalSize)
{
    ncl::Cpar* compact = CE->guiprefs->maincompact;
    // Expected values are taken from the position found, so the test works from either width and
    // ends on the one it began with.
    const int folded = compact->getPos();
    run(0x2025);
    EXPECT_EQ(compact->getPos(), 1 - folded);
    run(0x2025);
    EXPECT_EQ(compact->getPos(), folded);

    auto* scale = CE->guiprefs->guiscale;
    scale->set(1.5f);
    run(0x203a);
    EXPECT_GT(scale->value.load(), 1.5f);
    run(0x203b);
    // One step up and one down need not meet exactly in floating point, hence the tolerance. The
    // reset after it must give 1 whatever the size was.
    EXPECT_NEAR(scale->value.load(), 1.5f, 0.002f);
    run(0x203c);
    EXPECT_FLOAT_EQ(scale->value.load(), 1.0f);
    guitest::settle();
}

TEST_F(CommandTest, ShowKeysDriveTheConsolesShowFromItsSceneCursor)
{
    ce::Clibrary* lib = CCE->lib;
    // The literal is split after each \x01 because A, B and C are hexadecimal digits: written
    // together, \x01A would be read as one character.
    const char scenes[] = "\x01"
                          "A\x04SNAP\x01"
                          "B\x04SNAP\x01"
                          "C\x04SNAP";
    // Three scenes are passed on; sizeof counts the zero byte at the end of the literal, which the
    // - 1 leaves out.
    lib->updateSceneListPars(3, scenes, sizeof scenes - 1);
    ASSERT_EQ(lib->scenenum->getPos(), 0);
    viewState().library.mediasw->setPos(0);

    struct Case
    {
        juce::CommandID id;
        int cursor;   // after the key
        int goNumber; // 0: no go
    };
    // The rows build on each other, as the cursor is not reset between them. From 0, 0x2035 moves
    // to 1 and 0x2037 fires it as number 2, since the number sent is the cursor plus one. 0x2038
    // moves on to 2 and fires 3; 0x2035 then stays at the last scene. 0x2039 steps back and fires,
    // 0x2036 steps back alone, and at 0 the cursor stays while 0x2039 still fires 1.
    const Case cases[] = {{0x2035, 1, 0}, {0x2037, 1, 2}, {0x2038, 2, 3}, {0x2035, 2, 0},
                          {0x2039, 1, 2}, {0x2036, 0, 0}, {0x2036, 0, 0}, {0x2039, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(c.id) + " to " + juce::String(c.cursor));
        // Cleared for each row, so that an action of 0 afterwards means that this key fired
        // nothing.
        lib->action->setPos(0);
        lib->actionidx->setInt(0);
        run(c.id);
        EXPECT_EQ(lib->scenenum->getPos(), c.cursor);
        EXPECT_EQ(lib->action->getPos(), c.goNumber > 0 ? 3 : 0);
        EXPECT_EQ(lib->actionidx->getPos(), c.goNumber);
    }

    // With the editor's own library shown, the console's show is left alone.
    viewState().library.mediasw->setPos(1);
    lib->action->setPos(0);
    for (juce::CommandID id : {0x2035, 0x2037, 0x2038}) run(id);
    EXPECT_EQ(lib->scenenum->getPos(), 0);
    EXPECT_EQ(lib->action->getPos(), 0);
    // Empties the scene list again, so that the three test scenes do not stay in the shared model.
    lib->updateSceneListPars(0, nullptr, 0);
}

TEST_F(CommandTest, KeyPressesReachTheCommandsThroughTheMainWindow)
{
    auto& keys = *getGlobalCommandManager()->getKeyMappings();
    CE->pageidx->setPos(3);
    // This takes the whole way from key to mapping to command target, unlike run(), which starts
    // at the command.
    EXPECT_TRUE(keys.keyPressed(juce::KeyPress(juce::KeyPress::F1Key), &content()));
    EXPECT_EQ(CE->pageidx->getPos(), 0);

    // Shift+O is the default of two commands; the insert, registered first, wins.
    selectStrip(7);
    ncl::Cpar* ins2 = strip(7)->postins->on;
    const int before = ins2->getPos();
    EXPECT_TRUE(keys.keyPressed(juce::KeyPress('O', juce::ModifierKeys::shiftModifier, 0), &content()));
    EXPECT_EQ(ins2->getPos(), 1 - before);
    // Puts the insert back by hand, as the teardown resets just the page and the selection.
    ins2->setPos(before);

    // The application's own commands are passed on, not taken.
    EXPECT_FALSE(content().perform(
        juce::ApplicationCommandTarget::InvocationInfo(juce::StandardApplicationCommandIDs::quit)));
}

// Every command acts on something built: none shows disabled or read-only in the key map, and each
// one's key runs it.
TEST_F(CommandTest, EveryCommandIsEnabledAndEditable)
{
    // The talkback keys latch the talkback of their own channel.
    for (const auto& [id, on, other] : {std::tuple{0x2045, "cfg.talk.A.$on", "cfg.talk.B.$on"},
                                        std::tuple{0x2046, "cfg.talk.B.$on", "cfg.talk.A.$on"}})
    {
        SCOPED_TRACE(on);
        // Both channels start off, so a key that latched the wrong one, or both, would show. Each
        // key is run twice: the first press must switch on and the second off.
        ae::parAt(AE, on)->setPos(0);
        ae::parAt(AE, other)->setPos(0);
        EXPECT_TRUE(run(id));
        EXPECT_EQ(ae::parAt(AE, on)->getPos(), 1);
        EXPECT_EQ(ae::parAt(AE, other)->getPos(), 0);
        EXPECT_TRUE(run(id));
        EXPECT_EQ(ae::parAt(AE, on)->getPos(), 0);
    }
    auto* manager = getGlobalCommandManager();
    for (const appcmd::Command& c : appcmd::commands())
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(content().isCommandActive(c.id));
        juce::ApplicationCommandInfo info(0);
        content().getCommandInfo(c.id, info);
        // Zero rules out every flag at once, so a command marked as hidden from the key editor
        // would fail here as well.
        EXPECT_EQ(info.flags, 0);
        // A null would mean that the command is in the table but was never registered with the
        // manager, so that its key could not run it.
        ASSERT_NE(manager->getCommandForID(c.id), nullptr);
    }

    // The EQ switch's key toggles the selected strip's EQ.
    ncl::Cpar* eqOn = ae::parAt(strip(0), "eq.on");
    ASSERT_NE(eqOn, nullptr);
    CE->selidx->setPos(0);
    eqOn->setPos(0);
    auto& keys = *manager->getKeyMappings();
    // The key switches the EQ on and command 0x2029, run directly, switches it off, which shows
    // that both lead to the same switch.
    EXPECT_TRUE(keys.keyPressed(juce::KeyPress('q', juce::ModifierKeys::shiftModifier, 0), &content()));
    EXPECT_EQ(eqOn->getPos(), 1);
    EXPECT_TRUE(run(0x2029));
    EXPECT_EQ(eqOn->getPos(), 0);

    // The USB player's PLAY/PAUSE key reaches the player.
    ncl::Cpar* action = ae::parAt(AE, "play.$action");
    ASSERT_NE(action, nullptr);
    action->setPos(0);
    // The answer depends on the player's state: from idle, 0, PLAY/PAUSE sets action 2, and while
    // playing it would set 3.
    ae::parAt(AE, "play.$actstate")->setPos(0);
    EXPECT_TRUE(keys.keyPressed(
        juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0), &content()));
    EXPECT_EQ(action->getPos(), 2);
}

// The USB transport keys set the player's and the recorder's action; PLAY/PAUSE pauses only a
// playing player.
TEST_F(CommandTest, UsbTransportKeysSetThePlayerAndRecorderActions)
{
    ncl::Cpar* play = ae::parAt(AE, "play.$action");
    ncl::Cpar* rec = ae::parAt(AE, "rec.$action");
    ncl::Cpar* playState = ae::parAt(AE, "play.$actstate");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(rec, nullptr);
    ASSERT_NE(playState, nullptr);
    struct Case
    {
        const char* what;
        juce::CommandID id;
        int state; // the player's
        int play;
        int rec;
    };
    // For the player, action 1 is stop, 2 play, 3 pause, 4 next and 5 previous; for the recorder,
    // 1 is stop and 2 record. STOP is the one key here that sets both.
    const Case cases[] = {
        {"STOP stops both", 0x2040, 1, 1, 1},
        {"PLAY/PAUSE while playing", 0x2041, 1, 3, 0},
        {"PLAY/PAUSE while idle", 0x2041, 0, 2, 0},
        {"PLAY/PAUSE while paused", 0x2041, 2, 2, 0},
        {"PREV", 0x2042, 1, 5, 0},
        {"NEXT", 0x2043, 1, 4, 0},
        {"REC", 0x2044, 0, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both actions start at 0, so a 0 in a row means that the key left that device alone.
        play->setPos(0);
        rec->setPos(0);
        playState->setPos(c.state);
        EXPECT_TRUE(run(c.id));
        EXPECT_EQ(play->getPos(), c.play);
        EXPECT_EQ(rec->getPos(), c.rec);
    }
}

// Each SD recorder key acts on its own card slot and leaves the other alone.
TEST_F(CommandTest, SdRecorderKeysDriveTheirOwnCardSlot)
{
    ae::Ccards* cards = AE->cards;
    ASSERT_NE(cards, nullptr);
    // Sessions 1..3 with 2 open; markers at 10 s and 30 s; stopped at 20 s.
    const auto reset = [cards](int slot, int state)
    {
        ae::Cvexolive_ctl* ctl = cards->ctl[slot];
        ae::Cvexolive_stat* stat = cards->status[slot];
        ctl->control->setPos(3);
        ctl->opensession->setInt(0);
        ctl->gotomarker->setInt(0);
        stat->state->setPos(state);
        stat->sdstate->setPos(1);
        stat->sessions->setInt(3);
        stat->sessionpos->setInt(2);
        stat->markerlist->setString(0, "00:00:10.00");
        stat->markerlist->setString(1, "00:00:30.00");
        stat->markerlist->setCount(2);
        stat->markers->setInt(2);
        // The time is in milliseconds: 20000 lies between the markers at 10 s and 30 s, so the
        // previous marker is number 1 and the next is number 2.
        stat->etime->set(20000.0f);
    };
    struct Case
    {
        const char* what;
        juce::CommandID id;
        int state; // the card's, before the key
        int control;
        int opensession;
        int gotomarker;
    };
    // The card's states run 0 stopped, 1 paused, 2 playing, and the control values follow the same
    // numbers. Sessions count the other way from what the key names suggest: with session 2 open,
    // PREV opens 3 and NEXT opens 1. Opening a session also sets control to 0.
    const Case cases[] = {
        {"PREV SESSION opens the higher one", 0x2050, 0, 0, 3, 0},
        {"NEXT SESSION opens the lower one", 0x2052, 0, 0, 1, 0},
        {"PLAY/PAUSE while playing", 0x2051, 2, 1, 0, 0},
        {"PLAY/PAUSE while stopped", 0x2051, 0, 2, 0, 0},
        {"PLAY/PAUSE while paused", 0x2051, 1, 2, 0, 0},
        {"STOP", 0x2053, 2, 0, 0, 0},
        {"PREV MARKER", 0x2054, 0, 3, 0, 1},
        {"NEXT MARKER", 0x2055, 0, 3, 0, 2},
    };
    for (int slot : {0, 1})
        for (const Case& c : cases)
        {
            // The second card has the same commands at a fixed distance, so one table serves both:
            // slot 0 uses the id as it stands and slot 1 adds sdCardStride.
            const juce::CommandID id = c.id + slot * appcmd::sdCardStride;
            SCOPED_TRACE(juce::String(c.what) + " on card " + juce::String(slot + 1));
            reset(slot, c.state);
            // The other slot gets the same start, so its values of 3, 0 and 0 below can be read as
            // untouched.
            reset(1 - slot, c.state);
            EXPECT_TRUE(run(id));
            EXPECT_EQ(cards->ctl[slot]->control->getPos(), c.control);
            EXPECT_EQ(cards->ctl[slot]->opensession->getPos(), c.opensession);
            EXPECT_EQ(cards->ctl[slot]->gotomarker->getPos(), c.gotomarker);
            EXPECT_EQ(cards->ctl[1 - slot]->control->getPos(), 3);
            EXPECT_EQ(cards->ctl[1 - slot]->opensession->getPos(), 0);
            EXPECT_EQ(cards->ctl[1 - slot]->gotomarker->getPos(), 0);
        }
}

// Adds nothing to the layer fixture; it gives these tests a suite name of their own.
class StripKeysTest : public shelltest::FaderLayerTest
{
};

// Right, Left, Home and End step the selection through the selectable columns of the shown layer.
TEST_F(StripKeysTest, StripSelectionKeysMoveTheSelectedStrip)
{
    using shelltest::ch;
    // Channels 4..6: strips 3..5.
    fill(layerA, {ch(4), ch(5), ch(6)});
    // The layer has to be shown as well as filled, because the keys walk through the columns on
    // view.
    show(layerA);
    struct Case
    {
        const char* name;
        int key;
        int from;
        int to;
    };
    // With strips 3, 4 and 5 on the layer, Right goes from 3 to 4 and Left back, Home from 5 to 3
    // and End from 3 to 5. Right on 5 stays there: the selection does not wrap round to 3.
    const Case cases[] = {
        {"Right", juce::KeyPress::rightKey, 3, 4},
        {"Left", juce::KeyPress::leftKey, 4, 3},
        {"Home", juce::KeyPress::homeKey, 5, 3},
        {"End", juce::KeyPress::endKey, 3, 5},
        {"Right on the last", juce::KeyPress::rightKey, 5, 5},
    };
    auto& keys = *getGlobalCommandManager()->getKeyMappings();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CE->selidx->setPos(c.from);
        EXPECT_TRUE(keys.keyPressed(juce::KeyPress(c.key), &content()));
        EXPECT_EQ(CE->selidx->getPos(), c.to);
    }
}

TEST_F(CommandTest, EditNameAndColourOpensTheEditorOfTheSelectedStrip)
{
    selectStrip(12);
    EXPECT_TRUE(run(0x2028));
    // The box may come up after run has returned, so the messages are pumped until it is there.
    // The assertion also protects the access to the first element below.
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    juce::CallOutBox* box = guitest::callOuts()[0];
    // The box holds the editor as its first child; the cast gives null when something else was
    // opened.
    auto* editor = dynamic_cast<SetupIconColName*>(box->getChildComponent(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->target, SetupIconColName::Target::strip);
    EXPECT_EQ(editor->targetIndex, 12);
    box->dismiss();
    // Dismissing a call-out takes effect later, through the message loop. Waiting for it keeps an
    // open box from reaching into the next test.
    guitest::pumpUntil([] { return guitest::callOuts().empty(); });
}
