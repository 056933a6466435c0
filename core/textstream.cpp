/*
 * Turns formats, quoted text and numbers into single characters for putchr, and parses them back
 * through getchr and peekchr, so a concrete stream deals in characters alone. vfmt gathers the
 * flags of one conversion in a Conversion and passes it to the put helpers. The number readers
 * peek before they consume, which leaves the first character that does not fit in the stream.
 * write with quoting and readstr are a pair: a change to the escapes of one needs the same change
 * in the other. The writers hold lock() for a whole call; the readers take no lock.
 */
#include "core/textstream.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// Widths and precisions stop growing here, so a runaway format cannot overflow them.
constexpr int maxField = 100000;

// Upper case for both 'x' and 'X', and for the escapes of write.
const char hexDigits[] = "0123456789ABCDEF";

// Narrows hexValue to the base: '2' in base 2 or 'A' in base 10 gives -1 and so ends the number.
int digitValue(char c, unsigned base)
{
    const int d = Ctextstream::hexValue(c);
    return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

// Double to float as the hardware does it, without the undefined behaviour of an out-of-range cast.
float toFloat(double v)
{
    if (std::isnan(v)) return 0.0f;
    if (v > FLT_MAX) return HUGE_VALF;
    if (v < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(v);
}

// Truncated toward zero and taken modulo 2^32, as the 'T' and 't' conversions count.
unsigned toCount(double v)
{
    if (!std::isfinite(v)) return 0;
    // Doubles hold these integers exactly. For -1 the remainder is -1, and adding 2^32 gives
    // 4294967295; the cast thus gets a value that fits.
    double m = std::fmod(std::trunc(v), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<unsigned>(m);
}

char digitChar(double d)
{
    // The quotient exceeds one digit when the number is too large for the float scale of
    // putdecimal.
    if (d > 9) return '#';
    if (d >= 0) return static_cast<char>('0' + static_cast<int>(d));
    // Reached by a remainder that the float subtraction in putdecimal pushed below zero, and by
    // NaN.
    return '0';
}
} // namespace

struct Ctextstream::Conversion
{
    int width = 0;
    // Kept apart from width because "%0D" gives a count of zero, while "%D" takes the count from
    // the arguments.
    bool widthGiven = false;
    // Holds when the format has no point: "%f" of 1.5 gives "1.5000".
    int precision = 4;
    char pad = ' ';
    bool sign = false;
    bool point = false;
    bool kilo = false;
};

// With these defaults the readers find no character and give up, but eof still answers false, so a
// loop that waits for eof would not end on such a stream.
bool Ctextstream::getchr(char*)
{
    return false;
}

bool Ctextstream::peekchr(char*)
{
    return false;
}

bool Ctextstream::eof()
{
    return false;
}

void Ctextstream::fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vfmt(format, args);
    va_end(args);
}

void Ctextstream::vfmt(const char* format, va_list args)
{
    if (!format) return;
    va_list ap;
    // Reading from a copy leaves the caller's list where it was.
    va_copy(ap, args);
    lock();
    const char* f = format;
    for (;;)
    {
        char ch = *f++;
        if (!ch) break;
        if (ch != '%')
        {
            putchr(ch);
            continue;
        }

        Conversion conv;
        for (;;)
        {
            ch = *f++;
            if (!ch) break;
            if (ch == '+')
                conv.sign = true;
            else if (ch >= '0' && ch <= '9')
            {
                // A zero sets the pad while the width is still 0: "%05d" pads with zeros to five
                // columns, but "%10d" pads with blanks to ten.
                if (ch == '0' && conv.width == 0) conv.pad = '0';
                const int d = ch - '0';
                if (!conv.point)
                {
                    // The limit is tested before the multiplication, so the largest width is 99999
                    // * 10 + 9 = 999999.
                    if (conv.width < maxField) conv.width = conv.width * 10 + d;
                    conv.widthGiven = true;
                }
                else if (conv.precision < maxField)
                    conv.precision = conv.precision * 10 + d;
            }
            else if (ch == '.')
            {
                conv.point = true;
                conv.precision = 0;
            }
            else if (ch == 'k')
            {
                // Takes the place of the point, so digits after it are the precision: "%k1f" of
                // 12300 gives "12k30".
                conv.kilo = true;
                conv.point = true;
                conv.precision = 0;
            }
            else
                break;
        }
        if (!ch)
        {
            // The format ended inside a conversion.
            putchr('?');
            break;
        }

        switch (ch)
        {
        case '%':
            putchr('%');
            break;
        case 'c':
            putchr(static_cast<char>(va_arg(ap, int)));
            break;
        case 's':
        {
            const char* text = va_arg(ap, const char*);
            if (!text) break;
            // The width both pads on the right and cuts: "%5s" makes "abcde" of "abcdefg" and adds
            // three blanks to "ab". Text is not read past the width, so an array of that many
            // characters needs no terminator.
            if (conv.width > 0)
            {
                int i = 0;
                for (; i < conv.width && text[i]; i++) putchr(text[i]);
                putrepeat(' ', conv.width - i);
            }
            else
                for (; *text; text++) putchr(*text);
            break;
        }
        case 'd':
        {
            const int v = va_arg(ap, int);
            // Negating as unsigned keeps the lowest int defined: it gives 2147483648, which no int
            // can hold.
            const unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
            putinteger(magnitude, 10, v < 0, conv);
            break;
        }
        case 'x':
        case 'X':
            putinteger(va_arg(ap, unsigned), 16, false, conv);
            break;
        case 'b':
            putinteger(va_arg(ap, unsigned), 2, false, conv);
            break;
        case 'f':
            putdecimal(va_arg(ap, double), conv);
            break;
        case 'I':
        {
            const unsigned v = va_arg(ap, unsigned);
            // A fresh Conversion keeps the width and flags of the format away from the four
            // numbers.
            Conversion plain;
            for (int shift = 24; shift >= 0; shift -= 8)
            {
                putinteger((v >> shift) & 0xff, 10, false, plain);
                if (shift) putchr('.');
            }
            break;
        }
        case 'D':
        {
            // The arguments come as separator, count, pointer; the first is taken if there is a
            // point, the second if there is no width. They are read even when the pointer is null,
            // so that later conversions find their own.
            const char separator = conv.point ? static_cast<char>(va_arg(ap, int)) : 0;
            const int count = conv.widthGiven ? conv.width : va_arg(ap, int);
            const auto* bytes = va_arg(ap, const unsigned char*);
            if (bytes) puthexbytes(bytes, count, conv.point, separator);
            break;
        }
        case 'B':
        {
            const int count = conv.widthGiven ? conv.width : va_arg(ap, int);
            const auto* bytes = va_arg(ap, const unsigned char*);
            if (bytes) putbase64(bytes, count);
            break;
        }
        case 'T':
        {
            // Hours wrap at 100, so 360000 seconds print as "0:00".
            const unsigned s = toCount(va_arg(ap, double));
            putclock((s / 3600) % 100, (s / 60) % 60, s % 60);
            break;
        }
        case 't':
        {
            // Milliseconds, shown down to hundredths: 65430 gives "1:05:43".
            const unsigned ms = toCount(va_arg(ap, double));
            putclock((ms / 3600000) % 100, (ms / 60000) % 60, (ms / 1000) % 60);
            putchr(':');
            putchr(static_cast<char>('0' + (ms / 10) % 100 / 10));
            putchr(static_cast<char>('0' + (ms / 10) % 10));
            break;
        }
        case 'n':
            // Without a width the next character is left to the main loop, which writes it once.
            if (conv.width >= 1)
            {
                // The repeated character is taken raw, even a percent sign: "%3n-" writes "---".
                const char repeated = *f;
                if (!repeated) goto done;
                f++;
                putrepeat(repeated, conv.width);
            }
            break;
        // No argument is consumed, since its type is unknown; the next conversion takes the one
        // that stood here.
        default:
            putchr('?');
            break;
        }
    }
done:
    unlock();
    va_end(ap);
}

// Zero and negative counts write nothing, so callers pass a padding without clamping it.
void Ctextstream::putrepeat(char c, int count)
{
    for (int i = 0; i < count; i++) putchr(c);
}

void Ctextstream::putinteger(unsigned value, unsigned base, bool negative, const Conversion& conv)
{
    // Base 2 is the longest case: 32 digits for a 32-bit value.
    char digits[32];
    int n = 0;
    // Digits come out lowest first and are written backwards below. Testing at the end gives zero
    // its one digit.
    do
    {
        digits[n++] = hexDigits[value % base];
        value /= base;
    } while (value);

    const bool zero = n == 1 && digits[0] == '0';
    const char sign = negative ? '-' : (conv.sign && !zero ? '+' : 0);
    const int padding = conv.width - n - (sign ? 1 : 0);
    // Blanks go before the sign and zeros after it: 42 becomes "  +42" with "%+5d" and "+0042"
    // with "%+05d".
    if (conv.pad == ' ') putrepeat(' ', padding);
    if (sign) putchr(sign);
    if (conv.pad == '0') putrepeat('0', padding);
    while (n > 0) putchr(digits[--n]);
}

// Rounds first, then peels digits off the top by dividing by a falling power of ten. The width
// wins over the precision: "%6.2f" of 3.14159 gives "  3.14", but "%5.2f" of 123.456 has one
// column left after the point and gives "123.4".
void Ctextstream::putdecimal(double value, const Conversion& conv)
{
    // The rounding steps are single-precision constants widened to double: "%.1f" of 0.05 gives
    // "0.0" because 0.05f is slightly above 0.05.
    static const float rounding[4] = {0.5f, 0.05f, 0.005f, 0.0005f};

    double v = value;
    // NaN prints as zero. An infinity becomes the largest double, which still exceeds the scale
    // and prints as '#' followed by zeros.
    if (std::isnan(v))
        v = 0;
    else if (std::isinf(v))
        v = v > 0 ? DBL_MAX : -DBL_MAX;

    int precision = conv.precision;
    bool kilo = false;
    // Negative values are not scaled, whatever their size. The extra decimal keeps more of what
    // the division by 1000 moved behind the mark.
    if (conv.kilo && v > 999.9)
    {
        v = v / 1000;
        precision = precision + 1;
        kilo = true;
    }

    bool negative = false;
    bool showSign = false;
    // A value that would round to nothing becomes a true zero and loses its sign: "%.1f" of -0.04
    // gives "0.0", not "-0.0".
    if (precision <= 3 && std::fabs(v) < static_cast<double>(rounding[precision]))
        v = 0;
    else
    {
        if (v < 0)
        {
            v = -v;
            negative = true;
        }
        // Beyond three decimals nothing is added and the rest is cut: "%.4f" of 1.99999 gives
        // "1.9999". The test also keeps the index inside the table.
        if (precision <= 3 && v != 0) v = v + static_cast<double>(rounding[precision]);
        showSign = (conv.sign || negative) && v != 0;
    }

    // Counted after rounding, because rounding can add a digit: 9.96 with one decimal becomes
    // 10.01 and needs two.
    int digits = 1;
    float scale = 1.0f;
    for (;;)
    {
        // Past about 1e38 this turns into infinity, which no finite value reaches, so the loop
        // stops at 39 digits at the latest.
        const float next = scale * 10.0f;
        if (!(v >= static_cast<double>(next))) break;
        scale = next;
        digits++;
    }

    int rem = conv.width - digits;
    if (conv.point) rem--;
    if (showSign) rem--;
    bool signWritten = false;
    // The sign goes before padding zeros but after padding blanks.
    if (showSign && conv.pad == '0')
    {
        putchr(negative ? '-' : '+');
        signWritten = true;
    }
    // No column is left for a decimal, so the one meant for the point gets the pad: "%4.2f" of
    // 123.456 gives " 123".
    if (rem == 0 && conv.point && !kilo)
        putchr(conv.pad);
    else if (precision < rem)
    {
        putrepeat(conv.pad, rem - precision);
        rem = precision;
    }
    if (showSign && !signWritten) putchr(negative ? '-' : '+');

    for (int i = 0; i < digits; i++)
    {
        const double d = std::trunc(v / static_cast<double>(scale));
        putchr(digitChar(d));
        // Narrowing the product to float affects the later digits of large values. Doing this in
        // double would change the text that existing formats produce.
        const float product = toFloat(static_cast<double>(toFloat(d)) * static_cast<double>(scale));
        v = v - static_cast<double>(product);
        scale = scale / 10.0f;
    }

    const int decimals = conv.widthGiven ? rem : precision;
    if (decimals <= 0) return;
    putchr(kilo ? 'k' : '.');
    for (int i = 0; i < decimals; i++)
    {
        v = v * 10;
        const double d = std::trunc(v);
        // The float steps above can leave a remainder of one or more, hence the cap at 9.
        putchr(digitChar(d > 9 ? 9 : d));
        v = v - d;
    }
}

void Ctextstream::puthexbytes(const unsigned char* bytes, int count, bool separated, char separator)
{
    for (int i = 0; i < count; i++)
    {
        if (separated && i > 0) putchr(separator);
        putchr(hexDigits[bytes[i] >> 4]);
        putchr(hexDigits[bytes[i] & 15]);
    }
}

// Missing bytes of the last group count as zero bits and are not read: the single byte 0x4D gives
// "TQ==".
void Ctextstream::putbase64(const unsigned char* bytes, int count)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < count; i += 3)
    {
        const int left = count - i;
        const unsigned group = (static_cast<unsigned>(bytes[i]) << 16) |
                               (left > 1 ? static_cast<unsigned>(bytes[i + 1]) << 8 : 0u) |
                               (left > 2 ? static_cast<unsigned>(bytes[i + 2]) : 0u);
        putchr(alphabet[(group >> 18) & 63]);
        putchr(alphabet[(group >> 12) & 63]);
        putchr(left > 1 ? alphabet[(group >> 6) & 63] : '=');
        putchr(left > 2 ? alphabet[group & 63] : '=');
    }
}

