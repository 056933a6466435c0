// The USB player and recorder page and its play list: the active file's name and folder, the
// buttons by the machines' states, the play list's selection and scrolling, and seeking.
#include "core/colors.h"
#include "gui/recorder/PlayList.h"
#include "gui/recorder/UsbRecorder.h"
#include "gui/recorder/UsbTimeBar.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/meter_requests.h"
#include "recorder_test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace rectest;

ae::Caudioplayer& player()
{
    return *AE->player;
}

// The console's play list record: per song a length byte and the name, a length byte and the type.
void setSongs(const std::vector<std::pair<std::string, std::string>>& songs, unsigned count = 0)
{
    // The list shows a refill once it has taken the last one.
    player().updated->setPos(0);
    std::vector<unsigned char> payload;
    for (const auto& [name, type] : songs)
    {
        payload.push_back(static_cast<unsigned char>(name.size()));
        payload.insert(payload.end(), name.begin(), name.end());
        payload.push_back(static_cast<unsigned char>(type.size()));
        payload.insert(payload.end(), type.begin(), type.end());
    }
    player().updatePlayListPars(count != 0 ? count : static_cast<unsigned>(songs.size()), payload.data(),
                                static_cast<int>(payload.size()));
    guitest::pump();
}

std::vector<std::pair<std::string, std::string>> numberedSongs(int n)
{
    std::vector<std::pair<std::string, std::string>> songs;
    for (int i = 1; i <= n; ++i) songs.push_back({"song" + std::to_string(i) + ".wav", ""});
    return songs;
}

class RecorderUsbTest : public RecorderTest
{
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        resetPlayer();
    }
    void TearDown() override
    {
        resetPlayer();
        RecorderTest::TearDown();
    }
    static void resetPlayer()
    {
        ae::Caudioplayer& p = player();
        p.actfile->setString("", -1, true);
        p.actstate->setPos(0, true);
        p.actidx->setPos(0, true);
        p.pos->setPos(0, true);
        p.total->setPos(0, true);
        p.action->setPos(0, true);
        AE->recorder->actstate->setPos(0, true);
        AE->syscfg->usbspd_act->setPos(1, true);
        setSongs({});
        p.selected->setPos(0, true);
        guitest::pump();
    }
};

TEST_F(RecorderUsbTest, ActiveFileShowsNameAndFolder)
{
    UsbRecorder page;
    host.add(page);
    guitest::pump();
    EXPECT_EQ(page.fileName(), "");
    EXPECT_EQ(page.folder(), "*PLEASE CREATE AN ACTIVE PLAYLIST ON THE MIXER TO PLAY AUDIO FILES");
    EXPECT_FALSE(page.playerButton(UsbRecorder::previous).isEnabled());
    EXPECT_FALSE(page.playerButton(UsbRecorder::next).isEnabled());

    setSongs(numberedSongs(3));
    player().actfile->setString("I:/songs/take1.wav", -1, true);
    guitest::pump();
    EXPECT_EQ(page.fileName(), "take1");
    EXPECT_EQ(page.folder(), "INT: songs");
    EXPECT_TRUE(page.playerButton(UsbRecorder::next).isEnabled());
    player().actfile->setString("U:/live/take2~A.flac", -1, true);
    guitest::pump();
    EXPECT_EQ(page.fileName(), "take2");
    EXPECT_EQ(page.folder(), "live");
    // A path of 256 characters without '/', '.' or '~' shows whole.
    player().actfile->setString(std::string(256, 'a').c_str(), -1, true);
    guitest::pump();
    EXPECT_EQ(page.fileName(), juce::String(std::string(256, 'a')));
    EXPECT_EQ(page.folder(), "");
}

