/*
 * Checks a TCP client connection against a real listener on the loopback interface, with the test
 * playing the console. A test connects a recorder to the peer's port, accepts the other end where
 * it needs it, and then writes, closes or stops reading there. The callbacks arrive on another
 * thread and are logged under a lock, while the test polls copies of that log. In posted mode they
 * run on the message thread instead, so the test has to pump messages to see them.
 */
#include "core/ncl_test_util.h"
#include "core/thread_wakeups.h"
#include "link/TcpConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
class Recorder : public TcpConnection
{
public:
    explicit Recorder(bool posted = false) : TcpConnection(posted) {}
    // Disconnects here and not in the base class, because a callback still running would use the
    // lock and logs below, which are destroyed before the base destructor runs. The silent form
    // keeps the teardown from logging a loss.
    ~Recorder() override { disconnect(4000, silently); }

    void connectionMade() override { push("made"); }
    void connectionLost() override { push("lost"); }
    void messageReceived(const juce::MemoryBlock& block) override
    {
        // Set only when data arrives, so it stays 0 until the first block. In posted mode this is
        // the message thread's id.
        readerTid = ncltest::currentTid();
        const juce::ScopedLock sl(lock);
        blocks.push_back(block);
        if (juce::MessageManager::getInstance()->isThisTheMessageThread()) onMessageThread++;
    }

    std::vector<std::string> events()
    {
        const juce::ScopedLock sl(lock);
        return log;
    }
    std::vector<juce::MemoryBlock> received()
    {
        const juce::ScopedLock sl(lock);
        return blocks;
    }
    // Tests wait for a byte count and not for blocks, since TCP may split or join what one write
    // sent.
    size_t receivedBytes()
    {
        size_t n = 0;
        for (const auto& b : received()) n += b.getSize();
        return n;
    }

    std::atomic<int> onMessageThread{0};
    std::atomic<long> readerTid{0};

private:
    void push(const char* e)
    {
        const juce::ScopedLock sl(lock);
        log.emplace_back(e);
    }

    juce::CriticalSection lock;
    std::vector<std::string> log;
    std::vector<juce::MemoryBlock> blocks;
};

// The console's end: a listener on a free loopback port.
struct Peer
{
    // Port 0 lets the system pick a free one, which port() then reads back.
    Peer() { listener.createListener(0, "127.0.0.1"); }
    int port() const { return listener.getBoundPort(); }
    // Blocks until a connection is there. Tests can still connect first on the same thread,
    // because the system completes the connection in the listener's queue.
    std::unique_ptr<juce::StreamingSocket> accept()
    {
        return std::unique_ptr<juce::StreamingSocket>(listener.waitForNextConnection());
    }

    juce::StreamingSocket listener;
};

// Sleeps 1 ms between checks, so `ms` is a minimum and not an exact limit. It pumps no messages,
// so posted callbacks need ncltest::pumpUntil instead.
bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    for (int i = 0; i < ms; i++)
    {
        if (done()) return true;
        juce::Thread::sleep(1);
    }
    return done();
}

using Events = std::vector<std::string>;

TEST(TcpConnection, DeliversChunksOfAtMost1514BytesInOrderAndReportsAPeerClose)
{
    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    auto console = peer.accept();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(con.events(), Events{"made"});

    // 5000 bytes need at least four blocks, as three hold only 4542. Neighbouring bytes differ, so
    // swapped or repeated data shows up in the joined result.
    std::vector<unsigned char> data(5000);
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<unsigned char>(i * 7);
    ASSERT_EQ(console->write(data.data(), 5000), 5000);
    ASSERT_TRUE(waitFor([&] { return con.receivedBytes() >= 5000; }));
    std::vector<unsigned char> joined;
    for (const auto& b : con.received())
    {
        EXPECT_LE(b.getSize(), 1514u);
        joined.insert(joined.end(), static_cast<const unsigned char*>(b.getData()),
                      static_cast<const unsigned char*>(b.getData()) + b.getSize());
    }
    EXPECT_EQ(joined, data);

    // A console that closes must not leave the editor believing it is still connected.
    console->close();
    ASSERT_TRUE(waitFor([&] { return con.events().size() == 2; }));
    EXPECT_EQ(con.events(), (Events{"made", "lost"}));
    EXPECT_FALSE(con.isConnected());
    EXPECT_EQ(con.writeData("x", 1), 0);
    // The loss was already reported when the peer closed; asking for it again must not log a
    // second one.
    con.disconnect(1000, TcpConnection::notifyLoss);
    EXPECT_EQ(con.events(), (Events{"made", "lost"}));
}

TEST(TcpConnection, DisconnectReportsALossOnlyWhenConnected)
{
    Recorder idle;
    idle.disconnect(100, TcpConnection::notifyLoss);
    EXPECT_TRUE(idle.events().empty());

    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    // The silent disconnect leaves no entry, which is why the final log has two "made" but one
    // "lost".
    con.disconnect(1000, TcpConnection::silently);
    EXPECT_EQ(con.events(), Events{"made"});
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    con.disconnect(1000, TcpConnection::notifyLoss);
    EXPECT_EQ(con.events(), (Events{"made", "made", "lost"}));
}

TEST(TcpConnection, ConnectingWhileConnectedReportsTheOldLossFirst)
{
    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    EXPECT_EQ(con.events(), (Events{"made", "lost", "made"}));
}

