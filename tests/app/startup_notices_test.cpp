// What the editor finds wrong while it starts (a state area or the settings set aside, settings it
// cannot save, no library folder) is shown in its window once it appears, one box at a time, as a
// user meets it: the editor starts in a child process over a damaged home, through its real start
// order, and each box is read where it shows, in front of the window.

#include "own_display.h"
#include "shown_alert.h"

#include "core/fileio.h"
#include "core/regular_file.h"
#include "core/user_notice.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/control/state_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The boxes shown, each read while it shows (with its third line, where it has one) and closed
// with OK, until no further box comes.
juce::StringArray readShownBoxes()
{
    juce::StringArray shown;
    for (juce::String box = shelltest::shownAlert(); box.isNotEmpty() && shown.size() < 8;
         box = shelltest::shownAlert())
    {
        const juce::String line3 = shelltest::alertBox().line3Label->getText();
        shown.add(line3.isEmpty() ? box : box + " / " + line3);
        shelltest::closeAlert();
    }
    return shown;
}

// Run by the case below in a child process with VEXO_TEST_HOME as home: prints the boxes shown.
TEST(StartupNotices, ShownInTheWindow)
{
    if (std::getenv("VEXO_TEST_HOME") == nullptr) GTEST_SKIP() << "run by StartupNoticesOfADamagedHome";
    shelltest::app();
    std::printf("shown: %s\n", readShownBoxes().joinIntoString(" | ").toRawUTF8());
}

juce::File configFolder(const juce::File& home)
{
    return home.getChildFile(".config/VexoEdit");
}

void garbage(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText(juce::String::repeatedString("damaged ", 100));
}

void damageState(const juce::File& home)
{
    for (int n = 0; n < 4; ++n)
        garbage(configFolder(home).getChildFile(".state_data_file_2.bin." + juce::String(n)));
}

void damageSettings(const juce::File& home)
{
    garbage(configFolder(home).getChildFile("persistent_data_file.txt"));
}

juce::File documents(const juce::File& home)
{
    return home.getChildFile("Documents");
}

// The key map's place taken by something that is not a file.
juce::File keyMap(const juce::File& home)
{
    configFolder(home).createDirectory();
    return configFolder(home).getChildFile("vexo_edit.keys");
}

// What lies at `file` itself, a link not followed.
bool isFifo(const juce::File& file)
{
    struct stat info
    {
    };
    return ::lstat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO(info.st_mode);
}

struct Damage
{
    const char* what;
    // Damages the home before the start.
    void (*damage)(const juce::File& home);
    // The boxes the start shows, in any order; $HOME stands for the home folder.
    juce::StringArray shown;
    // What the home holds after the start and the quit, where it matters.
    bool (*after)(const juce::File& home) = nullptr;
};

// The key map that could not be read is kept under its ".bad" name, and the quit wrote the keys anew.
bool keyMapSetAside(const juce::File& home, bool (*wasThere)(const juce::File&))
{
    const juce::File aside = configFolder(home).getChildFile("vexo_edit.keys.bad");
    return wasThere(aside) && fio::isRegularFile(configFolder(home).getChildFile("vexo_edit.keys"));
}

const Damage damages[] = {
    {"every state area damaged",
     &damageState,
     {"CONSOLE STATE DAMAGED / DEFAULTS IN USE / KEPT AS .state_data_file_2.bin.0.bad AND 3 MORE"}},
    {"the settings file damaged",
     &damageSettings,
     {"SETTINGS FILE DAMAGED, DEFAULTS IN USE / KEPT AS persistent_data_file.txt.bad"}},
    {"a folder in the settings file's place",
     [](const juce::File& home)
     { configFolder(home).getChildFile("persistent_data_file.txt/x").createDirectory(); },
     {"SETTINGS FILE DAMAGED / LEFT AS IT IS, SETTINGS WILL NOT BE SAVED"}},
    // Root may write a read-only folder: a file in its place stops everyone.
    {"a file where the documents folder should be",
     [](const juce::File& home) { documents(home).replaceWithText("not a folder"); },
     {"NO LIBRARY FOLDER / $HOME/Documents/VexoEdit/Library"}},
    {"the state and the settings damaged",
     [](const juce::File& home)
     {
         damageState(home);
         damageSettings(home);
     },
     {"CONSOLE STATE DAMAGED / DEFAULTS IN USE / KEPT AS .state_data_file_2.bin.0.bad AND 3 MORE",
      "SETTINGS FILE DAMAGED, DEFAULTS IN USE / KEPT AS persistent_data_file.txt.bad"}},
    {"a FIFO as the key map",
     [](const juce::File& home) { ::mkfifo(keyMap(home).getFullPathName().toRawUTF8(), 0666); },
     {"KEY MAP DAMAGED, DEFAULT KEYS IN USE / KEPT AS vexo_edit.keys.bad"},
     [](const juce::File& home) { return keyMapSetAside(home, &isFifo); }},
    {"a link to /dev/zero as the key map",
     [](const juce::File& home) { ::symlink("/dev/zero", keyMap(home).getFullPathName().toRawUTF8()); },
     {"KEY MAP DAMAGED, DEFAULT KEYS IN USE / KEPT AS vexo_edit.keys.bad"},
     [](const juce::File& home)
     {
         return keyMapSetAside(
             home, [](const juce::File& aside)
             { return aside.isSymbolicLink() && aside.getLinkedTarget() == juce::File("/dev/zero"); });
     }},
};

