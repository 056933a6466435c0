#pragma once

#include <climits>
#include <cstdarg>

// Character stream with the editor's own printf engine, a quoting writer and readers.
// Concrete streams provide putchr; the readers go through getchr/peekchr.
class Ctextstream
{
public:
    Ctextstream() = default;
    virtual ~Ctextstream() = default;

    virtual void putchr(char c) = 0;
    virtual bool getchr(char* c);
    virtual bool peekchr(char* c);
    virtual bool eof();
    virtual void lock() {}
    virtual void unlock() {}
    virtual void flush() {}

    // Not the C library's printf: own conversions (B D I T t n, the kilo flag k), own rounding,
    // no left alignment. Its output is stored in files, so it must not change.
    void fmt(const char* format, ...);
    void vfmt(const char* format, va_list args);
    void write(const char* text, int n = -1, bool quote = false);
    void writeln(const char* text);

    void skip();
    int getchr();
    void skipspace();
    bool readx(unsigned* out, int n = INT_MAX);
    bool readi(int* out, int n = INT_MAX);
    bool readf(float* out, int n = INT_MAX);
    bool readstr(char* buf, int* outlen, int* outterm, int size, const char* terms, bool skipctl);

    // White space of the readers: every control character, the space and every byte >= 0x80.
    static bool isspace(int c) { return (c & 0xff) <= 0x20 || (c & 0xff) >= 0x80; }
    // Value of a hexadecimal digit of either case, -1 for any other character.
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }

protected:
    int pos = 0;

private:
    struct Conversion;
    void putrepeat(char c, int count);
    void putinteger(unsigned value, unsigned base, bool negative, const Conversion& conv);
    void putdecimal(double value, const Conversion& conv);
    void puthexbytes(const unsigned char* bytes, int count, bool separated, char separator);
    void putbase64(const unsigned char* bytes, int count);
    void putclock(unsigned hours, unsigned minutes, unsigned seconds);
};
