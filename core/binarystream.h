/*
 * Defines the token codes and the encoders that write them through a few virtual methods, which a
 * derived stream overrides for its medium. The first byte alone tells the kind: 0x00 to 0x3F is an
 * integer itself, 0x40 to 0x7F an index, 0x80 to 0xBF short data, 0xC0 to 0xCF a name, and from
 * 0xD0 on each code stands for itself. The base discards what is written and reads nothing.
 */
#pragma once

#include <cstdint>

// Byte stream of the node protocol; concrete streams provide putbyte. The encoders are
// non-virtual and write through putbyte; multi-byte numbers of the tokens are big-endian.
class Cbinarystream
{
public:
    // First bytes of the tokens of the byte-coded node protocol.
    static constexpr unsigned char T_INDEX = 0x3f;    // + index 1..64
    static constexpr unsigned char T_SHORTSTR = 0x7f; // + length 1..64
    static constexpr unsigned char T_NAME = 0xbf;     // + length 1..16
    static constexpr unsigned char T_EMPTYSTR = 0xd0;
    static constexpr unsigned char T_LONGSTR = 0xd1;
    static constexpr unsigned char T_LONGINDEX = 0xd2;
    static constexpr unsigned char T_INT16 = 0xd3;
    static constexpr unsigned char T_INT32 = 0xd4;
    static constexpr unsigned char T_FLOAT = 0xd5;
    static constexpr unsigned char T_RAW = 0xd6;
    static constexpr unsigned char T_HASH = 0xd7;
    static constexpr unsigned char T_CLICK = 0xd8;
    static constexpr unsigned char T_STEP = 0xd9;
    static constexpr unsigned char T_ROOT = 0xda;
    static constexpr unsigned char T_UP = 0xdb;
    static constexpr unsigned char T_DATAREQ = 0xdc;
    static constexpr unsigned char T_DEFREQ = 0xdd;
    static constexpr unsigned char T_END = 0xde;
    static constexpr unsigned char T_RECORD = 0xdf;
    static constexpr unsigned char T_FILLER = 0xe0;
    // Sixteen lengths fill 0xC0 to 0xCF; one more would reach T_EMPTYSTR.
    static constexpr int maxName = 16;
    // The most that a length less one can express in a single byte.
    static constexpr int maxData = 256;

    Cbinarystream() = default;
    virtual ~Cbinarystream() = default;

    virtual void putbyte(unsigned char) {}
    // Failing by default makes the multi-byte readers return false on a stream that only writes.
    virtual bool getbyte(unsigned char*) { return false; }
    virtual bool eof() { return false; }
    virtual void lock() {}
    virtual void unlock() {}
    virtual void flush() {}

    void putNode(const char* name);
    void putNode(int index);
    void putInt(int v);
    void putFloat(float v);
    void putRawFloat(float p);
    void putHash(uint32_t h);
    void putData(int n, const unsigned char* data);
    void putString(const char* s);

    void puthalf(uint16_t v);
    void putword(uint32_t v);
    void puthalfBE(uint16_t v);
    void putwordBE(uint32_t v);
    bool gethalf(uint16_t* v);
    bool getword(uint32_t* v);
    bool gethalfBE(uint16_t* v);
    bool getwordBE(uint32_t* v);

    void copy(const void* data, int n);
    void copystr(const char* s, bool withNul);

protected:
    int pos = 0;
};
