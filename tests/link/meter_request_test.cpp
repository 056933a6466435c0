// The bytes of meter subscriptions, built from what the model's getters asked for.

#include "link/meter_handler.h"
#include "model/audio/meter_requests.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

Bytes build(ruv::MeterHandler& handler, unsigned id, bool full)
{
    unsigned char out[ruv::MeterHandler::requestCapacity];
    const int n = handler.buildMeterRequest(id, full, out);
    return Bytes(out, out + n);
}

struct MeterRequestCase
{
    const char* name;
    // Pairs reach the handler through the free function, so the handler must exist first. A pair
    // may repeat a group; the set, not the order asked for, decides the bytes.
    std::vector<std::pair<int, int>> wanted; // (group, index) asked for through ruv::requestMeter
    unsigned id;
    bool full;
    Bytes expected;
    int entries;
};

TEST(MeterRequest, BytesFollowTheWantedSetInGroupOrder)
{
    // In the fourth case 39 goes out as 0x27, after 0x05, though it was asked for first. Then come
    // group 2 as AD 0F, group 4 as AF 00, group 7 as A7 11 and group 8 as A8 0A, with DE closing
    // the list.
    const MeterRequestCase cases[] = {
        {"only the always-wanted first channel", {}, 1, true, {0xD4, 0, 0, 0, 1, 0xDC, 0xAB, 0x00, 0xDE}, 1},
        {"fourth DCA and the monitor group",
         {{9, 0}, {5, 3}},
         1,
         true,
         {0xD4, 0, 0, 0, 1, 0xDC, 0xAB, 0x00, 0xA5, 0x03, 0xA9, 0xDE},
         3},
        {"renewal is the id alone", {{5, 3}}, 0x01020304, false, {0xD4, 1, 2, 3, 4}, 0},
        {"members in rising order, one code per group",
         {{0, 39}, {0, 5}, {2, 15}, {4, 0}, {8, 10}, {7, 17}},
         7,
         true,
         {0xD4, 0, 0, 0, 7, 0xDC, 0xAB, 0x00, 0x05, 0x27, 0xAD, 0x0F, 0xAF, 0x00, 0xA7, 0x11, 0xA8, 0x0A,
          0xDE},
         7},
        {"a member past the group's size leaves the code alone",
         {{3, 10}},
         2,
         true,
         {0xD4, 0, 0, 0, 2, 0xDC, 0xAB, 0x00, 0xAE, 0xDE},
         1},
        {"the analyser has no member byte",
         {{10, 0}, {10, 5}},
         3,
         true,
         {0xD4, 0, 0, 0, 3, 0xDC, 0xAB, 0x00, 0xAA, 0xDE},
         2},
        {"out-of-range requests are dropped",
         {{-1, 0}, {11, 0}, {0, -1}, {0, 64}, {1, 1000}},
         4,
         true,
         {0xD4, 0, 0, 0, 4, 0xDC, 0xAB, 0x00, 0xDE},
         1},
    };
    for (const MeterRequestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new handler for each case, so that nothing asked for in the last one is carried over.
        ruv::MeterHandler handler(nullptr);
        for (auto [group, index] : c.wanted) ruv::requestMeter(group, index, false);
        EXPECT_EQ(build(handler, c.id, c.full), c.expected);
        if (c.full)
        {
            EXPECT_EQ(handler.getEntryCount(), c.entries);
        }
    }
}

TEST(MeterRequest, EveryMemberOfEveryGroupFitsTheRequestBuffer)
{
    ruv::MeterHandler handler(nullptr);
    for (int g = 0; g < ruv::meterGroupCount; ++g)
        for (int i = 0; i < 64; ++i) ruv::requestMeter(g, i, false);
    const Bytes bytes = build(handler, 9, true);
    // 40 + 8 + 16 + 4 + 8 + 16 + 16 + 18 + 11 members, 11 group codes, 5 + 1 + 1 framing bytes.
    EXPECT_EQ(bytes.size(), 137u + 11u + 7u);
    // The nine groups with member bytes give 137 entries; the monitor group and the analyser send
    // a code alone and count once each.
    EXPECT_EQ(handler.getEntryCount(), 137 + 2);
    EXPECT_EQ(bytes.back(), 0xDE);
}

TEST(MeterRequest, FlaggedRequestMarksTheIndexAsGiven)
{
    ruv::MeterHandler handler(nullptr);
    ruv::requestMeter(0, 10, true);
    // Bit 10 is 1024 and the always-wanted bit 0 is 1, so the mask is 1025.
    EXPECT_EQ(handler.getWanted(0), (uint64_t{1} << 10) | 1u);
}

TEST(MeterRequest, RequestsGoNowhereWithoutAHandler)
{
    {
        // Ended by the scope before the request, so a handler that has gone must no longer be
        // reachable through requestMeter.
        ruv::MeterHandler handler(nullptr);
    }
    ruv::requestMeter(0, 3, false);
    ruv::MeterHandler later(nullptr);
    // Bit 3 would have made this 9.
    EXPECT_EQ(later.getWanted(0), 1u);
}

TEST(MeterRequest, IdZeroRestartsTheCount)
{
    ruv::MeterHandler handler(nullptr);
    // No server is attached, yet the request is still built, which is what makes the entry count
    // readable.
    handler.sendMeterRequest(0, true);
    EXPECT_EQ(handler.getRequestId(), 0u);
    EXPECT_EQ(handler.getEntryCount(), 1);
}

} // namespace