// Without hours the minutes lead and are not padded: "1:05" for 65 seconds, "1:01:05" for 3665.
void Ctextstream::putclock(unsigned hours, unsigned minutes, unsigned seconds)
{
    Conversion plain;
    if (hours > 0)
    {
        putinteger(hours, 10, false, plain);
        putchr(':');
        putchr(static_cast<char>('0' + minutes / 10));
        putchr(static_cast<char>('0' + minutes % 10));
    }
    else
        putinteger(minutes, 10, false, plain);
    putchr(':');
    putchr(static_cast<char>('0' + seconds / 10));
    putchr(static_cast<char>('0' + seconds % 10));
}

// A negative n means up to the terminator; an explicit n also writes zero bytes. Quoting empty
// text writes nothing, not even the quotes.
void Ctextstream::write(const char* text, int n, bool quote)
{
    if (!text) return;
    const int count = n < 0 ? static_cast<int>(std::strlen(text)) : n;
    lock();
    if (!quote)
        for (int i = 0; i < count; i++) putchr(text[i]);
    else if (count > 0)
    {
        bool quoted = false;
        for (int i = 0; i < count && !quoted; i++)
            quoted = text[i] == ' ' || text[i] == ',' || text[i] == ':';
        if (quoted) putchr('\'');
        for (int i = 0; i < count; i++)
        {
            // As unsigned, bytes from 0x80 up fail the range test instead of turning negative.
            const auto b = static_cast<unsigned char>(text[i]);
            // The backslash is escaped too, so that every text reads back as written.
            if (b < 0x20 || b > 0x7e || b == '\\')
            {
                // Both digits are written even for small values, since readstr drops a lone one: a
                // newline becomes \0A.
                putchr('\\');
                putchr(hexDigits[b >> 4]);
                putchr(hexDigits[b & 15]);
            }
            else if (b == '\'')
            {
                putchr('\\');
                putchr('\'');
            }
            else
                putchr(static_cast<char>(b));
        }
        if (quoted) putchr('\'');
    }
    unlock();
}

