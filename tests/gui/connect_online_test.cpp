// Going online and offline against the simulated console.
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "link/MyMessage.h"
#include "link/meter_handler.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_stringlist.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/meter_requests.h"
#include "model/stored_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>

namespace
{
using connecttest::hexDump;

using Phase = ConnectLogic::Phase;

// Takes the editor online against the simulated console and checks each way the connection can go:
// synchronising in either direction, the questions asked, losses, and logic destroyed halfway.
// Most tests set the preferences first, since these decide the direction and whether a question
// comes, then connect and compare hex dumps of both trees or read the console's request log. That
// log grows until "clear" empties it, so tests that look for a new request clear it first. Results
// that cross the link are polled with pumpUntil(), which keeps the message loop running.
class ConnectOnline : public connecttest::ConsoleTest
{
protected:
    // Waits until the console's stored values under path equal the editor's.
    bool consoleEqualsEditor(const std::string& path, int timeoutMs = 20000)
    {
        // An empty path stands for the whole tree, for which the engine itself is the node; other
        // paths are looked up from the engine.
        ncl::Cnode* node =
            path.empty() ? static_cast<ncl::Cnode*>(engine->get()) : (*engine)->seek(path.c_str());
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return console.cmd("bindump " + path) == hexDump(node);
            },
            timeoutMs);
    }

    // Connects and returns the time until the online steps were done, in ms; the longest wait of
    // the message thread meanwhile goes to stall.
    double connect(double& stall)
    {
        logic->setActiveConsole(simConsole());
        connecttest::MessageThreadProbe probe;
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        logic->connect_device();
        const bool done = waitOnline();
        // Read before the probe is finished, so that ending the probe does not count as connection
        // time.
        const double t = juce::Time::getMillisecondCounterHiRes() - t0;
        stall = probe.finish();
        EXPECT_TRUE(done);
        return t;
    }

    // The console's log of what the editor asked for, one request each, oldest first.
    std::vector<std::string> requests()
    {
        std::vector<std::string> lines;
        std::istringstream in(console.cmd("requests"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Whether the console was asked for the values of its whole tree.
    bool consoleGotDataRequest()
    {
        // A request for the whole tree is logged as "data root", while one for a single parameter
        // carries its hash, as requestAt() expects.
        const auto asked = requests();
        return std::find(asked.begin(), asked.end(), "data root") != asked.end();
    }

    // Where the data request of one parameter stands among the console's requests; npos when it is
    // absent.
    static size_t requestAt(const std::vector<std::string>& asked, ncl::Cpar* par)
    {
        // "data ", eight hex digits and the closing zero take 14 of the 24 bytes. The digits are
        // padded with zeros, so a hash of 0x1f is looked for as "data 0000001f".
        char line[24];
        std::snprintf(line, sizeof line, "data %08x", static_cast<unsigned>(par->hash));
        const auto at = std::find(asked.begin(), asked.end(), line);
        return at == asked.end() ? std::string::npos : static_cast<size_t>(at - asked.begin());
    }

    std::vector<ncl::Cpar*> consoleOnlyValues() { return connecttest::consoleOnlyValues(engine->get()); }
};

TEST_F(ConnectOnline, ConsoleToEditorMakesTheEditorEqualToTheConsole)
{
    ASSERT_FALSE(console.cmd("scramble 7 ch").empty());
    ncl::Cnode* channels = (*engine)->seek("ch");
    // The trees must differ before connecting, or the equality checked later would prove no
    // transfer.
    ASSERT_NE(console.cmd("bindump ch"), hexDump(channels));
    // Synchronise without asking, in direction 0, which is console to editor; direction 1 is
    // editor to console.
    setPrefs(true, 0);
    double stall = 0;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    const double online = connect(stall);
    // The channels are awaited first because they were scrambled and their arrival is what gets
    // timed; the whole tree is compared after the clock has been read.
    ASSERT_TRUE(consoleEqualsEditor("ch"));
    const double equal = juce::Time::getMillisecondCounterHiRes() - t0;
    EXPECT_TRUE(consoleEqualsEditor(""));

    EXPECT_EQ(logic->phase(), Phase::online);
    EXPECT_TRUE(CcontrolEngine::isOnline());
    EXPECT_EQ(network()->status->getPos(), 2);
    EXPECT_EQ(network()->sync->getPos(), 1);
    EXPECT_EQ(network()->connect->getPos(), 1);
    EXPECT_STREQ(prefs()->ipaddr->getString(false), "127.0.0.1");
    EXPECT_STREQ(prefs()->ipname->getString(false), "SIM DESK");
    EXPECT_STREQ(network()->console->getString(false), "vexo-rack");
    EXPECT_TRUE(ui.calls.empty()) << "automatic sync asks nothing";
    // In this direction the console-only values are not asked for one by one. The opposite
    // direction has to do so, as the next test checks.
    const auto asked = requests();
    for (ncl::Cpar* par : consoleOnlyValues())
        EXPECT_EQ(requestAt(asked, par), std::string::npos) << par->name;
    EXPECT_EQ(ui.busyShown(), 1) << "only the connect runs under the overlay";
    EXPECT_FALSE(ui.busyNow());
    std::printf(
        "[ connect ] console -> editor: online %.0f ms, equal %.0f ms, longest message-thread wait %.1f ms\n",
        online, equal, stall);
}

TEST_F(ConnectOnline, EditorToConsoleMakesTheConsoleEqualToTheEditor)
{
    // A fixed seed gives the same scrambled values on each run, so a failure can be repeated.
    std::mt19937 rng(9);
    // Start the tree as the editor and the console do, so that every EQ and dynamics model has
    // defined its parameters: the console's are dumped whether the editor defined them or not.
    (*engine)->exec("@");
    (*engine)->wait_idle();
    treedump::scramble((*engine)->seek("ch"), rng, treedump::Texts::set);
    (*engine)->strips[2]->namePar->setString("EDITOR");
    (*engine)->wait_idle();
    ASSERT_NE(console.cmd("bindump ch"), hexDump((*engine)->seek("ch")));
    setPrefs(true, 1);
    double stall = 0;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    const double online = connect(stall);
    // On failure the first differing parameter is named, which says more than two long hex dumps
    // would.
    if (!consoleEqualsEditor("ch"))
        FAIL() << treedump::firstDifference(console.cmd("bindump ch"), (*engine)->seek("ch"));
    const double equal = juce::Time::getMillisecondCounterHiRes() - t0;
    EXPECT_TRUE(consoleEqualsEditor(""));
    EXPECT_STREQ((*engine)->strips[2]->namePar->getString(false), "EDITOR");

    EXPECT_EQ(network()->sync->getPos(), 1);
    const auto asked = requests();
    // The lowest position at which the next request may stand. If one parameter is found at
    // position 4, next becomes 5, and a following one found at 3 fails as out of order.
    size_t next = 0;
    for (ncl::Cpar* par : consoleOnlyValues())
    {
        SCOPED_TRACE(par->name);
        const size_t at = requestAt(asked, par);
        ASSERT_NE(at, std::string::npos);
        EXPECT_GE(at, next) << "asked out of order";
        next = at + 1;
    }
    // One overlay more than in the other direction, because writing the editor's tree to the
    // console is a second busy step after the connect.
    EXPECT_EQ(ui.busyShown(), 2) << "the connect and the dump run under the overlay";
    EXPECT_FALSE(ui.busyNow());
    std::printf(
        "[ connect ] editor -> console: online and dumped %.0f ms, equal %.0f ms, longest message-thread "
        "wait %.1f ms\n",
        online, equal, stall);
}

// The console's lists travel as definition records: the play list on going online, a recorder list
// when the editor asks for it.
TEST_F(ConnectOnline, PlayListAndRecorderListsComeFromTheConsole)
{
    // Both lists are stored on the console before the editor connects, so whatever the editor
    // shows of them must have come over the link. An empty answer means that the command was
    // taken.
    ASSERT_EQ(console.cmd("list play.$songs INTRO WALK-IN OUTRO"), "");
    ASSERT_EQ(console.cmd("list cards.vlive.2.$stat.markerlist 00:00:10.00 00:01:00.00"), "");
    ae::Caudioplayer* player = (*engine)->player;
    auto* markers = dynamic_cast<ae::Cstringlist*>((*engine)->seek("cards.vlive.2.$stat.markerlist"));
    ASSERT_NE(markers, nullptr);
    setPrefs(true, 0);
    double stall = 0;
    connect(stall);

    ASSERT_TRUE(guitest::pumpUntil([&] { return player->updated->getPos() == 1; }, 20000));
    // The fourth, empty name lies one past the end of the console's three songs: reading there
    // gives an empty name, and the count stays at 3.
    const char* const names[] = {"INTRO", "WALK-IN", "OUTRO", ""};
    for (unsigned i = 0; i < 4; i++) EXPECT_STREQ(player->song(i).name, names[i]) << i;
    EXPECT_EQ(player->count(), 3u) << "the list is as long as the console's";
    EXPECT_STREQ(player->songs->getEnum(1, true), "WALK-IN");
    EXPECT_EQ(markers->count(), 0u) << "asked for before the editor wanted it";

    markers->getNewStringList();
    ASSERT_TRUE(guitest::pumpUntil([&] { return markers->count() == 2; }, 20000));
    EXPECT_EQ(markers->entry(0), "00:00:10.00");
    EXPECT_EQ(markers->entry(1), "00:01:00.00");
    // The list of the other card stays empty, so the answer reached the list that asked and not
    // its neighbour.
    EXPECT_EQ(dynamic_cast<ae::Cstringlist*>((*engine)->seek("cards.vlive.1.$stat.markerlist"))->count(), 0u);
}

TEST_F(ConnectOnline, AnswersToTheSyncQuestion)
{
    const struct
    {
        ConnectLogic::SyncAnswer answer;
        // The answer to the second question, which is put only when the editor is about to
        // overwrite the console.
        bool confirm;
        // In the first two cases the stored direction starts opposite to the expected one, so the
        // change is visible. The last two expect it to stay: a declined overwrite keeps 0 and no
        // synchronisation keeps 1.
        int syncdirBefore;
        std::vector<std::string> asked;
        int syncdir;
        int sync;
        int busyShown;
    } cases[] = {
        {ConnectLogic::mixerToPc, true, 1, {"sync?"}, 0, 1, 1},
        {ConnectLogic::pcToMixer, true, 0, {"sync?", "pc->mixer?"}, 1, 1, 2},
        {ConnectLogic::pcToMixer, false, 0, {"sync?", "pc->mixer?"}, 0, 0, 1},
        {ConnectLogic::noSync, true, 1, {"sync?"}, 1, 0, 1},
    };
    // Going offline joins the link's reader; how long that holds the message thread is reported.
    std::vector<double> offlineTimes;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        ui.restart();
        ui.syncAnswer = c.answer;
        ui.confirm = c.confirm;
        synchronised = 0;
        setPrefs(false, c.syncdirBefore);
        network()->status->setPos(1);
        // Drops the requests of the case before; a "data root" left from the first case would
        // otherwise be found in the later ones.
        console.cmd("clear");
        double stall = 0;
        connect(stall);
        EXPECT_EQ(ui.calls, c.asked);
        EXPECT_EQ(prefs()->syncdir->getPos(), c.syncdir);
        EXPECT_EQ(network()->sync->getPos(), c.sync);
        EXPECT_EQ(ui.busyShown(), c.busyShown);
        EXPECT_EQ(logic->phase(), Phase::online);
        // The whole tree is asked for only when the console's values are to be taken over; the
        // other three cases must not ask for it.
        EXPECT_EQ(consoleGotDataRequest(), c.answer == ConnectLogic::mixerToPc);
        const double offline = connecttest::heldMs([&] { logic->gooffline(); });
        offlineTimes.push_back(offline);
        std::printf("[ connect ] going offline took %.1f ms on the message thread\n", offline);
        // Checked without pumping, so gooffline() has to finish its work before it returns.
        EXPECT_EQ(logic->phase(), Phase::offline);
        EXPECT_FALSE(CcontrolEngine::isOnline());
        EXPECT_EQ(network()->sync->getPos(), 0);
        EXPECT_EQ(network()->connect->getPos(), 0);
        EXPECT_EQ(network()->status->getPos(), 1);
        guitest::pump(50);
    }
    std::sort(offlineTimes.begin(), offlineTimes.end());
    // With four sorted times the index is 2, the third smallest, which is the upper of the two
    // middle values.
    std::printf("[ connect ] going offline: median %.1f ms on the message thread\n",
                offlineTimes[offlineTimes.size() / 2]);
}

TEST_F(ConnectOnline, ConsoleThatClosesTakesTheEditorOffline)
{
    const struct
    {
        bool autoconnect;
        bool showdisconnect;
        bool answerReconnect;
        std::vector<std::string> shown;
        // With automatic connection on, the flag is set whether or not the loss is shown. With it
        // off, only the user's yes sets it, so a loss that is not shown leaves it at 0.
        int tryreconnect;
    } cases[] = {
        {true, true, false, {"lost, auto"}, 1},
        {true, false, false, {}, 1},
        {false, true, true, {"lost, reconnect?"}, 1},
        {false, true, false, {"lost, reconnect?"}, 0},
        {false, false, false, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        ui.restart();
        ui.reconnect = c.answerReconnect;
        synchronised = 0;
        setPrefs(true, 0, c.autoconnect, c.showdisconnect);
        CE->local->tryreconnect->setPos(0);
        // The case before ended with status 0, the empty discovery list, and connect_device() does
        // not start without a listed console.
        network()->status->setPos(1);
        double stall = 0;
        connect(stall);
        ASSERT_EQ(logic->phase(), Phase::online);
        guitest::pump(100);
        (*engine)->wait_idle();
        // Dumped after the pump and the wait, so that values still arriving from the console are
        // not mistaken later for a change caused by the loss.
        const std::string state = hexDump(engine->get());

        console.cmd("close");
        ASSERT_TRUE(guitest::pumpUntil([&] { return logic->phase() == Phase::offline; }, 10000));
        guitest::pump(50);
        EXPECT_EQ(ui.calls, c.shown);
        EXPECT_EQ(CE->local->tryreconnect->getPos(), c.tryreconnect);
        EXPECT_FALSE(CcontrolEngine::isOnline());
        EXPECT_EQ(network()->status->getPos(), 0) << "the discovery list starts again";
        EXPECT_EQ(network()->connect->getPos(), 0);
        EXPECT_EQ(network()->sync->getPos(), 0);
        (*engine)->wait_idle();
        EXPECT_EQ(hexDump(engine->get()), state) << "the editor's state is kept";
    }
}

// Online, a meter packet counts only when it comes from the connected console's address: another
// host on the network can neither paint the meters nor keep a silent console's connection alive.
TEST_F(ConnectOnline, MetersComeOnlyFromTheConnectedConsole)
{
    setPrefs(true, 0);
    double stall = 0;
    connect(stall);
    ASSERT_EQ(logic->phase(), Phase::online);
    ASSERT_NE(ruv::mtr, nullptr);
    const auto& level = engine->get()->strips[0]->levels[0][0];
    // Real packets must move the meter first. Otherwise a foreign packet could seem refused merely
    // because the meter was not yet being delivered. The request is renewed on each poll.
    ASSERT_TRUE(guitest::pumpUntil(
        [&]
        {
            ruv::requestMeter(0, 0, false);
            return level > -30720;
        },
        30000));
    const struct
    {
        const char* sender;
        bool applied;
    } cases[] = {{"127.0.0.2", false}, {"192.0.2.7", false}, {"127.0.0.1", true}};
    // Raised before each use, so the cases send 1001, 1002 and 1003, and a level left by one case
    // cannot pass for the mark of another.
    int16_t mark = 1000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sender);
        ++mark;
        const unsigned id = ruv::mtr->getRequestId();
        juce::MemoryBlock bytes;
        // The packet begins with the current request id, highest byte first: 0x01020304 goes out
        // as 01 02 03 04. It is read afresh for each case.
        const unsigned char head[4] = {static_cast<unsigned char>(id >> 24),
                                       static_cast<unsigned char>(id >> 16),
                                       static_cast<unsigned char>(id >> 8), static_cast<unsigned char>(id)};
        bytes.append(head, 4);
        // Every value the mark, wherever the subscription puts strip 1.
        for (int i = 0; i < ruv::MeterHandler::maxValues; ++i)
        {
            // Values are two bytes, high byte first: 1001 is 0x03E9 and goes out as 03 E9.
            const unsigned char value[2] = {static_cast<unsigned char>(mark >> 8),
                                            static_cast<unsigned char>(mark)};
            bytes.append(value, 2);
        }
        // Handed over as the UDP reader does, but without a pump, so no packet of the console comes
        // between.
        ruv::svr->handleMessage(MyMessage(MyMessage::datagram, bytes, c.sender));
        EXPECT_EQ(level == mark, c.applied);
    }
}

