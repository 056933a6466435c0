#include "LzBlock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lz_block
{

namespace
{

constexpr size_t minCopy = 4, maxDistance = (size_t(1) << 24) - 1;
// How many earlier places with the same first four bytes the packer tries for each copy: more pack
// tighter and take longer; the unpacker does not care.
constexpr int tries = 32;
constexpr int hashBits = 16;

uint32_t hashAt(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - hashBits);
}

// A count of 15 or more in a sequence's first byte: the rest in bytes of up to 255.
void appendRest(std::string& out, size_t n)
{
    for (n -= 15; n >= 255; n -= 255) out += char(255);
    out += static_cast<char>(n);
}

void appendSequence(std::string& out, const uint8_t* literals, size_t literalCount, size_t distance,
                    size_t copy)
{
    const size_t copyCode = copy >= minCopy ? copy - minCopy : 0;
    out += static_cast<char>((std::min<size_t>(literalCount, 15) << 4) | std::min<size_t>(copyCode, 15));
    if (literalCount >= 15) appendRest(out, literalCount);
    out.append(reinterpret_cast<const char*>(literals), literalCount);
    if (copy == 0) return;
    for (int shift : {0, 8, 16}) out += static_cast<char>((distance >> shift) & 0xff);
    if (copyCode >= 15) appendRest(out, copyCode);
}

// A count whose first part was 15: adds the bytes that follow; false when the block ends first.
bool readRest(const uint8_t*& in, const uint8_t* end, size_t& n)
{
    uint8_t b;
    do
    {
        if (in == end) return false;
        b = *in++;
        n += b;
    } while (b == 255);
    return true;
}

} // namespace

std::string pack(const uint8_t* in, size_t size, size_t dictionary)
{
    std::string out;
    std::vector<int64_t> head(size_t(1) << hashBits, -1), previous(size, -1);
    const auto remember = [&](size_t i)
    {
        auto& h = head[hashAt(in + i)];
        previous[i] = h;
        h = int64_t(i);
    };
    const auto length = [&](size_t from, size_t i)
    {
        size_t n = 0;
        while (i + n < size && in[from + n] == in[i + n]) ++n;
        return n;
    };
    for (size_t i = 0; i + minCopy <= dictionary; ++i) remember(i);
    size_t literalsFrom = dictionary, i = dictionary;
    while (i + minCopy <= size)
    {
        // The same place in the dictionary first: a frame of a strip is mostly its first frame.
        size_t best = 0, bestDistance = 0;
        if (dictionary > 0 && dictionary <= maxDistance)
        {
            best = length(i - dictionary, i);
            bestDistance = dictionary;
        }
        int64_t candidate = head[hashAt(in + i)];
        for (int t = 0; t < tries && candidate >= 0 && i - size_t(candidate) <= maxDistance;
             ++t, candidate = previous[size_t(candidate)])
        {
            const size_t n = length(size_t(candidate), i);
            if (n > best)
            {
                best = n;
                bestDistance = i - size_t(candidate);
            }
        }
        if (best < minCopy)
        {
            remember(i++);
            continue;
        }
        appendSequence(out, in + literalsFrom, i - literalsFrom, bestDistance, best);
        const size_t next = i + best;
        for (const size_t end = std::min(next, size - minCopy + 1); i < end; ++i) remember(i);
        i = literalsFrom = next;
    }
    appendSequence(out, in + literalsFrom, size - literalsFrom, 0, 0);
    return out;
}

bool unpack(const char* packed, size_t size, uint8_t* out, size_t outSize, size_t dictionary)
{
    const auto* in = reinterpret_cast<const uint8_t*>(packed);
    const uint8_t* const end = in + size;
    uint8_t* const outEnd = out + outSize;
    uint8_t* to = out;
    // Every block ends with a sequence of literals only.
    while (in != end)
    {
        const uint8_t first = *in++;
        size_t literals = first >> 4;
        if (literals == 15 && !readRest(in, end, literals)) return false;
        if (literals > size_t(end - in) || literals > size_t(outEnd - to)) return false;
        std::memcpy(to, in, literals);
        to += literals;
        in += literals;
        if (in == end) return to == outEnd;
        if (end - in < 3) return false;
        const size_t distance = size_t(in[0]) | size_t(in[1]) << 8 | size_t(in[2]) << 16;
        in += 3;
        size_t copy = first & 15;
        if (copy == 15 && !readRest(in, end, copy)) return false;
        copy += minCopy;
        if (distance == 0 || distance > size_t(to - out) + dictionary || copy > size_t(outEnd - to))
            return false;
        // A copy nearer than its length repeats what it copies: each memcpy doubles the part
        // that may be copied whole.
        const uint8_t* from = to - distance;
        while (copy > 0)
        {
            const size_t n = std::min(copy, size_t(to - from));
            std::memcpy(to, from, n);
            to += n;
            copy -= n;
        }
    }
    return false;
}

} // namespace lz_block
