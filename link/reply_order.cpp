/*
 * Decides which values from the console may be applied by counting requests sent against replies
 * closed. requestSent, changeSent and dumpSent record the outgoing side, and accepts checks an
 * incoming value against those records. replyClosed and expire both advance the reply count
 * through caughtUp, which then releases held parameters, the dump window and waiting functions.
 * The counters and flags are atomic so that they can be read without the lock; the containers are
 * used only under it.
 */
#include "link/reply_order.h"

#include "core/ncl_par.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace ruv
{

namespace
{
uint32_t systemClock()
{
    return juce::Time::getMillisecondCounter();
}
} // namespace

ReplyOrder::ReplyOrder(uint32_t bit, Requester fn)
    : queuedBit(bit), requestAgain(std::move(fn)), clock(&systemClock)
{
}

void ReplyOrder::reset()
{
    const std::lock_guard<std::mutex> guard(lock);
    requests = 0;
    replies = 0;
    givenUp = 0;
    sentAt.clear();
    held.clear();
    droppedWhileHeld.clear();
    holding = false;
    dumpEnds = 0;
    askAgain.clear();
    dumping = false;
    waits.clear();
}

void ReplyOrder::requestSent()
{
    const uint32_t now = clock.load()();
    // A request just sent has the whole limit for its answer.
    lastHeard = now;
    const std::lock_guard<std::mutex> guard(lock);
    sentAt.push_back(now);
    requests++;
}

void ReplyOrder::heard()
{
    lastHeard = clock.load()();
}

bool ReplyOrder::expire()
{
    caughtUp(0, clock.load()());
    return requests.load() > replies.load();
}

uint64_t ReplyOrder::expiredBy(uint32_t now) const
{
    // Unsigned subtraction stays right when the millisecond counter wraps: sent at 4294967200 and
    // checked at 100 gives 196 ms.
    if (now - lastHeard.load() >= silenceLimitMs) return sentAt.size();
    uint64_t expired = 0;
    while (expired < sentAt.size() && now - sentAt[expired] >= answerLimitMs) expired++;
    return expired;
}

void ReplyOrder::changeSent(ncl::Cpar* par)
{
    const uint64_t sentBefore = requests.load();
    if (replies.load() >= sentBefore) return;
    const std::lock_guard<std::mutex> guard(lock);
    // The replies may have caught up meanwhile, and cleared what was held.
    if (replies.load() >= sentBefore) return;
    // A later change of the same parameter raises the count. With 5 requests sent and 3 answered,
    // its values are dropped until the fifth reply closes.
    held[par] = sentBefore;
    holding = true;
}

void ReplyOrder::dumpSent()
{
    const std::lock_guard<std::mutex> guard(lock);
    // The number of the request that follows the dump: after 7 requests the window ends with reply
    // 8.
    dumpEnds = requests.load() + 1;
    dumping = true;
}

void ReplyOrder::afterReplies(std::function<void()> fn)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        const uint64_t target = requests.load();
        if (replies.load() < target)
        {
            waits.push_back({target, std::move(fn)});
            return;
        }
    }
    juce::MessageManager::callAsync(std::move(fn));
}

bool ReplyOrder::accepts(ncl::Cpar* par)
{
    if ((par->chgMask.load() & queuedBit) != 0) return false;
    if (!holding.load() && !dumping.load()) return true;
    const std::lock_guard<std::mutex> guard(lock);
    if (dumping)
    {
        // Remembers the parameter so that caughtUp can ask for it again when the window ends.
        askAgain.insert(par);
        return false;
    }
    const auto it = held.find(par);
    if (it == held.end() || replies.load() >= it->second) return true;
    droppedWhileHeld.insert(par);
    return false;
}

void ReplyOrder::replyClosed()
{
    caughtUp(1, std::nullopt);
}

void ReplyOrder::caughtUp(uint64_t count, std::optional<uint32_t> expireAt)
{
    std::vector<ncl::Cpar*> again;
    {
        const std::lock_guard<std::mutex> guard(lock);
        const uint64_t sentSoFar = requests.load();
        if (replies.load() >= sentSoFar) return;
        const bool givingUp = expireAt.has_value();
        if (givingUp)
        {
            count = expiredBy(*expireAt);
            if (count == 0) return;
            givenUp += count;
        }
        // Limited to the requests sent, so an extra closing byte cannot count as the answer to a
        // later request.
        const uint64_t now = std::min(sentSoFar, replies.load() + count);
        sentAt.erase(sentAt.begin(), sentAt.begin() + static_cast<long>(std::min<uint64_t>(
                                                          now - replies.load(), sentAt.size())));
        replies = now;
        if (dumping && now >= dumpEnds)
        {
            again.assign(askAgain.begin(), askAgain.end());
            askAgain.clear();
            dumping = false;
        }
        // Without the answer that would have told them apart, a dropped value may have been the
        // console's newer one.
        if (givingUp)
        {
            again.insert(again.end(), droppedWhileHeld.begin(), droppedWhileHeld.end());
            droppedWhileHeld.clear();
            // A parameter can be in both lists; sorting brings the duplicates together so that it
            // is asked for once.
            std::sort(again.begin(), again.end());
            again.erase(std::unique(again.begin(), again.end()), again.end());
        }
    }
    // Outside the lock: the owner counts the requests under its own, which it holds while it tells
    // this order of a change.
    if (!again.empty()) requestAgain(again);
    std::vector<std::function<void()>> ready;
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Both counts are read again because requestAgain may have sent requests while the lock
        // was free; in that case nothing held is released yet.
        const uint64_t now = replies.load();
        const uint64_t sent = requests.load();
        if (now >= sent)
        {
            held.clear();
            // Answered in order, every value dropped was older than the editor's.
            droppedWhileHeld.clear();
            holding = false;
        }
        for (auto it = waits.begin(); it != waits.end();)
        {
            // A wait the dump's window ended also waits for what that end asked again.
            if (!again.empty()) it->replies = std::max(it->replies, sent);
            if (it->replies <= now)
            {
                ready.push_back(std::move(it->fn));
                it = waits.erase(it);
            }
            else
                ++it;
        }
    }
    // Posted to the message thread after the lock is released, so a function may itself call back
    // into this class.
    for (auto& fn : ready) juce::MessageManager::callAsync(std::move(fn));
}

} // namespace ruv
