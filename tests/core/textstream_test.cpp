/*
 * Pins down the exact behaviour of the Ctextstream family when it formats, writes and reads text.
 * Formatting cases go through F, which prints into a fixed Cstr buffer and returns the text, while
 * quoted does the same for the escaping form of write. StreamRecorder is a minimal stream for
 * checking locking and what the base class does by itself. Reading cases wrap text in a Cstrref
 * and look at the result, the value and often the position left behind, because the next read
 * continues from there. The console case works on the global cns, which console_init has to set
 * first.
 */
#include "core/sdlconsole.h"
#include "core/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// The result is built from c_str(), so it ends at the first NUL, and output beyond what the 512
// byte buffer holds is cut.
template <typename... Args> std::string F(const char* format, Args... args)
{
    Cstr<512> s(format, args...);
    return s.c_str();
}

// The default n of -1 makes write take the text up to its NUL. The result is built from len()
// rather than from the terminator, so a NUL that slipped through unescaped would show up in the
// comparison.
std::string quoted(const char* text, int n = -1)
{
    Cstr<256> s;
    s.write(text, n, true);
    return std::string(s.c_str(), static_cast<size_t>(s.len()));
}

// Records everything written and how often the stream was locked.
class StreamRecorder : public Ctextstream
{
public:
    // A character that arrives while the lock depth is zero is still recorded but counted, so a
    // test can tell that a write path forgot to lock.
    void putchr(char c) override
    {
        text += c;
        if (locks == 0) unlockedWrites++;
    }
    void lock() override { locks++; }
    void unlock() override { locks--; }

    std::string text;
    // Current depth, not a total: it returns to 0 only when lock and unlock calls balance.
    int locks = 0;
    int unlockedWrites = 0;
};

struct FormatCase
{
    const char* format;
    // Being double, this turns rows written as 1000 or 2 into the floating point argument that the
    // f conversions are tested with.
    double value;
    const char* expected;
};

struct IntCase
{
    const char* format;
    int value;
    const char* expected;
};
} // namespace

