#include "core/fileio.h"
#include "core/ncl_test_util.h"
#include "core/ui_recorder.h"
#include "model/ae_instance.h"
#include "model/audio/ae_sysconfig.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
using vexotest::ScopedEngine;

// A base path in a fresh temporary folder for each test, and the start-up steps that the model's
// start-up routine runs for the persistent configuration.
class AeSysconfig : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = fio::Cfileio::basepath.c_str();
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vexo_syscfg_" + juce::Uuid().toString());
        ASSERT_TRUE(folder.createDirectory().wasOk());
        ASSERT_TRUE(fio::Cfileio::setBasepath((folder.getFullPathName() + "/").toRawUTF8()));
        file = folder.getChildFile("VexoEdit/persistent_data_file.txt");
    }

    void TearDown() override
    {
        engine.reset();
        fio::Cfileio::setBasepath(saved.c_str());
        folder.deleteRecursively();
    }

    // Builds and starts a root and reads the file as the start-up routine does; returns what
    // read_persistent_data answered.
    bool start()
    {
        engine.reset();
        engine = std::make_unique<ScopedEngine>(true);
        ae::Csysconfig* syscfg = (*engine)->syscfg;
        const bool read = syscfg->read_persistent_data();
        if (!read)
        {
            syscfg->init();
            syscfg->write_persistent_data();
        }
        (*engine)->wait_idle();
        return read;
    }

    ae::Csysconfig* syscfg() { return (*engine)->syscfg; }

    std::string dump()
    {
        Cstr<4096> text;
        syscfg()->dump(&text, true);
        return text.c_str();
    }

    void write(const std::string& text)
    {
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText(text));
    }

    std::string contents() { return file.loadFileAsString().toStdString(); }

    std::string saved;
    juce::File folder;
    juce::File file;
    std::unique_ptr<ScopedEngine> engine;
};

} // namespace

TEST_F(AeSysconfig, MissingFileGivesTheDefaultsWrittenBack)
{
    EXPECT_FALSE(start());
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(contents(), dump());
    EXPECT_NE(contents().find("consolename=Vexo-Edit,"), std::string::npos) << contents();
    EXPECT_NE(contents().find("ipmode=DHCP,"), std::string::npos) << contents();
    // "$" parameters are not stored.
    EXPECT_EQ(contents().find("firmware"), std::string::npos);
    EXPECT_EQ(contents().find("usbspd_act"), std::string::npos);
}

TEST_F(AeSysconfig, AReadableFileIsAppliedAndNotRewritten)
{
    write("consolename=Stage,");
    const auto identity = file.getFileIdentifier();
    EXPECT_TRUE(start());
    EXPECT_EQ(ncltest::text(*syscfg()->consolename, false, false), "Stage");
    EXPECT_EQ(contents(), "consolename=Stage,");
    EXPECT_EQ(file.getFileIdentifier(), identity);
}

TEST_F(AeSysconfig, EditsAreSavedAndSurviveARestart)
{
    EXPECT_FALSE(start());
    struct Edit
    {
        const char* command;
        const char* path;
        const char* value;
    };
    const Edit edits[] = {{"consolename='FOH, left'", "consolename", "FOH, left"},
                          {"ipmode=STATIC", "ipmode", "STATIC"},
                          {"ip0=192", "ip0", "192"},
                          {"gw3=254", "gw3", "254"},
                          {"tcplock=1", "tcplock", "1"},
                          {"opt_mod=DANTE", "opt_mod", "DANTE"},
                          {"logflags='aecfg,nclchg'", "logflags", "aecfg,nclchg"}};
    for (const Edit& e : edits)
    {
        SCOPED_TRACE(e.command);
        EXPECT_EQ(syscfg()->exec(e.command), 0);
        (*engine)->wait_idle();
        EXPECT_EQ(contents(), dump());
    }

    EXPECT_TRUE(start());
    for (const Edit& e : edits)
    {
        SCOPED_TRACE(e.path);
        auto* p = static_cast<ncl::Cpar*>(syscfg()->find(e.path));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(ncltest::text(*p, false, false), e.value);
    }
}

TEST_F(AeSysconfig, NotStoredChangesDoNotRewriteTheFile)
{
    start();
    const std::string before = contents();
    const auto identity = file.getFileIdentifier();
    syscfg()->ipapply->notify();
    syscfg()->cnsmdl->setString("X32", -1, false, 0, false);
    syscfg()->usbspd_act->setPos(0, true, 0);
    syscfg()->consolename->setString("Vexo-Edit", -1, false, 0, false);
    (*engine)->wait_idle();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(file.getFileIdentifier(), identity);
}

