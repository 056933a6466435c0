/*
 * Tests CconfigArea, which reads a text of items separated by '~' behind a header with a check
 * value over those items. sealed builds such a text, and OpenArea opens one so that look-up tests
 * can start at once. Look-ups find nothing until open() has accepted the text. The tests therefore
 * go from validating and opening to finding keys and then to reading values as strings and number
 * lists.
 */
#include "core/configs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A complete area text with the check value over its items.
std::string sealed(const std::string& items)
{
    // The header is nine characters and a NUL, with the check value as four hex digits, as in
    // :KZTFEED~ for no items.
    char head[16];
    std::snprintf(head, sizeof head, ":KZT%04X~", CconfigArea::checkValue(items.data(), int(items.size())));
    return head + items;
}

// An area over constant text, opened for look-ups.
struct OpenArea
{
    explicit OpenArea(const std::string& items) : text(sealed(items)), area(text.c_str())
    {
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed open is
        // reported and the test goes on.
        EXPECT_TRUE(area.open()) << text;
    }
    // Must stay declared before area: members are initialised in declaration order, and area is
    // built from this string's buffer.
    std::string text;
    CconfigArea area;
};
} // namespace

TEST(ConfigArea, CheckValueIsCrc16FromFeed)
{
    // With no bytes, the start value 0xFEED comes back unchanged.
    EXPECT_EQ(CconfigArea::checkValue("", 0), 0xFEEDu);
    EXPECT_EQ(CconfigArea::checkValue("A=1~B", 5), 0x5281u);
}

TEST(ConfigArea, ValidateChecksTheWholeText)
{
    const std::string good = sealed("A=1~B");

    struct Case
    {
        std::string text;
        int maxlen;
        bool valid;
    };
    // maxlen counts the NUL: good has 9 + 5 = 14 characters and needs 15. The check digits may be
    // lower case. The row with replace keeps the header made for A=2~B but swaps the items from
    // position 9 on, so the check value no longer fits.
    const Case cases[] = {
        {good, int(good.size()) + 1, true},
        {good, 1 << 24, true},
        {":KZTFEED~", 10, true},
        {":KZTfeed~", 10, true},
        {good, int(good.size()), false}, // no NUL within maxlen
        {":KZTFEED~", 9, false},
        {":KZTFEEE~", 10, false}, // wrong check value
        {sealed("A=2~B").replace(9, 5, "A=1~B"), 100, false},
        {";KZTFEED~", 10, false},
        {":KZTFEED-", 10, false},
        {":KZTFEEG~", 10, false},
        {":KZT", 10, false},
        {"", 10, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.maxlen));
        EXPECT_EQ(CconfigArea::validate(c.text.c_str(), c.maxlen), c.valid);
    }
    EXPECT_FALSE(CconfigArea::validate(nullptr, 100));
}

TEST(ConfigArea, ValidateReadsNoFurtherThanMaxlen)
{
    const std::string text = sealed("K=v");
    // The 12 characters fill the vector exactly, so reading beyond maxlen would leave the buffer,
    // which a memory checker such as AddressSanitizer can report.
    std::vector<char> exact(text.begin(), text.end()); // no NUL in the buffer
    EXPECT_FALSE(CconfigArea::validate(exact.data(), int(exact.size())));
}

TEST(ConfigArea, NothingIsFoundUntilOpened)
{
    const std::string text = sealed("A=1");
    CconfigArea area(text.c_str());
    EXPECT_EQ(area.locate("A"), nullptr);
    EXPECT_TRUE(area.open());
    ASSERT_NE(area.locate("A"), nullptr);
    EXPECT_STREQ(area.locate("A"), "1");

    const std::string bad = ":KZT0000~A=1";
    CconfigArea broken(bad.c_str());
    EXPECT_FALSE(broken.open());
    // After a refused open, look-ups still find nothing, although the text holds A=1.
    EXPECT_FALSE(broken.get_flag("A"));
}

