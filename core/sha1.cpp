/*
 * Computes a SHA-1 digest over data that arrives in pieces of any length. addBlock counts the bits
 * and passes the bytes on in 64-byte blocks to transform, which folds each into the five state
 * words. finalize sends the padding and the length through addBlock too, so the state no longer
 * stands for the message alone afterwards; initialize must come before the first piece of every
 * message.
 */
#include "core/sha1.h"

#include "core/digest_blocks.h"

#include <bit>
#include <cstring>

namespace
{
uint32_t loadBE(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void storeBE(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
} // namespace

void Csha1::initialize()
{
    state[0] = 0x67452301;
    state[1] = 0xEFCDAB89;
    state[2] = 0x98BADCFE;
    state[3] = 0x10325476;
    state[4] = 0xC3D2E1F0;
    bitCount = 0;
    std::memset(buffer, 0, sizeof buffer);
    std::memset(digest, 0, sizeof digest);
}

void Csha1::transform(const unsigned char* block)
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) w[i] = loadBE(block + 4 * i);
    for (int i = 16; i < 80; ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const uint32_t t = std::rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void Csha1::addBlock(const void* data, int n)
{
    if (n <= 0) return;
    const auto* p = static_cast<const unsigned char*>(data);
    // Bytes already waiting in buffer, taken before bitCount moves on: after 70 bytes, 560 >> 3 =
    // 70 and 70 & 63 = 6.
    unsigned used = static_cast<unsigned>((bitCount >> 3) & 63);
    bitCount += static_cast<uint64_t>(n) << 3;

    feedDigestBlocks(buffer, used, p, static_cast<unsigned>(n),
                     [this](const unsigned char* block) { transform(block); });
}

void Csha1::finalize()
{
    // Saved before padding, because addBlock adds the padding to bitCount as well.
    unsigned char length[8];
    storeBE(length, static_cast<uint32_t>(bitCount >> 32));
    storeBE(length + 4, static_cast<uint32_t>(bitCount));

    static const unsigned char padding[64] = {0x80};
    const unsigned used = static_cast<unsigned>((bitCount >> 3) & 63);
    // Fills up to 56 bytes of a block, leaving 8 for the length. With 3 bytes used it adds 53;
    // with 60 used it adds 60, which spills into one more block. At least the 0x80 byte is added.
    addBlock(padding, static_cast<int>(used < 56 ? 56 - used : 120 - used));
    addBlock(length, 8);

    for (int i = 0; i < 5; ++i) storeBE(digest + 4 * i, state[i]);
}

void Csha1::getResult(unsigned char* out) const
{
    std::memcpy(out, digest, digestSize);
}

bool Csha1::isEqual(const unsigned char* other) const
{
    return std::memcmp(digest, other, digestSize) == 0;
}
