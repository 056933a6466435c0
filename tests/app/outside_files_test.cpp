// Every reader of a file that comes from outside the editor (library files of every kind, a show's
// scene files, the audio clips of the CLIP page, the persistent configuration, the state areas, the
// key map, the resource files, the user-dirs file that names the documents folder)
// refuses a device, a FIFO, a socket and a link to one with its own message: it never opens them,
// so it neither waits for a writer nor reads without end. The LOAD and SAVE dialogs open and never
// touch the user-dirs file under ~/.config, which the framework's own chooser reads whole.

#include "app/KeymapComponent.h"
#include "core/capture_stream.h"
#include "core/fileio.h"
#include "core/rsrc.h"
#include "core/ui_recorder.h"
#include "core/user_folders.h"
#include "core/user_notice.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/library/LibClip.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/state_storage.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

enum class Kind
{
    fifo,
    socket,
    device,
    linkToDevice,
    linkToFifo,
    linkToSocket
};

const char* kindName(Kind k)
{
    switch (k)
    {
    case Kind::fifo:
        return "FIFO";
    case Kind::socket:
        return "socket";
    case Kind::device:
        return "device";
    case Kind::linkToDevice:
        return "link to a device";
    case Kind::linkToFifo:
        return "link to a FIFO";
    case Kind::linkToSocket:
        return "link to a socket";
    }
    return "?";
}

// The folders of one case: the editor's files under `root`/VexoEdit (base path and XDG config
// home), the library in `root`/Library, and the special files' targets in `root`/targets.
struct Folders
{
    juce::File root;
    juce::File editor() const { return root.getChildFile("VexoEdit"); }
    juce::File library() const { return root.getChildFile("Library"); }
    juce::File targets() const { return root.getChildFile("targets"); }
};

// Records what the layers show the user and the console text of one case, and puts back the
// interface the editor had registered.
class Reports : public vexotest::UiRecorder
{
public:
    void notify(Box, const Lines& lines) override
    {
        text += lines.line1 + " / " + lines.line2 + (lines.line3.isEmpty() ? "" : " / " + lines.line3) + "\n";
    }
    void alert(Box, const Lines& lines, bool) override { text += lines.line1 + " / " + lines.line2 + "\n"; }
    void message(Icon, const juce::String& title, const juce::String& message, const juce::String&,
                 std::function<void()>) override
    {
        text += title + " / " + message + "\n";
    }

    juce::String all() const { return text + juce::String(console.text()); }

    // Files are chosen in the shell's own dialog, not answered at once.
    void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) override
    {
        if (shellDialog && before() != nullptr)
            before()->chooseFile(request, std::move(done));
        else
            UiRecorder::chooseFile(request, std::move(done));
    }
    bool shellDialog = false;

private:
    juce::String text;
    CnsCapture console;
};

// Opens of one inode, seen through inotify: a reader that opened a FIFO or a device is caught even
// when it then read nothing.
class OpenWatch
{
public:
    explicit OpenWatch(const juce::File& target)
    {
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0) watch = inotify_add_watch(fd, target.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (fd >= 0) ::close(fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return fd >= 0 && watch >= 0; }
    bool opened() const
    {
        alignas(inotify_event) char events[4096];
        return watching() && ::read(fd, events, sizeof events) > 0;
    }

private:
    int fd = -1;
    int watch = -1;
};

// Ends the process when a reader does not come back: a reader that waits for a FIFO's writer or
// reads a device without end never would, and its memory would grow meanwhile.
class HangGuard
{
public:
    explicit HangGuard(std::string what) : what(std::move(what))
    {
        guard = std::thread(
            [this]
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (cv.wait_for(lock, std::chrono::seconds(30), [this] { return done; })) return;
                std::fprintf(stderr, "%s did not come back within 30 s\n", this->what.c_str());
                std::abort();
            });
    }
    ~HangGuard()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        cv.notify_all();
        guard.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::string what;
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::thread guard;
};

bool makeSocket(const juce::File& at)
{
    // Bound at a short name, then moved: a socket's path must fit in 108 bytes.
    const std::string shortName = "/tmp/vexo-" + juce::Uuid().toString().substring(0, 12).toStdString();
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, shortName.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return bound && ::rename(shortName.c_str(), at.getFullPathName().toRawUTF8()) == 0;
}

