#pragma once

#include "core/binarystream.h"
#include "core/textstream.h"
#include "link/reply_order.h"
#include "link/vexo_connector.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace ncl
{
class Cnode;
class Cnodeexec;
class Cpar;
class Croot;
} // namespace ncl

namespace ruv
{
class VexoServer;

// Keeps two dumps of the whole tree from running at once.
extern juce::CriticalSection tcptxlock;

// The decoder's answers to the console on one channel. An answer is held until the decoder
// flushes it and then leaves as one block, so no change packet can fall between its bytes. It
// waits for room in the send queue first: answers are written on the reader thread, so a console
// that asks faster than it reads stops being read until it catches up.
class Cnrpbinarystream : public Cbinarystream
{
public:
    Cnrpbinarystream(VexoConnector* handler, int channel);

    void putbyte(unsigned char b) override;
    void flush() override;

private:
    VexoConnector* handler;
    int channel;
    std::vector<unsigned char> pending;
};

// The console connection with its meaning: channel 1 carries the byte-coded node protocol of the
// audio-engine tree (AE, with the console's control-engine mirror under it) both ways.
// Values from the console are written with source 1, so the change callback in slot 1 never
// sends them back, and over read-only, as the console's state is the truth online. A stream the
// decoder cannot follow (a definition record longer than any the console makes, or bytes in its
// place that cannot be one) ends the connection.
class VexoHandler : public VexoConnector, public Ctextstream
{
public:
    static constexpr int nodeChannel = 1;
    static constexpr const char* unreadable = "The console sent a record longer than any it makes.";
    static constexpr const char* outOfStep = "The console sent bytes that are not part of its protocol.";
    static constexpr const char* closedByConsole = "The console closed the connection.";

    // The tree is the audio-engine root AE as it is when the handler is built.
    explicit VexoHandler(VexoServer* server);
    ~VexoHandler() override;

    void connected() override;
    void disconnected() override;
    void data_rx(int channel, unsigned char byte) override;
    void data_rx(int channel, const unsigned char* data, size_t size) override;

    static void callback_wrapper(void* ctx, ncl::Cpar* par);
    void ncl_cb(ncl::Cpar* par);
    // The change callback while no console is connected: notes the parameter.
    static void offline_wrapper(void* ctx, ncl::Cpar* par);

    // Text for the console's channel 14. Its selector, DF DE, reads as a literal DF at the
    // console, so the text would land in another channel's stream: it is not sent.
    void putchr(char c) override;

    // Every stored value of the tree and of the listed console nodes, as one block on channel 1,
    // flushed, and a sync request after it. A change made while the dump is built leaves after it,
    // with its value then.
    void data_dump();
    // A request of the console's data on channel 1, flushed; its reply is counted.
    void sendRequest(const unsigned char* bytes, int len);
    // A data request for one value the console keeps to itself (its module type), which the node
    // protocol answers with that value and the closing byte: the reply comes once the console has
    // taken everything sent before.
    void sendSyncRequest();
    // Runs fn on the message thread once the console has replied to every request sent so far.
    void afterReplies(std::function<void()> fn);
    // The values of the parameters changed in the editor since the connection before this one was
    // lost, or sent on that connection, as change packets, flushed: what a console that kept the
    // state it was given may lack.
    void sendOfflineChanges();
    // Those parameters are no longer wanted: the whole state was sent or asked for.
    void forgetOfflineChanges();
    const ReplyOrder& replyOrder() const { return order; }
    void setReplyClock(ReplyOrder::Clock clock) { order.setClock(clock); }

    VexoServer* const server;
    const int id = 0;

protected:
    // A block still being decoded is left, so that a flood of requests in it is not answered into
    // a connection that is going away.
    void abortWaits() override;

private:
    // Ends the connection when the decoder has refused a record.
    void checkDecoder();
    // Queues a request, counted; the caller holds sendOrder.
    void queueRequest(const unsigned char* bytes, int len);
    void queueSyncRequest();
    // Asks the console again for the values it sent while it took a dump.
    void requestAgain(const std::vector<ncl::Cpar*>& pars);

    ncl::Croot* const root;
    Cnrpbinarystream stream;
    std::unique_ptr<ncl::Cnodeexec> decoder;
    ReplyOrder order{1u << id, [this](const std::vector<ncl::Cpar*>& pars) { requestAgain(pars); }};
    // Orders requests, change packets and the dump as they are queued, so that the reply order
    // counts them as the console will meet them.
    std::mutex sendOrder;
    // Parameters changed while no console was connected, each once.
    std::mutex offlineLock;
    std::unordered_set<ncl::Cpar*> offlineChanges;
    // Parameters sent on this connection, under sendOrder. A console that stopped reading is only
    // noticed seconds later, so when the connection is lost they count as changed offline.
    std::unordered_set<ncl::Cpar*> sentChanges;

    // Gives up the requests the console leaves unanswered; runs while any are outstanding.
    class AnswerWatch : public juce::Timer
    {
    public:
        static constexpr int periodMs = 250;
        explicit AnswerWatch(ReplyOrder& o) : order(o) {}
        void timerCallback() override;

    private:
        ReplyOrder& order;
        uint64_t toldGivenUp = 0;
    };
    AnswerWatch answerWatch{order};
};

// The dump of the global server's handler; nothing without one.
void dumpAllData();

} // namespace ruv