TEST(TextstreamFormat, IntegerExamples)
{
    // The width is a minimum that includes the sign, and zero padding goes between sign and
    // digits: -42 with %05d gives -0042. Longer numbers are not cut, so 12345 with %2d stays
    // whole. A plus is printed for positive values only, never for 0. Hex and binary show the 32
    // bit pattern, hence FFFFFFFF for -1, and a precision has no effect on integers.
    const IntCase cases[] = {
        {"%5d", 42, "   42"},
        {"%05d", 42, "00042"},
        {"%+05d", 42, "+0042"},
        {"%05d", -42, "-0042"},
        {"%+5d", -42, "  -42"},
        {"%+d", 0, "0"},
        {"%x", -1, "FFFFFFFF"},
        {"%04X", 255, "00FF"},
        {"%8b", 5, "     101"},
        {"%+x", 255, "+FF"},
        {"%d", 0, "0"},
        {"%d", -7, "-7"},
        {"%d", INT_MIN, "-2147483648"},
        {"%d", INT_MAX, "2147483647"},
        {"%x", 0, "0"},
        {"%x", 0xabcdef, "ABCDEF"},
        {"%X", 0x1f, "1F"},
        {"%b", 0, "0"},
        {"%b", -1, "11111111111111111111111111111111"},
        {"%+b", 5, "+101"},
        {"%+5d", 0, "    0"},
        {"%2d", 12345, "12345"},
        {"%10d", -1, "        -1"},
        {"%010d", -1, "-000000001"},
        {"%+010d", 1, "+000000001"},
        {"%.3d", 5, "5"},
        {"%5.2x", 255, "   FF"},
        {"%0d", 5, "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(F(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(TextstreamFormat, DecimalExamples)
{
    // Without a precision %f prints four decimals. With a width the decimals give way: 1000 with
    // %5.1f would need six characters, so the fraction and its point go and one space pads it to
    // five. The k flag puts a k in place of the point from about 1000 upwards, with one digit more
    // than the precision behind it: 1234 with %k.1f becomes 1k23.
    const FormatCase cases[] = {
        {"%.1f", 3.14159, "3.1"},   {"%.2f", 0.1, "0.10"},
        {"%.1f", -12.25, "-12.3"},  {"%.0f", 2.5, "3"},
        {"%.1f", -0.04, "0.0"},     {"%+.1f", 3.14159, "+3.1"},
        {"%f", 1.23456, "1.2345"},  {"%3.1f", 3.14159, "3.1"},
        {"%4.1f", 3.14159, " 3.1"}, {"%05.1f", -3.14159, "-03.1"},
        {"%5.1f", 1000, " 1000"},   {"%kf", 1500, "1k5"},
        {"%kf", 500, "500"},        {"%k.1f", 1234, "1k23"},
        {"%k.1f", 440, "440.0"},    {"%6f", 1.5, " 1.5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(F(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(TextstreamFormat, DecimalEdgeCases)
{
    // These rows fix the digits at rounding borders, and they differ from printf: 0.05 with %.1f
    // gives 0.0, and 2.5 with %.0f gives 3. A value that rounds to zero loses its sign. Negative
    // values never take the k form in these rows. The switch to k happens between 999.9, which
    // still rounds to 1000, and 999.95, which becomes 1k0. A number directly after k acts like a
    // precision, so %k3f prints four digits behind the k.
    const FormatCase cases[] = {
        {"%kf", 999.95, "1k0"},
        {"%kf", -2000, "-2000"},
        {"%k.2f", 20000, "20k000"},
        {"%08.3f", -1.5, "-001.500"},
        {"%+8.1f", 2, "    +2.0"},
        {"%.1f", -0.06, "-0.1"},
        {"%0.1f", 3.7, "3"},
        {"%.2f", 2.675, "2.67"},
        {"%.2f", 1.005, "1.00"},
        {"%.1f", 0.05, "0.0"},
        {"%2.2f", 3.14159, " 3"},
        // Further consequences of the rules.
        {"%kf", 999.9, "1000"},
        {"%kf", 1000, "1k0"},
        {"%k.1f", 48000, "48k00"},
        {"%+.1f", 0, "0.0"},
        {"%+.1f", -0.01, "0.0"},
        {"%.0f", 0.49, "0"},
        {"%.0f", -0.5, "-1"},
        {"%.3f", 1.0005, "1.001"},
        {"%f", -0.0, "0.0000"},
        {"%+f", 0, "0.0000"},
        {"%f", 0.00001, "0.0000"},
        {"%.5f", 1.5, "1.50000"},
        {"%.1f", 123456.78, "123456.8"},
        {"%.1f", 99.96, "100.0"},
        {"%1.1f", 5, "5"},
        {"%02.2f", 3.14159, "03"},
        {"%7.2f", -3.14159, "  -3.14"},
        {"%07.2f", 3.14159, "0003.14"},
        {"%+07.2f", 3.14159, "+003.14"},
        {"%.f", 2.4, "2"},
        {"%8f", 1.5, "   1.5000"},
        {"%k3f", 1500, "1k5000"},
        {"%k5.1f", 250, "250.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(F(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(TextstreamFormat, DecimalOutOfRangeValuesStayInBounds)
{
    // Not finite or far beyond the float range: the output is not meaningful, but it is bounded.
    const double values[] = {1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN, 3.4e38, 1e39, 5e-324};
    // The widest format asks for 20 characters, so the limit of 80 leaves room for long digit
    // strings but catches a runaway conversion.
    const char* formats[] = {"%f", "%.1f", "%kf", "%+020.3f", "%k.2f", "%.0f"};
    for (const double v : values)
        for (const char* f : formats)
        {
            const std::string s = F(f, v);
            EXPECT_FALSE(s.empty()) << f;
            EXPECT_LT(s.size(), 80u) << f;
        }
    // NaN is the one special value here whose text is fixed: it prints as zero.
    EXPECT_EQ(F("%.1f", NAN), "0.0");
}

TEST(TextstreamFormat, Strings)
{
    // For strings the width is both padding and limit: text is aligned left, filled with spaces up
    // to the width and cut beyond it, so %2s of abc gives ab. A width of 0 counts as none.
    EXPECT_EQ(F("%s", "abc"), "abc");
    EXPECT_EQ(F("%5s", "abc"), "abc  ");
    EXPECT_EQ(F("%2s", "abc"), "ab");
    EXPECT_EQ(F("%05s", "abc"), "abc  ");
    EXPECT_EQ(F("%+5s", "abc"), "abc  ");
    EXPECT_EQ(F("%0s", "abc"), "abc");
    EXPECT_EQ(F("%3s|", ""), "   |");
    // A null string prints nothing, not even the padding, which differs from an empty string.
    EXPECT_EQ(F("[%s]", static_cast<const char*>(nullptr)), "[]");
    EXPECT_EQ(F("[%5s]", static_cast<const char*>(nullptr)), "[]");
    // The null pointer still uses up its argument, otherwise %d would not find the 7.
    EXPECT_EQ(F("%s%d", static_cast<const char*>(nullptr), 7), "7");
}

TEST(TextstreamFormat, CharactersPercentAndUnknown)
{
    EXPECT_EQ(F("%c", 'A'), "A");
    EXPECT_EQ(F("%5c", 'A'), "A");
    EXPECT_EQ(F("%c%c", 'o', 'k'), "ok");
    EXPECT_EQ(F("100%%"), "100%");
    EXPECT_EQ(F("%5%"), "%");
    // An unknown conversion character prints one question mark and ends the conversion. Here that
    // character is the minus, so 5d follows as plain text and the 42 is not printed.
    EXPECT_EQ(F("%-5d", 42), "?5d");
    EXPECT_EQ(F("%y|"), "?|");
    EXPECT_EQ(F("%ld", 1), "?d");
    EXPECT_EQ(F("plain text"), "plain text");
    EXPECT_EQ(F(""), "");
}

TEST(TextstreamFormat, FormatEndingInsideAConversion)
{
    // A format that stops before its conversion character prints a question mark too, whatever
    // flags or digits came before, and must not be read past its NUL.
    EXPECT_EQ(F("ab%"), "ab?");
    EXPECT_EQ(F("ab%5"), "ab?");
    EXPECT_EQ(F("%+0.3"), "?");
    EXPECT_EQ(F("%k"), "?");
    // The repeat conversion has no character after it to repeat, so it ends silently instead of
    // printing a question mark.
    EXPECT_EQ(F("x%5n"), "x");
    StreamRecorder r;
    // A null format writes nothing.
    r.fmt(nullptr);
    EXPECT_EQ(r.text, "");
}

TEST(TextstreamFormat, Repeat)
{
    // %n repeats the character that follows it in the format, as often as the number before it
    // says. With no number or 0 it does nothing and the next character is handled normally.
    EXPECT_EQ(F("%5n-"), "-----");
    EXPECT_EQ(F("%n-"), "-");
    EXPECT_EQ(F("%0n-"), "-");
    EXPECT_EQ(F("%3nab"), "aaab");
    // The repeated character is taken raw, even a percent sign. It is printed once, the d after it
    // is plain text, and the 4 is not used.
    EXPECT_EQ(F("%1n%d", 4), "%d");
    EXPECT_EQ(F("%n%d", 4), "4");
    EXPECT_EQ(F("%12n=|"), "============|");
}

TEST(TextstreamFormat, HexBytes)
{
    const unsigned char bytes[] = {0x01, 0x02, 0xab};
    // The arguments depend on the format: a dot takes a separator character first, then comes the
    // count unless the format holds one, then the pointer. Getting this order wrong shifts every
    // later argument.
    EXPECT_EQ(F("%.D", ':', 3, bytes), "01:02:AB");
    EXPECT_EQ(F("%3.D", '-', bytes), "01-02-AB");
    EXPECT_EQ(F("%D", 3, bytes), "0102AB");
    EXPECT_EQ(F("%2D", bytes), "0102");
    EXPECT_EQ(F("%D|", 0, bytes), "|");
    EXPECT_EQ(F("%.D|", ':', 1, bytes), "01|");
    // A negative count is treated like zero and prints nothing.
    EXPECT_EQ(F("%D|", -3, bytes), "|");
    // A null pointer prints nothing, but the count and the pointer are still consumed, so %d finds
    // the 9.
    EXPECT_EQ(F("%D|%d", 3, static_cast<const unsigned char*>(nullptr), 9), "|9");
    EXPECT_EQ(F("%.D|%d", ':', 3, static_cast<const unsigned char*>(nullptr), 9), "|9");
    // An explicit 0 is a count from the format, not a missing one, so no count argument is read
    // and bytes is taken as the pointer.
    EXPECT_EQ(F("%0D|%d", bytes, 9), "|9");
}

TEST(TextstreamFormat, Base64)
{
    const unsigned char man[] = {'M', 'a', 'n'};
    // The count comes from the format or from an argument, as with %D. One or two left over bytes
    // are padded with equal signs to a group of four characters.
    EXPECT_EQ(F("%3B", man), "TWFu");
    EXPECT_EQ(F("%2B", man), "TWE=");
    EXPECT_EQ(F("%1B", man), "TQ==");
    EXPECT_EQ(F("%B", 3, man), "TWFu");
    EXPECT_EQ(F("%B|", 0, man), "|");
    EXPECT_EQ(F("%B|%d", 3, static_cast<const unsigned char*>(nullptr), 1), "|1");
    // Chosen to hit both ends of the alphabet: the first three bytes split into the six bit values
    // 62, 63, 62, 63, which are + and /, and the last three into 0, 1, 2, 3, which are A to D.
    const unsigned char all[] = {0xfb, 0xff, 0xbf, 0x00, 0x10, 0x83};
    EXPECT_EQ(F("%6B", all), "+/+/ABCD");
    const unsigned char text[] = "foobar";
    EXPECT_EQ(F("%4B", text), "Zm9vYg==");
    EXPECT_EQ(F("%5B", text), "Zm9vYmE=");
    EXPECT_EQ(F("%6B", text), "Zm9vYmFy");
}

TEST(TextstreamFormat, TimesAndAddresses)
{
    // %T takes seconds and drops the fraction. Hours appear only when they are not zero.
    EXPECT_EQ(F("%T", 65.0), "1:05");
    EXPECT_EQ(F("%T", 3600.0), "1:00:00");
    EXPECT_EQ(F("%T", 0.0), "0:00");
    EXPECT_EQ(F("%T", 59.99), "0:59");
    EXPECT_EQ(F("%T", 3725.0), "1:02:05");
    // Hours are kept modulo 100, so 360000 seconds, exactly 100 hours, shows as 0:00.
    EXPECT_EQ(F("%T", 360000.0), "0:00");
    EXPECT_EQ(F("%T", 359999.0), "99:59:59");
    EXPECT_EQ(F("%T", 363599.0), "59:59");
    // Negative seconds wrap to unsigned 32 bit: 4294967295 seconds are 1193046 hours, 28 minutes
    // and 15 seconds, and modulo 100 the hours become 46.
    EXPECT_EQ(F("%T", -1.0), "46:28:15");
    EXPECT_EQ(F("%T", NAN), "0:00");
    // %t takes milliseconds and adds hundredths, cut rather than rounded: 61234 ms is 1 minute, 1
    // second and 23 hundredths, and 999 ms ends in 99.
    EXPECT_EQ(F("%t", 61234.0), "1:01:23");
    EXPECT_EQ(F("%t", 0.0), "0:00:00");
    EXPECT_EQ(F("%t", 3723456.0), "1:02:03:45");
    EXPECT_EQ(F("%t", 999.0), "0:00:99");
    // The most significant byte is printed first, and a width or zero flag has no effect.
    EXPECT_EQ(F("%I", 0xc0a80001u), "192.168.0.1");
    EXPECT_EQ(F("%I", 0u), "0.0.0.0");
    EXPECT_EQ(F("%I", 0xffffffffu), "255.255.255.255");
    EXPECT_EQ(F("%08I", 0x0a000001u), "10.0.0.1");
}

TEST(TextstreamFormat, OutputIsCutByTheBuffer)
{
    // The template size includes the NUL, so Cstr<4> keeps three characters and Cstr<1> none.
    // Cutting also applies to padding, as the last case shows.
    Cstr<4> s("%d", 12345);
    EXPECT_STREQ(s.c_str(), "123");
    Cstr<6> t("%s and %s", "first", "second");
    EXPECT_STREQ(t.c_str(), "first");
    Cstr<1> none("%d", 1);
    EXPECT_STREQ(none.c_str(), "");
    Cstr<8> wide("%20d|", 1);
    EXPECT_STREQ(wide.c_str(), "       ");
}

TEST(TextstreamFormat, LocksOncePerCall)
{
    StreamRecorder r;
    r.fmt("%d-%s", 3, "x");
    EXPECT_EQ(r.text, "3-x");
    // Every lock was matched by an unlock. Together with the count of unlocked writes this shows
    // that the whole output was written while locked.
    EXPECT_EQ(r.locks, 0);
    EXPECT_EQ(r.unlockedWrites, 0);
    r.write("abc");
    r.writeln("def");
    r.write("g h", -1, true);
    EXPECT_EQ(r.text, "3-xabcdef\n'g h'");
    EXPECT_EQ(r.unlockedWrites, 0);
}

TEST(TextstreamWrite, Plain)
{
    StreamRecorder r;
    r.write("hello", 3);
    // Null is accepted and writes nothing, so the next text follows directly.
    r.write(nullptr);
    r.write("x y");
    r.write("", -1);
    EXPECT_EQ(r.text, "helx y");

    StreamRecorder nul;
    // An explicit length is taken literally: a NUL inside it is written like any other character.
    nul.write("a\0b", 3);
    EXPECT_EQ(nul.text, std::string("a\0b", 3));

    StreamRecorder line;
    line.writeln("abc");
    // Null text still ends the line.
    line.writeln(nullptr);
    EXPECT_EQ(line.text, "abc\n\n");
}

TEST(TextstreamWrite, Quoted)
{
    // Text is put in quotes only if it holds a space, comma or colon. An apostrophe is escaped
    // with a backslash and does not force quotes, and bytes outside printable ASCII become a
    // backslash with two uppercase hex digits.
    EXPECT_EQ(quoted("a b"), "'a b'");
    EXPECT_EQ(quoted("it's"), "it\\'s");
    // The literal is split because \x takes as many hex digits as follow, and b would be one of
    // them.
    EXPECT_EQ(quoted("a\x01"
                     "b"),
              "a\\01b");
    EXPECT_EQ(quoted(""), "");
    EXPECT_EQ(quoted("abc", 0), "");
    EXPECT_EQ(quoted("plain"), "plain");
    EXPECT_EQ(quoted("a,b"), "'a,b'");
    EXPECT_EQ(quoted("a:b"), "'a:b'");
    EXPECT_EQ(quoted("caf\xe9"), "caf\\E9");
    EXPECT_EQ(quoted("x\x7f"), "x\\7F");
    EXPECT_EQ(quoted("~"), "~");
    // A backslash is written as its hex code. Left as it is, the text would be read back as the
    // escape \41, which is A.
    EXPECT_EQ(quoted("a\\41"), "a\\5C41");
    EXPECT_EQ(quoted("tab\there"), "tab\\09here");
    EXPECT_EQ(quoted("a b's"), "'a b\\'s'");
    EXPECT_EQ(quoted("a\0b", 3), "a\\00b");
    EXPECT_EQ(quoted("ab cd", 2), "ab");
    StreamRecorder r;
    // With null text the length must be ignored, since there is nothing to read five characters
    // from.
    r.write(nullptr, 5, true);
    EXPECT_EQ(r.text, "");
}

// Ties write and readstr together: a change to the escaping on one side has to be matched on the
// other.
TEST(TextstreamWrite, QuotedTextReadsBackAsWritten)
{
    const std::string texts[] = {"plain",       "a b",          "it's",         "a\\41b",   "x,y:z",
                                 "back\\slash", "\x01\x02\x7f", "caf\xe9 \xff", "'quoted'", "\\",
                                 "end\\",       " lead",        "trail ",       "a\\'b, c"};
    for (const auto& text : texts)
    {
        Cstr<256> s;
        s.write(text.c_str(), static_cast<int>(text.size()), true);
        // Goes back to the start so that the reader sees what was just written.
        s.setpos(0);
        char buf[64];
        int len = -1;
        int term = -1;
        EXPECT_TRUE(s.readstr(buf, &len, &term, sizeof buf, ",", true)) << text;
        EXPECT_EQ(std::string(buf, static_cast<size_t>(len)), text) << s.c_str();
        // Zero means the end of the text was reached, so the commas inside the samples were
        // protected by the quotes and not taken as terminators.
        EXPECT_EQ(term, 0);
    }
}

TEST(TextstreamRead, ReadiExamples)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
        const char* rest;
    };
    // Leading blanks, control characters and bytes from 0x80 up are skipped, then comes either one
    // sign with decimal digits, or $ for hex, or % for binary. A sign or prefix alone already
    // succeeds with 0, and a sign cannot precede a prefix: -$1F reads 0 and leaves $1F. Large
    // values wrap at 32 bits, so 4294967296 gives 0.
    const Case cases[] = {
        {"-", true, 0, ""},
        {"$1F", true, 31, ""},
        {"$1f", true, 31, ""},
        {"%101", true, 5, ""},
        {"-$1F", true, 0, "$1F"},
        {"123abc", true, 123, "abc"},
        {"  42 ", true, 42, " "},
        {"+7", true, 7, ""},
        {"-15", true, -15, ""},
        {"--5", true, 0, "-5"},
        {"%12", true, 1, "2"},
        {"$", true, 0, ""},
        {"$G", true, 0, "G"},
        {"4294967296", true, 0, ""},
        {"2147483648", true, INT_MIN, ""},
        {"-2147483648", true, INT_MIN, ""},
        {"\x80\xff 9", true, 9, ""},
        {"abc", false, -99, "abc"},
        {"", false, -99, ""},
        {"   ", false, -99, ""},
        {"x-1", false, -99, "x-1"},
    };
    for (const auto& c : cases)
    {
        Cstrref s(c.text);
        // A marker value: a failed read must leave it unchanged, although skipped blanks stay
        // consumed.
        int v = -99;
        EXPECT_EQ(s.readi(&v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_STREQ(s.c_str() + s.getpos(), c.rest) << c.text;
    }
}

TEST(TextstreamRead, ReadiCountsCharacters)
{
    Cstrref s("12345");
    int v = 0;
    // The limit lets fields without separators be read one after the other: first 12, then 3.
    EXPECT_TRUE(s.readi(&v, 2));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(s.readi(&v, 1));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(s.readi(&v, 0));
    EXPECT_EQ(v, 3);
    Cstrref p("-42");
    EXPECT_TRUE(p.readi(&v, 2));
    // The sign counts towards the limit of 2, so only one digit is left.
    EXPECT_EQ(v, -4);
    Cstrref q("  7");
    EXPECT_FALSE(q.readi(&v, 0));
    // Skipped blanks do not count towards the limit and stay consumed even when the read fails.
    EXPECT_EQ(q.getpos(), 2);
    Cstrref r("7");
    EXPECT_FALSE(r.readi(&v, -1));
}

TEST(TextstreamRead, ReadfExamples)
{
    struct Case
    {
        const char* text;
        bool ok;
        float value;
        const char* rest;
    };
    // One point or one k may separate the fraction, and k also multiplies by 1000: 2k25 is 2.25
    // times 1000. A second separator ends the number, so 2.5k reads 2.5 and leaves the k. Unlike
    // readi, several signs are accepted and the last one counts, and at least one digit is needed
    // for success, though a lone sign or point is consumed.
    const Case cases[] = {
        {"1k5", true, 1500.0f, ""},    {"2k25", true, 2250.0f, ""},  {"2.5k", true, 2.5f, "k"},
        {"--3", true, -3.0f, ""},      {".", false, -99.0f, ""},     {"3.25", true, 3.25f, ""},
        {"-0.5", true, -0.5f, ""},     {"+-1", true, -1.0f, ""},     {"-+1", true, 1.0f, ""},
        {"1.2.3", true, 1.2f, ".3"},   {"1k2k", true, 1200.0f, "k"}, {".5", true, 0.5f, ""},
        {"k5", true, 500.0f, ""},      {"12-3", true, 12.0f, "-3"},  {"  7x", true, 7.0f, "x"},
        {"48000", true, 48000.0f, ""}, {"0.001", true, 0.001f, ""},  {"abc", false, -99.0f, "abc"},
        {"-", false, -99.0f, ""},      {"", false, -99.0f, ""},
    };
    for (const auto& c : cases)
    {
        Cstrref s(c.text);
        float v = -99.0f;
        EXPECT_EQ(s.readf(&v), c.ok) << c.text;
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
        EXPECT_STREQ(s.c_str() + s.getpos(), c.rest) << c.text;
    }
    Cstrref n("123");
    float v = 0;
    EXPECT_TRUE(n.readf(&v, 2));
    EXPECT_EQ(v, 12.0f);
    EXPECT_FALSE(n.readf(&v, 0));
    Cstrref huge("9999999999999999999999999999999999999999999999999");
    EXPECT_TRUE(huge.readf(&v));
    // 49 digits exceed the float range, and the read still succeeds with infinity.
    EXPECT_TRUE(std::isinf(v));
}

TEST(TextstreamRead, Readx)
{
    Cstrref s("1F3");
    unsigned v = 0;
    EXPECT_TRUE(s.readx(&v, 2));
    EXPECT_EQ(v, 0x1fu);
    EXPECT_STREQ(s.c_str() + s.getpos(), "3");

    Cstrref t("  deadBEEF!");
    EXPECT_TRUE(t.readx(&v));
    EXPECT_EQ(v, 0xdeadbeefu);
    EXPECT_STREQ(t.c_str() + t.getpos(), "!");

    Cstrref w("123456789");
    EXPECT_TRUE(w.readx(&v));
    // Nine digits do not fit in 32 bits: all are consumed and the last eight remain.
    EXPECT_EQ(v, 0x23456789u);

    Cstrref none("zz");
    v = 5;
    EXPECT_FALSE(none.readx(&v));
    EXPECT_EQ(v, 5u);
    EXPECT_EQ(none.getpos(), 0);

    Cstrref zero("ab");
    EXPECT_FALSE(zero.readx(&v, 0));
    EXPECT_EQ(v, 5u);
    // Only bare hex digits are accepted here, while readi needs the $ in front.
    Cstrref prefixed("$10");
    EXPECT_FALSE(prefixed.readx(&v));
}

TEST(TextstreamRead, ReadstrExample)
{
    Cstrref s("ab, cd");
    char buf[16];
    int len = -1;
    int term = -1;
    EXPECT_TRUE(s.readstr(buf, &len, &term, sizeof buf, ", ", true));
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(len, 2);
    // The terminator is reported by its position in the list, starting at 1, and is consumed. Zero
    // means the text ended.
    EXPECT_EQ(term, 1);
    EXPECT_TRUE(s.readstr(buf, &len, &term, sizeof buf, ", ", true));
    // The space after the comma is itself a terminator, so it ends an empty field here.
    // Terminators are checked before skipctl drops blanks.
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(len, 0);
    EXPECT_EQ(term, 2);
    EXPECT_TRUE(s.readstr(buf, &len, &term, sizeof buf, ", ", true));
    EXPECT_STREQ(buf, "cd");
    EXPECT_EQ(term, 0);
    // Nothing is left, so the read fails, and the outputs are still reset instead of keeping the
    // last field.
    EXPECT_FALSE(s.readstr(buf, &len, &term, sizeof buf, ", ", true));
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(len, 0);
    EXPECT_EQ(term, 0);
}

TEST(TextstreamRead, ReadstrCases)
{
    struct Case
    {
        const char* text;
        const char* terms;
        bool skipctl;
        bool ok;
        const char* value;
        int term;
        const char* rest;
    };
    // With skipctl, unquoted blanks, control characters and bytes such as 0xE9 are dropped, while
    // quotes and escapes keep them. A backslash with two hex digits gives that byte, and with a
    // character that is no hex digit it gives the character itself. A lone hex digit is lost: \4z
    // reads as z. Decoded bytes are not examined again, so \5C41 yields \41. An empty pair of
    // quotes is a successful empty field, whereas text of skipped blanks only is a failure.
    const Case cases[] = {
        {"'a b',c", ",", true, true, "a b", 1, "c"},
        {"a' ,'b,c", ",", true, true, "a ,b", 1, "c"},
        {"a b,c", ",", true, true, "ab", 1, "c"},
        {"a b,c", ",", false, true, "a b", 1, "c"},
        {"\\41\\42", ",", true, true, "AB", 0, ""},
        {"\\4a", "", false, true, "J", 0, ""},
        {"it\\'s", ",", true, true, "it's", 0, ""},
        {"a\\,b,c", ",", true, true, "a,b", 1, "c"},
        {"a\\ b", " ", true, true, "a b", 0, ""},
        {"\\4z", ",", true, true, "z", 0, ""},
        {"\\4,x", ",", true, true, "", 1, "x"},
        {"\\4'a b'", ",", true, true, "a b", 0, ""},
        {"a\\", ",", true, true, "a", 0, ""},
        {"a\\4", ",", true, true, "a", 0, ""},
        {"\\n", ",", true, true, "n", 0, ""},
        {"\\5C41", ",", true, true, "\\41", 0, ""},
        {"''", ",", true, true, "", 0, ""},
        {"'', x", ",", true, true, "", 1, " x"},
        {"'unterminated, quote", ",", true, true, "unterminated, quote", 0, ""},
        {"", ",", true, false, "", 0, ""},
        {"  \t ", ",", true, false, "", 0, ""},
        {"  \t ", ",", false, true, "  \t ", 0, ""},
        {",", ",", true, true, "", 1, ""},
        {"ab=cd", ",=", true, true, "ab", 2, "cd"},
        {"ab", nullptr, true, true, "ab", 0, ""},
        {"x\xe9y", ",", true, true, "xy", 0, ""},
        {"x\\E9y", ",", true, true, "x\xe9y", 0, ""},
    };
    for (const auto& c : cases)
    {
        Cstrref s(c.text);
        char buf[32];
        int len = -1;
        int term = -1;
        EXPECT_EQ(s.readstr(buf, &len, &term, sizeof buf, c.terms, c.skipctl), c.ok) << c.text;
        EXPECT_STREQ(buf, c.value) << c.text;
        EXPECT_EQ(len, static_cast<int>(strlen(c.value))) << c.text;
        EXPECT_EQ(term, c.term) << c.text;
        EXPECT_STREQ(s.c_str() + s.getpos(), c.rest) << c.text;
    }
}

TEST(TextstreamRead, ReadstrCutsToTheBuffer)
{
    Cstrref s("abcdef,g");
    char buf[3];
    int len = -1;
    int term = -1;
    // Three bytes hold two characters and the NUL. The rest of the field is consumed up to its
    // terminator, so the next read starts at g and not in the middle of the word.
    EXPECT_TRUE(s.readstr(buf, &len, &term, sizeof buf, ",", false));
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(len, 2);
    EXPECT_EQ(term, 1);
    EXPECT_STREQ(s.c_str() + s.getpos(), "g");

    char one[1] = {'x'};
    Cstrref t("abc");
    EXPECT_TRUE(t.readstr(one, &len, nullptr, 1, ",", false));
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(len, 0);

    Cstrref u("abc,d");
    // With no outputs at all the call serves to skip a field.
    EXPECT_TRUE(u.readstr(nullptr, nullptr, nullptr, 0, ",", false));
    EXPECT_STREQ(u.c_str() + u.getpos(), "d");
    char keep[4] = {'k', 'k', 'k', 'k'};
    Cstrref v("abc");
    // A size below 1 leaves the buffer untouched, without even a NUL, but the length is still set.
    EXPECT_TRUE(v.readstr(keep, &len, &term, -5, ",", false));
    EXPECT_EQ(keep[0], 'k');
    EXPECT_EQ(len, 0);
}

TEST(TextstreamRead, SkipAndGetchr)
{
    Cstrref s(" \t\x01\x90x");
    s.skipspace();
    EXPECT_EQ(s.getpos(), 4);
    EXPECT_EQ(s.getchr(), 'x');
    EXPECT_EQ(s.getchr(), 0);
    Cstrref h("\xe9!");
    // Returned as an unsigned value: a negative one would break comparisons with character codes,
    // and 0 is what the end of the text returns.
    EXPECT_EQ(h.getchr(), 0xe9);
    h.skip();
    EXPECT_TRUE(h.eof());
    // Skipping at the end does not move the position.
    h.skip();
    EXPECT_EQ(h.getpos(), 2);
}

TEST(TextstreamRead, BaseStreamReadsNothing)
{
    // StreamRecorder overrides only output and locking, so these reads run the base class
    // defaults.
    StreamRecorder r;
    char c = 'q';
    EXPECT_FALSE(r.getchr(&c));
    EXPECT_FALSE(r.peekchr(&c));
    // A stream that cannot be read does not report its end either, so a loop over it must stop on
    // a failed read and not wait for eof.
    EXPECT_FALSE(r.eof());
    EXPECT_EQ(c, 'q');
    int i = 3;
    float f = 3;
    unsigned x = 3;
    EXPECT_FALSE(r.readi(&i));
    EXPECT_FALSE(r.readf(&f));
    EXPECT_FALSE(r.readx(&x));
    char buf[4] = "zz";
    int len = -1;
    EXPECT_FALSE(r.readstr(buf, &len, nullptr, sizeof buf, ",", true));
    // Even a failed read has to leave a valid empty string in the buffer.
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(r.getchr(), 0);
}

TEST(TextstreamRead, UnterminatedInputStaysInBounds)
{
    // Readers over exactly sized heap buffers without a NUL: the sanitizers catch any over-read.
    const std::string inputs[] = {"12345", "-$FFFF", "%1010", "1k5", "3.25", "'abc", "ab\\4", "\\", "    "};
    for (const auto& in : inputs)
    {
        const auto n = static_cast<int>(in.size());
        // The block has exactly the size of the text, so reading a single byte more leaves the
        // allocation.
        auto data = std::make_unique<char[]>(in.size());
        memcpy(data.get(), in.data(), in.size());

        Cstrref a(static_cast<const char*>(data.get()), n);
        int i = 0;
        // The result does not matter here, only that the reader stops at n.
        a.readi(&i);
        Cstrref b(static_cast<const char*>(data.get()), n);
        float f = 0;
        b.readf(&f);
        Cstrref c(static_cast<const char*>(data.get()), n);
        unsigned x = 0;
        c.readx(&x);
        Cstrref d(static_cast<const char*>(data.get()), n);
        char buf[8];
        int len = 0;
        int term = 0;
        d.readstr(buf, &len, &term, sizeof buf, ",", true);
        EXPECT_LT(len, 8);
        // No input holds a comma, so the field runs to the end even when the buffer is too small
        // for it.
        EXPECT_TRUE(d.eof());

        Cstrref e(data.get(), n, false);
        EXPECT_EQ(e.len(), n);
        e.skipspace();
        while (!e.eof()) e.skip();
        EXPECT_EQ(e.getpos(), n);
    }
}

TEST(ConsoleStream, InitOnceAndCrLf)
{
    console_init();
    Ctextstream* first = cns;
    ASSERT_NE(first, nullptr);
    // A second call must keep the existing stream, since other code may already hold the pointer.
    console_init();
    EXPECT_EQ(cns, first);

    testing::internal::CaptureStdout();
    cns->fmt("a\nb%d\n", 2);
    cns->writeln("c");
    cns->write("d");
    // Empties the stdio buffer, so that everything written is in the capture before it is
    // compared.
    std::fflush(stdout);
    // The console stream turns each newline into CR LF, whether it comes from the format or from
    // writeln.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\r\nb2\r\nc\r\nd");
    // The stream is shared with the cases that follow: they start on a line of their own.
    cns->writeln("");

    char c;
    EXPECT_FALSE(cns->getchr(&c));
    EXPECT_FALSE(cns->peekchr(&c));
    EXPECT_FALSE(cns->eof());
}
