/*
 * Runs the play-list parser, the card nodes, the SD time texts and the transport actions of a
 * recorder slot against a complete engine that each test builds for itself. The play-list tests
 * encode entries as bytes, hand them to the player and read back its songs and the step counts of
 * its index parameters. The transport tests write the reported state into the slot's status nodes,
 * call an action, and read what it left in the control nodes. Nothing answers those control writes
 * here, so a test that needs a new transport state has to set it in the status nodes itself.
 */
#include "ae_instance.h"
#include "core/ncl_test_util.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_sdrecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One song as the sender describes it. Both texts need to fit a single length byte, so at most 255
// characters each.
struct Entry
{
    std::string name;
    std::string type;
};

// A play-list payload: per entry a length byte and the name, a length byte and the type text.
std::vector<unsigned char> playList(const std::vector<Entry>& entries)
{
    // For example {"one", "S"} becomes the six bytes 3, o, n, e, 1, S. An empty text is just a
    // zero length byte.
    std::vector<unsigned char> out;
    for (const Entry& e : entries)
    {
        out.push_back(static_cast<unsigned char>(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back(static_cast<unsigned char>(e.type.size()));
        out.insert(out.end(), e.type.begin(), e.type.end());
    }
    return out;
}

// Sends a list the way a device would: the entry count travels apart from the bytes, so a test can
// also let the two disagree by calling updatePlayListPars directly.
struct PlayList : testing::Test
{
    vexotest::ScopedEngine engine;
    ae::Caudioplayer* player = engine->player;

    void receive(const std::vector<Entry>& entries)
    {
        const std::vector<unsigned char> p = playList(entries);
        player->updatePlayListPars(static_cast<unsigned>(entries.size()), p.data(),
                                   static_cast<int>(p.size()));
    }
};
} // namespace

TEST_F(PlayList, EmptyListStillMarksTheListUpdated)
{
    // The action index gets a wider range and a position off zero first. Otherwise its reset to a
    // single step at position 0 could not be told from a parameter that was left alone.
    player->actionidx->defineInt("$actionidx", nullptr, 0, 0, 5);
    player->actionidx->setPos(3);
    receive({});
    EXPECT_EQ(player->count(), 0u);
    EXPECT_EQ(player->updated->getPos(), 1);
    EXPECT_EQ(player->actionidx->steps(), 1);
    EXPECT_EQ(player->actionidx->getPos(), 0);
    EXPECT_EQ(player->selected->steps(), 1);
    // The songs parameter keeps its full 400 steps whatever the list holds, whereas the selected
    // and action indexes shrink and grow with the count.
    EXPECT_EQ(player->songs->steps(), 400);
}

// Sends 450 entries to a list that holds 400, the first with a 120-character name of which 96 are
// kept. The following "song1" shows that the parser advances by the length sent, not by the length
// stored. If it moved on by 96, the leftover 24 characters would be read as the next fields.
TEST_F(PlayList, KeepsCapacityNameWidthAndAlignment)
{
    std::vector<Entry> entries{{std::string(120, 'n'), "S"}};
    for (int i = 1; i < 450; i++) entries.push_back({"song" + std::to_string(i), ""});
    receive(entries);
    EXPECT_EQ(player->count(), 400u);
    EXPECT_EQ(std::string(player->song(0).name), std::string(96, 'n'));
    EXPECT_EQ(std::string(player->song(1).name), "song1");
    EXPECT_EQ(std::string(player->song(399).name), "song399");
    EXPECT_EQ(std::string(player->songs->getEnum(1, false)), "song1");
    // The action index has one step more than there are songs, the selected index exactly as many.
    // With an empty list both have one step, so the selected index doesn't drop to zero steps.
    EXPECT_EQ(player->actionidx->steps(), 401);
    EXPECT_EQ(player->selected->steps(), 400);
}

// The type text is matched as a whole and by length. "S" sets skip, "H" sets stop, "XYZ" sets
// both, and "X" or an empty text clears both. A text of another length, such as the six characters
// of "LONGER", is no flag code and leaves the flags of that slot as they were.
TEST_F(PlayList, TypeTextSetsTheSkipAndStopFlags)
{
    struct Case
    {
        std::string type;
        bool skip, stop;
    };
    const Case cases[] = {
        {"S", true, false}, {"H", false, true}, {"XYZ", true, true}, {"", false, false}, {"X", false, false}};
    for (const Case& c : cases)
    {
        // Both flags set first, so that a type that leaves them alone shows.
        receive({{"a", "XYZ"}});
        receive({{"a", c.type}});
        // Taken by value, so the checks below look at one snapshot of the slot.
        const ae::Caudioplayer::Song s = player->song(0);
        EXPECT_EQ(s.skip, c.skip) << c.type;
        EXPECT_EQ(s.stop, c.stop) << c.type;
        EXPECT_EQ(std::string(s.type), c.type);
    }
    // Another length keeps the flags.
    receive({{"a", "S"}});
    // The entry before set skip and cleared stop, so both values surviving shows that neither flag
    // was written.
    receive({{"a", "LONGER"}});
    EXPECT_TRUE(player->song(0).skip);
    EXPECT_FALSE(player->song(0).stop);
}

TEST_F(PlayList, CutPayloadKeepsOnlyWholeEntries)
{
    // The first two entries take 1+3+1+1 = 6 bytes each and the third 1+5+1+3 = 10, 22 in all. The
    // cuts are therefore 21, 12, 13 and 19: one byte short, exactly after entry two, after the
    // third name's length byte, and after the third type's length byte.
    const std::vector<unsigned char> p = playList({{"one", "S"}, {"two", "H"}, {"three", "XYZ"}});
    // Each cut ends inside the third entry: inside its type, before it, inside its name, right after
    // its type's length byte.
    for (int cut : {static_cast<int>(p.size()) - 1, 12, 13, 19})
    {
        // The count still claims three entries. The byte size has to win, or the parser would read
        // past the part that was received.
        player->updatePlayListPars(3, p.data(), cut);
        EXPECT_EQ(player->count(), 2u) << cut;
    }
    // The same bytes at full length give three songs, so it was the cut and not the content that
    // dropped the last one.
    player->updatePlayListPars(3, p.data(), static_cast<int>(p.size()));
    EXPECT_EQ(player->count(), 3u);
    player->updatePlayListPars(3, nullptr, 0);
    EXPECT_EQ(player->count(), 0u);
}

// Checks that the path of a node and the member pointer lead to the same object. Slots are
// numbered from 1 in paths and from 0 in the arrays, so "cards.vlive.2" belongs to ctl[1] and
// status[1].
TEST(MediaNodes, CardsPlayerAndRecorderHangInTheTree)
{
    vexotest::ScopedEngine engine;
    struct Case
    {
        const char* path;
        const ncl::Cpar* par;
    };
    ae::Ccards* cards = engine->cards;
    const Case cases[] = {
        {"cards.$type", cards->type},
        {"cards.vlive.meters", cards->vlivecommon.meters},
        {"cards.vlive.2.$ctl.gotomarker", cards->ctl[1]->gotomarker},
        {"cards.vlive.1.cfg.playmode", cards->config[0]->playmode},
        {"cards.vlive.2.$stat.markerlist", cards->status[1]->markerlist},
        {"cards.vmadi.$bncstat", cards->vmadi->bncstat},
        {"play.~action_int", engine->playaction},
        {"play.repeat", engine->player->repeat},
        {"rec.$time", engine->recorder->time},
    };
    for (const Case& c : cases) EXPECT_EQ(engine->seek(c.path), c.par) << c.path;
    EXPECT_EQ(cards->vlivecommon.meters->getPos(), 1);
    EXPECT_EQ(cards->rxfifo->getPos(), 1);
    // The member exists, as the line above reads it, but it is not reachable by path.
    EXPECT_EQ(engine->seek("cards.rxfifo"), nullptr);
    EXPECT_EQ(engine->seek("play.libnext"), nullptr);
    // The name table is read one row past the type's position, so the row for position 0 is row 1.
    EXPECT_STREQ(ae::Ccards::cardionames[cards->type->getPos() + 1][1], "VLIVE REC");
}

TEST(SdTimeTexts, ParseAndFormat)
{
    struct Parse
    {
        const char* text;
        unsigned ms;
    };
    // The last field counts hundredths: 00:01:02.03 is 60000 + 2000 + 30 = 62030 ms. The hour may
    // have a leading blank but the text must keep its width, so a one-digit or three-digit hour
    // gives 0. A malformed text can't be told from a true time of zero.
    const Parse parses[] = {
        {"00:01:02.03", 62030},  {"01:00:00.00", 3600000}, {"0:01:02.03", 0}, {"000:01:02.03", 0},
        {"aa:01:02.03", 0},      {"00:01:02.xx", 0},       {"", 0},           {"99999999999", 0},
        {" 1:01:02.03", 3662030}};
    for (const Parse& p : parses) EXPECT_EQ(ae::getTimeFromString(p.text), p.ms) << p.text;
    EXPECT_EQ(ae::getTimeFromString(nullptr), 0u);

    struct Format
    {
        void (*fn)(unsigned, char*);
        unsigned in;
        const char* text;
    };
    // 3723450 ms is 1 h, 2 min, 3 s and 45 hundredths. 360000000 ms is 100 hours, which two digits
    // can't show, and gives zeros. getTimeStringSeconds takes seconds, the other two take
    // milliseconds, and a remaining time of 0 is shown as a dash.
    const Format formats[] = {
        {ae::getTimeString, 3723450, "01:02:03.45"},  {ae::getTimeString, 360000000, "00:00:00.00"},
        {ae::getTimeStringSeconds, 3725, "01:02:05"}, {ae::getRemainingTime, 0, "-"},
        {ae::getRemainingTime, 61000, "00h 01m 01s"}, {ae::getRemainingTime, 3723450, "01h 02m 03s"},
    };
    for (const Format& f : formats)
    {
        char out[16];
        // Filled with a visible character so that a formatter that forgets the terminating zero
        // fails the comparison.
        std::fill(std::begin(out), std::end(out), '#');
        f.fn(f.in, out);
        EXPECT_STREQ(out, f.text) << f.in;
    }
}

namespace
{
// Positions shared by the reported state and the requested control. The values follow from the
// order, stop being 0 and rec 3, so the order must match those parameters.
enum
{
    stop,
    ppause,
    play,
    rec
};

// Works on the second slot: ctl and stat are index 1 of the card arrays, and the tests pass 1 to
// the actions to reach the same slot.
struct SdRecorder : testing::Test
{
    vexotest::ScopedEngine engine;
    ae::Cvexolive_ctl* ctl = engine->cards->ctl[1];
    ae::Cvexolive_stat* stat = engine->cards->status[1];

    SdRecorder()
    {
        ncltest::becomeMessageThread();
        // With this at 0, nextMarker does nothing and prevMarker falls back to the session start,
        // so tests that depend on markers need 1.
        stat->sdstate->setPos(1);
    }

    // Publishes the markers as one open session. The list texts, the list count and the separate
    // marker number are set together, since they have to agree.
    void markersAt(const std::vector<const char*>& times)
    {
        for (size_t i = 0; i < times.size(); i++)
            stat->markerlist->setString(static_cast<unsigned>(i), times[i]);
        stat->markerlist->setCount(static_cast<unsigned>(times.size()));
        stat->markers->setInt(static_cast<int>(times.size()));
        stat->sessions->setInt(1);
        stat->sessionpos->setInt(1);
    }
    // Puts in values that no case here expects as a result, marker position 7 and start time 5.0,
    // so that an action that writes nothing can be recognised.
    void reset()
    {
        ctl->gotomarker->setInt(0);
        ctl->stime->set(5.0f);
        stat->markerpos->setInt(7);
    }
};
} // namespace

// Sessions are walked from high to low: next goes from 3 to 2 and prev from 3 to 4. From position
// 0, where no session is open, next enters at the last one and prev at the first. At either end
// nothing is opened, and recording blocks both.
TEST_F(SdRecorder, SessionsStepWithoutWrapping)
{
    struct Case
    {
        void (*action)(int);
        int from, state;
        int opened; // 0: nothing opened
    };
    const Case cases[] = {{ae::nextSession, 0, stop, 5}, {ae::prevSession, 0, stop, 1},
                          {ae::nextSession, 1, stop, 0}, {ae::prevSession, 5, stop, 0},
                          {ae::nextSession, 3, play, 2}, {ae::prevSession, 3, stop, 4},
                          {ae::nextSession, 3, rec, 0},  {ae::prevSession, 0, rec, 0}};
    stat->sessions->setInt(5);
    for (const Case& c : cases)
    {
        ctl->opensession->setInt(0);
        // Starts at play so that the stop written before opening another session shows.
        ctl->control->setPos(play);
        stat->state->setPos(c.state);
        stat->sessionpos->setInt(c.from);
        c.action(1);
        EXPECT_EQ(ctl->opensession->getPos(), c.opened) << c.from << " " << c.state;
        if (c.opened != 0)
        {
            EXPECT_EQ(stat->sessionpos->getPos(), c.opened);
            EXPECT_EQ(ctl->control->getPos(), stop);
        }
    }
    stat->sessions->setInt(0);
    stat->sessionpos->setInt(0);
    ae::nextSession(1);
    EXPECT_EQ(stat->sessionpos->getPos(), 0);
    // The other slot is untouched.
    EXPECT_EQ(engine->cards->ctl[0]->opensession->getPos(), 0);
}

// While playing, a marker passed 1.5 s or 0.3 s ago is skipped, so repeated presses can move
// further back. At 31.5 s play goes to marker 2, but stop and pause go to marker 3. At 10.3 s no
// earlier marker is left and the session start is taken.
TEST_F(SdRecorder, PrevMarkerSkipsARecentMarkerWhilePlaying)
{
    markersAt({"00:00:10.00", "00:00:20.00", "00:00:30.00"});
    struct Case
    {
        float etime;
        int state, sdstate;
        int marker; // 0: the session start
    };
    const Case cases[] = {{31500.0f, play, 1, 2},
                          {31500.0f, stop, 1, 3},
                          {31500.0f, ppause, 1, 3},
                          {10300.0f, play, 1, 0},
                          {31500.0f, stop, 0, 0}};
    for (const Case& c : cases)
    {
        reset();
        stat->state->setPos(c.state);
        stat->sdstate->setPos(c.sdstate);
        stat->etime->set(c.etime);
        ae::prevMarker(1);
        EXPECT_EQ(stat->markerpos->getPos(), c.marker) << c.etime << " " << c.state;
        // The session start is requested as marker 101 together with a start time of 0. For a real
        // marker the start time stays untouched.
        EXPECT_EQ(ctl->gotomarker->getPos(), c.marker == 0 ? 101 : c.marker);
        EXPECT_EQ(ctl->stime->value.load(), c.marker == 0 ? 0.0f : 5.0f);
    }
    reset();
    // The last case left sdstate at 0, which would otherwise request 101, so the 0 below is owed
    // to the recording state.
    stat->state->setPos(rec);
    ae::prevMarker(1);
    EXPECT_EQ(ctl->gotomarker->getPos(), 0);
}

TEST_F(SdRecorder, NextMarkerSkipsAMarkerWithin50Ms)
{
    markersAt({"00:00:10.00", "00:00:20.00"});
    struct Case
    {
        float etime;
        int sdstate;
        int marker; // 0: nothing happens
    };
    // At 9960 ms marker 1 is only 40 ms ahead and is passed over for marker 2; at 9900 ms it is
    // 100 ms ahead and is taken. At 20000 ms no marker follows.
    const Case cases[] = {{9960.0f, 1, 2}, {9900.0f, 1, 1}, {20000.0f, 1, 0}, {9900.0f, 0, 0}};
    for (const Case& c : cases)
    {
        reset();
        stat->sdstate->setPos(c.sdstate);
        stat->etime->set(c.etime);
        ae::nextMarker(1);
        EXPECT_EQ(ctl->gotomarker->getPos(), c.marker) << c.etime;
        EXPECT_EQ(stat->markerpos->getPos(), c.marker == 0 ? 7 : c.marker) << c.etime;
    }
}

// Both actions hand over the current elapsed time as start time. Editing with marker position 0
// must leave the time and the trigger alone; adding works even while recording.
TEST_F(SdRecorder, EditMarkerNeedsACurrentMarkerAndAddMarkerAlwaysFires)
{
    markersAt({"00:00:10.00"});
    stat->etime->set(12340.0f);
    stat->markerpos->setInt(0);
    ae::editMarker(1);
    EXPECT_EQ(ctl->editmarker->getPos(), 0);
    EXPECT_EQ(ctl->stime->value.load(), 0.0f);
    stat->markerpos->setInt(1);
    ae::editMarker(1);
    EXPECT_EQ(ctl->editmarker->getPos(), 1);
    EXPECT_EQ(ctl->stime->value.load(), 12340.0f);

    stat->state->setPos(rec);
    stat->etime->set(22220.0f);
    ae::addMarker(1);
    EXPECT_EQ(ctl->stime->value.load(), 22220.0f);
    EXPECT_EQ(ctl->setmarker->getPos(), 1);
}

TEST_F(SdRecorder, PlayMarkerReturnsToTheMarkerAfterAPauseWithoutBlocking)
{
    markersAt({"00:00:10.00", "00:00:20.00"});
    stat->markerpos->setInt(2);
    stat->state->setPos(play);
    ctl->control->setPos(play);
    ae::playMarker(1, false);
    // Already playing: the press only remembers the marker.
    EXPECT_EQ(ctl->gotomarker->getPos(), 0);

    // Moved away from the marker's 20 s, so that the elapsed time jumping back to 20000 shows
    // below.
    stat->etime->set(25000.0f);
    const auto before = juce::Time::getMillisecondCounter();
    ae::playMarker(1, true);
    // Back before the return to the marker: the pause is waited out on the message thread's timer.
    EXPECT_EQ(ctl->control->getPos(), ppause);
    EXPECT_EQ(ctl->gotomarker->getPos(), 0);
    ASSERT_TRUE(ncltest::pumpUntil([this] { return ctl->gotomarker->getPos() == 2; }, 30000));
    // Only a lower bound is checked, as a busy machine can lengthen the wait.
    EXPECT_GE(juce::Time::getMillisecondCounter() - before, 450u);
    EXPECT_EQ(stat->etime->value.load(), 20000.0f);

    // Stopped: the press goes to the marker and plays.
    stat->state->setPos(stop);
    ctl->gotomarker->setInt(0);
    stat->markerpos->setInt(1);
    ae::playMarker(1, false);
    EXPECT_EQ(ctl->gotomarker->getPos(), 1);
    EXPECT_EQ(ctl->control->getPos(), play);
    ae::playMarker(1, true);
    ASSERT_TRUE(ncltest::pumpUntil([this] { return ctl->control->getPos() == ppause; }));
    // Longer than the 450 ms bound above, which gives the pending return to the marker time to run
    // while the engine still exists.
    ncltest::pump(700);
}
