// Discovery replies: which consoles a reply announces.

#include "link/discovery_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Feeds literal datagrams to the discovery parser and compares the devices it returns, field by
// field and in order, with a table. A second test checks the four-byte prefix that separates
// replies from other datagrams. The text's own size is passed on, so a zero byte inside it reaches
// the parser instead of cutting the input short here.
std::vector<ruv::DiscoveredDevice> parse(const std::string& text)
{
    return ruv::parseDiscoveryReply(reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<int>(text.size()));
}

struct ReplyCase
{
    const char* name;
    std::string datagram;
    std::vector<std::vector<std::string>> calls; // ip, name, model, firmware
};

TEST(DiscoveryReply, FieldsReachTheConnectionPageAsTheConsoleSendsThem)
{
    // With six fields, x9 is skipped and 1.22 and 2.0 each give a device with the same ip, name
    // and model. The zero-byte case needs its explicit length of 18, since a string built from the
    // bare literal would already end at that zero.
    const ReplyCase cases[] = {
        {"five fields: the fourth is skipped",
         "VEXO,127.0.0.1,Stage,vexo-rack,x9,1.22",
         {{"127.0.0.1", "Stage", "vexo-rack", "1.22"}}},
        {"four fields: nothing", "VEXO,127.0.0.1,Stage,vexo-rack,x9", {}},
        {"six fields: one call per field after the fourth",
         "VEXO,127.0.0.1,Stage,vexo-rack,x9,1.22,2.0",
         {{"127.0.0.1", "Stage", "vexo-rack", "1.22"}, {"127.0.0.1", "Stage", "vexo-rack", "2.0"}}},
        {"any separator byte after VEXO", "VEXO 10,n,m,-,f", {{"10", "n", "m", "f"}}},
        {"empty fields are fields", "VEXO,,,,,", {{"", "", "", ""}}},
        {"the text ends at a zero byte", std::string("VEXO,a,b,c,d,e\0,f", 18), {{"a", "b", "c", "e"}}},
        {"three fields: nothing", "VEXO,a,b,c", {}},
        {"only the prefix", "VEXO", {}},
        {"prefix and separator", "VEXO,", {}},
        {"not a reply", "VEXA,a,b,c,d,e", {}},
        {"too short to tell", "VEX", {}},
    };
    for (const ReplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto devices = parse(c.datagram);
        // Must stop the test on a mismatch, because the loop below indexes c.calls by the number
        // of devices.
        ASSERT_EQ(devices.size(), c.calls.size());
        for (size_t i = 0; i < devices.size(); ++i)
        {
            EXPECT_EQ(devices[i].ip, c.calls[i][0]);
            EXPECT_EQ(devices[i].name, c.calls[i][1]);
            EXPECT_EQ(devices[i].model, c.calls[i][2]);
            EXPECT_EQ(devices[i].firmware, c.calls[i][3]);
        }
    }
}

TEST(DiscoveryReply, OnlyTheFirstFourBytesDecideWhatADatagramIs)
{
    // Differs from the prefix only in its fourth byte, so comparing three would not be enough.
    const unsigned char meter[] = {'V', 'E', 'X', 'P', 0, 1};
    const unsigned char reply[] = {'V', 'E', 'X', 'O'};
    EXPECT_FALSE(ruv::isDiscoveryReply(meter, 6));
    EXPECT_TRUE(ruv::isDiscoveryReply(reply, 4));
    EXPECT_FALSE(ruv::isDiscoveryReply(reply, 3));
    EXPECT_FALSE(ruv::isDiscoveryReply(nullptr, 4));
}

} // namespace
