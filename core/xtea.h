#pragma once

#include <cstdint>

// XTEA-style block cipher over pairs of 32-bit words whose key advances after every block.
class Cxtea
{
public:
    void initialize(int rounds, const unsigned char* key, unsigned increment);
    void encrypt(uint32_t* out, const uint32_t* in, int nwords);
    void decrypt(uint32_t* out, const uint32_t* in, int nwords);
    void restart();
    void advance(int n);

    const uint32_t* currentKey() const { return key; }

private:
    void encipher(uint32_t& y, uint32_t& z) const;
    void decipher(uint32_t& y, uint32_t& z) const;
    void process(uint32_t* out, const uint32_t* in, int nwords, bool forward);

    int rounds = 0;
    uint32_t key[4] = {};
    uint32_t initialKey[4] = {};
    uint32_t increment = 0;
};
