// What waits for the message thread between the UDP reader and the link.

#include "link/datagram_inbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Pushes hand-built datagrams into a DatagramInbox and compares what take() hands back, in order,
// with what should have survived. Meter packets are told apart by the big-endian id in their first
// four bytes, while replies begin with VEXO and are all kept up to a limit in bytes. Here meter(7,
// 2) gives 00 00 00 07 00 02, so only the last byte differs between packets of one small id.
std::vector<unsigned char> meter(unsigned id, unsigned char value)
{
    return {static_cast<unsigned char>(id >> 24),
            static_cast<unsigned char>(id >> 16),
            static_cast<unsigned char>(id >> 8),
            static_cast<unsigned char>(id),
            0,
            value};
}

std::vector<unsigned char> reply(const std::string& text)
{
    const std::string all = "VEXO," + text;
    return {all.begin(), all.end()};
}

struct InboxCase
{
    const char* name;
    std::vector<std::vector<unsigned char>> pushed;
    std::vector<std::vector<unsigned char>> taken;
};

TEST(DatagramInbox, KeepsTheNewestPacketOfASubscriptionAndEveryReplyInOrder)
{
    // With ids 1 to 4 waiting, a packet of id 5 pushes out id 1. Three bytes cannot hold an id, so
    // that datagram leaves nothing behind.
    const InboxCase cases[] = {
        {"newest of one subscription", {meter(7, 1), meter(7, 2), meter(7, 3)}, {meter(7, 3)}},
        {"a replaced packet moves behind what came meanwhile",
         {meter(7, 1), reply("a"), meter(7, 2)},
         {reply("a"), meter(7, 2)}},
        {"subscriptions apart", {meter(1, 1), meter(2, 1), meter(1, 2)}, {meter(2, 1), meter(1, 2)}},
        {"at most four subscriptions, the oldest gives way",
         {meter(1, 1), meter(2, 1), meter(3, 1), meter(4, 1), meter(5, 1)},
         {meter(2, 1), meter(3, 1), meter(4, 1), meter(5, 1)}},
        {"replies are never merged", {reply("a"), reply("a")}, {reply("a"), reply("a")}},
        {"shorter than an id", {{1, 2, 3}, meter(7, 1)}, {meter(7, 1)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DatagramInbox inbox;
        for (const auto& d : c.pushed) inbox.push(d.data(), static_cast<int>(d.size()), "127.0.0.1");
        std::vector<std::vector<unsigned char>> taken;
        for (auto& d : inbox.take())
        {
            const auto* bytes = static_cast<const unsigned char*>(d.bytes.getData());
            taken.emplace_back(bytes, bytes + d.bytes.getSize());
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_TRUE(inbox.empty());
    }
}

TEST(DatagramInbox, RepliesBeyondTheirLimitAreDroppedAndMetersStillFit)
{
    DatagramInbox inbox;
    const auto big = reply(std::string(4000, 'x'));
    size_t kept = 0;
    for (int i = 0; i < 100; i++)
        if (inbox.push(big.data(), static_cast<int>(big.size()), "127.0.0.1")) kept += big.size();
    EXPECT_LE(kept, DatagramInbox::replyLimit);
    // Refusing too early fails too: what was kept must come within one 4005-byte reply of the
    // limit.
    EXPECT_GT(kept, DatagramInbox::replyLimit - big.size());
    // Bytes of 0x11 make this a meter packet, which must fit although the replies have used up
    // their room.
    const std::vector<unsigned char> largest(4040, 0x11);
    EXPECT_TRUE(inbox.push(largest.data(), static_cast<int>(largest.size()), "127.0.0.1"));
    // One entry for each reply kept, plus the meter packet.
    EXPECT_EQ(inbox.take().size(), kept / big.size() + 1);
    EXPECT_TRUE(inbox.push(big.data(), static_cast<int>(big.size()), "127.0.0.1")) << "room again once taken";
}

} // namespace
