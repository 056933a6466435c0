/*
 * Checks CRC-32, CRC-16, MD5, SHA-1 and an XTEA cipher against known values and against
 * themselves. Checksums and digests accept data in pieces, so split input is compared with the
 * whole. A digest object goes from initialize through addBlock to finalize before its result is
 * read. The cipher moves its key on after each block, so decryption has to restart from the key
 * that encryption began with.
 */
#include "core/crc.h"
#include "core/md5.h"
#include "core/sha1.h"
#include "core/xtea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Writes two lower-case digits per byte, high half first, to match the digest literals.
std::string hex(const unsigned char* bytes, int n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i)
    {
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

std::vector<unsigned char> pattern(int n)
{
    std::vector<unsigned char> v(static_cast<size_t>(n));
    // The cast keeps the low 8 bits, so i = 37 gives 262 - 256 = 6. As 7 is odd, the sequence
    // repeats only after 256 bytes.
    for (int i = 0; i < n; ++i) v[size_t(i)] = static_cast<unsigned char>(i * 7 + 3);
    return v;
}

uint32_t crc32Of(const std::string& s)
{
    // The state starts with all bits set and updateCrc returns its complement, so a single call
    // gives the finished value.
    Ccrc32 c{0xFFFFFFFF};
    return c.updateCrc(s.data(), int(s.size()));
}
} // namespace

TEST(Crc32, TableIsTheReflectedIeeeTable)
{
    EXPECT_EQ(Ccrc32::crc0x104C11DB7_[0], 0u);
    EXPECT_EQ(Ccrc32::crc0x104C11DB7_[1], 0x77073096u);
    // Entry 128 is the polynomial 0x04C11DB7 with its bits reversed.
    EXPECT_EQ(Ccrc32::crc0x104C11DB7_[128], 0xEDB88320u);
    EXPECT_EQ(Ccrc32::crc0x104C11DB7_[255], 0x2D02EF8Du);
}