TEST_F(ConnectOnline, ConsoleThatStopsAnsweringTakesTheEditorOfflineAfterTheMeterTimeOut)
{
    // Automatic connection is off and the loss is shown, so the user is asked; the yes prepared on
    // the next line is what sets tryreconnect to 1 at the end.
    setPrefs(true, 0, false, true);
    ui.reconnect = true;
    double stall = 0;
    connect(stall);
    ASSERT_EQ(logic->phase(), Phase::online);
    guitest::pump(300);
    (*engine)->wait_idle();
    const std::string state = hexDump((*engine)->seek("ch"));

    const double t0 = juce::Time::getMillisecondCounterHiRes();
    console.freeze(true);
    // Freezing sends no close, so it is the missing meter packets that have to end the connection
    // here.
    ASSERT_TRUE(guitest::pumpUntil([&] { return logic->phase() == Phase::offline; }, 30000));
    const double lostAfter = juce::Time::getMillisecondCounterHiRes() - t0;
    // Online while the meter time-out runs: it counts from the last meter packet, which came at most
    // a few packets before the console froze.
    EXPECT_GE(lostAfter, ruv::MeterHandler::timeoutMs / 2);
    console.freeze(false);
    guitest::pump(50);
    EXPECT_EQ(ui.calls, std::vector<std::string>{"lost, reconnect?"});
    EXPECT_EQ(CE->local->tryreconnect->getPos(), 1);
    EXPECT_FALSE(CcontrolEngine::isOnline());
    EXPECT_EQ(network()->status->getPos(), 0);
    EXPECT_EQ(hexDump((*engine)->seek("ch")), state);
    std::printf("[ connect ] silent console detected after %.0f ms\n", lostAfter);
}

