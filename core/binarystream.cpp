/*
 * Turns names, indexes, numbers and data into tokens: a first byte that gives the kind, then a
 * payload where the value does not fit in that byte. The encoders send their bytes through the
 * virtual putbyte, so the derived stream decides where they go. The get methods are built on
 * getbyte and pass its failure up as false.
 */
#include "core/binarystream.h"

#include <cstring>

void Cbinarystream::putNode(const char* name)
{
    // strnlen stops at maxName, so a longer name is cut to its first 16 bytes and the token stays
    // within 0xC0 to 0xCF.
    int n = name ? static_cast<int>(strnlen(name, maxName)) : 0;
    if (n == 0) return; // an empty name has no token
    putbyte(static_cast<unsigned char>(T_NAME + n));
    copy(name, n);
}

void Cbinarystream::putNode(int index)
{
    if (index >= 1 && index <= 64)
    {
        putbyte(static_cast<unsigned char>(T_INDEX + index));
        return;
    }
    putbyte(T_LONGINDEX);
    // The index travels less one: 65 is sent as D2 00 40.
    puthalfBE(static_cast<uint16_t>(index - 1));
}

void Cbinarystream::putInt(int v)
{
    // These values are their own token; 64 would be 0x40, the token of index 1, so it goes out as
    // D3 00 40.
    if (v >= 0 && v <= 63)
        putbyte(static_cast<unsigned char>(v));
    else if (v >= -32768 && v <= 32767)
    {
        putbyte(T_INT16);
        puthalfBE(static_cast<uint16_t>(v));
    }
    else
    {
        putbyte(T_INT32);
        putwordBE(static_cast<uint32_t>(v));
    }
}

static uint32_t floatBits(float v)
{
    uint32_t bits;
    memcpy(&bits, &v, 4);
    return bits;
}

void Cbinarystream::putFloat(float v)
{
    putbyte(T_FLOAT);
    putwordBE(floatBits(v));
}

void Cbinarystream::putRawFloat(float p)
{
    putbyte(T_RAW);
    putwordBE(floatBits(p));
}

void Cbinarystream::putHash(uint32_t h)
{
    putbyte(T_HASH);
    putwordBE(h);
}

void Cbinarystream::putData(int n, const unsigned char* data)
{
    // No token carries more than 256 bytes; a longer text is cut so the stream stays in step.
    if (n > maxData) n = maxData;
    if (n <= 0 || !data)
    {
        putbyte(T_EMPTYSTR);
        return;
    }
    if (n <= 64)
        putbyte(static_cast<unsigned char>(T_SHORTSTR + n));
    else
    {
        putbyte(T_LONGSTR);
        // Lengths 65 to 256 go out less one to fit a byte: 256 as 0xFF.
        putbyte(static_cast<unsigned char>(n - 1));
    }
    copy(data, n);
}

void Cbinarystream::putString(const char* s)
{
    // Looking one byte past maxData bounds the scan; a longer text counts as 257 and putData cuts
    // it to 256.
    putData(s ? static_cast<int>(strnlen(s, maxData + 1)) : 0, reinterpret_cast<const unsigned char*>(s));
}

void Cbinarystream::puthalf(uint16_t v)
{
    putbyte(static_cast<unsigned char>(v));
    putbyte(static_cast<unsigned char>(v >> 8));
}

void Cbinarystream::putword(uint32_t v)
{
    puthalf(static_cast<uint16_t>(v));
    puthalf(static_cast<uint16_t>(v >> 16));
}

void Cbinarystream::puthalfBE(uint16_t v)
{
    putbyte(static_cast<unsigned char>(v >> 8));
    putbyte(static_cast<unsigned char>(v));
}

void Cbinarystream::putwordBE(uint32_t v)
{
    puthalfBE(static_cast<uint16_t>(v >> 16));
    puthalfBE(static_cast<uint16_t>(v));
}

bool Cbinarystream::gethalf(uint16_t* v)
{
    unsigned char lo, hi;
    // When the second byte fails, the first is already consumed and *v is left unchanged.
    if (!getbyte(&lo) || !getbyte(&hi)) return false;
    *v = static_cast<uint16_t>(lo | (hi << 8));
    return true;
}

bool Cbinarystream::getword(uint32_t* v)
{
    uint16_t lo, hi;
    if (!gethalf(&lo) || !gethalf(&hi)) return false;
    *v = lo | (static_cast<uint32_t>(hi) << 16);
    return true;
}

bool Cbinarystream::gethalfBE(uint16_t* v)
{
    unsigned char hi, lo;
    if (!getbyte(&hi) || !getbyte(&lo)) return false;
    *v = static_cast<uint16_t>((hi << 8) | lo);
    return true;
}

bool Cbinarystream::getwordBE(uint32_t* v)
{
    uint16_t hi, lo;
    if (!gethalfBE(&hi) || !gethalfBE(&lo)) return false;
    *v = (static_cast<uint32_t>(hi) << 16) | lo;
    return true;
}

void Cbinarystream::copy(const void* data, int n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (int i = 0; i < n; i++) putbyte(p[i]);
}

void Cbinarystream::copystr(const char* s, bool withNul)
{
    if (s)
        while (*s) putbyte(static_cast<unsigned char>(*s++));
    if (withNul) putbyte(0);
}