TEST(ConfigArea, WritableAreasStartFresh)
{
    char buffer[32];
    // The filler has no NUL, so the constructor itself must write a complete text.
    std::memset(buffer, 'x', sizeof buffer);
    CconfigArea area(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, ":KZTFEED~");
    EXPECT_TRUE(area.open()) << "the fresh text is a valid, empty area";
    EXPECT_FALSE(area.get_flag(""));

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(area.assign_space(buffer, 20));
    EXPECT_STREQ(buffer, ":KZTFEED~");

    // An area text longer than the capacity is not valid.
    std::snprintf(buffer, sizeof buffer, "%s", sealed("LONG=1234567890").c_str());
    // The capacity is still 20 from assign_space, while the text needs 9 + 15 characters and a
    // NUL, 25 bytes.
    EXPECT_FALSE(area.open());
    EXPECT_FALSE(area.assign_space(buffer, sizeof buffer));
    std::snprintf(buffer, sizeof buffer, "%s", sealed("LONG=1234567890").c_str());
    EXPECT_TRUE(area.open());
    EXPECT_TRUE(area.get_flag("LONG"));

    char out[12];
    std::memset(out, 'x', sizeof out);
    CconfigArea::initialize(out);
    // Nine characters and the NUL make 10 bytes; the filler at index 10 must survive.
    EXPECT_EQ(std::string(out, 10), std::string(":KZTFEED~\0", 10));
    EXPECT_EQ(out[10], 'x');
}

TEST(ConfigArea, SmallBufferGetsATruncatedFreshText)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // A capacity of 5 holds four characters and the NUL, so the header is cut before its check
    // value and open() fails.
    CconfigArea area(buffer, 5);
    EXPECT_STREQ(buffer, ":KZT");
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_FALSE(area.open());
    // With a size of 0 not even a NUL may be written, so the earlier text stays.
    EXPECT_FALSE(area.assign_space(buffer, 0));
    EXPECT_STREQ(buffer, ":KZT");
}

TEST(ConfigArea, LocateMatchesWholeKeys)
{
    OpenArea a("AB=1~A=2~flag~~last=z~Empty=~ab");
    struct Case
    {
        const char* key;
        const char* value; // null: absent
    };
    // A value pointer runs on to the end of the area text, not just to the next '~'. For a key
    // without '=' it points at the '~' behind the key, or at the final NUL if the key comes last.
    // Keys match whole and by case, so A passes over AB, and fla does not find flag.
    const Case cases[] = {
        {"A", "2~flag~~last=z~Empty=~ab"},
        {"AB", "1~A=2~flag~~last=z~Empty=~ab"},
        {"flag", "~~last=z~Empty=~ab"},
        {"last", "z~Empty=~ab"},
        {"Empty", "~ab"},
        {"ab", ""},
        {"B", nullptr},
        {"a", nullptr},
        {"fla", nullptr},
        {"lastx", nullptr},
        {"", "~last=z~Empty=~ab"}, // the empty item
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        const char* v = a.area.locate(c.key);
        if (!c.value)
            EXPECT_EQ(v, nullptr);
        else
        {
            ASSERT_NE(v, nullptr);
            EXPECT_STREQ(v, c.value);
        }
        EXPECT_EQ(a.area.get_flag(c.key), c.value != nullptr);
    }
    EXPECT_EQ(a.area.locate(nullptr), nullptr);
}

