/*
 * Computes a 16-byte digest of a message fed in pieces of any size. addBlock counts the message
 * length and hands the bytes to feedDigestBlocks with transform as the step that mixes a 64-byte
 * block into state; finalize pads, adds the length and stores the digest. Call initialize before
 * each message, since a new object's state is zero and finalize leaves state advanced. The digest
 * reads as zeros between initialize and finalize.
 */
#include "core/md5.h"

#include "core/digest_blocks.h"

#include <bit>
#include <cstring>

namespace
{
constexpr int shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32)
constexpr uint32_t sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Builds the word from single bytes, so the host's byte order and the pointer's alignment do not
// matter.
uint32_t loadLE(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void storeLE(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
} // namespace

void Cmd5::initialize()
{
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    bitCount[0] = bitCount[1] = 0;
    std::memset(buffer, 0, sizeof buffer);
    std::memset(digest, 0, sizeof digest);
}

void Cmd5::transform(const unsigned char* block)
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = loadLE(block + 4 * i);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        // Each group of 16 steps has its own mixing function and its own order of message words:
        // step 17 is in group 1 and reads word (5 * 17 + 1) % 16 = 6.
        switch (i / 16)
        {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + std::rotl(a + f + sines[i] + m[g], shifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Cmd5::addBlock(const void* data, int n)
{
    if (n <= 0) return;
    const auto* p = static_cast<const unsigned char*>(data);
    unsigned used = (bitCount[0] >> 3) & 63;

    // The shift drops the top three bits of n; they are added to the high half below.
    const uint32_t lowBits = static_cast<uint32_t>(n) << 3;
    bitCount[0] += lowBits;
    // An unsigned sum smaller than what was added has wrapped: 0xfffffff8 + 8 gives 0, so one is
    // carried.
    if (bitCount[0] < lowBits) ++bitCount[1];
    bitCount[1] += static_cast<uint32_t>(n) >> 29;

    feedDigestBlocks(buffer, used, p, static_cast<unsigned>(n),
                     [this](const unsigned char* block) { transform(block); });
}

void Cmd5::finalize()
{
    unsigned char length[8];
    // The length is saved before padding, because addBlock counts the padding bytes too.
    storeLE(length, bitCount[0]);
    storeLE(length + 4, bitCount[1]);

    static const unsigned char padding[64] = {0x80};
    const unsigned used = (bitCount[0] >> 3) & 63;
    // Pads to 8 bytes short of a block end, leaving room for the length: 3 used bytes take 53
    // more, while 60 take 60 and run into a second block. The result is 1 to 64 bytes, so the
    // table is long enough.
    addBlock(padding, static_cast<int>(used < 56 ? 56 - used : 120 - used));
    addBlock(length, 8);

    for (int i = 0; i < 4; ++i) storeLE(digest + 4 * i, state[i]);
}

void Cmd5::getResult(unsigned char* out) const
{
    std::memcpy(out, digest, digestSize);
}

bool Cmd5::isEqual(const unsigned char* other) const
{
    return std::memcmp(digest, other, digestSize) == 0;
}