// A character device of its own (the one /dev/zero is), so that no other process's opens are seen;
// false where this process may not make one.
bool makeDevice(const juce::File& at)
{
    return ::mknod(at.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

// Makes the special file of `kind` at `at`; its inode (the link's target) goes to `inode`. False
// when it cannot be made here.
bool makeSpecial(Kind kind, const juce::File& at, const Folders& folders, juce::File& inode)
{
    folders.targets().createDirectory();
    const juce::File target = folders.targets().getChildFile("target");
    const char* path = at.getFullPathName().toRawUTF8();
    switch (kind)
    {
    case Kind::fifo:
        inode = at;
        return ::mkfifo(path, 0666) == 0;
    case Kind::socket:
        inode = at;
        return makeSocket(at);
    case Kind::device:
        inode = at;
        return makeDevice(at);
    case Kind::linkToDevice:
        inode = target;
        return makeDevice(target) && ::symlink(target.getFullPathName().toRawUTF8(), path) == 0;
    case Kind::linkToFifo:
        inode = target;
        return ::mkfifo(target.getFullPathName().toRawUTF8(), 0666) == 0 &&
               ::symlink(target.getFullPathName().toRawUTF8(), path) == 0;
    case Kind::linkToSocket:
        inode = target;
        return makeSocket(target) && ::symlink(target.getFullPathName().toRawUTF8(), path) == 0;
    }
    return false;
}

struct Reader
{
    const char* name;
    // The file the reader reads.
    std::function<juce::File(const Folders&)> file;
    // Runs the reader; true when it took the file.
    std::function<bool(const Folders&, Reports&)> read;
    // What it tells of a file it cannot use, one of these; none for a reader that tells nothing.
    std::vector<const char*> told;
};

juce::File inLibrary(const Folders& f, const char* name)
{
    return f.library().getChildFile(name);
}

// The file dialog's loaders tell a chosen name that is no file (the framework takes a socket for a
// folder) in a box of their own.
constexpr const char* notAFile = "This wasn't a valid file...";

// A show of one snapshot scene whose file is `file`.
void showOf(const juce::File& file)
{
    ce::Clibrary* lib = CE->lib;
    lib->actshow->setString("/shows/live.show", -1, true, 0);
    lib->sceneCount = 1;
    lib->records[0] = ce::SceneRecord{};
    std::strncpy(lib->records[0].file, file.getFullPathName().toRawUTF8(), sizeof lib->records[0].file - 1);
    lib->updateListPars();
}

// The user-dirs file where the framework looks for it: under .config in the home folder, which the
// dialog cases below set to the case's root.
juce::File frameworkUserDirs(const Folders& f)
{
    f.root.getChildFile(".config").createDirectory();
    return f.root.getChildFile(".config/user-dirs.dirs");
}

// Opens a file dialog as the user does (`open`), with the case's root as the home folder, and checks
// that it shows in the library folder before it is cancelled. False: the dialog takes no file.
bool dialogShows(const Folders& f, Reports& r, const std::function<void()>& open)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", f.root.getFullPathName().toRawUTF8(), 1);
    r.shellDialog = true;
    open();
    const bool shown = guitest::pumpUntil(
        [] { return FileDialog::showing() != nullptr && FileDialog::showing()->isShowing(); });
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(shown);
    if (FileDialog* dialog = FileDialog::showing())
    {
        EXPECT_EQ(dialog->folder(), f.library());
        dialog->cancel();
    }
    EXPECT_TRUE(guitest::pumpUntil([] { return FileDialog::showing() == nullptr; }));
    return false;
}

const Reader readers[] = {
    {"snapshot of the library page",
     [](const Folders& f) { return inLibrary(f, "x.snap"); },
     [](const Folders&, Reports&)
     { return LibAction::load_snapshot("x.snap", nullptr, nullptr, LibAction::LOAD_SCOPED, false, false); },
     {"SNAPSHOT LOAD ERROR / INVALID FILE"}},
    {"snapshot updated in place",
     [](const Folders& f) { return inLibrary(f, "x.snap"); },
     [](const Folders&, Reports&)
     { return LibAction::save_snapshot("x.snap", nullptr, LibAction::SAVE_UPDATE, false); },
     {"SNAPSHOT LOAD ERROR / INVALID FILE"}},
    {"snapshot of the file dialog",
     [](const Folders& f) { return inLibrary(f, "x.snap"); },
     [](const Folders& f, Reports& r)
     {
         r.answer = inLibrary(f, "x.snap");
         CE->lib->active->setString("", -1, true, 0, false);
         LibAction::loadSnapshot(false);
         return CE->lib->active->textCopy() == "x";
     },
     {"SNAPSHOT LOAD ERROR / INVALID FILE", notAFile}},
    {"snippet",
     [](const Folders& f) { return inLibrary(f, "x.snip"); },
     [](const Folders&, Reports&) { return LibAction::load_snippet_recscope("x.snip"); },
     {"SNAPSHOT LOAD ERROR / INVALID FILE"}},
    {"snippet's parameter count",
     [](const Folders& f) { return inLibrary(f, "x.snip"); },
     [](const Folders&, Reports&)
     {
         int count = -7;
         LibAction::extract_snippet_data("x.snip", &count);
         return count != -7;
     },
     {"PRESET LOAD ERROR / INVALID FILE"}},
    {"effect preset",
     [](const Folders& f) { return inLibrary(f, "x.fx"); },
     [](const Folders&, Reports&) { return LibAction::load_fxpreset("x.fx", 0, false) != 0; },
     {"PRESET LOAD ERROR / INVALID FILE"}},
    {"effect preset's information",
     [](const Folders& f) { return inLibrary(f, "x.fx"); },
     [](const Folders&, Reports&)
     {
         Cstr<64> info;
         LibAction::extract_fx_data("x.fx", &info, nullptr);
         return info.len() > 0;
     },
     {"FX PRESET LOAD ERROR / INVALID FILE"}},
    {"channel preset",
     [](const Folders& f) { return inLibrary(f, "x.chn"); },
     [](const Folders&, Reports&)
     {
         return LibAction::load_channel("x.chn", 0, 0, "+++++++++++++++", "++++", "++++++++++++++++++++++++",
                                        "", nullptr, false) != 0;
     },
     {"PRESET LOAD ERROR / INVALID FILE"}},
    {"channel preset's information",
     [](const Folders& f) { return inLibrary(f, "x.chn"); },
     [](const Folders&, Reports&)
     {
         Cstr<64> info;
         LibAction::extract_channel_data("x.chn", nullptr, &info, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr);
         return info.len() > 0;
     },
     {"PRESET LOAD ERROR / INVALID FILE"}},
    {"channel preset's scopes rewritten",
     [](const Folders& f) { return inLibrary(f, "x.chn"); },
     [](const Folders&, Reports&)
     { return LibAction::update_channel_scope("x.chn", "+", "+", "+", "", nullptr) != 0; },
     {"PRESET LOAD ERROR / INVALID FILE"}},
    {"show",
     [](const Folders& f) { return inLibrary(f, "x.show"); },
     [](const Folders&, Reports&) { return LibAction::load_show("x.show", false) != 0; },
     {"SHOW LOAD ERROR / INVALID FILE"}},
    {"scene file of a show",
     [](const Folders& f) { return inLibrary(f, "scene.snap"); },
     [](const Folders& f, Reports&)
     {
         showOf(inLibrary(f, "scene.snap"));
         LibAction::scene_go_internal(0, true, false, false);
         return CE->lib->records[0].error == 0;
     },
     {"SNAPSHOT LOAD ERROR / INVALID FILE"}},
    {"fader layer of the file dialog",
     [](const Folders& f) { return inLibrary(f, "x.layer"); },
     [](const Folders& f, Reports& r)
     {
         r.answer = inLibrary(f, "x.layer");
         LibAction::loadFaderbank(7, 1);
         return false;
     },
     {"FADER LAYER LOAD ERROR / INVALID FILE", notAFile}},
    {"audio clip of the CLIP page",
     [](const Folders& f) { return inLibrary(f, "x.wav"); },
     [](const Folders& f, Reports&)
     {
         // Nothing here plays: the page is built without an output device.
         const bool device = AudioPlayer::openDevice;
         AudioPlayer::openDevice = false;
         LibClip page(538, 308, nullptr);
         AudioPlayer::openDevice = device;
         page.updateSelection(nullptr, nullptr, inLibrary(f, "x.wav").getFullPathName());
         page.loadAudiofile();
         return page.getLength() > 0 || page.player.readerSource != nullptr ||
                page.player.thumbnail.thumbnail.getTotalLength() > 0;
     },
     {}},
    {"persistent configuration",
     [](const Folders& f) { return f.editor().getChildFile("persistent_data_file.txt"); },
     [](const Folders&, Reports&) { return AE->syscfg->read_persistent_data(); },
     {"SETTINGS FILE DAMAGED, DEFAULTS IN USE / KEPT AS persistent_data_file.txt.bad"}},
    {"newest state area",
     [](const Folders& f) { return f.editor().getChildFile(".state_data_file_2.bin.0"); },
     [](const Folders&, Reports&)
     {
         ce::Cstatestorage storage(ce::Cstatestorage::Trees{}, ce::Cstatestorage::periodMs);
         return storage.load_console_state(true);
     },
     {"CONSOLE STATE DAMAGED / DEFAULTS IN USE / KEPT AS .state_data_file_2.bin.0.bad"}},
    {"key map",
     [](const Folders& f) { return f.editor().getChildFile("vexo_edit.keys"); },
     [](const Folders&, Reports&)
     {
         KeymapComponent::readKeyMap();
         return false;
     },
     {"KEY MAP DAMAGED, DEFAULT KEYS IN USE / KEPT AS vexo_edit.keys.bad"}},
    {"resource file",
     [](const Folders& f) { return f.editor().getChildFile("x.bin"); },
     [](const Folders&, Reports&) { return locate_resource("x.bin") != nullptr; },
     {}},
    {"LOAD dialog",
     &frameworkUserDirs,
     [](const Folders& f, Reports& r) { return dialogShows(f, r, [] { LibAction::loadSnapshot(true); }); },
     {}},
    {"SAVE dialog",
     &frameworkUserDirs,
     [](const Folders& f, Reports& r) { return dialogShows(f, r, [] { LibAction::saveSnapshot(true); }); },
     {}},
    {"user folders",
     [](const Folders& f) { return f.root.getChildFile("user-dirs.dirs"); },
     [](const Folders&, Reports&)
     {
         const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
         return userfolders::library() != home.getChildFile("Documents/VexoEdit/Library");
     },
     {"USER FOLDERS FILE NOT READ, DEFAULTS IN USE / "}},
};

class OutsideFiles : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedBase = fio::Cfileio::basepath.c_str();
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg = xdg != nullptr ? xdg : "";
        savedLibrary = LibAction::getLibraryFolder();
    }
    void TearDown() override
    {
        fio::Cfileio::setBasepath(savedBase.c_str());
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        LibAction::setLibraryFolder(savedLibrary);
        CE->lib->sceneCount = 0;
        CE->lib->actshow->setString("", -1, true, 0);
        CE->lib->updateListPars();
        ShellTest::TearDown();
    }

    // Fresh folders for one case, which the editor's readers use while it runs.
    Folders freshFolders()
    {
        Folders f{shelltest::makeTempHome("vexo-outside-files")};
        f.editor().createDirectory();
        f.library().createDirectory();
        fio::Cfileio::setBasepath((f.root.getFullPathName() + "/").toRawUTF8());
        setenv("XDG_CONFIG_HOME", f.root.getFullPathName().toRawUTF8(), 1);
        LibAction::setLibraryFolder(f.library());
        return f;
    }

    std::string savedBase;
    std::string savedXdg;
    juce::File savedLibrary;
};