void Ctextstream::writeln(const char* text)
{
    lock();
    if (text)
        for (; *text; text++) putchr(*text);
    putchr('\n');
    unlock();
}

void Ctextstream::skip()
{
    char c;
    getchr(&c);
}

// Returns 0 at the end as well as for a zero byte; bytes from 0x80 up come back positive.
int Ctextstream::getchr()
{
    char c;
    return getchr(&c) ? static_cast<unsigned char>(c) : 0;
}

void Ctextstream::skipspace()
{
    char c;
    while (peekchr(&c) && isspace(c)) skip();
}

// Reads at most n digits. Leading white space is consumed even on failure, when out keeps its
// value. Digits past the eighth push the top ones out: "123456789" gives 0x23456789.
bool Ctextstream::readx(unsigned* out, int n)
{
    skipspace();
    if (n == 0) return false;
    unsigned v = 0;
    int used = 0;
    char c;
    while (used < n && peekchr(&c))
    {
        const int d = Ctextstream::hexValue(c);
        if (d < 0) break;
        v = v * 16 + static_cast<unsigned>(d);
        skip();
        used++;
    }
    if (!used) return false;
    if (out) *out = v;
    return true;
}

// One prefix is accepted, a sign or a base, and it counts toward n: "%101" gives 5 and "$1F" gives
// 31. A prefix without digits succeeds with 0.
bool Ctextstream::readi(int* out, int n)
{
    skipspace();
    if (n == 0) return false;
    unsigned v = 0;
    unsigned base = 10;
    bool negative = false;
    int used = 0;
    char c;
    if (used < n && peekchr(&c) && (c == '-' || c == '+' || c == '%' || c == '$'))
    {
        negative = c == '-';
        if (c == '%') base = 2;
        if (c == '$') base = 16;
        skip();
        used++;
    }
    while (used < n && peekchr(&c))
    {
        const int d = digitValue(c, base);
        if (d < 0) break;
        v = v * base + static_cast<unsigned>(d);
        skip();
        used++;
    }
    if (!used) return false;
    // Negated as unsigned, so that "-2147483648" does not overflow an int.
    if (out) *out = static_cast<int>(negative ? 0u - v : v);
    return true;
}

