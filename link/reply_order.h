#pragma once

#include "core/ncl_nodeexec.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ruv
{

// Keeps the console's older values from overwriting newer ones of the editor. The console answers
// requests in the order they come and closes each reply with 0xDE.
// - A reply is made before the console takes whatever the editor sent after the request, so the
//   reply's value of a parameter the editor changed since is older than the editor's, and is
//   dropped: the console takes the editor's value next.
// - While the console takes a dump of the editor, what it sends back is how it stood part way: its
//   own reactions to values it has taken (a model's defaults, a reset insert) with the dump's values
//   still to come behind them. Every value it sends is dropped until the reply to the request that
//   follows the dump, and the parameters it named are then asked for again.
// - A value the editor has queued for the console but not sent yet goes to the console after
//   whatever it sends meanwhile, so that value is dropped too: the console takes the editor's next.
// Values the console sends of its own, and every value once the replies have caught up, are applied.
//
// What a console answers, and whether it closes each answer, is its own: a request that gets no
// closing byte while the console stays silent for silenceLimitMs, or within answerLimitMs of being
// sent whatever else the console sends meanwhile, is given up, as if answered, so that nothing
// waits on it for good. A closing byte with no request outstanding (a second one, or one that came
// after its request was given up) counts for nothing. A value dropped while a request was
// outstanding may have been the console's own change rather than part of an older answer when that
// request is given up: such values are asked for again.
//
// The owner counts each request and each change and dump it sends under one lock of its own, in the
// order it queues them; the decoder tells replies and values on the reader thread.
class ReplyOrder : public ncl::Cnodeexec::Watcher
{
public:
    // Sends the requests for parameters to be asked for again, on the reader thread.
    using Requester = std::function<void(const std::vector<ncl::Cpar*>&)>;
    // The millisecond clock the silence is measured with; tests set their own.
    using Clock = uint32_t (*)();
    static constexpr uint32_t silenceLimitMs = 5000;
    // Well beyond the time a console takes to answer with its whole tree over a slow network.
    static constexpr uint32_t answerLimitMs = 10000;

    // queuedBit: the owner's bit in a parameter's change mask (its callback slot).
    ReplyOrder(uint32_t queuedBit, Requester requestAgain);

    // A new connection: nothing is outstanding, pending waits are dropped.
    void reset();
    // A request goes out now.
    void requestSent();
    // The value of par goes out now.
    void changeSent(ncl::Cpar* par);
    // A dump goes out now; the owner sends a request right after it.
    void dumpSent();
    // Runs fn on the message thread once every request sent so far has had its reply (and the
    // requests a dump's end made have had theirs).
    void afterReplies(std::function<void()> fn);
    // Something arrived from the console on the reader thread: it is not silent.
    void heard();
    // Gives up every outstanding request when the console has been silent for silenceLimitMs since
    // it was last heard or the last request was sent, and otherwise those sent answerLimitMs ago or
    // earlier; true while requests stay outstanding.
    bool expire();
    void setClock(Clock c) { clock = c; }
    // Requests sent since the connection was made, replies received, and requests given up.
    uint64_t requestCount() const { return requests.load(); }
    uint64_t replyCount() const { return replies.load(); }
    uint64_t givenUpCount() const { return givenUp.load(); }

    bool accepts(ncl::Cpar* par) override;
    void replyClosed() override;

private:
    struct Wait
    {
        uint64_t replies;
        std::function<void()> fn;
    };

    // Counts `count` more replies (up to the requests sent) and runs what they release; with
    // `expireAt`, the requests given up at that time instead.
    void caughtUp(uint64_t count, std::optional<uint32_t> expireAt);
    // How many of the outstanding requests are given up at `now`; under the lock.
    uint64_t expiredBy(uint32_t now) const;

    const uint32_t queuedBit;
    const Requester requestAgain;
    std::atomic<Clock> clock;
    std::atomic<uint64_t> requests{0};
    std::atomic<uint64_t> replies{0};
    std::atomic<uint64_t> givenUp{0};
    std::atomic<uint32_t> lastHeard{0};
    // Whether `held` has entries or a dump is being taken: the reader looks here first, unlocked.
    std::atomic<bool> holding{false};
    std::atomic<bool> dumping{false};
    std::mutex lock;
    // When each outstanding request was sent, oldest first.
    std::deque<uint32_t> sentAt;
    // A parameter the editor changed while requests were outstanding, with the count of requests
    // sent before the change: replies up to that count hold an older value of it.
    std::unordered_map<ncl::Cpar*, uint64_t> held;
    // The held parameters whose values the console sent meanwhile, and which were dropped.
    std::unordered_set<ncl::Cpar*> droppedWhileHeld;
    // The reply count that ends the last dump's window, and what the console sent within it.
    uint64_t dumpEnds = 0;
    std::unordered_set<ncl::Cpar*> askAgain;
    std::vector<Wait> waits;
};

} // namespace ruv