// As drawn: the meter ladders end inside their boxes, above the gap to the REC and PLAY rows; the
// play list draws a row for each song and none for an empty list; the format fields read the
// player's format with or without an active file.
TEST_F(RecorderUsbTest, MetersListAndFormatFieldsShowWhatTheyHold)
{
    UsbRecorder page;
    host.add(page);
    const auto drawn = [&] { return page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f); };
    // Below each meter box, across the four ladders, the panel's grey shows.
    const juce::Colour panel(colours::panelGrey);
    for (const juce::Rectangle<int> gap : {juce::Rectangle<int>(606, 174, 68, 8), {606, 427, 68, 8}})
        EXPECT_EQ(guitest::pixelsOf(drawn(), gap, panel), gap.getWidth() * gap.getHeight()) << gap.toString();

    PlayList& list = page.playList();
    const juce::Rectangle<int> rows =
        page.getLocalArea(&list, list.row(0).getBounds())
            .getUnion(page.getLocalArea(&list, list.row(list.rowCount() - 1).getBounds()));
    for (const int songs : {0, 2})
    {
        SCOPED_TRACE(songs);
        setSongs(numberedSongs(songs));
        guitest::pump();
        const juce::Image image = drawn();
        const int black = guitest::pixelsOf(image, rows, juce::Colours::black);
        const int plates = guitest::pixelsOf(image, rows, juce::Colour(colours::sage));
        if (songs == 0)
        {
            EXPECT_EQ(black, 0);
            EXPECT_EQ(plates, 0);
        }
        else
        {
            EXPECT_GT(black, 0);
            // One type plate of 48 x 18 for each song, less its rounded corners and its text.
            EXPECT_GT(plates, songs * 250);
            EXPECT_LT(plates, songs * 450);
        }
    }

    for (const char* file : {"", "I:/songs/take1.wav"})
    {
        SCOPED_TRACE(file);
        player().actfile->setString(file, -1, true);
        guitest::pump();
        ae::Caudioplayer& p = player();
        const juce::String expected[] = {p.format->getString(false), p.channels->getString(true),
                                         p.rate->getString(true), p.resolution->getString(true)};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_FALSE(page.infoText(k).isEmpty());
            EXPECT_EQ(page.infoText(k), expected[k]);
        }
    }
}

TEST_F(RecorderUsbTest, ButtonsFollowTheMachinesAndFullSpeedGreysTheRecorderSwitches)
{
    UsbRecorder page;
    host.add(page);
    guitest::pump();
    EXPECT_FALSE(page.playerButton(UsbRecorder::pause).isEnabled());
    EXPECT_FALSE(page.playerButton(UsbRecorder::stop).isEnabled());
    player().actstate->setPos(1, true);
    AE->recorder->actstate->setPos(1, true);
    guitest::pump();
    EXPECT_TRUE(page.playerButton(UsbRecorder::pause).isEnabled());
    EXPECT_FALSE(page.recorderButton(UsbRecorder::rec).isEnabled());
    EXPECT_TRUE(page.recorderButton(UsbRecorder::newFile).isEnabled());

    AE->syscfg->usbspd_act->setPos(0, true);
    guitest::pump();
    for (int k : {0, 1})
        for (int pos : {0, 1}) EXPECT_FALSE(page.recorderSwitch(k).posEnabled[pos]) << k << pos;
    AE->syscfg->usbspd_act->setPos(1, true);
    guitest::pump();
    for (int k : {0, 1})
        for (int pos : {0, 1}) EXPECT_TRUE(page.recorderSwitch(k).posEnabled[pos]) << k << pos;

    // PLAY starts the selected song.
    setSongs(numberedSongs(5));
    player().selected->setPos(3);
    guitest::pump();
    page.playerButton(UsbRecorder::play).triggerClick();
    guitest::pump();
    EXPECT_EQ(player().actionidx->getPos(), 4);
    EXPECT_EQ(player().action->getPos(), 2);
}