TEST(ConfigArea, GetItemCopiesUpToTheNextItem)
{
    OpenArea a("NAME=hello world~FLAG~LAST=end");
    char out[32] = "junk";
    EXPECT_TRUE(a.area.get_item("NAME", out, sizeof out));
    EXPECT_STREQ(out, "hello world");
    // Four bytes hold three characters and the NUL; a value cut short still counts as found.
    EXPECT_TRUE(a.area.get_item("NAME", out, 4));
    EXPECT_STREQ(out, "hel");
    EXPECT_TRUE(a.area.get_item("FLAG", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(a.area.get_item("LAST", out, sizeof out));
    EXPECT_STREQ(out, "end");
    std::strcpy(out, "junk");
    EXPECT_FALSE(a.area.get_item("NONE", out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(ConfigArea, GetStringPicksListElements)
{
    OpenArea a("L=x,y,z~T=a,~N=1");
    struct Case
    {
        const char* key;
        int index;
        bool found;
        const char* text;
    };
    // Elements count from 0, and -1 asks for the whole value with its commas. A trailing comma
    // makes an empty last element, so T has an element 1 but no element 2.
    const Case cases[] = {
        {"L", 1, true, "y"}, {"L", 0, true, "x"},      {"L", 2, true, "z"},
        {"L", 3, false, ""}, {"L", -1, true, "x,y,z"}, {"T", 1, true, ""},
        {"T", 2, false, ""}, {"N", 1, false, ""},      {"Q", -1, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        char out[16] = "junk";
        EXPECT_EQ(a.area.get_string(c.key, out, 16, c.index), c.found);
        EXPECT_STREQ(out, c.text);
    }
    char small[3];
    EXPECT_TRUE(a.area.get_string("L", small, sizeof small, -1));
    EXPECT_STREQ(small, "x,");
}

TEST(ConfigArea, GetDecReadsNumberLists)
{
    OpenArea a("L=10 20 30~S=10 20~N=-5,-6~D=2012-10-05~M=--7;8~P=- 3~W=4294967297~T=1 2");
    struct Case
    {
        const char* key;
        int skip, count;
        bool complete;
        // Must have count entries, since its size also sizes the buffer that get_dec writes to.
        std::vector<int> stored;
    };
    // In these rows a minus counts only right before the first number: -5,-6 reads as -5 and 6,
    // --7 as -7, "- 3" as 3, and the dashes in 2012-10-05 just separate. 4294967297 is 2^32 + 1
    // and wraps to 1. A list that ends early gives false but keeps the numbers read so far.
    const Case cases[] = {
        {"L", 1, 2, true, {20, 30}},      {"S", 1, 2, false, {20, 0}}, {"N", 0, 2, true, {-5, 6}},
        {"D", 0, 3, true, {2012, 10, 5}}, {"M", 0, 2, true, {-7, 8}},  {"P", 0, 1, true, {3}},
        {"W", 0, 1, true, {1}},        // 32-bit wrap-around
        {"T", 0, 3, false, {1, 2, 0}}, // the list ends at its item; "L" behind it is not read
        {"L", 3, 1, false, {0}},          {"none", 0, 1, false, {0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        std::vector<int> out(c.stored.size(), 0);
        EXPECT_EQ(a.area.get_dec(c.key, out.data(), c.skip, c.count), c.complete);
        EXPECT_EQ(out, c.stored);
    }
}

TEST(ConfigArea, GetHexReadsUnsignedLists)
{
    OpenArea a("MAC=00:1A:2b:FF:ee:09~NEG=-ff");
    std::vector<unsigned> mac(6);
    EXPECT_TRUE(a.area.get_hex("MAC", mac.data(), 0, 6));
    EXPECT_EQ(mac, (std::vector<unsigned>{0x00, 0x1A, 0x2B, 0xFF, 0xEE, 0x09}));
    unsigned tail[2] = {};
    // Skipping five of six numbers leaves one for a count of two, so 0x09 is stored and the call
    // still returns false.
    EXPECT_FALSE(a.area.get_hex("MAC", tail, 5, 2));
    EXPECT_EQ(tail[0], 0x09u);
    unsigned v = 0;
    EXPECT_TRUE(a.area.get_hex("NEG", &v, 0, 1));
    EXPECT_EQ(v, 0xFFu) << "no sign for hexadecimal numbers";
}

TEST(ConfigArea, NullAreaHoldsNoKey)
{
    // Holds only while nothing that ran earlier in this process has set consoleConfig.
    EXPECT_EQ(consoleConfig, nullptr);
    const CconfigArea& none = CconfigArea::orEmpty(consoleConfig);
    char out[8] = "junk";
    int n = 7;
    unsigned h = 7;
    EXPECT_EQ(none.locate("MAC"), nullptr);
    EXPECT_FALSE(none.get_flag(""));
    EXPECT_FALSE(none.get_string("CLOGFLAGS", out, sizeof out, -1));
    EXPECT_STREQ(out, "");
    std::strcpy(out, "junk");
    EXPECT_FALSE(none.get_item("X", out, sizeof out));
    EXPECT_STREQ(out, "");
    // Failed string look-ups empty their output, but failed number look-ups leave theirs alone, so
    // both values stay 7.
    EXPECT_FALSE(none.get_dec("X", &n, 0, 1));
    EXPECT_FALSE(none.get_hex("X", &h, 0, 1));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(h, 7u);

    OpenArea a("X=1");
    EXPECT_EQ(&CconfigArea::orEmpty(&a.area), &a.area);
}
