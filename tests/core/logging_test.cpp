/*
 * Checks the table of clog flags: its order, how text switches entries, how it is printed and how
 * it is read from a configuration area. clog_flags is a process global, so the LogFlags fixture
 * copies it before each test and back afterwards, while capture collects the printed text. Tests
 * handle the whole table as a string of '0' and '1', using setFlags before a call and flagString
 * after it.
 */
#include "capture_stream.h"

#include "core/configs.h"
#include "core/logging.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Flags as a string of '0' and '1' in table order.
std::string flagString()
{
    std::string s;
    for (unsigned char f : clog_flags) s += f ? '1' : '0';
    return s;
}

// bits must hold at least CLOG_COUNT characters; anything but '1' switches its flag off.
void setFlags(const std::string& bits)
{
    for (int i = 0; i < CLOG_COUNT; ++i) clog_flags[i] = bits[size_t(i)] == '1';
}

class LogFlags : public testing::Test
{
protected:
    void SetUp() override { std::memcpy(saved, clog_flags, sizeof saved); }
    void TearDown() override { std::memcpy(clog_flags, saved, sizeof saved); }

    CnsCapture capture;
    unsigned char saved[CLOG_COUNT];
};

const std::string allOn(CLOG_COUNT, '1');
const std::string allOff(CLOG_COUNT, '0');
} // namespace

// The bit strings below rely on these positions: fileio at 13 is their fourteenth character.
TEST_F(LogFlags, NamesInTableOrder)
{
    EXPECT_STREQ(cl_names[CLOG_DSPWR], "dspwr");
    EXPECT_STREQ(cl_names[CLOG_AECFG], "aecfg");
    EXPECT_STREQ(cl_names[CLOG_NCLCHG], "nclchg");
    EXPECT_STREQ(cl_names[CLOG_FILEIO], "fileio");
    EXPECT_STREQ(cl_names[CLOG_CARDDRV], "carddrv");
    EXPECT_STREQ(cl_names[CLOG_MIDI], "midi");
    EXPECT_EQ(CLOG_FILEIO, 13);
    EXPECT_EQ(CLOG_COUNT, 19);
}

TEST_F(LogFlags, SetByText)
{
    struct Case
    {
        const char* text;
        std::string before, after;
        const char* output;
    };
    // A lone "-" clears every flag, but an empty text changes none. Names match whole and in
    // either case, and an unknown one is reported cut to 15 characters. A comma followed by a
    // space yields an empty name, which is reported; a comma at the end does not. In "-+rec" the
    // minus wins, while in "+-play" it becomes part of the name.
    const Case cases[] = {
        {"-", allOn, allOff, ""},
        {"-dspwr", allOn, "0111111111111111111", ""},
        {"-,aecfg", allOff, "0100000000000000000", "Unknown clog flag: \n"},
        {"+nclchg -fileio", "0000000000000100000", "0000001000000000000", ""},
        {"FILEIO", allOff, "0000000000000100000", ""},
        {"aecfg, nclchg", allOff, "0100001000000000000", "Unknown clog flag: \n"},
        {"nosuch", "1010101010101010101", "1010101010101010101", "Unknown clog flag: nosuch\n"},
        {"aecfgx,aecf", allOff, allOff, "Unknown clog flag: aecfgx\nUnknown clog flag: aecf\n"},
        {"fileioABCDEFGHIJKLMN", allOff, allOff, "Unknown clog flag: fileioABCDEFGHI\n"},
        {"'midi' rec", allOff, "0000000000000000011", ""},
        {"midi,-midi", allOff, allOff, ""},
        {"-+rec,+-play", allOn, "1111111111111111101", "Unknown clog flag: -play\n"},
        {"dspwr,", allOff, "1000000000000000000", ""},
        {"", allOn, allOn, ""},
        {"--", allOn, allOn, "Unknown clog flag: -\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        setFlags(c.before);
        capture.clear();
        log_setclogflags(c.text);
        EXPECT_EQ(flagString(), c.after);
        EXPECT_EQ(capture.text(), c.output);
    }
    setFlags(allOn);
    log_setclogflags(nullptr);
    EXPECT_EQ(flagString(), allOn);
}

TEST_F(LogFlags, ShowListsEveryCategory)
{
    setFlags(allOn);
    log_initialize();
    EXPECT_EQ(flagString(), allOff);
    clog_flags[CLOG_FILEIO] = 1;
    log_showclogflags();
    std::string expected;
    for (int i = 0; i < CLOG_COUNT; ++i)
        expected += std::string(" ") + (i == CLOG_FILEIO ? '+' : '-') + cl_names[i] + "\n";
    EXPECT_EQ(capture.text(), expected);
    // expected is built from cl_names itself, so this fixed text checks the format independently.
    EXPECT_EQ(capture.text().substr(0, 8), " -dspwr\n");
}

TEST_F(LogFlags, ReadFromTheConfigurationArea)
{
    setFlags(allOn);
    log_readlogflags();
    EXPECT_EQ(flagString(), allOff) << "no area: every flag off";
    EXPECT_EQ(capture.text(), "");

    const std::string items = "X=1~CLOGFLAGS=aecfg,midi,bogus~Y";
    char head[16];
    // The check value covers the items only, not the head in front of them.
    std::snprintf(head, sizeof head, ":KZT%04X~", CconfigArea::checkValue(items.data(), int(items.size())));
    const std::string text = head + items;
    CconfigArea area(text.c_str());
    ASSERT_TRUE(area.open());

    // area is local, so consoleConfig must be null again before it goes out of scope. Starting
    // from allOn shows that flags the item does not name are cleared.
    consoleConfig = &area;
    setFlags(allOn);
    log_readlogflags();
    consoleConfig = nullptr;
    EXPECT_EQ(flagString(), "0100000000000000001");
    EXPECT_EQ(capture.text(), "Unknown clog flag: bogus\n");
}
