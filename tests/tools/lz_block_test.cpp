// The packing of the pictures' stored form: every block unpacks to exactly the bytes packed, copies
// reach into the dictionary, and a block that does not hold its bytes is refused, never read or
// written past its ends.
#include "LzBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<uint8_t> bytesOf(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Rows of a drawing: flat runs, a repeated three-byte pixel, and noise no copy can reach.
std::vector<uint8_t> drawing(size_t size, unsigned seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const size_t part = (i / 700) % 3;
        bytes[i] = part == 0 ? uint8_t(0x20) : part == 1 ? uint8_t(0x40 + i % 3) : uint8_t(seed >> 16);
    }
    return bytes;
}

TEST(LzBlock, UnpacksExactlyWhatItPacked)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> longRun(70000, 7);
    const Case cases[] = {
        {"nothing", {}},
        {"fewer bytes than a copy", bytesOf("abc")},
        // Runs of literals and copies longer than 15 + 255 take several count bytes.
        {"a drawing", drawing(5000, 1)},
        {"a run longer than the farthest copy", longRun},
        {"noise", drawing(2100, 2)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string packed = lz_block::pack(c.bytes.data(), c.bytes.size());
        std::vector<uint8_t> out(c.bytes.size() + 1, 0xee);
        ASSERT_TRUE(lz_block::unpack(packed.data(), packed.size(), out.data(), c.bytes.size()));
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), out.begin()));
        EXPECT_EQ(out.back(), 0xee) << "wrote past its end";
    }
    EXPECT_LT(lz_block::pack(longRun.data(), longRun.size()).size(), 400u);
}

// A frame packed against the first frame of its strip takes little more than what differs.
TEST(LzBlock, CopiesReachIntoTheDictionary)
{
    const std::vector<uint8_t> first = drawing(3000, 3);
    std::vector<uint8_t> both = first;
    both.insert(both.end(), first.begin(), first.end());
    both[4500] ^= 0xff;
    const std::string packed = lz_block::pack(both.data(), both.size(), first.size());
    EXPECT_LT(packed.size(), 40u);
    std::vector<uint8_t> out(both.size());
    std::copy(first.begin(), first.end(), out.begin());
    ASSERT_TRUE(lz_block::unpack(packed.data(), packed.size(), out.data() + first.size(), first.size(),
                                 first.size()));
    EXPECT_EQ(out, both);
    // Without the dictionary the same block reaches before its start.
    std::vector<uint8_t> alone(first.size());
    EXPECT_FALSE(lz_block::unpack(packed.data(), packed.size(), alone.data(), alone.size()));
}

TEST(LzBlock, RefusesBlocksThatDoNotHoldTheirBytes)
{
    const std::vector<uint8_t> bytes = drawing(3000, 4);
    const std::string packed = lz_block::pack(bytes.data(), bytes.size());
    std::string farCopy = packed;
    // A first sequence of no literals whose copy reaches before anything was written.
    farCopy.insert(0, std::string("\x00\x05\x00\x00", 4), 0, 4);
    struct Case
    {
        const char* what;
        std::string block;
        size_t outSize;
    };
    const Case cases[] = {
        {"cut short", packed.substr(0, packed.size() / 2), bytes.size()},
        {"without its last byte", packed.substr(0, packed.size() - 1), bytes.size()},
        {"more bytes than wanted", packed, bytes.size() - 1},
        {"fewer bytes than wanted", packed, bytes.size() + 1},
        {"a copy before the start", farCopy, bytes.size() + 4},
        {"a count that never ends", std::string("\xf0\xff\xff", 3), 1000},
        {"nothing for something", std::string(), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> out(c.outSize + 16, 0xee);
        EXPECT_FALSE(lz_block::unpack(c.block.data(), c.block.size(), out.data(), c.outSize));
        for (size_t i = c.outSize; i < out.size(); ++i) ASSERT_EQ(out[i], 0xee) << "wrote past its end";
    }
}

} // namespace