TEST(Crc32, StandardCheckValues)
{
    EXPECT_EQ(crc32Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32Of("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(crc32Of(std::string("\0\0\0\0", 4)), 0x2144DF1Cu);
}

TEST(Crc32, PiecesGiveTheSameResultAsTheWhole)
{
    // The object keeps the raw state and complements the returned value, which lets the second
    // piece go on where the first stopped.
    Ccrc32 c{0xFFFFFFFF};
    c.updateCrc("1234", 4);
    EXPECT_EQ(c.updateCrc("56789", 5), 0xCBF43926u);
    EXPECT_EQ(c.updateCrc(nullptr, 0), 0xCBF43926u);
    EXPECT_EQ(c.crc, ~0xCBF43926u) << "the stored state is not complemented";

    const auto data = pattern(1000);
    // The splits 0 and 1000 leave one of the two pieces empty.
    for (int split : {0, 1, 3, 500, 999, 1000})
    {
        SCOPED_TRACE(split);
        Ccrc32 whole{0xFFFFFFFF}, parts{0xFFFFFFFF};
        parts.updateCrc(data.data(), split);
        EXPECT_EQ(parts.updateCrc(data.data() + split, 1000 - split), whole.updateCrc(data.data(), 1000));
    }
}

TEST(Crc32, EmptyAndNegativeCountsFeedNothing)
{
    Ccrc32 c{0xFFFFFFFF};
    // The 0 is the complement of the untouched start state 0xFFFFFFFF.
    EXPECT_EQ(c.updateCrc("x", 0), 0u);
    EXPECT_EQ(c.updateCrc("x", -5), 0u);
    EXPECT_EQ(c.crc, 0xFFFFFFFFu);
}

TEST(Crc16, TableAndCheckValues)
{
    EXPECT_EQ(Ccrc16::crc0x1021_[1], 0x1021);
    EXPECT_EQ(Ccrc16::crc0x1021_[255], 0x1EF0);

    // The start value selects the variant: the same nine digits give 0x31C3 from 0 and 0x29B1 from
    // 0xFFFF.
    Ccrc16 xmodem{0};
    EXPECT_EQ(xmodem.updateCrc("123456789", 9), 0x31C3);
    Ccrc16 ccitt{0xFFFF};
    ccitt.updateCrc("1234", 4);
    EXPECT_EQ(ccitt.updateCrc("56789", 5), 0x29B1);
    EXPECT_EQ(ccitt.crc, 0x29B1) << "no final XOR";
    EXPECT_EQ(ccitt.updateCrc("x", -1), 0x29B1);
}

struct DigestCase
{
    std::string message;
    const char* md5;
    const char* sha1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DigestCase. It describes a case by its length instead of dumping the object's bytes.
void PrintTo(const DigestCase& c, std::ostream* os)
{
    *os << c.message.size() << " bytes";
}

class DigestTest : public testing::TestWithParam<DigestCase>
{
};

TEST_P(DigestTest, WholeAndPiecewise)
{
    const auto& c = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.message.data());
    const int n = int(c.message.size());

    Cmd5 md5;
    md5.initialize();
    md5.addBlock(bytes, n);
    md5.finalize();
    EXPECT_EQ(hex(md5.getResultPtr(), 16), c.md5);

    Csha1 sha;
    sha.initialize();
    sha.addBlock(bytes, n);
    sha.finalize();
    EXPECT_EQ(hex(sha.getResultPtr(), 20), c.sha1);

    // Feeding in uneven pieces crosses the 64-byte block boundary at every offset.
    for (int piece : {1, 7, 63, 65})
    {
        SCOPED_TRACE(piece);
        Cmd5 m;
        Csha1 s;
        m.initialize();
        s.initialize();
        // The empty message never enters the loop, so its digest comes from initialize and
        // finalize alone. For 119 bytes in pieces of 65, the calls take 65 and 54 bytes.
        for (int i = 0; i < n; i += piece)
        {
            m.addBlock(bytes + i, std::min(piece, n - i));
            s.addBlock(bytes + i, std::min(piece, n - i));
        }
        m.finalize();
        s.finalize();
        EXPECT_TRUE(m.isEqual(md5.getResultPtr()));
        EXPECT_TRUE(s.isEqual(sha.getResultPtr()));
    }
}

std::string patternText(int n)
{
    const auto v = pattern(n);
    return std::string(v.begin(), v.end());
}

// The pattern lengths lie around the padding limits. MD5 and SHA-1 append at least one byte and an
// 8-byte length, so 55 bytes fill a 64-byte block exactly (55 + 1 + 8), while 56 spill into a
// second one. 119 and 120 repeat this one block later, and 63 to 65 surround the block size
// itself.
INSTANTIATE_TEST_SUITE_P(
    KnownVectors, DigestTest,
    testing::Values(
        DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8"},
        DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
                   "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b",
                   "32d10c7b8cf96570ca04ce37f2a19d84240d3a89"},
        DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f", "761c457bf73b14d27e9e9265c46f4b4dda11f940"},
        DigestCase{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                   "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
        DigestCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "8215ef0796a20bcaaae116d3876c664a", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        DigestCase{std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
                   "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        DigestCase{patternText(55), "52c0e574e1198de5fe3f8f11440dcb1b",
                   "ddf57317ef34bfee3b6df83d359098930eb278bc"},
        DigestCase{patternText(56), "46c9907fc908ee68b1e7b8e71286a518",
                   "a0d492bb0fc889d0eca3bc137066ab6f4f74f369"},
        DigestCase{patternText(63), "a62f6d59e837867693f042f5b8f5a236",
                   "c55856749bef509bdfe6bfebfc7bf4e793e82132"},
        DigestCase{patternText(64), "7160b8fb5e9e4023d549c3971fbaeead",
                   "bede92be29c3874e1b54ddc77988d606fc857a8e"},
        DigestCase{patternText(65), "70bd662e7aefbda85a0f7244167b7897",
                   "b05a80522b053d6dc7e0a517d0e70212c7dad11f"},
        DigestCase{patternText(119), "e84905d4214f4d1ca56c2cdcc152b143",
                   "504e27376a6e0f0dba8295b85cb25dc4dfa17d23"},
        DigestCase{patternText(120), "e3eb5a6c8669ea01a8c185b8abc8a5dc",
                   "82134b02fb3f702491be9bed581eeab59334acb2"}));

TEST(Digest, ResultCopiesAndComparesTheDigest)
{
    Cmd5 md5;
    md5.initialize();
    md5.addBlock("abc", 3);
    md5.finalize();
    unsigned char out[16];
    md5.getResult(out);
    EXPECT_EQ(hex(out, 16), "900150983cd24fb0d6963f7d28e17f72");
    // Flips one bit in the last byte, so a comparison that stopped early would miss it.
    out[15] ^= 1;
    EXPECT_FALSE(md5.isEqual(out));

    Csha1 sha;
    sha.initialize();
    sha.addBlock("abc", 3);
    // A negative count must add nothing, or the digest of abc below would change.
    sha.addBlock("abc", -3);
    sha.finalize();
    unsigned char s[20];
    sha.getResult(s);
    EXPECT_EQ(hex(s, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(sha.isEqual(s));

    md5.initialize();
    md5.finalize();
    EXPECT_EQ(hex(md5.getResultPtr(), 16), "d41d8cd98f00b204e9800998ecf8427e") << "initialize starts afresh";
}

namespace
{
// Four little-endian words: the bytes 78 56 34 12 read as 0x12345678. The last word has all bits
// set, so that adding to it wraps around.
const unsigned char testKey[16] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                   0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};

std::vector<uint32_t> words(int n)
{
    std::vector<uint32_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)] = 0x9E000000u + uint32_t(i) * 0x01010101u;
    return v;
}

std::vector<uint32_t> keyOf(const Cxtea& x)
{
    return {x.currentKey(), x.currentKey() + 4};
}
} // namespace

TEST(Xtea, KeyIsReadLittleEndian)
{
    Cxtea x;
    x.initialize(32, testKey, 0);
    EXPECT_EQ(keyOf(x), (std::vector<uint32_t>{1, 2, 0x12345678, 0xFFFFFFFF}));
}

TEST(Xtea, RoundTripForEveryWordCount)
{
    // The counts cover no data, whole pairs of words, and pairs with a single word left over.
    for (int n = 0; n <= 7; ++n)
    {
        SCOPED_TRACE(n);
        const auto plain = words(n);
        std::vector<uint32_t> cipher(static_cast<size_t>(n)), back(static_cast<size_t>(n));
        Cxtea x;
        x.initialize(32, testKey, 0x01020304);
        x.encrypt(cipher.data(), plain.data(), n);
        for (int i = 0; i < n; ++i) EXPECT_NE(cipher[size_t(i)], plain[size_t(i)]) << i;
        // Encrypting has moved the key on; without restart() the first block would be decrypted
        // with the wrong key.
        x.restart();
        x.decrypt(back.data(), cipher.data(), n);
        EXPECT_EQ(back, plain);
    }
}

TEST(Xtea, WorksInPlace)
{
    // Five words make two pairs and a single word, so both kinds of block are tried with the same
    // buffer as source and target.
    auto data = words(5);
    const auto plain = data;
    Cxtea x;
    x.initialize(16, testKey, 0x00000100);
    x.encrypt(data.data(), data.data(), 5);
    EXPECT_NE(data, plain);
    x.restart();
    x.decrypt(data.data(), data.data(), 5);
    EXPECT_EQ(data, plain);
}

TEST(Xtea, KeyAdvancesAfterEveryBlock)
{
    Cxtea x;
    x.initialize(32, testKey, 0x01020304);
    const uint32_t pairs[4] = {5, 6, 5, 6};
    uint32_t out[4];
    x.encrypt(out, pairs, 4);
    EXPECT_NE(out[0], out[2]) << "equal blocks differ once the key has moved on";
    // Each byte of 0x01020304 is added to one key word per block, the highest byte to the first
    // word. Two blocks add 2, 4, 6 and 8, and the last word wraps from 0xFFFFFFFF to 7.
    EXPECT_EQ(keyOf(x), (std::vector<uint32_t>{1 + 2, 2 + 4, 0x12345678 + 6, 0xFFFFFFFF + 8}));

    // The second block is the first block of a cipher started one step further on.
    Cxtea y;
    y.initialize(32, testKey, 0x01020304);
    y.advance(1);
    uint32_t second[2];
    y.encrypt(second, pairs, 2);
    EXPECT_EQ(second[0], out[2]);
    EXPECT_EQ(second[1], out[3]);

    // With a step of 0 the key stays the same, so equal pairs give equal output.
    Cxtea still;
    still.initialize(32, testKey, 0);
    still.encrypt(out, pairs, 4);
    EXPECT_EQ(out[0], out[2]);
    EXPECT_EQ(out[1], out[3]);
}

TEST(Xtea, AdvanceAndRestart)
{
    Cxtea x;
    x.initialize(8, testKey, 0xFF010080);
    x.advance(3);
    // The step bytes count as unsigned. 0xFF adds 255 a step, taking 1 to 766 after three; 0x80
    // adds 384 in all, taking 0xFFFFFFFF to 383.
    EXPECT_EQ(keyOf(x), (std::vector<uint32_t>{1 + 3 * 0xFF, 2 + 3, 0x12345678, 0xFFFFFFFF + 3 * 0x80}));
    // Zero and negative counts leave the key where it is; advance cannot go backwards.
    x.advance(0);
    x.advance(-2);
    EXPECT_EQ(keyOf(x)[0], 1u + 3 * 0xFF);
    x.restart();
    EXPECT_EQ(keyOf(x), (std::vector<uint32_t>{1, 2, 0x12345678, 0xFFFFFFFF}));
}

TEST(Xtea, NoRoundsCopiesButStillAdvances)
{
    for (int rounds : {0, -1})
    {
        SCOPED_TRACE(rounds);
        const auto plain = words(5);
        std::vector<uint32_t> out(5);
        Cxtea x;
        x.initialize(rounds, testKey, 0x01000000);
        x.encrypt(out.data(), plain.data(), 5);
        EXPECT_EQ(out, plain);
        // Five words are three blocks, and the step 0x01000000 adds 1 to the first key word for
        // each.
        EXPECT_EQ(keyOf(x)[0], 1u + 3) << "two pairs and a single word";
        // No restart() is needed: without rounds the key does not affect the output.
        x.decrypt(out.data(), plain.data(), 5);
        EXPECT_EQ(out, plain);
    }
}
