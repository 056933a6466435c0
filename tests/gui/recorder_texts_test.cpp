// The readers of the recorder's console texts, each text held in a buffer of exactly its field's
// width and without a terminator where the field is full.
#include "model/audio/ae_recorder_texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The text in a heap buffer of `width` bytes, terminated only when it is shorter.
std::vector<char> field(const std::string& text, size_t width)
{
    // Zero-filled first, so a shorter text ends with a terminator. A text that fills the width,
    // like the 24 characters of "2024-03-07 14:05:09 +01Z", has none, and a longer one is cut.
    std::vector<char> f(width, '\0');
    std::memcpy(f.data(), text.data(), std::min(text.size(), width));
    // Asks for an allocation no larger than the width, so a read past the field leaves the buffer,
    // where a memory checker can catch it.
    f.shrink_to_fit();
    return f;
}

TEST(RecorderTexts, SessionEntriesOfEveryShape)
{
    struct Case
    {
        std::string entry;
        std::string date, time;
        // link is 0 for '+', -1 for '-' and -2 for anything else or nothing. rate is 0 for '0' and
        // 1 for other characters; channels is 0, 1, or 2 for other characters. Both are -1 when
        // missing, so "x92" reads as -2, 1, 2.
        int link, rate, channels;
    };
    const std::vector<Case> cases = {
        {"2024-03-07 14:05:09 +10", "2024-03-07", "14:05:09", 0, 1, 0},
        {"2024-03-07 14:05:09 -01", "2024-03-07", "14:05:09", -1, 0, 1},
        {"2024-03-07 14:05:09 x02", "2024-03-07", "14:05:09", -2, 0, 2},
        {"2024-03-07 14:05:09 x92", "2024-03-07", "14:05:09", -2, 1, 2},
        {"2024-03-07 14:05:09 +0x", "2024-03-07", "14:05:09", 0, 0, 2},
        // The full field of 24, with no terminator.
        {"2024-03-07 14:05:09 +01Z", "2024-03-07", "14:05:09", 0, 0, 1},
        // Short entries keep what they hold; the missing codes read as none and unknown.
        {"2024-03-07 1", "2024-03-07", "1", -2, -1, -1},
        {"2024-03-07 14:05:09", "2024-03-07", "14:05:09", -2, -1, -1},
        {"2024-03-07 14:05:09 +", "2024-03-07", "14:05:09", 0, -1, -1},
        {"2024-03-07 14:05:09 +1", "2024-03-07", "14:05:09", 0, 1, -1},
        {"2024-03-07 ", "???", "???", -2, -1, -1},
        {"", "???", "???", -2, -1, -1},
    };
    for (const Case& c : cases)
    {
        // Short entries are padded with zero bytes here, and the parser must take the first as the
        // end: after 19 characters the link byte is 0 and reads as missing, not as a code.
        const auto f = field(c.entry, 24);
        const ae::SessionEntry e = ae::parseSessionEntry(f.data(), f.size());
        EXPECT_EQ(e.date, c.date) << c.entry;
        EXPECT_EQ(e.time, c.time) << c.entry;
        EXPECT_EQ(e.link, c.link) << c.entry;
        EXPECT_EQ(e.rate, c.rate) << c.entry;
        EXPECT_EQ(e.channels, c.channels) << c.entry;
    }
}

TEST(RecorderTexts, EntriesOfEveryLengthStayInsideTheirField)
{
    // Longer than the field's 24, so every prefix taken below is cut from running text.
    const std::string full = "2024-03-07 14:05:09 +1012345";
    for (size_t n = 0; n <= 24; ++n)
    {
        // No terminator anywhere: only the width bounds the entry.
        std::vector<char> f(full.begin(), full.begin() + static_cast<long>(n));
        // For n = 0 the vector is empty and data() may be null, so the parser has to check the
        // width before it reads.
        f.shrink_to_fit();
        const ae::SessionEntry e = ae::parseSessionEntry(f.data(), f.size());
        EXPECT_EQ(e.date, n > 11 ? "2024-03-07" : "???") << n;
        EXPECT_EQ(e.time.size(), n > 11 ? std::min<size_t>(8, n - 11) : 3) << n;
        // The link is byte 20 and the channels byte 22, so they appear from 21 and 23 bytes on; a
        // cut entry must not borrow a code from behind its end.
        EXPECT_EQ(e.link, n > 20 ? 0 : -2) << n;
        EXPECT_EQ(e.channels, n > 22 ? 0 : -1) << n;
    }
}

