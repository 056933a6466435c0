/*
 * Gives the text and binary streams a home in memory: Cstrref works on characters somebody else
 * owns or on an array inside a Cstr, and Cbinbuf and Cbin pair up in the same way for bytes. The
 * templates own the storage, while the code that uses it sits in the base classes and reaches it
 * by pointer. So a template constructor must call bind before anything writes, and a copy must
 * keep its own pointer.
 */
#pragma once

#include "core/binarystream.h"
#include "core/textstream.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

// View over a character buffer of fixed capacity: a text stream and a small string class.
// Nothing here allocates; whatever does not fit is cut.
class Cstrref : public Ctextstream
{
public:
    static constexpr uint32_t pathSeed = 0xcb21c6be;
    static constexpr uint32_t tagSeed = 0xbeefbaaf;

    Cstrref(char* buf, int capacity, bool clear);
    explicit Cstrref(char* text);
    explicit Cstrref(const char* text);
    Cstrref(const char* text, int n);

    void putchr(char c) override;
    // Declaring this overload hides the base's getchr() without arguments; the using-declaration
    // below brings it back.
    bool getchr(char* c) override;
    bool peekchr(char* c) override;
    bool eof() override;
    using Ctextstream::getchr;

    const char* c_str() const { return buffer; }
    // Writing through this pointer leaves length as it was.
    char* data() { return buffer; }
    int len() const { return length; }
    int cap() const { return capacity; }
    int getpos() const { return pos; }
    bool isReadOnly() const { return readOnly; }
    char operator[](int i) const { return buffer[i]; }

    void clr();
    void setpos(int i);
    int set(const char* text, int n = -1);
    void setchr(int i, char c);
    void append(const char* text, int n = -1);
    void append(char c);
    void prepend(const char* text);
    void prepend(char c);
    void insert(const char* text, int i);
    void insert(char c, int i);
    int remove(int n);
    void removeat(int i, int n);
    void truncate(int n);
    void trim(char c);
    void toupper();
    void tolower();
    void sort(char sep);

    int find(char c, int start = 0) const;
    int findr(char c, int start) const;
    int find(const char* text, int n = -1, bool nocase = false) const;
    bool startswith(char c) const;
    bool endswith(char c) const;
    bool startswith(const char* text, bool nocase = false) const;
    bool endswith(const char* text, bool nocase = false) const;
    bool is(const char* text, bool nocase = false, bool fromStart = true) const;
    bool isnone() const;
    bool isall() const;

    uint32_t hash(int start, int n, bool fold, uint32_t seed) const;
    static uint32_t hashgen(const char* text, int n, bool fold, uint32_t seed);

protected:
    Cstrref() = default;
    // Binds a zero-filled buffer with empty content.
    void bind(char* buf, int cap);

    // Counts the characters without the terminator, which is why room() takes off one more:
    // capacity 16 and length 10 leave 5.
    int length = 0;
    int capacity = 0;
    char* buffer = nullptr;
    bool readOnly = false;

private:
    int room() const { return capacity - 1 - length; }
    void terminate();
    void insertBytes(int at, const char* text, int n);
};

// A Cstrref with its own N-byte buffer (at most N - 1 characters).
template <int N> class Cstr : public Cstrref
{
    static_assert(N > 0, "a Cstr needs room for its terminator");

public:
    Cstr() { bind(inline_buf, N); }
    // The text is a format, so a percent sign in it starts a conversion. vfmt writes through the
    // virtual putchr, which needs the buffer bound first.
    explicit Cstr(const char* format, ...)
    {
        bind(inline_buf, N);
        va_list args;
        va_start(args, format);
        vfmt(format, args);
        va_end(args);
    }
    // Starts from an empty base instead of copying it: a copied base would point into the other
    // object's array.
    Cstr(const Cstr& other) : Cstrref()
    {
        bind(inline_buf, N);
        copyFrom(other);
    }
    // Self-assignment is skipped because memcpy must not get overlapping ranges.
    Cstr& operator=(const Cstr& other)
    {
        if (this != &other) copyFrom(other);
        return *this;
    }

private:
    // Takes over content and stream position; buffer, capacity and readOnly describe this object
    // and stay. The same N on both sides makes the whole-array copy fit.
    void copyFrom(const Cstr& other)
    {
        std::memcpy(inline_buf, other.inline_buf, N);
        length = other.length;
        pos = other.pos;
    }

    char inline_buf[N];
};

// Byte buffer of fixed size as a binary stream.
class Cbinbuf : public Cbinarystream
{
public:
    Cbinbuf(unsigned char* data, int size);
    Cbinbuf(const unsigned char* data, int size);

    void putbyte(unsigned char b) override;
    bool getbyte(unsigned char* b) override;
    bool eof() override;

    void clr();
    void setpos(int i);
    void setsize(int n);
    int getpos() const { return pos; }
    int getsize() const { return size; }
    unsigned char* getdata() { return bytes; }
    const unsigned char* getdata() const { return bytes; }
    bool isReadOnly() const { return readOnly; }

protected:
    Cbinbuf() = default;
    void bind(unsigned char* data, int n);

    int size = 0;
    unsigned char* bytes = nullptr;
    bool readOnly = false;
};

template <int N> class Cbin : public Cbinbuf
{
public:
    Cbin() { bind(inline_buf, N); }
    // A memberwise copy would leave bytes pointing into the source's array.
    Cbin(const Cbin&) = delete;
    Cbin& operator=(const Cbin&) = delete;

private:
    unsigned char inline_buf[N] = {};
};