TEST(TcpConnection, FailedConnectLeavesItIdle)
{
    int port = 0;
    {
        // The listener closes at the end of this block, which leaves a port number that was just
        // free and has nobody listening.
        Peer gone;
        port = gone.port();
    }
    Recorder con;
    EXPECT_FALSE(con.connectToSocket("127.0.0.1", port, 500));
    EXPECT_TRUE(con.events().empty());
    EXPECT_EQ(con.writeData("x", 1), 0);
}

TEST(TcpConnection, WritingToAConsoleThatWentAwayFailsWithoutKillingTheEditor)
{
    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    peer.accept().reset();
    const char block[1000] = {};
    // The first writes may still succeed, because they only fill the local send buffer before the
    // close is noticed. On POSIX systems a write to a closed socket can raise SIGPIPE, which by
    // default ends the process, so reaching the check below is part of the test.
    for (int i = 0; i < 2000 && con.isConnected(); i++)
    {
        con.writeData(block, sizeof(block));
        juce::Thread::sleep(1);
    }
    EXPECT_FALSE(con.isConnected());
}

TEST(TcpConnection, DisconnectEndsAWriteThatTheConsoleDoesNotRead)
{
    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    auto console = peer.accept();
    std::atomic<bool> writing{true};
    std::thread writer(
        [&]
        {
            // The console never reads, so blocks of 1 MiB soon fill the buffers on both sides and
            // the write blocks.
            std::vector<char> block(1 << 20);
            while (con.writeData(block.data(), static_cast<int>(block.size())) > 0)
            {
            }
            writing = false;
        });
    // Gives the writer time to get stuck, so that the disconnect meets a write in progress.
    juce::Thread::sleep(200);
    con.disconnect(4000, TcpConnection::notifyLoss);
    // The blocked write returns, ended by the disconnect and not given up as a console that does not
    // read.
    EXPECT_TRUE(waitFor([&] { return !writing; }));
    writer.join();
    EXPECT_EQ(con.lossReason(), nullptr);
}

// A console that takes nothing more is a lost connection once a write has waited writeStallMs.
TEST(TcpConnection, AConsoleThatStopsReadingIsLostAfterTheWriteTimeOut)
{
    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    auto console = peer.accept();
    std::atomic<bool> writing{true};
    std::thread writer(
        [&]
        {
            std::vector<char> block(1400);
            while (con.writeData(block.data(), static_cast<int>(block.size())) > 0)
            {
            }
            writing = false;
        });
    const auto start = juce::Time::getMillisecondCounter();
    const bool lost = waitFor([&] { return con.events().size() == 2; }, 20000);
    // Measured before the join, so that only the time until the loss counts. The 100 ms of slack
    // below allow for a writer that began to stall before `start` was read.
    const auto waited = juce::Time::getMillisecondCounter() - start;
    // Joins before the ASSERT, which returns on failure: destroying a thread that is still
    // joinable would terminate the program.
    writer.join();
    ASSERT_TRUE(lost);
    EXPECT_EQ(con.events(), (Events{"made", "lost"}));
    EXPECT_GE(waited, static_cast<juce::uint32>(TcpConnection::writeStallMs - 100));
    EXPECT_STREQ(con.lossReason(), TcpConnection::notReading);
    EXPECT_FALSE(writing);
    // A new connection starts without a reason.
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    EXPECT_EQ(con.lossReason(), nullptr);
}

// The reader sleeps until data comes: an idle connection costs no wake-ups.
TEST(TcpConnection, AnIdleReaderStaysAsleep)
{
    Peer peer;
    Recorder con;
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    auto console = peer.accept();
    // The reader's thread id becomes known only through a received block, so one byte is sent
    // before counting.
    ASSERT_EQ(console->write("x", 1), 1);
    ASSERT_TRUE(waitFor([&] { return con.readerTid != 0; }));
    juce::Thread::sleep(100);
    const long long before = ncltest::wakeupsOf(con.readerTid);
    juce::Thread::sleep(1000);
    // Two wake-ups are allowed as slack; a reader polling even every 100 ms would make about ten
    // in this second.
    EXPECT_LE(ncltest::wakeupsOf(con.readerTid) - before, 2);
    // And wakes for the next byte.
    ASSERT_EQ(console->write("y", 1), 1);
    EXPECT_TRUE(waitFor([&] { return con.receivedBytes() == 2; }));
}

TEST(TcpConnection, PostedModeRunsCallbacksOnTheMessageThreadAndDropsStaleOnes)
{
    ncltest::becomeMessageThread();
    Peer peer;
    Recorder con(true);
    ASSERT_TRUE(con.connectToSocket("127.0.0.1", peer.port(), 500));
    auto console = peer.accept();
    ASSERT_TRUE(ncltest::pumpUntil([&] { return !con.events().empty(); }));
    EXPECT_EQ(con.events(), Events{"made"});
    ASSERT_EQ(console->write("abc", 3), 3);
    ASSERT_TRUE(ncltest::pumpUntil([&] { return con.receivedBytes() == 3; }));
    EXPECT_EQ(con.onMessageThread.load(), 1);

    // Data that arrived before a disconnect but was not yet delivered is never delivered.
    ASSERT_EQ(console->write("def", 3), 3);
    // Sleeps without pumping, so the reader can take the bytes and post them while their callback
    // stays undelivered.
    juce::Thread::sleep(100);
    con.disconnect(1000, TcpConnection::notifyLoss);
    // Runs whatever is still queued. Neither the old data nor a "lost" may come out of it,
    // although the disconnect asked for notification.
    ncltest::pump(50);
    EXPECT_EQ(con.receivedBytes(), 3u);
    EXPECT_EQ(con.events(), Events{"made"});
}

} // namespace
