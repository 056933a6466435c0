// The USB recorder window online: its play list shows the console's list, the names it holds and
// no row for an empty one, as the console's list changes and when the window is opened again.

#include "app/ExtraWindows.h"
#include "connect_test_env.h"
#include "gui/recorder/PlayList.h"
#include "gui/recorder/UsbRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

class ConnectUsbPlayList : public connecttest::ConsoleTest
{
protected:
    void TearDown() override
    {
        if (usbrecorder != nullptr) usbrecorder->closeButtonPressed();
        page.reset();
        ConsoleTest::TearDown();
    }

    // Opens the window as the main window does, around the page that lives on.
    void openWindow()
    {
        usbrecorder = std::make_unique<RecorderWindow>(true);
        usbrecorder->setContentNonOwned(page.get(), false);
        usbrecorder->centreWithSize(1094, 626);
        usbrecorder->setVisible(true);
    }

    // The names of the rows that show a song, top to bottom.
    std::vector<std::string> shownSongs()
    {
        std::vector<std::string> names;
        PlayList& list = page->playList();
        for (int j = 0; j < list.rowCount(); ++j)
            if (list.row(j).isFilled() && list.row(j).isShowing())
                names.push_back(list.row(j).name().toStdString());
        return names;
    }

    // Built once the engine runs, as the main window builds it at its start.
    std::unique_ptr<UsbRecorder> page;
};

TEST_F(ConnectUsbPlayList, ThePlayListShowsTheConsolesList)
{
    page = std::make_unique<UsbRecorder>();
    openWindow();
    setPrefs(true, 0);
    logic->setActiveConsole(simConsole());
    logic->connect_device();
    ASSERT_TRUE(waitOnline());
    // The console has no list yet: going online asks for it, and its answer, which comes before
    // a value the console sends next, shows no row.
    ae::Caudioplayer* player = (*engine)->player;
    char songs[16];
    std::snprintf(songs, sizeof songs, "defs %08x", static_cast<unsigned>(player->songs->hash));
    ASSERT_TRUE(
        guitest::pumpUntil([&] { return console.cmd("requests").find(songs) != std::string::npos; }, 20000));
    ASSERT_EQ(console.cmd("exec play.$song=MARK"), "rc=0");
    ASSERT_TRUE(
        guitest::pumpUntil([&] { return std::string(player->song_->getString(false)) == "MARK"; }, 20000));
    guitest::pump(20);
    EXPECT_EQ(shownSongs(), std::vector<std::string>());

    const struct
    {
        const char* command;
        std::vector<std::string> songs;
    } lists[] = {{"list play.$songs INTRO OUTRO", {"INTRO", "OUTRO"}},
                 {"list play.$songs", {}},
                 {"list play.$songs WALK-IN", {"WALK-IN"}}};
    for (const auto& l : lists)
    {
        SCOPED_TRACE(l.command);
        ASSERT_EQ(console.cmd(l.command), "");
        EXPECT_TRUE(guitest::pumpUntil([&] { return shownSongs() == l.songs; }, 20000));
        EXPECT_EQ(shownSongs(), l.songs);
        EXPECT_EQ(player->count(), l.songs.size());

        usbrecorder->closeButtonPressed();
        ASSERT_EQ(usbrecorder, nullptr);
        openWindow();
        guitest::pump(50);
        EXPECT_EQ(shownSongs(), l.songs) << "after opening the window again";
    }
}

} // namespace
