/*
 * Checks a connector that carries numbered channels over one byte stream, in both directions. On
 * the way out, blocks passed to data_tx are escaped, joined behind a channel selector and
 * collected until a flush or a full buffer makes them due, then written by a separate sender. The
 * tests read those writes back from a recorder that can also hold a write open, which makes a slow
 * peer repeatable. On the way in, slices go to receive and come out as pairs of channel and byte.
 * The selected channel is state on both sides, so several tests check that a connection change
 * clears it.
 */
#include "link/sim/sim_framing.h"
#include "link_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>

using linktest::Bytes;
using linktest::RecordingConnector;

namespace
{
struct Send
{
    int channel;
    Bytes data;
};

// Each entry of sends is one data_tx call, so a case can place a block boundary exactly where it
// matters; wire is the single write expected after one flush.
struct TxCase
{
    const char* name;
    std::vector<Send> sends;
    Bytes wire;
};

TEST(VexoConnectorTx, StuffsAndSelectsAsTheConsoleExpects)
{
    // A DF in the data gets a DE after it when the next byte is D0 to DE or when the call ends
    // there, because DF D0 to DF DD would read as a selector and DF DE as an escaped DF. Before
    // other bytes it goes bare. In DF DF D5 the first DF is followed by DF and stays as it is,
    // while the second is followed by D5, so the wire is DF D1, then DF DF DE D5.
    const TxCase cases[] = {
        {"plain bytes around a DF", {{1, {0x41, 0xDF, 0x42}}}, {0xDF, 0xD1, 0x41, 0xDF, 0x42}},
        {"DF before a selector byte", {{1, {0xDF, 0xD5}}}, {0xDF, 0xD1, 0xDF, 0xDE, 0xD5}},
        {"DF at the end of a call is closed", {{1, {0xDF}}, {1, {0xD5}}}, {0xDF, 0xD1, 0xDF, 0xDE, 0xD5}},
        {"DF DF before a selector byte", {{1, {0xDF, 0xDF, 0xD5}}}, {0xDF, 0xD1, 0xDF, 0xDF, 0xDE, 0xD5}},
        {"DF before DE", {{1, {0xDF, 0xDE}}}, {0xDF, 0xD1, 0xDF, 0xDE, 0xDE}},
        {"DF before a byte above DF", {{1, {0xDF, 0xE0}}}, {0xDF, 0xD1, 0xDF, 0xE0}},
        {"same channel twice, one selector", {{3, {0x01}}, {3, {0x02}}}, {0xDF, 0xD3, 0x01, 0x02}},
        {"channel 0 is selected too", {{0, {0x07}}}, {0xDF, 0xD0, 0x07}},
        {"empty block still selects", {{1, {}}}, {0xDF, 0xD1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingConnector con;
        for (const auto& s : c.sends) con.data_tx(s.channel, s.data.data(), static_cast<int>(s.data.size()));
        con.data_tx_flush();
        const auto frames = con.writes(1);
        // Stops the test here on a wrong count, since frames[0] would be out of range if nothing
        // was written.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], c.wire);
    }
}

// What waits when a write is due leaves together, whatever channels it is on.
TEST(VexoConnectorTx, ChannelSwitchesShareOneWrite)
{
    RecordingConnector con;
    const Bytes ten(10, 0x11);
    con.data_tx(1, ten.data(), 10);
    const unsigned char x = 0x22;
    con.data_tx(3, &x, 1);
    con.data_tx_flush();
    // Gives a second write time to show up, so the count of one also proves that the channel
    // switch did not split the data.
    juce::Thread::sleep(20);
    const auto frames = con.writes(1);
    ASSERT_EQ(frames.size(), 1u);
    const Bytes expected{0xDF, 0xD1, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                         0x11, 0x11, 0x11, 0x11, 0xDF, 0xD3, 0x22};
    EXPECT_EQ(frames[0], expected);
}

// A stream of small flushed changes during a write that takes long (a slow console) leaves in one
// more write, not one write each queued behind the other.
TEST(VexoConnectorTx, BlocksFlushedDuringAWriteLeaveTogether)
{
    RecordingConnector con;
    con.hold();
    const Bytes first(10, 0x11);
    con.data_tx(1, first.data(), 10);
    con.data_tx_flush();
    // The first block must already be in the held write; flushed blocks added before that could
    // join it and the second write would come out short.
    ASSERT_TRUE(con.waitForWriteToStart());
    Bytes later;
    // Twenty blocks of 5 bytes, filled with 0x20 up to 0x33, make 100 bytes. The second write
    // carries no selector because channel 1 is still selected.
    for (unsigned char i = 0; i < 20; i++)
    {
        const Bytes block(5, static_cast<unsigned char>(0x20 + i));
        con.data_tx(1, block.data(), 5);
        con.data_tx_flush();
        later.insert(later.end(), block.begin(), block.end());
    }
    con.release();
    auto frames = con.writes(2);
    juce::Thread::sleep(20);
    frames = con.writes(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], later);
}

// One write every 2 ms, counted from the start of the previous one: never sooner. (That a write
// which took longer is followed at once, not after a further pause, is a figure of
// BM_SenderPacingAfterLongWrites.) The recorder sees a write begin a moment after the sender took
// its time, so a sender thread put aside by a busy machine in that moment shows the next gap short
// by as long as it waited; a sender that paces wrongly shows short gaps every time, so each case
// passes when one of a few runs keeps every gap.
TEST(VexoConnectorTx, WritesArePacedFromTheStartOfThePreviousOne)
{
    struct PaceCase
    {
        int writeMs;
    };
    // One run without a short gap is enough to pass; the failure is added only when the last run
    // also had one, with the gaps of all the runs listed.
    constexpr int runs = 5;
    for (const PaceCase c : {PaceCase{0}, PaceCase{5}})
    {
        SCOPED_TRACE(c.writeMs);
        std::string shortGaps;
        for (int run = 0; run < runs; run++)
        {
            RecordingConnector con;
            con.writeMs = c.writeMs;
            // The selector DF D1 takes 2 bytes, so 8398 bytes of data make 8400 on the wire: six
            // full buffers of 1400, which leave without a flush.
            const Bytes data(6 * 1400 - 2, 0x33);
            con.data_tx(1, data.data(), static_cast<int>(data.size()));
            ASSERT_EQ(con.writes(6).size(), 6u);
            const auto t = con.timings();
            std::string gaps;
            for (size_t k = 1; k < t.size(); k++)
            {
                const auto gap =
                    std::chrono::duration_cast<std::chrono::microseconds>(t[k].start - t[k - 1].start);
                // The 50 us below 2 ms are tolerance for the measurement.
                if (gap < std::chrono::microseconds(1950))
                    gaps += " write " + std::to_string(k) + " after " + std::to_string(gap.count()) + " us;";
            }
            if (gaps.empty()) break;
            shortGaps += "\nrun " + std::to_string(run) + ":" + gaps;
            if (run == runs - 1) ADD_FAILURE() << "a write came sooner than 2 ms in every run:" << shortGaps;
        }
    }
}

TEST(VexoConnectorTx, AQueueBeyondItsLimitEndsTheConnectionAndIsFreed)
{
    linktest::LockedCapture capture;
    RecordingConnector con;
    con.hold();
    const Bytes chunk(64 * 1024, 0x41);
    size_t sent = 0;
    // The held write keeps the queue from draining, and the loop offers over one chunk more than
    // the limit, so the overflow must happen before it ends.
    for (; sent <= ruv::VexoConnector::txQueueLimit + chunk.size(); sent += chunk.size())
        con.data_tx(1, chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_STREQ(con.lossReason(), ruv::VexoConnector::queueFull);
    EXPECT_EQ(con.queuedBytes(), 0u);
    EXPECT_NE(capture.get().find("connection ended"), std::string::npos);
    // Dropped until the next connection.
    con.data_tx(1, chunk.data(), 10);
    EXPECT_EQ(con.queuedBytes(), 0u);
    con.release();
    con.connectionMade();
    con.data_tx(1, chunk.data(), 10);
    // Ten bytes of data and a new DF D1: the new connection starts with no channel selected.
    EXPECT_EQ(con.queuedBytes(), 12u);
}

// The reader's answers wait while the queue is full, and give up when the connection goes.
TEST(VexoConnectorTx, AnswersWaitForRoomUntilTheConnectionGoes)
{
    // Port 0 lets the system pick a free port, which getBoundPort then reports.
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    RecordingConnector con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", listener.getBoundPort(), 500));
    std::unique_ptr<juce::StreamingSocket> console(listener.waitForNextConnection());
    const Bytes big(ruv::VexoConnector::answerRoom + 20000, 0x41);
    auto answerWaits = [&](const std::function<void()>& letGo, int expected)
    {
        con.hold();
        con.data_tx(1, big.data(), static_cast<int>(big.size()));
        con.data_tx_flush();
        // -1 means the thread is still waiting, 1 that waitForRoom found room and 0 that it gave
        // up.
        std::atomic<int> result{-1};
        std::thread answer([&] { result = con.waitForRoom() ? 1 : 0; });
        juce::Thread::sleep(50);
        EXPECT_EQ(result.load(), -1) << "the answer went ahead of a full queue";
        letGo();
        // Joining first makes sure the thread has stored its result before it is compared.
        answer.join();
        EXPECT_EQ(result.load(), expected);
    };
    answerWaits([&] { con.release(); }, 1);
    answerWaits([&] { con.abortWaits(); }, 0);
    // The second case ended its wait with the write still held, so it has to be let go before
    // disconnecting.
    con.release();
    con.disconnect(1000, TcpConnection::silently);
}

// With the selector, 1400 bytes of data become 1402 on the wire. The first 1400 go without a
// flush, and the last two data bytes stay behind until data_tx_flush sends them.
TEST(VexoConnectorTx, FullBufferIsWrittenAtOnce)
{
    RecordingConnector con;
    const Bytes data(1400, 0x33);
    con.data_tx(1, data.data(), 1400);
    auto frames = con.writes(1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), 1400u);
    EXPECT_EQ(frames[0][0], 0xDF);
    EXPECT_EQ(frames[0][1], 0xD1);
    con.data_tx_flush();
    frames = con.writes(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], (Bytes{0x33, 0x33}));
}

// The peer may have forgotten the channel, so the same channel as before still needs its DF D1 in
// the first write after the loss.
TEST(VexoConnectorTx, AfterAConnectionChangeTheSelectorIsSentAgain)
{
    RecordingConnector con;
    const unsigned char x = 0x44;
    con.data_tx(1, &x, 1);
    con.data_tx_flush();
    ASSERT_EQ(con.writes(1).size(), 1u);
    con.connectionLost();
    con.data_tx(1, &x, 1);
    con.data_tx_flush();
    const auto frames = con.writes(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], (Bytes{0xDF, 0xD1, 0x44}));
}