TEST(StartupNoticesOfADamagedHome, EachIsShownOnceInTheWindow)
{
    const juce::String self = shelltest::testProgram().getFullPathName();
    for (const Damage& d : damages)
    {
        SCOPED_TRACE(d.what);
        const juce::File home = shelltest::makeTempHome("vexo-startup-notices");
        d.damage(home);
        juce::ChildProcess child;
        const juce::StringArray command{"env", "VEXO_TEST_HOME=" + home.getFullPathName(),
                                        shelltest::ownDisplay(), self,
                                        "--gtest_filter=StartupNotices.ShownInTheWindow"};
        ASSERT_TRUE(child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const juce::String output = child.readAllProcessOutput();
        ASSERT_TRUE(child.waitForProcessToFinish(120000));
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
        juce::StringArray shown;
        shown.addTokens(
            output.fromFirstOccurrenceOf("shown: ", false, false).upToFirstOccurrenceOf("\n", false, false),
            "|", "");
        shown.trim();
        shown.removeEmptyStrings();
        shown.sort(false);
        juce::StringArray expected;
        for (const juce::String& line : d.shown) expected.add(line.replace("$HOME", home.getFullPathName()));
        expected.sort(false);
        EXPECT_EQ(shown.joinIntoString(" | "), expected.joinIntoString(" | ")) << output;
        if (d.after != nullptr)
        {
            EXPECT_TRUE(d.after(home));
        }
        home.deleteRecursively();
    }
}

} // namespace

namespace
{
// The state areas of a home of their own, saved from this editor's model and read back by a storage
// that applies nothing, so that the damaged-state notice shows in this editor's box.
class StateNoticeInTheBox : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedBase = fio::Cfileio::basepath.c_str();
        ASSERT_TRUE(folder.createDirectory());
    }
    void TearDown() override
    {
        fio::Cfileio::setBasepath(savedBase.c_str());
        shelltest::closeAlert();
        home.deleteRecursively();
        ShellTest::TearDown();
    }
    juce::File area(int n) const { return folder.getChildFile(".state_data_file_2.bin." + juce::String(n)); }

    const juce::File home = shelltest::makeTempHome("vexo-state-notice");
    const juce::File folder = home.getChildFile("VexoEdit");
    std::string savedBase;
};
} // namespace

// The notice of a damaged state names what is in use (the time of the state loaded) and where the
// damage was kept, each line whole in the box: the heading line has room for a few words only.
TEST_F(StateNoticeInTheBox, EveryLineShowsWhole)
{
    struct Case
    {
        const char* what;
        // Areas saved, then damaged (the newest first), and ".bad" names already taken.
        int saved, damaged, taken;
        const char* inUse;
        const char* kept;
    };
    const Case cases[] = {
        {"the newest damaged", 2, 1, 0, "STATE OF @ IN USE", "KEPT AS .state_data_file_2.bin.1.bad"},
        {"every one damaged, names taken", 4, 4, 3, "DEFAULTS IN USE",
         "KEPT AS .state_data_file_2.bin.0.4.bad AND 3 MORE"},
        {"all but the oldest damaged, names taken", 4, 3, 3, "STATE OF @ IN USE",
         "KEPT AS .state_data_file_2.bin.1.4.bad AND 2 MORE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const juce::File& f : folder.findChildFiles(juce::File::findFiles, false, "*")) f.deleteFile();
        juce::String oldestTime;
        {
            // The editor's own periodic save waits meanwhile.
            const juce::ScopedLock noSaves(ce::snaplock);
            ASSERT_TRUE(fio::Cfileio::setBasepath((home.getFullPathName() + "/").toRawUTF8()));
            ce::Cstatestorage storage(ce::Cstatestorage::Trees{AE, CE, CCE}, ce::Cstatestorage::periodMs);
            ncl::Cpar* changed = CE->guiprefs->sendslink;
            for (int n = 0; n < c.saved; ++n)
            {
                changed->setPos(1 - changed->getPos());
                ASSERT_TRUE(storage.save_console_state());
            }
            fio::Cfileio::setBasepath(savedBase.c_str());
        }
        juce::MemoryBlock oldest;
        ASSERT_TRUE(area(0).loadFileAsData(oldest));
        oldestTime = juce::String(static_cast<const char*>(oldest.getData()) + 16);
        for (int n = c.saved - c.damaged; n < c.saved; ++n)
        {
            juce::MemoryBlock bytes;
            ASSERT_TRUE(area(n).loadFileAsData(bytes));
            static_cast<char*>(bytes.getData())[100] ^= 0x01;
            ASSERT_TRUE(area(n).replaceWithData(bytes.getData(), bytes.getSize()));
            for (int k = 1; k <= c.taken; ++k)
            {
                const juce::String suffix = k == 1 ? ".bad" : "." + juce::String(k) + ".bad";
                ASSERT_TRUE(area(n).getSiblingFile(area(n).getFileName() + suffix).replaceWithText("taken"));
            }
        }
        notice::clearAll();
        {
            const juce::ScopedLock noSaves(ce::snaplock);
            ASSERT_TRUE(fio::Cfileio::setBasepath((home.getFullPathName() + "/").toRawUTF8()));
            ce::Cstatestorage reader(ce::Cstatestorage::Trees{}, ce::Cstatestorage::periodMs);
            reader.load_console_state(true);
            fio::Cfileio::setBasepath(savedBase.c_str());
        }
        EXPECT_EQ(shelltest::shownAlert(),
                  "CONSOLE STATE DAMAGED / " + juce::String(c.inUse).replace("@", oldestTime));
        AlertWin& box = shelltest::alertBox();
        EXPECT_EQ(box.line3Label->getText(), c.kept);
        for (juce::Label* line : {box.line1Label.get(), box.line2Label.get(), box.line3Label.get()})
            EXPECT_TRUE(shelltest::showsWhole(*line)) << line->getText();
        shelltest::closeAlert();
    }
}
