#pragma once

#include <cstring>

// Gathers message bytes into 64-byte blocks for the digest calculators: tops up the partly
// filled block, hands every full block to transform, and keeps the rest for the next call.
template <typename Transform>
void feedDigestBlocks(unsigned char (&buffer)[64], unsigned used, const unsigned char* p, unsigned len,
                      Transform&& transform)
{
    if (used)
    {
        const unsigned take = len < 64 - used ? len : 64 - used;
        std::memcpy(buffer + used, p, take);
        used += take;
        p += take;
        len -= take;
        if (used < 64) return;
        transform(buffer);
    }
    for (; len >= 64; len -= 64, p += 64) transform(p);
    std::memcpy(buffer, p, len);
}
