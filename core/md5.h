#pragma once

#include <cstdint>

// MD5 message digest (RFC 1321): initialize, addBlock any number of times, finalize, then read.
class Cmd5
{
public:
    static constexpr int digestSize = 16;

    void initialize();
    void addBlock(const void* data, int n);
    void finalize();
    void getResult(unsigned char* out) const;
    const unsigned char* getResultPtr() const { return digest; }
    bool isEqual(const unsigned char* other) const;

private:
    void transform(const unsigned char* block);

    uint32_t state[4] = {};
    uint32_t bitCount[2] = {}; // low, high half of the message length in bits
    unsigned char buffer[64] = {};
    unsigned char digest[digestSize] = {};
};
