#pragma once

#include <array>
#include <cstdint>

namespace crc_detail
{
constexpr std::array<uint32_t, 256> reflectedTable32(uint32_t reversedPoly)
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ reversedPoly : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint16_t, 256> msbFirstTable16(uint16_t poly)
{
    std::array<uint16_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i << 8;
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x8000) ? (c << 1) ^ poly : c << 1;
        table[i] = static_cast<uint16_t>(c);
    }
    return table;
}
} // namespace crc_detail

// CRC-32 of IEEE 802.3 / zlib. The caller sets crc (normally 0xFFFFFFFF) before the first update;
// only the returned value is complemented, so a checksum may be fed in pieces.
struct Ccrc32
{
    static constexpr std::array<uint32_t, 256> crc0x104C11DB7_ = crc_detail::reflectedTable32(0xEDB88320u);

    uint32_t crc;

    uint32_t updateCrc(const void* data, int n);
};

// CRC-16 with the polynomial 0x1021, MSB first, no final XOR. The caller sets crc before the first
// update: 0 gives CRC-16/XMODEM, 0xFFFF CRC-16/CCITT-FALSE.
struct Ccrc16
{
    static constexpr std::array<uint16_t, 256> crc0x1021_ = crc_detail::msbFirstTable16(0x1021);

    uint16_t crc;

    uint16_t updateCrc(const void* data, int n);
};