TEST_F(RecorderUsbTest, PlayListSelectionScrollsAndFollowsThePlayingSong)
{
    PlayList list(548, 534, player());
    host.add(list);
    guitest::pump();
    ASSERT_EQ(list.rowCount(), 11);
    for (int j = 0; j < 11; ++j) EXPECT_FALSE(list.row(j).isFilled()) << j;
    EXPECT_EQ(list.offset(), 0);

    setSongs({{"intro.wav", "S"}, {"verse.wav", "H"}, {"outro.wav", "SHX"}});
    EXPECT_TRUE(list.row(0).skips());
    EXPECT_FALSE(list.row(0).stops());
    EXPECT_TRUE(list.row(1).stops());
    EXPECT_TRUE(list.row(2).skips() && list.row(2).stops());

    setSongs(numberedSongs(20));
    player().selected->setPos(14);
    guitest::pump();
    EXPECT_EQ(list.offset(), 4);
    EXPECT_TRUE(list.row(10).isSelected());
    EXPECT_EQ(list.row(10).name(), "song15.wav");

    player().actidx->setInt(2, true);
    guitest::pump();
    EXPECT_EQ(player().selected->getPos(), 1);
    EXPECT_EQ(list.offset(), 1);
    EXPECT_TRUE(list.row(0).isPlaying());

    // A click on an empty row selects the last song.
    setSongs(numberedSongs(4));
    list.scroll().setPos(0);
    guitest::pump();
    list.row(8).mouseDown(guitest::mouseEvent(list.row(8), 10, 10));
    guitest::pump();
    EXPECT_EQ(player().selected->getPos(), 3);
}

TEST_F(RecorderUsbTest, HostileSongTablesStayInsideTheirBounds)
{
    PlayList list(548, 534, player());
    host.add(list);
    // A name of 96 characters and more is cut at 96; a count above the table's 400 is clamped.
    setSongs({{std::string(120, 'n'), ""}}, 5000);
    EXPECT_EQ(list.row(0).name(), juce::String(std::string(96, 'n')));
    EXPECT_LE(player().count(), ae::Caudioplayer::capacity);
    std::vector<std::pair<std::string, std::string>> many = numberedSongs(450);
    setSongs(many);
    EXPECT_EQ(player().count(), ae::Caudioplayer::capacity);
    player().selected->setPos(450);
    guitest::pump();
    EXPECT_EQ(player().selected->getPos(), 399);
    EXPECT_EQ(list.offset(), 399 - 11 + 1);
}

TEST_F(RecorderUsbTest, ANewListIsAskedFor)
{
    static std::vector<ncl::Cnode*> asked;
    asked.clear();
    ruv::setNodeRequestHook([](ncl::Cnode* n) { asked.push_back(n); });
    PlayList list(548, 534, player());
    host.add(list);
    player().songs->notify();
    guitest::pump();
    ruv::setNodeRequestHook(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], player().songs);
}

TEST_F(RecorderUsbTest, DraggingMovesThePositionOnlyWhilePausedAndNeverPastTheTotal)
{
    UsbTimeBar bar(504, 68);
    host.add(bar);
    player().actfile->setString("I:/songs/take1.wav", -1, true);
    player().total->set(600.0f, true);
    player().pos->set(100.0f, true);
    player().actstate->setPos(1, true);
    guitest::pump();
    widgettest::dragBy(bar, 50, 0);
    EXPECT_EQ(player().pos->getPos(), 100) << "a playing player is not moved";

    player().actstate->setPos(2, true);
    guitest::pump();
    widgettest::dragBy(bar, 50, 0);
    EXPECT_NEAR(player().pos->value.load(), 100.0f + 50.0f * 600.0f / 500.0f, 1.0f);
    widgettest::dragBy(bar, 2000, 0);
    guitest::pump();
    EXPECT_EQ(player().pos->getPos(), 600);
    EXPECT_EQ(bar.remainingText(), " 00:00:00");

    // A position beyond the total shows no time left rather than a wrapped one.
    player().pos->set(700.0f, true);
    guitest::pump();
    EXPECT_EQ(bar.remainingText(), " 00:00:00");
}

} // namespace