TEST_F(ConnectOnline, ConsoleModelFollowsTheConsoleWhileOnline)
{
    setPrefs(true, 0);
    // Starts from a value other than the expected 1, so that reaching 1 shows the console's
    // answer. In this test 1 goes with "vexo-rack" and 2 with "vexo-compact".
    prefs()->vexoModel->setPos(0);
    double stall = 0;
    connect(stall);
    EXPECT_TRUE(guitest::pumpUntil([&] { return prefs()->vexoModel->getPos() == 1; }, 10000))
        << "the chosen console is a rack";
    guitest::pump(100);
    EXPECT_EQ(prefs()->vexoModel->getPos(), 1) << "the model request text moves nothing";
    ASSERT_FALSE(console.cmd("exec $syscfg.$cnsmdl=vexo-compact").empty());
    EXPECT_TRUE(guitest::pumpUntil([&] { return prefs()->vexoModel->getPos() == 2; }, 10000));
    logic->gooffline();
    // Offline the direction turns round: the parameter is the source and the model text follows
    // it, here from compact back to rack.
    prefs()->vexoModel->setPos(1);
    EXPECT_TRUE(guitest::pumpUntil(
        [&] { return juce::String((*engine)->syscfg->cnsmdl->getString(false)) == "vexo-rack"; }, 10000))
        << "offline, the model text follows the chosen model";
}

