#include "core/xtea.h"

#include <cstring>

namespace
{
// Round constant and starting sum of our own: fractional bits of e and of pi.
constexpr uint32_t delta = 0xB7E15163;
constexpr uint32_t startSum = 0x243F6A88;

constexpr uint32_t mix(uint32_t v)
{
    return ((v << 4) ^ (v >> 5)) + v;
}
} // namespace

void Cxtea::initialize(int r, const unsigned char* k, unsigned inc)
{
    rounds = r;
    for (int i = 0; i < 4; ++i)
        key[i] = uint32_t(k[4 * i]) | uint32_t(k[4 * i + 1]) << 8 | uint32_t(k[4 * i + 2]) << 16 |
                 uint32_t(k[4 * i + 3]) << 24;
    std::memcpy(initialKey, key, sizeof key);
    increment = inc;
}

void Cxtea::encipher(uint32_t& y, uint32_t& z) const
{
    uint32_t sum = startSum;
    for (int r = 0; r < rounds; ++r)
    {
        y += mix(z) ^ (sum + key[sum & 3]);
        sum += delta;
        z += mix(y) ^ (sum + key[(sum >> 11) & 3]);
    }
}

void Cxtea::decipher(uint32_t& y, uint32_t& z) const
{
    if (rounds <= 0) return;
    uint32_t sum = startSum + static_cast<uint32_t>(rounds) * delta;
    for (int r = 0; r < rounds; ++r)
    {
        z -= mix(y) ^ (sum + key[(sum >> 11) & 3]);
        sum -= delta;
        y -= mix(z) ^ (sum + key[sum & 3]);
    }
}

// A trailing single word is masked with the cipher of the pair (0, 0) under the current key: masking
// is its own inverse, so an odd word count survives the round trip, which enciphering the word with
// a discarded partner would not allow.
void Cxtea::process(uint32_t* out, const uint32_t* in, int nwords, bool forward)
{
    int i = 0;
    for (; i + 1 < nwords; i += 2)
    {
        uint32_t y = in[i], z = in[i + 1];
        if (forward)
            encipher(y, z);
        else
            decipher(y, z);
        out[i] = y;
        out[i + 1] = z;
        advance(1);
    }
    if (i < nwords)
    {
        uint32_t y = 0, z = 0;
        encipher(y, z);
        out[i] = in[i] ^ y;
        advance(1);
    }
}

void Cxtea::encrypt(uint32_t* out, const uint32_t* in, int nwords)
{
    process(out, in, nwords, true);
}

void Cxtea::decrypt(uint32_t* out, const uint32_t* in, int nwords)
{
    process(out, in, nwords, false);
}

void Cxtea::restart()
{
    std::memcpy(key, initialKey, sizeof key);
}

void Cxtea::advance(int n)
{
    if (n <= 0) return;
    const auto blocks = static_cast<uint32_t>(n);
    key[0] += blocks * ((increment >> 24) & 0xFF);
    key[1] += blocks * ((increment >> 16) & 0xFF);
    key[2] += blocks * ((increment >> 8) & 0xFF);
    key[3] += blocks * (increment & 0xFF);
}
