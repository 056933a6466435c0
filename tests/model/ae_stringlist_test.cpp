/*
 * Feeds a string list with byte payloads and single edits, then checks its count, its texts and
 * what its parent hears. The payload helper builds the bytes, and the fixture hangs a fresh list
 * of 101 entries, 24 characters wide, under a counting parent. Tests that look at the parent's
 * tally set it to zero first, because earlier updates may have raised it.
 */
#include "model/audio/ae_stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A list payload: per entry a length byte, the text and an empty long text.
std::vector<unsigned char> payload(const std::vector<std::string>& texts)
{
    std::vector<unsigned char> out;
    for (const std::string& t : texts)
    {
        // The length has to fit one byte, so a text may have at most 255. "ONE" becomes 3, O, N,
        // E, 0: five bytes.
        out.push_back(static_cast<unsigned char>(t.size()));
        out.insert(out.end(), t.begin(), t.end());
        out.push_back(0);
    }
    return out;
}

// Counts the notifications of its child list.
struct Counter : ncl::Cnode
{
    Counter() : Cnode(nullptr, "stat", nullptr, 0) {}
    void update_direct(unsigned) override { heard++; }
    int heard = 0;
};

struct StringList : testing::Test
{
    // Declared before the list, which takes its address, so the parent is built first and
    // destroyed last.
    Counter parent;
    ae::Cstringlist list{&parent, "sessionlist", ncl::F_READONLY, 101, 24};
};
} // namespace

TEST_F(StringList, StartsEmpty)
{
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.isRO());
    for (unsigned i = 0; i < list.capacity; i++) EXPECT_EQ(list.entry(i), "");
}

TEST_F(StringList, PayloadKeepsCapacityWidthAndAlignment)
{
    std::vector<std::string> texts;
    texts.push_back(std::string(30, 'x'));
    for (int i = 1; i < 120; i++) texts.push_back("S" + std::to_string(i));
    const std::vector<unsigned char> p = payload(texts);
    // Of the 120 entries offered, 101 fit. Entry 0 is cut from 30 to 24 characters, yet reading
    // must step over its full 30 bytes, or entry 1 would not be "S1".
    list.updateStringListPars(120, p.data(), static_cast<int>(p.size()));
    EXPECT_EQ(list.count(), 101u);
    EXPECT_EQ(list.entry(0), std::string(24, 'x'));
    EXPECT_EQ(list.entry(1), "S1");
    EXPECT_EQ(list.entry(100), "S100");
    EXPECT_EQ(std::string(list.getEnum(100, true)), "S100");

    parent.heard = 0;
    list.updateStringListPars(0, p.data(), static_cast<int>(p.size()));
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(parent.heard, 1);
}

TEST_F(StringList, ShortPayloadKeepsOnlyWholeEntries)
{
    const std::vector<unsigned char> p = payload({"ONE", "TWO", "THREE"});
    struct Case
    {
        int size;
        unsigned count;
    };
    // Whole entries end after 5, 10 and 17 bytes.
    const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {16, 2}, {17, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        // The count claims more than the bytes hold.
        list.updateStringListPars(9, p.data(), c.size);
        EXPECT_EQ(list.count(), c.count);
    }
    EXPECT_EQ(list.entry(2), "THREE");
}

TEST_F(StringList, EditsMoveEntriesAndCount)
{
    const std::vector<unsigned char> p = payload({"A", "B", "C"});
    list.updateStringListPars(3, p.data(), static_cast<int>(p.size()));
    // Position 50 lies past the end of three entries, so the text is appended at 3 and leaves no
    // gap.
    list.insertString(50, "D");
    EXPECT_EQ(list.count(), 4u);
    EXPECT_EQ(list.entry(3), "D");
    list.insertString(1, "X");
    EXPECT_EQ(list.count(), 5u);
    EXPECT_EQ(list.entry(1), "X");
    EXPECT_EQ(list.entry(2), "B");
    list.removeString(0);
    EXPECT_EQ(list.entry(0), "X");
    EXPECT_EQ(list.count(), 4u);
    // With four entries the last index is 3, so removing 4 changes nothing.
    list.removeString(4);
    EXPECT_EQ(list.count(), 4u);
    list.removeString(3);
    EXPECT_EQ(list.count(), 3u);

    list.setCount(200);
    EXPECT_EQ(list.count(), 101u);
    list.insertString(0, "FULL");
    EXPECT_EQ(list.entry(0), "X");

    parent.heard = 0;
    // Indexes 120 and 101 lie past the last one, 100, and are ignored. Index 5 is written, cut to
    // 24 characters, without the parent hearing of it.
    list.setString(120, "Z");
    list.setString(101, "Z");
    list.setString(5, "A VERY LONG SESSION NAME INDEED");
    EXPECT_EQ(parent.heard, 0);
    EXPECT_EQ(list.entry(5), "A VERY LONG SESSION NAME");
    EXPECT_EQ(list.count(), 101u);
}