TEST(RecorderTexts, SessionTitleMarkerTimeAndSongName)
{
    const auto session = field("2024-03-07 14:05:09 +10", 24);
    const auto named = field("LIVE AT THE HALL", 20);
    const auto unnamed = field("", 20);
    const auto fullName = field("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20);
    EXPECT_EQ(ae::sessionTitle(named.data(), 20, session.data(), 24), "LIVE AT THE HALL");
    // Without a name the title is the entry's first 20 characters, which include the space after
    // the time but not the codes.
    EXPECT_EQ(ae::sessionTitle(unnamed.data(), 20, session.data(), 24), "2024-03-07 14:05:09 ");
    // The name fills its 20 bytes without a terminator, so the reader must stop at the width.
    EXPECT_EQ(ae::sessionTitle(fullName.data(), 20, session.data(), 24), "ABCDEFGHIJKLMNOPQRST");

    for (const auto& [entry, shown] :
         std::vector<std::pair<std::string, std::string>>{{"00:01:02.03", "00:01:02.03"},
                                                          {"00:01:02.0", "???"},
                                                          {"", "???"},
                                                          {"00:01:02.03ABCDEFGH", "00:01:02.03ABCDE"}})
    {
        const auto f = field(entry, 16);
        EXPECT_EQ(ae::markerTimeText(f.data(), f.size()), shown) << entry;
    }

    const auto song = field(std::string(120, 's'), 96);
    EXPECT_EQ(ae::songName(song.data(), song.size()), std::string(96, 's'));
}

// The name runs from the last '/' to a '~' or else to the last '.', so "take.1.wav" keeps
// "take.1". "I:" turns into "INT: " and "U:" is dropped, with or without a '/' after it. With only
// two characters before the last '/', as in "I:/take1.wav" or "ab/take1.wav", no folder shows.
TEST(RecorderTexts, UsbPaths)
{
    struct Case
    {
        std::string path, name, folder;
    };
    const std::vector<Case> cases = {
        {"I:/songs/take1.wav", "take1", "INT: songs"},
        {"I:/songs/live/take1.wav", "take1", "INT: songs/live"},
        {"U:/songs/take1~2.wav", "take1", "songs"},
        {"U:songs/take.1.wav", "take.1", "songs"},
        {"/media/usb/set/opener.flac", "opener", "/media/usb/set"},
        {"I:/take1.wav", "take1", ""},
        {"ab/take1.wav", "take1", ""},
        {"take1.wav", "take1", ""},
        // A name without a type shows whole; a '.' of the folder does not cut it.
        {"I:/songs.old/take1", "take1", "INT: songs.old"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        const auto f = field(c.path, 256);
        const ae::UsbPath p = ae::parseUsbPath(f.data(), f.size());
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.folder, c.folder) << c.path;
    }
    // A full field of 256 without '/', '.' or '~' and without a terminator.
    std::vector<char> plain(256, 'a');
    plain.shrink_to_fit();
    // Every search for a separator runs through the whole field and finds none, so only the width
    // can stop it.
    const ae::UsbPath p = ae::parseUsbPath(plain.data(), plain.size());
    EXPECT_EQ(p.name, std::string(256, 'a'));
    EXPECT_EQ(p.folder, "");
}

// The result is unsigned: 60000 - 90000 is -30000, which would wrap to 4294937296 in 32 bits, so a
// position past the end has to give 0.
TEST(RecorderTexts, TimeLeftNeverWraps)
{
    EXPECT_EQ(ae::timeLeft(60000, 10000), 50000u);
    EXPECT_EQ(ae::timeLeft(60000, 60000), 0u);
    EXPECT_EQ(ae::timeLeft(60000, 90000), 0u);
    EXPECT_EQ(ae::timeLeft(360000000, 0), 360000000u);
    // The plain difference would overflow int64_t here and in the next case, which is undefined
    // behaviour, so the bounds must be settled without it: too large gives UINT_MAX, negative
    // gives 0.
    EXPECT_EQ(ae::timeLeft(INT64_MAX, -1), UINT_MAX);
    EXPECT_EQ(ae::timeLeft(INT64_MIN, INT64_MAX), 0u);
}

} // namespace
