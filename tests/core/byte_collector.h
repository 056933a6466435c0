#pragma once

#include "core/binarystream.h"

#include <vector>

// A binary stream that keeps every byte written to it and counts its flushes.
class ByteCollector : public Cbinarystream
{
public:
    void putbyte(unsigned char b) override { bytes.push_back(b); }
    void flush() override { flushes++; }

    std::vector<unsigned char> bytes;
    int flushes = 0;
};