TEST_F(ConnectOnline, ModelChosenJustBeforeConnectingStaysWithTheConsole)
{
    setPrefs(true, 0);
    prefs()->vexoModel->setPos(2);
    // Lets the text for model 2 settle first, so that the choice made below is the one change
    // still untold when the connection is opened.
    ASSERT_TRUE(guitest::pumpUntil(
        [&] { return juce::String((*engine)->syscfg->cnsmdl->getString(false)) == "vexo-compact"; }));
    logic->setActiveConsole(simConsole());
    // The console reads nothing meanwhile: no answer of its own moves the model.
    console.cmd("pause");
    prefs()->vexoModel->setPos(0);
    logic->connect_device();
    // As on a loaded machine: the connection stands before the message thread hears of the choice,
    // so the model text written for it is told after the editor went online.
    for (int i = 0; i < 2000 && console.cmd("stats").find("connected=1") == std::string::npos; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Going online ends once the console has answered.
    console.cmd("resume");
    ASSERT_TRUE(waitOnline());
    guitest::pump(300);
    EXPECT_EQ(prefs()->vexoModel->getPos(), 1) << "the editor's own model text is no word from the console";
}

TEST_F(ConnectOnline, SynchronizeButtonOnlyWhileOnline)
{
    setPrefs(true, 0);
    // Offline the call must leave the sync flag at 0; the same call is repeated below with a
    // connection.
    logic->synchronize();
    EXPECT_EQ(network()->sync->getPos(), 0);
    double stall = 0;
    connect(stall);
    // The automatic synchronisation has already set this flag and logged a data request. Both are
    // reset so that what is seen afterwards comes from the button's call.
    network()->sync->setPos(0);
    console.cmd("clear");
    logic->synchronize();
    EXPECT_EQ(network()->sync->getPos(), 1);
    EXPECT_TRUE(guitest::pumpUntil([&] { return consoleGotDataRequest(); }));
}

} // namespace

