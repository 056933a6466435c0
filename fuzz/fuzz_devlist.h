#pragma once

// Shared by the device-list fuzz targets: the first byte is the size of the output buffer (0 and 1
// included), the rest the list, NUL-terminated as the string parameter holds it. The output buffer
// has exactly that size, so any write past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using DevListDecoder = int (*)(const char* list, char* out, int size);

inline int fuzzDevList(DevListDecoder decode, const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int outSize = data[0];
    auto list = std::make_unique<char[]>(size);
    std::memcpy(list.get(), data + 1, size - 1);
    list[size - 1] = '\0';
    auto out = std::make_unique<char[]>(static_cast<size_t>(outSize));
    const int n = decode(list.get(), out.get(), outSize);
    if (outSize == 0 && n != 0) __builtin_trap();
    if (outSize > 0 && (n < 0 || n >= outSize || out[static_cast<size_t>(n)] != '\0')) __builtin_trap();
    return 0;
}