bool Ctextstream::readf(float* out, int n)
{
    skipspace();
    if (n == 0) return false;
    float v = 0.0f;
    float weight = 0.0f;
    bool negative = false;
    bool digits = false;
    bool marker = false;
    int used = 0;
    char c;
    while (used < n && peekchr(&c))
    {
        if (c >= '0' && c <= '9')
        {
            const auto d = static_cast<float>(c - '0');
            if (!marker)
            {
                v = v * 10.0f;
                v = v + d;
            }
            else
            {
                // The weight falls by ten per digit, so "1.25" adds 2 * 0.1 and 5 * 0.01.
                const float part = d * weight;
                v = v + part;
                weight = weight / 10.0f;
            }
            digits = true;
        }
        else if ((c == '-' || c == '+') && !digits)
            negative = c == '-';
        else if (c == '.' && !marker)
        {
            marker = true;
            weight = 0.1f;
        }
        else if (c == 'k' && !marker)
        {
            // The 'k' serves as a decimal point in thousands: "2k5" is 2 * 1000 + 5 * 100 = 2500.
            marker = true;
            v = v * 1000.0f;
            weight = 100.0f;
        }
        else
            break;
        skip();
        used++;
    }
    // A sign or point read before the failure stays consumed.
    if (!digits) return false;
    if (out) *out = negative ? -v : v;
    return true;
}

