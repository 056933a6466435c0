#include "core/crc.h"

// A negative count feeds nothing: taken as unsigned it would run gigabytes past the buffer.
uint32_t Ccrc32::updateCrc(const void* data, int n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    uint32_t c = crc;
    for (int i = 0; i < n; ++i) c = (c >> 8) ^ crc0x104C11DB7_[(c ^ p[i]) & 0xFF];
    crc = c;
    return ~c;
}

uint16_t Ccrc16::updateCrc(const void* data, int n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    uint16_t c = crc;
    for (int i = 0; i < n; ++i) c = static_cast<uint16_t>((c << 8) ^ crc0x1021_[((c >> 8) ^ p[i]) & 0xFF]);
    crc = c;
    return c;
}