TEST_F(AeSysconfig, ASaveReplacesTheFileInOneStep)
{
    start();
    const std::string before = contents();
    // A reader that opened the file before the save keeps reading the complete old text.
    std::ifstream reader(file.getFullPathName().toStdString(), std::ios::binary);
    ASSERT_TRUE(reader.good());
    syscfg()->consolename->setString("Replaced", -1, false, 0, false);
    (*engine)->wait_idle();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), before);
    EXPECT_NE(contents().find("consolename=Replaced,"), std::string::npos);
    // Nothing but the file is left in its folder.
    EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(AeSysconfig, FileSizeLimits)
{
    struct Case
    {
        size_t size;
        bool read;
    };
    // Commands padded at the front with spaces, so that the command ends on the last byte.
    const Case cases[] = {{4095, true}, {4096, true}, {4097, false}, {0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const vexotest::UiRecorder notices;
        folder.getChildFile("VexoEdit").deleteRecursively();
        const std::string command = "consolename=Big,";
        std::string text =
            c.size >= command.size() ? std::string(c.size - command.size(), ' ') + command : "";
        write(text);
        EXPECT_EQ(start(), c.read);
        EXPECT_EQ(ncltest::text(*syscfg()->consolename, false, false), c.read ? "Big" : "Vexo-Edit");
        // A file that could not be read is replaced by the defaults; the user's bytes are kept beside
        // it, unless there were none.
        const juce::File aside = file.getSiblingFile("persistent_data_file.txt.bad");
        if (!c.read)
        {
            EXPECT_EQ(contents(), dump());
        }
        EXPECT_EQ(aside.existsAsFile(), !c.read && c.size > 0);
        EXPECT_EQ(notices.shown.size(), aside.existsAsFile() ? 1u : 0u);
        if (aside.existsAsFile())
        {
            EXPECT_EQ(aside.loadFileAsString().toStdString(), text);
        }
    }
}

// A file that does not read back whole is set aside with nothing of it applied, the defaults take
// its place and the user is told once; the editor's own files and sound hand-made ones are applied.
TEST_F(AeSysconfig, FilesThatDoNotReadBackWholeAreSetAside)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool whole;
        const char* consoleName;
    };
    const Case cases[] = {
        {"one command", "consolename=Stage,", true, "Stage"},
        {"line ends", "consolename=Stage,\r\nipmode=STATIC,\r\n\r\n", true, "Stage"},
        {"quoted comma", "consolename='FOH, left',", true, "FOH, left"},
        {"escaped quote", "consolename=O\\'Neil,", true, "O'Neil"},
        {"command cut in its value", "consolename=Stage,ip0=19", false, nullptr},
        {"command cut in a quote", "consolename='FOH,", false, nullptr},
        {"cut after an escape", "consolename=Stage\\", false, nullptr},
        {"NUL inside", std::string("consolename=Evil,\0ipmode=STATIC,", 33), false, nullptr},
        {"byte outside the text form", "consolename=Ev\xC3\xA9l,", false, nullptr},
        {"control character", "consolename=Evil,\x01", false, nullptr},
        {"unknown parameter after a good one", "ip0=7,nosuchthing=1,", false, nullptr},
        {"value out of the list", "tcplock=1,ipmode=SOMETIMES,", false, nullptr},
        {"garbage", "\x7f\x45LF\x02\x01", false, nullptr},
        {"text that is no command", "hello world,", false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const vexotest::UiRecorder notices;
        folder.getChildFile("VexoEdit").deleteRecursively();
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(file.replaceWithData(c.text.data(), c.text.size()));
        EXPECT_EQ(start(), c.whole);
        const juce::File aside = file.getSiblingFile("persistent_data_file.txt.bad");
        if (c.whole)
        {
            EXPECT_EQ(ncltest::text(*syscfg()->consolename, false, false), c.consoleName);
            EXPECT_EQ(contents(), c.text) << "a sound file is never rewritten";
            EXPECT_FALSE(aside.exists());
            EXPECT_TRUE(notices.shown.empty());
            continue;
        }
        // Nothing of the file stays applied, not even the commands before the fault.
        EXPECT_EQ(ncltest::text(*syscfg()->consolename, false, false), "Vexo-Edit");
        EXPECT_EQ(ncltest::text(*syscfg()->ipmode, false, false), "DHCP");
        EXPECT_EQ(ncltest::text(*syscfg()->ip[0], false, false), "0");
        EXPECT_EQ(ncltest::text(*syscfg()->tcplock, false, false), "0");
        EXPECT_EQ(contents(), dump());
        juce::MemoryBlock kept;
        ASSERT_TRUE(aside.loadFileAsData(kept));
        EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), c.text);
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_EQ(notices.shown[0].kind, notice::Kind::Warning);
        EXPECT_TRUE(notices.shown[0].line2.contains("persistent_data_file.txt.bad"));
    }
}

// A second damaged file does not replace the first one set aside, and the user is told only once.
TEST_F(AeSysconfig, DamagedFilesAreKeptSideBySideAndToldOnce)
{
    const vexotest::UiRecorder notices;
    write("consolename='cut");
    EXPECT_FALSE(start());
    write("consolename='cut again");
    EXPECT_FALSE(start());
    EXPECT_EQ(file.getSiblingFile("persistent_data_file.txt.bad").loadFileAsString(), "consolename='cut");
    EXPECT_EQ(file.getSiblingFile("persistent_data_file.txt.2.bad").loadFileAsString(),
              "consolename='cut again");
    EXPECT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(contents(), dump());
}

TEST_F(AeSysconfig, ReadingAMissingFileCreatesNothing)
{
    engine = std::make_unique<ScopedEngine>(true);
    EXPECT_FALSE(syscfg()->read_persistent_data());
    syscfg()->consolename->setString("Unsaved", -1, false, 0, false);
    (*engine)->wait_idle();
    // Without a file read or written there is no baseline yet, so nothing is saved.
    EXPECT_FALSE(file.existsAsFile());
}

TEST_F(AeSysconfig, InitSetsNameAndAddressMode)
{
    engine = std::make_unique<ScopedEngine>();
    syscfg()->ipmode->setPos(1, false, 0);
    syscfg()->init();
    EXPECT_EQ(ncltest::text(*syscfg()->consolename, false, false), "Vexo-Edit");
    EXPECT_EQ(ncltest::text(*syscfg()->ipmode, false, false), "DHCP");
    // Other settings keep their values.
    EXPECT_EQ(ncltest::text(*syscfg()->usbh_spd, false, false), "HS");
}
