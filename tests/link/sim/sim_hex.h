/*
 * Turns byte buffers into hex text and parses such text back, so that binary values can travel
 * inside a line of text.
 */
#pragma once

#include <string>
#include <vector>

// Bytes as two lower-case hex digits each, and back, for the control port's one-line answers.
namespace vexosim
{

inline std::string toHex(const unsigned char* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; i++)
    {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

inline std::string toHex(const std::vector<unsigned char>& v)
{
    return toHex(v.data(), v.size());
}

// Parsing ends at the first pair with a character that is no hex digit and keeps the bytes before
// it: "0aFFx1" gives 0A FF. A last digit without a partner is dropped.
inline std::vector<unsigned char> fromHex(const std::string& s)
{
    auto nibble = [](char c) -> int
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
    {
        const int hi = nibble(s[i]);
        const int lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) break;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

} // namespace vexosim