// Reads up to an unquoted terminator, which it consumes and reports as its place in terms counted
// from 1; 0 means the stream ended first. Text beyond size - 1 characters is still consumed but
// not stored. False means that the stream ended with nothing but skipped characters, if any.
bool Ctextstream::readstr(char* buf, int* outlen, int* outterm, int size, const char* terms, bool skipctl)
{
    if (outterm) *outterm = 0;
    const bool storable = buf && size > 0;
    int stored = 0;
    bool quoted = false;
    bool anything = false;
    bool terminated = false;

    auto store = [&](char c)
    {
        if (storable && stored < size - 1) buf[stored++] = c;
    };

    char c;
    while (getchr(&c))
    {
        // The test of c keeps a zero byte from matching the end of terms in strchr.
        if (!quoted && c && terms)
        {
            if (const char* t = std::strchr(terms, c))
            {
                if (outterm) *outterm = static_cast<int>(t - terms) + 1;
                terminated = true;
                break;
            }
        }
        if (c == '\'')
        {
            quoted = !quoted;
            // Makes an empty pair of quotes count as a value, of length 0.
            anything = true;
            continue;
        }
        if (c == '\\')
        {
            anything = true;
            char e;
            if (!getchr(&e)) break;
            // Two hex digits make one byte, so \41 is 'A'; a character that is no hex digit stands
            // for itself, as in \'.
            const int high = Ctextstream::hexValue(e);
            if (high < 0)
            {
                store(e);
                continue;
            }
            char low;
            if (peekchr(&low) && Ctextstream::hexValue(low) >= 0)
            {
                skip();
                store(static_cast<char>(high * 16 + Ctextstream::hexValue(low)));
            }
            // A single hex digit is dropped; the character after it is taken normally.
            continue;
        }
        // Skipped characters do not set anything, so trailing blanks alone are no value.
        if (skipctl && !quoted && isspace(c)) continue;
        store(c);
        anything = true;
    }

    if (storable) buf[stored] = 0;
    if (outlen) *outlen = stored;
    return terminated || anything;
}