TEST_F(OutsideFiles, EveryReaderRefusesWhatIsNotARegularFile)
{
    // The editor's own periodic save writes under the base path, which the cases move.
    const juce::ScopedLock noSaves(ce::snaplock);
    int madeDevices = 0;
    for (const Reader& reader : readers)
        for (Kind kind : {Kind::fifo, Kind::socket, Kind::device, Kind::linkToDevice, Kind::linkToFifo,
                          Kind::linkToSocket})
        {
            const std::string what = std::string(reader.name) + ", " + kindName(kind);
            SCOPED_TRACE(what);
            const Folders folders = freshFolders();
            const juce::File file = reader.file(folders);
            juce::File inode;
            if (!makeSpecial(kind, file, folders, inode))
            {
                // Only a process with the right to may make a device node.
                if (kind == Kind::device || kind == Kind::linkToDevice) continue;
                FAIL() << "could not make the file";
            }
            madeDevices += kind == Kind::device ? 1 : 0;
            const OpenWatch watch(inode);
            ASSERT_TRUE(watch.watching());

            bool took = true;
            juce::String told;
            {
                Reports reports;
                {
                    const HangGuard guard(what);
                    took = reader.read(folders, reports);
                }
                guitest::settle();
                told = reports.all();
            }
            EXPECT_FALSE(took);
            EXPECT_FALSE(watch.opened());
            if (reader.told.empty())
                EXPECT_EQ(told, "");
            else
                EXPECT_TRUE(std::any_of(reader.told.begin(), reader.told.end(),
                                        [&](const char* text) { return told.contains(text); }))
                    << told;
            folders.root.deleteRecursively();
        }
    if (madeDevices == 0) std::printf("No device node could be made here: the device cases did not run.\n");
}

} // namespace
