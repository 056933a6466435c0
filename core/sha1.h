#pragma once

#include <cstdint>

// SHA-1 message digest (FIPS 180): initialize, addBlock any number of times, finalize, then read.
class Csha1
{
public:
    static constexpr int digestSize = 20;

    void initialize();
    void addBlock(const void* data, int n);
    void finalize();
    void getResult(unsigned char* out) const;
    const unsigned char* getResultPtr() const { return digest; }
    bool isEqual(const unsigned char* other) const;

private:
    void transform(const unsigned char* block);

    uint32_t state[5] = {};
    uint64_t bitCount = 0;
    unsigned char digest[digestSize] = {};
    unsigned char buffer[64] = {};
};