// The byte is still unflushed when the connection goes; the flush that follows must find nothing
// left to write.
TEST(VexoConnectorTx, BufferedBytesAreDroppedByALostConnection)
{
    RecordingConnector con;
    const unsigned char x = 0x45;
    con.data_tx(1, &x, 1);
    con.connectionLost();
    con.data_tx_flush();
    juce::Thread::sleep(20);
    EXPECT_TRUE(con.writes().empty());
}

TEST(VexoConnectorTx, WritesWithoutASocketReportTheError)
{
    linktest::LockedCapture capture;
    {
        ruv::VexoConnector con;
        const unsigned char x = 0x46;
        con.data_tx(1, &x, 1);
        con.data_tx_flush();
        // The report comes from the sender at a time of its own, so this polls until some text
        // arrives, for about 30 seconds at the least before giving up.
        for (int i = 0; i < 30000 && capture.get().empty(); i++) juce::Thread::sleep(1);
    }
    EXPECT_EQ(capture.get(), "SOCKET ERROR: 0!\n");
}

// Each chunk is one receive call, standing for one read from the socket; delivered lists the
// expected channel and byte pairs in order.
struct RxCase
{
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<std::pair<int, unsigned char>> delivered;
};

TEST(VexoConnectorRx, UnstuffsAndSplitsByChannel)
{
    // The decoder has to keep a pending DF between calls: in 41 DF, then D1 42, the 41 is dropped
    // because no channel is selected yet, the DF waits, D1 completes the selector and 42 arrives
    // on channel 1.
    const RxCase cases[] = {
        {"selector and data", {{0xDF, 0xD1, 0x41}}, {{1, 0x41}}},
        {"selector split across reads", {{0x41, 0xDF}, {0xD1, 0x42}}, {{1, 0x42}}},
        {"bytes before a selector are dropped", {{0x41, 0x42, 0xDF, 0xD3, 0x43}}, {{3, 0x43}}},
        {"DF DE is a literal DF, not channel 14", {{0xDF, 0xD1, 0xDF, 0xDE, 0x41}}, {{1, 0xDF}, {1, 0x41}}},
        {"DF DE as the first bytes selects nothing", {{0xDF, 0xDE, 0x41}}, {}},
        {"DF DF DE D5", {{0xDF, 0xD1, 0xDF, 0xDF, 0xDE, 0xD5}}, {{1, 0xDF}, {1, 0xDF}, {1, 0xD5}}},
        {"DF before an ordinary byte", {{0xDF, 0xD1, 0xDF, 0x41}}, {{1, 0xDF}, {1, 0x41}}},
        {"DF before a byte above DF", {{0xDF, 0xD2, 0xDF, 0xE5}}, {{2, 0xDF}, {2, 0xE5}}},
        {"channel 13 is the last selector", {{0xDF, 0xDD, 0x01}}, {{13, 0x01}}},
        {"switching channels",
         {{0xDF, 0xD1, 0x01, 0xDF, 0xD3, 0x02, 0xDF, 0xD1, 0x03}},
         {{1, 1}, {3, 2}, {1, 3}}},
        {"escape split across reads", {{0xDF, 0xD1, 0xDF}, {0xDE}}, {{1, 0xDF}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingConnector con;
        for (const auto& chunk : c.chunks) con.receive(chunk.data(), chunk.size());
        EXPECT_EQ(con.received, c.delivered);
    }
}

// Without the reset, the 0x41 would be delivered on channel 1, which was selected before the
// connection was made.
TEST(VexoConnectorRx, ConnectionMadeForgetsTheSelectedChannel)
{
    RecordingConnector con;
    const Bytes select{0xDF, 0xD1};
    con.receive(select.data(), select.size());
    con.connectionMade();
    const unsigned char x = 0x41;
    con.receive(&x, 1);
    EXPECT_TRUE(con.received.empty());
}

// Random blocks rich in DF and D0..DE, on random channels, through the editor's sender and back
// through its receiver in random slices; the console's own framer must produce the same bytes.
TEST(VexoConnectorRoundTrip, RandomBlocksSurviveStuffingAndSlicing)
{
    // A fixed seed repeats the same blocks and slices on each run, so a failing round can be
    // reproduced.
    std::mt19937 rng(1234);
    const unsigned char special[] = {0xDF, 0xD0, 0xD1, 0xD5, 0xDD, 0xDE, 0xDF, 0xE0, 0x00, 0x41};
    for (int round = 0; round < 40; round++)
    {
        SCOPED_TRACE(round);
        RecordingConnector tx;
        std::vector<std::pair<int, unsigned char>> sent;
        Bytes consoleWire;
        vexosim::Framer framer;
        const int blocks = 1 + static_cast<int>(rng() % 20);
        for (int b = 0; b < blocks; b++)
        {
            // Channels run from 0 to 13, as DF DE is the escape and cannot select a fourteenth.
            const int channel = static_cast<int>(rng() % 14);
            // Lengths run from 0 to 299; an empty block adds no data but can still put a selector
            // on the wire.
            Bytes data(rng() % 300);
            for (auto& v : data)
                v = rng() % 2 ? special[rng() % sizeof(special)] : static_cast<unsigned char>(rng());
            tx.data_tx(channel, data.data(), static_cast<int>(data.size()));
            framer.encode(channel, data.data(), static_cast<int>(data.size()), consoleWire);
            for (auto v : data) sent.emplace_back(channel, v);
        }
        tx.data_tx_flush();
        const Bytes wire = tx.bytes(consoleWire.size());
        ASSERT_EQ(wire, consoleWire);

        RecordingConnector rx;
        std::vector<std::pair<int, unsigned char>> viaConsole;
        vexosim::Deframer deframer([&](int ch, unsigned char v) { viaConsole.emplace_back(ch, v); });
        for (size_t pos = 0; pos < wire.size();)
        {
            // Slices of 1 to 64 bytes, cut to what is left, can fall inside a selector or an
            // escape, so both decoders must carry their state across calls.
            const size_t n = std::min(wire.size() - pos, static_cast<size_t>(1 + rng() % 64));
            rx.receive(wire.data() + pos, n);
            deframer.feed(wire.data() + pos, static_cast<int>(n));
            pos += n;
        }
        EXPECT_EQ(rx.received, sent);
        EXPECT_EQ(viaConsole, sent);
    }
}

} // namespace
