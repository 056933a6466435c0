/*
 * Keeps keyed settings in one NUL-terminated text that it points to but never frees, and searches
 * that text anew at each look-up. A writable buffer is first filled with the fresh text, while a
 * read-only one is taken as it is. open() must then succeed, since it alone sets used to a nonzero
 * length and locate() finds nothing while used is 0. The get_ methods all go through locate() and
 * read the value up to the next '~' or the end.
 */
#include "core/configs.h"

#include "core/crc.h"
#include "core/textstream.h"

#include <cstring>

CconfigArea* consoleConfig = nullptr;

namespace
{
constexpr char freshText[CconfigArea::freshSize] = ":KZTFEED~";
constexpr int itemsStart = 9;

int digitOf(char c, bool hex)
{
    if (hex) return Ctextstream::hexValue(c);
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

bool endsValue(const char* p, const char* end)
{
    return p >= end || *p == 0 || *p == '~';
}

// Reads the numbers of a value; every character that is not a digit of the base separates them.
// Only a run of '-' at the very start, right before the first digit, makes a (decimal) number negative.
template <typename T> bool readNumbers(const char* p, const char* end, T* out, int skip, int count, bool hex)
{
    bool negative = false;
    if (!hex)
    {
        const char* q = p;
        while (!endsValue(q, end) && *q == '-') ++q;
        // In "--12,7" a digit follows the dashes, so the first number is -12; in "5,-3" the dash
        // is a mere separator and the second number is 3.
        negative = q != p && !endsValue(q, end) && digitOf(*q, false) >= 0;
    }
    const unsigned base = hex ? 16 : 10;
    for (int i = 0; i < skip + count; ++i)
    {
        while (!endsValue(p, end) && digitOf(*p, hex) < 0) ++p;
        // Numbers stored before the value runs out stay in out, though the result is false.
        if (endsValue(p, end)) return false;
        unsigned value = 0;
        for (int d; !endsValue(p, end) && (d = digitOf(*p, hex)) >= 0; ++p)
            value = value * base + unsigned(d);
        if (i == 0 && negative) value = 0u - value;
        if (i >= skip) out[i - skip] = static_cast<T>(value);
    }
    return true;
}

void clearOut(char* out, int size)
{
    if (out && size > 0) out[0] = 0;
}

// Copies from p up to the first stop character (or the end of the value), cut to size - 1.
void copyUntil(const char* p, const char* end, char stop, char* out, int size)
{
    if (!out || size <= 0) return;
    int n = 0;
    for (; !endsValue(p, end) && *p != stop && n < size - 1; ++p) out[n++] = *p;
    out[n] = 0;
}
} // namespace

CconfigArea::CconfigArea(const char* t) : text(t), readOnly(true) {}

CconfigArea::CconfigArea(char* buffer, int cap) : text(buffer), capacity(cap)
{
    writeFresh(buffer, cap);
}

bool CconfigArea::assign_space(char* buffer, int cap)
{
    text = buffer;
    // Forgets the old text's length, so no key is found in the new buffer until open() runs.
    used = 0;
    capacity = cap;
    readOnly = false;
    writeFresh(buffer, cap);
    return false;
}

void CconfigArea::initialize(char* buffer)
{
    // The buffer must hold freshSize bytes, as the NUL is copied too.
    std::memcpy(buffer, freshText, freshSize);
}

// A buffer too small for the fresh text gets as much of it as fits, still NUL-terminated.
void CconfigArea::writeFresh(char* buffer, int cap)
{
    if (!buffer || cap <= 0) return;
    const int n = cap < freshSize ? cap : freshSize;
    // With cap 4, n is 4: ":KZ" is copied and the NUL goes to index 3.
    std::memcpy(buffer, freshText, n - 1);
    buffer[n - 1] = 0;
}

unsigned CconfigArea::checkValue(const char* items, int n)
{
    // With n 0 the start value comes back unchanged, which is why the fresh text carries the
    // digits FEED.
    Ccrc16 crc{0xFEED};
    return crc.updateCrc(items, n);
}

bool CconfigArea::validate(const char* t, int maxlen)
{
    if (!t) return false;
    const int limit = maxlen < maxText ? maxlen : maxText;
    if (limit < freshSize) return false;
    // Each test stops at the first mismatch, so a short text is never read past its NUL.
    if (std::strncmp(t, ":KZT", 4) != 0) return false;
    unsigned check = 0;
    for (int i = 4; i < 8; ++i)
    {
        const int d = Ctextstream::hexValue(t[i]);
        if (d < 0) return false;
        check = check * 16 + unsigned(d);
    }
    if (t[8] != '~') return false;
    const int len = itemsStart + static_cast<int>(strnlen(t + itemsStart, size_t(limit - itemsStart)));
    // strnlen stops at the limit, so a text without a NUL in range gives len == limit and is
    // refused.
    if (len >= limit) return false;
    return checkValue(t + itemsStart, len - itemsStart) == check;
}

bool CconfigArea::open()
{
    used = 0;
    // A read-only text has no known capacity, so maxText alone bounds the search for its NUL.
    const int limit = !readOnly && capacity > 0 ? capacity : maxText;
    if (!validate(text, limit)) return false;
    used = static_cast<int>(std::strlen(text));
    return true;
}

const CconfigArea& CconfigArea::orEmpty(const CconfigArea* area)
{
    // Being const it cannot be opened, so used stays 0 and every look-up fails.
    static const CconfigArea empty(freshText);
    return area ? *area : empty;
}

const char* CconfigArea::locate(const char* key) const
{
    if (used == 0 || !key) return nullptr;
    const int keyLen = static_cast<int>(std::strlen(key));
    int i = itemsStart;
    while (i < used && text[i] != 0)
    {
        if (keyLen <= used - i && std::memcmp(text + i, key, size_t(keyLen)) == 0)
        {
            const int j = i + keyLen;
            // The character behind the key must end it: for key "AB" in "ABC=1~AB=2" the first
            // item fails on 'C' and the second yields "2".
            const char c = j < used ? text[j] : 0;
            // A key without '=' is present with an empty value, so the result points at its
            // terminator and is not null.
            if (c == 0 || c == '~') return text + j;
            if (c == '=') return text + j + 1;
        }
        while (i < used && text[i] != 0 && text[i] != '~') ++i;
        if (i >= used || text[i] == 0) return nullptr;
        ++i;
    }
    return nullptr;
}

bool CconfigArea::get_flag(const char* key) const
{
    return locate(key) != nullptr;
}

bool CconfigArea::get_item(const char* key, char* out, int size) const
{
    clearOut(out, size);
    const char* v = locate(key);
    if (!v) return false;
    copyUntil(v, valueEnd(), '~', out, size);
    return true;
}

bool CconfigArea::get_dec(const char* key, int* out, int skip, int count) const
{
    const char* v = locate(key);
    return v && readNumbers(v, valueEnd(), out, skip, count, false);
}

bool CconfigArea::get_hex(const char* key, unsigned* out, int skip, int count) const
{
    const char* v = locate(key);
    return v && readNumbers(v, valueEnd(), out, skip, count, true);
}

bool CconfigArea::get_string(const char* key, char* out, int size, int index) const
{
    clearOut(out, size);
    const char* v = locate(key);
    if (!v) return false;
    const char* end = valueEnd();
    if (index < 0)
    {
        copyUntil(v, end, '~', out, size);
        return true;
    }
    for (int i = 0; i < index; ++i)
    {
        while (!endsValue(v, end) && *v != ',') ++v;
        if (endsValue(v, end)) return false;
        ++v;
    }
    // In "a,,c" index 1 gives an empty text and true, while index 3 has already returned false
    // above.
    copyUntil(v, end, ',', out, size);
    return true;
}