namespace
{
TEST_F(ConnectOnline, GoingOfflineWhileConnectingLeavesNoConnection)
{
    setPrefs(true, 0);
    logic->setActiveConsole(simConsole());
    std::vector<Phase> phases;
    // Keeps each phase change in order, so a short online phase between connecting and offline
    // would show up as a third entry.
    logic->onPhaseChanged = [&](Phase p) { phases.push_back(p); };
    logic->connect_device();
    ASSERT_EQ(logic->phase(), Phase::connecting);
    logic->gooffline();
    // The connect finishes on its worker; its connection is closed, not used.
    guitest::pump(800);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::connecting, Phase::offline}));
    EXPECT_FALSE(CcontrolEngine::isOnline());
    EXPECT_EQ(network()->status->getPos(), 1);
    EXPECT_TRUE(ruv::connectedAddress().isEmpty());
    EXPECT_EQ(synchronised, 0);
    EXPECT_FALSE(ui.busyNow());
    // A new attempt works as usual.
    network()->status->setPos(1);
    logic->connect_device();
    EXPECT_TRUE(waitOnline());
    EXPECT_EQ(ruv::connectedAddress(), "127.0.0.1");
}
} // namespace

namespace
{
TEST_F(ConnectOnline, LogicThatGoesWhileConnectingOrDumpingLeavesNothingBehind)
{
    setPrefs(true, 1);
    // The logic is destroyed at different moments: with 0 almost at once after connect_device(),
    // with 60 and 120 ms as far into connecting or dumping as the machine has come.
    for (int waitMs : {0, 60, 120})
    {
        SCOPED_TRACE(waitMs);
        network()->status->setPos(1);
        logic->setActiveConsole(simConsole());
        logic->connect_device();
        guitest::pump(waitMs);
        logic.reset();
        // Posted completions and delayed steps of the old logic find it gone.
        guitest::pump(300);
        logic = std::make_unique<ConnectLogic>();
        logic->hasRows = [] { return true; };
        // The link and the online flag do not belong to the logic object and can outlast it, so
        // they are reset by hand before the next round.
        ruv::disconnectConsole();
        CcontrolEngine::setOnline(false);
        guitest::pump(20);
    }
    EXPECT_EQ(synchronised, 0);
}
} // namespace

namespace
{
TEST_F(ConnectOnline, AnswerAfterTheConnectionWentDoesNothing)
{
    // Automatic synchronisation is off so that the question comes up, and automatic connection and
    // the loss box are off so that the close brings neither a new connection nor a second
    // question.
    setPrefs(false, 0, false, false);
    ui.holdSyncQuestion = true;
    logic->setActiveConsole(simConsole());
    logic->connect_device();
    ASSERT_TRUE(guitest::pumpUntil([&] { return ui.heldSyncAnswer != nullptr; }, 10000));
    console.cmd("close");
    ASSERT_TRUE(guitest::pumpUntil([&] { return logic->phase() == Phase::offline; }, 10000));
    console.cmd("clear");
    // With a connection, this answer would request the whole tree and set the sync flag. Given
    // after the loss, it must do neither, which the cleared log and the flag show.
    ui.heldSyncAnswer(ConnectLogic::mixerToPc);
    guitest::pump(200);
    EXPECT_EQ(network()->sync->getPos(), 0);
    EXPECT_EQ(synchronised, 0);
    EXPECT_FALSE(consoleGotDataRequest());
    EXPECT_EQ(logic->phase(), Phase::offline);
}
} // namespace
