/*
 * Pins down the editing, searching, hashing and sorting of the bounded string view Cstrref and its
 * fixed-size form Cstr, then the byte buffers Cbinbuf and Cbin. A string's capacity counts the
 * closing NUL, so a Cstr<16> takes 15 characters, and input that does not fit is cut or dropped.
 * Many checks follow the read and write position as well as the text, because each edit has its
 * own rule for moving it. Hash and sort are also compared on random input with plain models
 * written here, and exerciseAll() runs the operations over tiny, null and unterminated buffers.
 */
#include "core/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// A Cstr<16> holding text with the position set.
Cstr<16> make(const char* text, int position = -1)
{
    Cstr<16> s;
    s.set(text);
    // Without a position the one left by set() stays, which is the end of the text.
    if (position >= 0) s.setpos(position);
    return s;
}

// Copies len() bytes instead of stopping at a NUL, so a wrong length or a NUL inside the content
// makes a comparison fail.
std::string content(const Cstrref& s)
{
    return std::string(s.c_str(), static_cast<size_t>(s.len()));
}

// Straightforward form of the string hash, byte by byte, as the algorithm states it.
uint32_t referenceHash(const std::string& text, bool fold, uint32_t seed)
{
    // Empty text gives back the bare seed: no block is mixed and no count applied. Text of spaces
    // alone does not take this way out.
    if (text.empty()) return seed;
    auto rotl = [](uint32_t v, int r) { return (v << r) | (v >> (32 - r)); };
    auto mix = [&](uint32_t h, uint32_t k)
    {
        k *= 0xcc9e2d51u;
        k = rotl(k, 15);
        k *= 0x1b873593u;
        h ^= k;
        h = rotl(h, 13);
        return h * 5 + 0xe6546b64u;
    };
    uint32_t h = seed;
    uint32_t count = 0;
    size_t i = 0;
    // Spaces are skipped while a block fills, so "ab cd" hashes like "abcd". A space after a full
    // block still starts another round, however: "abcd " mixes in a second block of 0 with the
    // count left at 4, and its hash differs from that of "abcd".
    while (i < text.size())
    {
        uint32_t block = 0;
        int filled = 0;
        while (i < text.size() && filled < 4)
        {
            auto c = static_cast<unsigned char>(text[i++]);
            if (c == ' ') continue;
            if (fold && c >= 'a' && c <= 'z') c -= 32;
            // The first byte ends up highest, and a short block is not shifted up: folded "abc"
            // gives 0x00414243.
            block = (block << 8) | c;
            filled++;
            count++;
        }
        h = mix(h, block);
    }
    // The count covers the bytes that went into blocks, not the spaces: "a b c" counts 3.
    return h ^ count;
}

std::string sorted(const char* text, char sep = ',')
{
    // Holds up to 127 characters; a longer list would be cut before the sort and give a misleading
    // result.
    Cstr<128> s;
    s.set(text);
    s.sort(sep);
    return s.c_str();
}

// Every editing and searching operation on one view; used on views that break the usual
// invariants to show that none of them leaves its buffer.
void exerciseAll(Cstrref& s)
{
    char c;
    // Reads up to the end, so the peek and eof() that follow are tried with nothing left to read.
    while (s.getchr(&c))
    {
    }
    s.peekchr(&c);
    s.eof();
    s.setpos(2);
    s.find('x');
    s.find('x', -4);
    s.findr('x', 1000);
    s.find("abc", -1, true);
    s.find("zzzz", 9);
    s.startswith('a');
    s.endswith('a');
    s.startswith("aa", true);
    s.endswith("aa", true);
    s.is("aa", true, false);
    s.isnone();
    s.isall();
    s.hash(0, 1000, true, Cstrref::pathSeed);
    // Searching, comparing and hashing come before the edits so that they meet the buffer as it
    // was handed in, possibly without a NUL; an edit placed earlier could give it one.
    s.toupper();
    s.tolower();
    s.sort(',');
    s.setchr(1, 'q');
    s.setchr(1000, 'q');
    s.append("more");
    s.append('m');
    s.prepend("pre");
    s.prepend('p');
    s.insert("ins", 2);
    s.insert('i', 1);
    s.putchr('w');
    s.setpos(1);
    s.putchr('w');
    s.trim('a');
    s.removeat(1, 1);
    s.removeat(3, -2);
    s.remove(1);
    s.remove(-1);
    s.truncate(1000);
    s.truncate(2);
    // Longer than the small buffers this runs on, so it has to be cut. The clr() after it leaves
    // the view empty, which the callers check.
    s.set("replaced text that is long");
    s.clr();
}
} // namespace

TEST(Cstrref, ConstructOverBuffer)
{
    char buf[8] = "abc";
    // The third argument decides what happens to the buffer's old content: true clears it, false
    // adopts the text up to its NUL.
    Cstrref clear(buf, sizeof buf, true);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(clear.len(), 0);
    EXPECT_EQ(clear.cap(), 8);
    EXPECT_EQ(clear.getpos(), 0);
    EXPECT_FALSE(clear.isReadOnly());

    char text[8] = "abc";
    Cstrref keep(text, sizeof text, false);
    EXPECT_EQ(keep.len(), 3);
    EXPECT_EQ(keep.getpos(), 0);
    EXPECT_STREQ(keep.c_str(), "abc");

    // A null buffer gets capacity 0 whatever size is passed, so the writes below have no room and
    // are dropped.
    Cstrref none(nullptr, 10, true);
    EXPECT_EQ(none.len(), 0);
    EXPECT_EQ(none.cap(), 0);
    none.putchr('x');
    none.append("abc");
    EXPECT_EQ(none.len(), 0);
}

TEST(Cstrref, ConstructOverText)
{
    char text[] = "hello";
    Cstrref w(text);
    // Length excludes the NUL and capacity includes it. The writable array gives a writable view,
    // the literal below a read-only one.
    EXPECT_EQ(w.len(), 5);
    EXPECT_EQ(w.cap(), 6);
    EXPECT_FALSE(w.isReadOnly());

    Cstrref r("hello");
    EXPECT_EQ(r.len(), 5);
    EXPECT_EQ(r.cap(), 6);
    EXPECT_TRUE(r.isReadOnly());

    // With an explicit count no NUL is assumed to follow, so the capacity is the count itself: 3,
    // not 4.
    Cstrref n("hello", 3);
    EXPECT_EQ(n.len(), 3);
    EXPECT_EQ(n.cap(), 3);
    EXPECT_TRUE(n.isReadOnly());
    // The count is an upper bound. A NUL found earlier ends the text, and a count of zero or less
    // or a null pointer gives an empty view.
    EXPECT_EQ(Cstrref("ab", 5).len(), 2);
    EXPECT_EQ(Cstrref("", 5).len(), 0);
    EXPECT_EQ(Cstrref("abc", 0).len(), 0);
    EXPECT_EQ(Cstrref("abc", -2).len(), 0);
    EXPECT_EQ(Cstrref(static_cast<const char*>(nullptr), 4).len(), 0);
    EXPECT_EQ(Cstrref(static_cast<const char*>(nullptr)).len(), 0);
}

TEST(Cstrref, StreamOperations)
{
    Cstr<4> s;
    s.putchr('a');
    s.putchr('b');
    s.putchr('c');
    // Three characters fill a Cstr<4>; the fourth is dropped and the position stays at 3.
    s.putchr('d');
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(s.getpos(), 3);

    Cstr<8> t;
    t.set("abc");
    t.setpos(1);
    // Writing in the middle also ends the text there: "abc" with X put at 1 becomes "aX", not
    // "aXc".
    t.putchr('X');
    EXPECT_STREQ(t.c_str(), "aX");
    EXPECT_EQ(t.len(), 2);

    Cstrref r("ab");
    char c = 0;
    EXPECT_FALSE(r.eof());
    EXPECT_TRUE(r.peekchr(&c));
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(r.getpos(), 0);
    EXPECT_TRUE(r.getchr(&c));
    EXPECT_TRUE(r.getchr(&c));
    EXPECT_EQ(c, 'b');
    EXPECT_FALSE(r.getchr(&c));
    EXPECT_FALSE(r.peekchr(&c));
    EXPECT_TRUE(r.eof());
    // The form without an argument reports the end as 0, so it cannot tell the end from a NUL that
    // was read.
    EXPECT_EQ(r.getchr(), 0);

    // A NUL inside the content ends the reading.
    Cstr<8> z;
    z.set("ab");
    z.setchr(1, 0);
    z.setpos(1);
    EXPECT_TRUE(z.eof());
    EXPECT_FALSE(z.getchr(&c));
}

TEST(Cstrref, ClrSetAndSetpos)
{
    Cstr<8> s;
    s.set("abcdef");
    s.clr();
    EXPECT_EQ(s.len(), 0);
    EXPECT_EQ(s.getpos(), 0);
    // All eight bytes are zeroed, not just the first, so nothing of the old text stays behind the
    // terminator.
    for (int i = 0; i < 8; i++) EXPECT_EQ(s.c_str()[i], 0);

    s.set("abcdef");
    // A null source clears the string, whatever count comes with it.
    EXPECT_EQ(s.set(nullptr, 3), 0);
    for (int i = 0; i < 8; i++) EXPECT_EQ(s.c_str()[i], 0);

    EXPECT_EQ(s.set("hello", 3), 3);
    EXPECT_STREQ(s.c_str(), "hel");
    EXPECT_EQ(s.getpos(), 3);
    EXPECT_EQ(s.set("much too long for eight"), 7);
    EXPECT_STREQ(s.c_str(), "much to");
    EXPECT_EQ(s.set("ab", 10), 2);
    EXPECT_EQ(s.set("xyz", 0), 0);
    EXPECT_STREQ(s.c_str(), "");

    s.set("abcdef");
    s.setpos(3);
    EXPECT_EQ(s.getpos(), 3);
    // Positions are clamped to the range from 0 to the length, here 6.
    s.setpos(-4);
    EXPECT_EQ(s.getpos(), 0);
    s.setpos(99);
    EXPECT_EQ(s.getpos(), 6);

    // Its own content, shifted.
    s.set(s.c_str() + 2);
    // Source and target overlap, so set() must move the text before it clears or terminates
    // anything.
    EXPECT_STREQ(s.c_str(), "cdef");
}

TEST(Cstrref, Setchr)
{
    auto s = make("ab");
    // Writing past the end fills the gap with spaces: length 2 and index 5 give three spaces and
    // then the character.
    s.setchr(5, 'x');
    EXPECT_EQ(content(s), "ab   x");
    EXPECT_EQ(s.len(), 6);
    s.setchr(0, 'A');
    EXPECT_EQ(content(s), "Ab   x");
    // Index 15 is reserved for the closing NUL and is refused just like 16 and -1. The last index
    // that can be written is 14, as the next call shows.
    s.setchr(15, 'y');
    s.setchr(16, 'y');
    s.setchr(-1, 'y');
    EXPECT_EQ(content(s), "Ab   x");
    s.setchr(14, 'z');
    EXPECT_EQ(s.len(), 15);
    EXPECT_EQ(s.c_str()[14], 'z');
    EXPECT_EQ(s.c_str()[15], 0);
    auto t = make("abc");
    // An index equal to the length extends the text by one without padding.
    t.setchr(3, 'd');
    EXPECT_EQ(content(t), "abcd");
}

TEST(Cstrref, Append)
{
    auto s = make("ab", 0);
    s.append("cdef", 2);
    EXPECT_EQ(content(s), "abcd");
    EXPECT_EQ(s.getpos(), 4);
    s.setpos(1);
    // Appending moves the position to the end even when nothing is added; the null pointer below
    // does the same.
    s.append("", -1);
    EXPECT_EQ(s.getpos(), 4);
    // Four characters are in use and 15 fit, so the first 11 of these 16 are taken.
    s.append("0123456789abcdef");
    EXPECT_EQ(content(s), "abcd0123456789a");
    s.setpos(0);
    s.append('z');
    EXPECT_EQ(content(s), "abcd0123456789a");
    EXPECT_EQ(s.getpos(), 15);
    auto t = make("ab", 1);
    t.append('c');
    EXPECT_EQ(content(t), "abc");
    EXPECT_EQ(t.getpos(), 3);
    t.setpos(0);
    t.append(nullptr);
    EXPECT_EQ(t.getpos(), 3);
    // Its own content.
    t.append(t.c_str());
    // The text is doubled exactly once. Copying until a NUL turns up would overwrite the source's
    // own NUL and run on.
    EXPECT_EQ(content(t), "abcabc");
}

TEST(Cstrref, Prepend)
{
    auto s = make("cd", 1);
    s.prepend("ab");
    EXPECT_EQ(content(s), "abcd");
    // The position keeps its index, not its character: it stood before "d" and now stands before
    // "b".
    EXPECT_EQ(s.getpos(), 1);
    s.prepend('_');
    EXPECT_EQ(content(s), "_abcd");
    EXPECT_EQ(s.getpos(), 1);

    Cstr<6> small;
    small.set("abc");
    // Five characters fit and three are there, so two of "xyz" go in. The existing text is kept
    // whole and the new text is cut.
    small.prepend("xyz");
    EXPECT_STREQ(small.c_str(), "xyabc");
    small.prepend('q');
    EXPECT_STREQ(small.c_str(), "xyabc");
    small.prepend(nullptr);
    EXPECT_STREQ(small.c_str(), "xyabc");

    auto t = make("abc");
    // The source lies in the part that is shifted to make room, so it has to be saved or adjusted
    // for the shift.
    t.prepend(t.c_str() + 1);
    EXPECT_EQ(content(t), "bcabc");
}

TEST(Cstrref, Insert)
{
    auto s = make("ad", 1);
    s.insert("bc", 1);
    EXPECT_EQ(content(s), "abcd");
    EXPECT_EQ(s.getpos(), 1);
    // An index outside the text is clamped: -5 means the front and 99 the end.
    s.insert("<", -5);
    EXPECT_EQ(content(s), "<abcd");
    s.insert(">", 99);
    EXPECT_EQ(content(s), "<abcd>");
    // Six characters leave room for nine. The new text loses its last digit while the tail "cd>"
    // survives.
    s.insert("0123456789", 3);
    EXPECT_EQ(content(s), "<ab012345678cd>");
    s.insert("x", 2);
    EXPECT_EQ(content(s), "<ab012345678cd>");

    // Inserting a single character treats the position differently from inserting text: a position
    // at or after the insertion point moves along by one, and an earlier one stays.
    auto c = make("ac", 1);
    c.insert('b', 1);
    EXPECT_EQ(content(c), "abc");
    EXPECT_EQ(c.getpos(), 2);
    c.insert('0', 0);
    EXPECT_EQ(c.getpos(), 3);
    c.insert('!', 99);
    EXPECT_EQ(content(c), "0abc!");
    EXPECT_EQ(c.getpos(), 3);
    c.setpos(1);
    c.insert('-', 3);
    EXPECT_EQ(content(c), "0ab-c!");
    EXPECT_EQ(c.getpos(), 1);

    Cstr<4> full;
    full.set("abc");
    full.setpos(0);
    // A refused insertion must leave the position alone too, although it stands right at the
    // insertion point.
    full.insert('x', 0);
    EXPECT_STREQ(full.c_str(), "abc");
    EXPECT_EQ(full.getpos(), 0);
}

TEST(Cstrref, Remove)
{
    auto s = make("abcdef", 5);
    // A negative count removes from the end, a positive one from the front, and the return value
    // is the new position. Here 5 is pulled back to the new end, 4.
    EXPECT_EQ(s.remove(-2), 4);
    EXPECT_EQ(content(s), "abcd");
    EXPECT_EQ(s.getpos(), 4);

    auto t = make("abcdef", 5);
    // The position follows its character: 5 minus the two removed is 3, still before "f".
    EXPECT_EQ(t.remove(2), 3);
    EXPECT_EQ(content(t), "cdef");
    EXPECT_EQ(t.getpos(), 3);

    auto u = make("abcdef", 1);
    // The position was within the removed part, so it becomes 0 instead of going negative.
    EXPECT_EQ(u.remove(3), 0);
    EXPECT_EQ(content(u), "def");

    auto v = make("abc", 2);
    EXPECT_EQ(v.remove(10), 0);
    EXPECT_EQ(content(v), "");
    auto w = make("abc", 2);
    EXPECT_EQ(w.remove(-10), 0);
    EXPECT_EQ(w.getpos(), 0);
    auto x = make("abc", 2);
    EXPECT_EQ(x.remove(0), 3);
    EXPECT_EQ(x.getpos(), 2);
    auto y = make("abc", 2);
    // INT_MIN cannot be negated in an int, so the count must be limited before its sign is turned.
    EXPECT_EQ(y.remove(INT_MIN), 0);
    auto z = make("abc", 2);
    EXPECT_EQ(z.remove(INT_MAX), 0);
}

TEST(Cstrref, Removeat)
{
    auto s = make("abcdef", 4);
    // Positions behind the gap move back by the number removed: 4 becomes 2, still before "e". A
    // position inside the gap or at its end falls to its start, as the next cases show.
    s.removeat(1, 2);
    EXPECT_EQ(content(s), "adef");
    EXPECT_EQ(s.getpos(), 2);

    auto inside = make("abcdef", 2);
    inside.removeat(1, 2);
    EXPECT_EQ(inside.getpos(), 1);
    auto at = make("abcdef", 3);
    at.removeat(1, 2);
    EXPECT_EQ(at.getpos(), 1);
    auto before = make("abcdef", 1);
    before.removeat(1, 2);
    EXPECT_EQ(before.getpos(), 1);

    auto tail = make("abcdef", 6);
    tail.removeat(2, 100);
    EXPECT_EQ(content(tail), "ab");
    EXPECT_EQ(tail.getpos(), 2);

    auto back = make("abcdef", 5);
    // A negative count removes the characters before the index: 4 and -2 take out indexes 2 and 3.
    // The position follows the same rules as for a positive count.
    back.removeat(4, -2);
    EXPECT_EQ(content(back), "abef");
    EXPECT_EQ(back.getpos(), 3);
    auto backInside = make("abcdef", 3);
    backInside.removeat(4, -2);
    EXPECT_EQ(backInside.getpos(), 2);
    auto backBefore = make("abcdef", 1);
    backBefore.removeat(4, -2);
    EXPECT_EQ(backBefore.getpos(), 1);
    auto backAt = make("abcdef", 4);
    backAt.removeat(4, -2);
    EXPECT_EQ(backAt.getpos(), 2);

    auto few = make("abcdef", 0);
    // There is one character before index 1, so just that one goes although five were asked for.
    few.removeat(1, -5);
    EXPECT_EQ(content(few), "bcdef");
    auto clamped = make("abcdef", 0);
    // The index is clamped before the count is applied: 99 becomes 6, and -2 then removes "ef". In
    // the same way -3 becomes 0 below and the full count of 2 still applies.
    clamped.removeat(99, -2);
    EXPECT_EQ(content(clamped), "abcd");
    auto negative = make("abcdef", 0);
    negative.removeat(-3, 2);
    EXPECT_EQ(content(negative), "cdef");
    auto nothing = make("abcdef", 3);
    nothing.removeat(2, 0);
    EXPECT_EQ(content(nothing), "abcdef");
    auto extreme = make("abcdef", 3);
    extreme.removeat(3, INT_MIN);
    EXPECT_EQ(content(extreme), "def");
    EXPECT_EQ(extreme.getpos(), 0);
}

TEST(Cstrref, TruncateAndTrim)
{
    auto s = make("abcdef", 5);
    s.truncate(2);
    EXPECT_EQ(content(s), "ab");
    EXPECT_EQ(s.getpos(), 2);
    // Truncating can shorten but not lengthen, and a negative length is ignored, not taken as 0.
    s.truncate(10);
    EXPECT_EQ(content(s), "ab");
    s.truncate(-1);
    EXPECT_EQ(content(s), "ab");
    s.truncate(0);
    EXPECT_EQ(content(s), "");

    // Position 3 stands before "b" and still does after the trim, at 1. Positions in the trimmed
    // margins go to the nearer end, 2 or 0.
    auto t = make("  ab  ", 3);
    t.trim(' ');
    EXPECT_EQ(content(t), "ab");
    EXPECT_EQ(t.getpos(), 1);
    auto end = make("  ab  ", 6);
    end.trim(' ');
    EXPECT_EQ(end.getpos(), 2);
    auto start = make("  ab  ", 1);
    start.trim(' ');
    EXPECT_EQ(start.getpos(), 0);
    auto all = make("....", 2);
    all.trim('.');
    EXPECT_EQ(content(all), "");
    EXPECT_EQ(all.getpos(), 0);
    auto none = make("a.b", 2);
    none.trim('.');
    EXPECT_EQ(content(none), "a.b");
    EXPECT_EQ(none.getpos(), 2);
}

TEST(Cstrref, Case)
{
    // Only ASCII letters change. The byte 0xe9 stays as it is, and so does "{", which comes right
    // after "z".
    auto s = make("aBc1-z\xe9{");
    s.toupper();
    EXPECT_EQ(content(s), "ABC1-Z\xe9{");
    s.tolower();
    EXPECT_EQ(content(s), "abc1-z\xe9{");
    // These are the direct neighbours of the letter ranges, where a range test that is off by one
    // would show.
    auto t = make("@[`");
    t.toupper();
    EXPECT_EQ(content(t), "@[`");
    t.tolower();
    EXPECT_EQ(content(t), "@[`");
}

TEST(Cstrref, FindCharacters)
{
    Cstrref s("abcabc");
    EXPECT_EQ(s.find('c'), 2);
    EXPECT_EQ(s.find('c', 3), 5);
    EXPECT_EQ(s.find('c', 6), -1);
    EXPECT_EQ(s.find('c', 99), -1);
    // A negative start counts as 0, and a start at or past the end finds nothing.
    EXPECT_EQ(s.find('c', -4), 2);
    EXPECT_EQ(s.find('x'), -1);
    EXPECT_EQ(s.findr('c', 4), 2);
    EXPECT_EQ(s.findr('c', 1), -1);
    EXPECT_EQ(s.findr('c', 5), 5);
    EXPECT_EQ(s.findr('a', 0), 0);
    EXPECT_EQ(s.findr('c', 100), 5);
    // The backward search hands a negative start back unchanged, so callers must test for a result
    // below 0 instead of comparing with -1.
    EXPECT_EQ(s.findr('c', -3), -3);
    EXPECT_EQ(Cstrref("").findr('c', 3), -1);
}

TEST(Cstrref, FindText)
{
    Cstrref s("abcABCabc");
    EXPECT_EQ(s.find("ca"), -1);
    EXPECT_EQ(s.find("CA"), -1);
    EXPECT_EQ(s.find("Ca"), 5);
    EXPECT_EQ(s.find("Ca", -1, true), 2);
    EXPECT_EQ(s.find("bca", -1, true), 1);
    EXPECT_EQ(s.find("Cab"), 5);
    // The second argument is how many characters of the search text count, not where to start:
    // with 2 just "ab" is looked for, with 3 the "x" rules out a match. A count of 0 finds
    // nothing; -1 or a count beyond the text takes all of it.
    EXPECT_EQ(s.find("abx", 2), 0);
    EXPECT_EQ(s.find("abx", 3), -1);
    EXPECT_EQ(s.find("abc", 0), -1);
    EXPECT_EQ(s.find(""), -1);
    EXPECT_EQ(s.find(nullptr), -1);
    EXPECT_EQ(s.find("abcABCabcX"), -1);
    EXPECT_EQ(s.find("bc", 10), 1);
    EXPECT_EQ(s.find("abcABCabc"), 0);
}

TEST(Cstrref, StartsEndsAndIs)
{
    Cstrref s("Hello");
    EXPECT_TRUE(s.startswith('H'));
    EXPECT_FALSE(s.startswith('h'));
    EXPECT_TRUE(s.endswith('o'));
    // The closing NUL is not content, so an empty view does not start or end with it.
    EXPECT_FALSE(Cstrref("").startswith('\0'));
    EXPECT_FALSE(Cstrref("").endswith('\0'));
    EXPECT_TRUE(s.startswith("He"));
    EXPECT_FALSE(s.startswith("he"));
    EXPECT_TRUE(s.startswith("he", true));
    EXPECT_TRUE(s.endswith("LLO", true));
    EXPECT_FALSE(s.endswith("LLO"));
    EXPECT_FALSE(s.startswith("Hello!"));
    EXPECT_FALSE(s.endswith("!Hello"));
    // An empty prefix matches, a null pointer does not.
    EXPECT_TRUE(s.startswith(""));
    EXPECT_TRUE(s.endswith("Hello"));
    EXPECT_FALSE(s.startswith(nullptr));

    EXPECT_TRUE(Cstrref("AB").is("ab", true, true));
    EXPECT_FALSE(Cstrref("ABC").is("ab", true, true));
    EXPECT_FALSE(Cstrref("AB").is("ab"));
    EXPECT_TRUE(Cstrref("ab").is("ab"));
    EXPECT_TRUE(Cstrref("").is(""));
    EXPECT_FALSE(Cstrref("ab").is(nullptr));
    // The second argument of is() ignores case; the third chooses whether the comparison starts at
    // the beginning (true) or at the position (false). Either way the match must reach the end of
    // the text.
    Cstrref p("xxab");
    p.setpos(2);
    EXPECT_TRUE(p.is("ab", false, false));
    EXPECT_FALSE(p.is("ab", false, true));
    EXPECT_TRUE(p.is("AB", true, false));
    EXPECT_TRUE(p.is("xxab", false, true));
}

TEST(Cstrref, ScopeFlags)
{
    char buf[4];
    Cstrref s(buf, 4, true);
    s.set("+++");
    EXPECT_TRUE(s.isall());
    EXPECT_FALSE(s.isnone());
    // isall() wants the buffer filled up to its NUL, not just a text of plus signs: four bytes
    // need three of them, and two do not do. isnone() wants no plus sign at all, so empty text
    // qualifies.
    s.set("++");
    EXPECT_FALSE(s.isall());
    s.set("+-+");
    EXPECT_FALSE(s.isall());
    EXPECT_FALSE(s.isnone());
    s.set("---");
    EXPECT_TRUE(s.isnone());
    s.set("");
    EXPECT_TRUE(s.isnone());
    EXPECT_FALSE(s.isall());

    // One byte has room for the NUL and no flag, so both answers hold at once.
    char one[1];
    Cstrref tiny(one, 1, true);
    EXPECT_TRUE(tiny.isall());
    EXPECT_TRUE(tiny.isnone());
    char two[2];
    Cstrref small(two, 2, true);
    EXPECT_FALSE(small.isall());
    small.set("+");
    EXPECT_TRUE(small.isall());
}

TEST(Cstrref, HashWorkedExample)
{
    // Folding turns the text into the single block 0x00414243; that is mixed into the seed and the
    // count 3 is XORed in at the end.
    EXPECT_EQ(Cstrref::hashgen("abc", 3, true, 0xbeefbaaf), 0xaac86121u);
}

TEST(Cstrref, HashTable)
{
    struct Case
    {
        const char* text;
        uint32_t seed;
        uint32_t hash;
    };
    // The rows pair texts that must agree, by case or inner spaces, with ones that must not:
    // "abcd" is one full block, "abcd " adds an empty second one and "abcde" a second one holding
    // "E".
    const Case cases[] = {
        {"abc", 0xbeefbaaf, 0xaac86121},   {"ABC", 0xbeefbaaf, 0xaac86121},
        {"a b c", 0xbeefbaaf, 0xaac86121}, {"abcd", 0xbeefbaaf, 0xba568273},
        {"ab cd", 0xbeefbaaf, 0xba568273}, {"abcd ", 0xbeefbaaf, 0xf7df3fd2},
        {"abcde", 0xbeefbaaf, 0xd1ad5b62}, {"ch.1", 0xcb21c6be, 0x878392cf},
        {"CH.1", 0xcb21c6be, 0x878392cf},
    };
    for (const auto& c : cases)
    {
        const int n = static_cast<int>(strlen(c.text));
        EXPECT_EQ(Cstrref::hashgen(c.text, n, true, c.seed), c.hash) << c.text;
        EXPECT_EQ(Cstrref(c.text).hash(0, n, true, c.seed), c.hash) << c.text;
    }
    EXPECT_EQ(Cstrref::pathSeed, 0xcb21c6beu);
    EXPECT_EQ(Cstrref::tagSeed, 0xbeefbaafu);
}

TEST(Cstrref, HashEdgeCases)
{
    // With nothing to hash the static form returns the seed, while the member form below returns 0
    // for an empty or invalid range.
    EXPECT_EQ(Cstrref::hashgen("abc", 0, true, 0x1234), 0x1234u);
    EXPECT_EQ(Cstrref::hashgen("abc", -1, true, 0x1234), 0x1234u);
    EXPECT_EQ(Cstrref::hashgen(nullptr, 5, true, 0x1234), 0x1234u);

    Cstrref s("xabcx");
    EXPECT_EQ(s.hash(0, 0, true, 0x1234), 0u);
    EXPECT_EQ(s.hash(-1, 3, true, 0x1234), 0u);
    EXPECT_EQ(s.hash(5, 3, true, 0x1234), 0u);
    EXPECT_EQ(Cstrref("").hash(0, 3, true, 0x1234), 0u);
    EXPECT_EQ(s.hash(1, 3, true, 0xbeefbaaf), 0xaac86121u);
    Cstrref t("xabc");
    // A count past the end is cut to what is there, three characters from index 1.
    EXPECT_EQ(t.hash(1, 100, true, 0xbeefbaaf), 0xaac86121u);

    // Case matters without folding; spaces are skipped anyway.
    EXPECT_NE(Cstrref::hashgen("abc", 3, false, 0xbeefbaaf), 0xaac86121u);
    // Folding goes to upper case, so capitals hash the same with and without it.
    EXPECT_EQ(Cstrref::hashgen("ABC", 3, false, 0xbeefbaaf), 0xaac86121u);
    EXPECT_EQ(Cstrref::hashgen("A B C", 5, false, 0xbeefbaaf), 0xaac86121u);
    // Only spaces: one block of value 0 and a count of 0.
    EXPECT_EQ(Cstrref::hashgen("   ", 3, true, 0xbeefbaaf), referenceHash("   ", true, 0xbeefbaaf));
    EXPECT_NE(Cstrref::hashgen("   ", 3, true, 0xbeefbaaf), 0xbeefbaafu);
    // Bytes past a NUL are hashed like any other when n covers them.
    EXPECT_EQ(Cstrref::hashgen("a\0b", 3, true, 1), referenceHash(std::string("a\0b", 3), true, 1));
}

TEST(Cstrref, HashMatchesTheStraightforwardForm)
{
    std::mt19937 rng(12345);
    // Beside letters and digits this holds the characters next to the letter ranges, to catch
    // folding that reaches too far, and bytes above 0x7F, to catch sign extension.
    const char alphabet[] = "abcxyzABCXYZ0123 .$~_`{@[\x80\xe9\xff\x01";
    for (int round = 0; round < 5000; round++)
    {
        const int n = static_cast<int>(rng() % 40);
        std::string text;
        for (int i = 0; i < n; i++)
        {
            const auto pick = rng() % 3;
            // At least a third of the characters are spaces, so that they often fall inside
            // blocks, on block borders and at the end.
            text += pick == 0 ? ' ' : alphabet[rng() % (sizeof alphabet - 1)];
        }
        const bool fold = rng() & 1;
        const uint32_t seed = rng();
        ASSERT_EQ(Cstrref::hashgen(text.data(), n, fold, seed), referenceHash(text, fold, seed))
            << '"' << text << '"' << " fold " << fold;
    }
    // Every single byte, folded and not, alone and in a full block.
    for (int b = 0; b < 256; b++)
        for (const bool fold : {false, true})
        {
            const std::string one(1, static_cast<char>(b));
            // Puts the byte at both ends of a full block, the highest and the lowest place.
            const std::string four = one + "xy" + one;
            ASSERT_EQ(Cstrref::hashgen(one.data(), 1, fold, 7), referenceHash(one, fold, 7)) << b;
            ASSERT_EQ(Cstrref::hashgen(four.data(), 4, fold, 7), referenceHash(four, fold, 7)) << b;
        }
}

TEST(Cstrref, SortExamples)
{
    EXPECT_EQ(sorted("b,a,c"), "a,b,c");
    // Runs of digits compare by value, so D9 comes before D10.
    EXPECT_EQ(sorted("D10,D9,D1"), "D1,D9,D10");
    EXPECT_EQ(sorted("#D10,#D9,#M2,#D1"), "#D1,#D9,#D10,#M2");
    EXPECT_EQ(sorted("10,9,100,2"), "2,9,10,100");
    EXPECT_EQ(sorted("A,b,C,a"), "A,C,a,b");
    // The trailing separator makes an empty last item, which sorts first; the number of separators
    // stays the same.
    EXPECT_EQ(sorted("c,b,"), ",b,c");
    // The first pair of numbers settles the comparison even when they are equal. After "x2" these
    // items tie, 10 and 3 are not looked at, and the order stays.
    EXPECT_EQ(sorted("x2y10,x2y3"), "x2y10,x2y3");
}

TEST(Cstrref, SortEdgeCases)
{
    EXPECT_EQ(sorted(""), "");
    EXPECT_EQ(sorted("only"), "only");
    EXPECT_EQ(sorted(","), ",");
    EXPECT_EQ(sorted(",,a,"), ",,,a");
    EXPECT_EQ(sorted("b,,a"), ",a,b");
    EXPECT_EQ(sorted("ab,a"), "a,ab");
    EXPECT_EQ(sorted("a1x,a01y,a1"), "a1x,a01y,a1");
    // These numbers exceed 64 bits, so they must be compared without converting them to an integer
    // type.
    EXPECT_EQ(sorted("99999999999999999999999,1,100000000000000000000000"),
              "1,99999999999999999999999,100000000000000000000000");
    EXPECT_EQ(sorted("a,1,B"), "1,B,a");
    // Bytes compare as unsigned; as a signed char 0xe9 would be negative and come before "z".
    EXPECT_EQ(sorted("\xe9,z"), "z,\xe9");
    EXPECT_EQ(sorted("c b a", ' '), "a b c");
    EXPECT_EQ(sorted("z,y,x,w,v,u,t,s,r,q,p,o,n,m,l,k,j,i,h,g,f,e,d,c,b,a"),
              "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z");
    EXPECT_EQ(sorted("M3,D2,M1,D1,M3,D10"), "D1,D2,D10,M1,M3,M3");
    // Equal items keep their order: "x01" and "x1" compare equal.
    EXPECT_EQ(sorted("x1,b,x01,a,x001"), "a,b,x1,x01,x001");

    // The position and the length stay.
    Cstr<16> s;
    s.set("c,a,b");
    s.setpos(2);
    s.sort(',');
    EXPECT_STREQ(s.c_str(), "a,b,c");
    EXPECT_EQ(s.getpos(), 2);
    EXPECT_EQ(s.len(), 5);
}

TEST(Cstrref, SortAgreesWithAStableSort)
{
    std::mt19937 rng(99);
    // So few characters make ties, shared prefixes and digit runs frequent, which is where
    // stability and number comparison matter.
    const char alphabet[] = "ab09AZ";
    for (int round = 0; round < 500; round++)
    {
        std::vector<std::string> items(1 + rng() % 12);
        for (auto& item : items)
        {
            // Items have up to three characters. Empty ones occur, and no digit run is too long
            // for the stoll() below.
            const int n = static_cast<int>(rng() % 4);
            for (int i = 0; i < n; i++) item += alphabet[rng() % 6];
        }
        std::string joined;
        for (size_t i = 0; i < items.size(); i++) joined += (i ? "," : "") + items[i];

        auto less = [](const std::string& a, const std::string& b)
        {
            size_t i = 0;
            for (;;)
            {
                // When one item ends, the shorter comes first. If both end together they are equal
                // and the result must be false, as std::stable_sort requires.
                if (i >= a.size() || i >= b.size()) return i >= a.size() && i < b.size();
                if (isdigit(static_cast<unsigned char>(a[i])) && isdigit(static_cast<unsigned char>(b[i])))
                {
                    size_t ea = i, eb = i;
                    while (ea < a.size() && isdigit(static_cast<unsigned char>(a[ea]))) ea++;
                    while (eb < b.size() && isdigit(static_cast<unsigned char>(b[eb]))) eb++;
                    // Returns even when the values are equal, so whatever follows the digits is
                    // ignored and "a1x" ties with "a01y".
                    return std::stoll(a.substr(i, ea - i)) < std::stoll(b.substr(i, eb - i));
                }
                if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
                i++;
            }
        };
        std::stable_sort(items.begin(), items.end(), less);
        std::string expected;
        for (size_t i = 0; i < items.size(); i++) expected += (i ? "," : "") + items[i];
        ASSERT_EQ(sorted(joined.c_str()), expected) << joined;
    }
}

TEST(Cstr, FormattingConstructorAndCopies)
{
    Cstr<4> s("%d", 12345);
    // Formatted text is cut to the capacity like any other: three of five digits fit, and the
    // position is at the end.
    EXPECT_STREQ(s.c_str(), "123");
    EXPECT_EQ(s.cap(), 4);
    EXPECT_EQ(s.getpos(), 3);

    Cstr<16> a("%s-%d", "ch", 7);
    EXPECT_STREQ(a.c_str(), "ch-7");
    Cstr<16> b(a);
    EXPECT_STREQ(b.c_str(), "ch-7");
    EXPECT_EQ(b.len(), 4);
    EXPECT_NE(b.c_str(), a.c_str());
    // Changing the copy must not show in the original, so each object needs a buffer of its own.
    b.append("x");
    EXPECT_STREQ(a.c_str(), "ch-7");
    Cstr<16> c;
    c = b;
    EXPECT_STREQ(c.c_str(), "ch-7x");
    EXPECT_EQ(c.getpos(), b.getpos());
    const Cstr<16>& alias = c;
    // Assigning an object to itself must keep the text; clearing the target first would lose it.
    c = alias;
    EXPECT_STREQ(c.c_str(), "ch-7x");

    Cstr<8> zero;
    for (int i = 0; i < 8; i++) EXPECT_EQ(zero.c_str()[i], 0);
    EXPECT_EQ(zero.len(), 0);
    EXPECT_FALSE(zero.isReadOnly());
}

TEST(Cstr, OverlongInputIsCut)
{
    const char* longText = "this text is far longer than any of the small buffers";
    Cstr<4> s;
    s.set(longText);
    EXPECT_STREQ(s.c_str(), "thi");
    s.append(longText);
    EXPECT_STREQ(s.c_str(), "thi");
    s.prepend(longText);
    EXPECT_STREQ(s.c_str(), "thi");
    s.insert(longText, 1);
    EXPECT_STREQ(s.c_str(), "thi");
    s.clr();
    s.prepend(longText);
    EXPECT_STREQ(s.c_str(), "thi");
    s.clr();
    s.insert(longText, 0);
    EXPECT_STREQ(s.c_str(), "thi");
    s.clr();
    s.write(longText, -1, true);
    // The opening quote takes one of the three places, which leaves two for the text and none for
    // a closing quote.
    EXPECT_STREQ(s.c_str(), "'th");
    Cstr<4> f("%s%s%d", longText, longText, 5);
    EXPECT_STREQ(f.c_str(), "thi");
    // The number formats as " 3.14", padded to five places, and the one character that fits is the
    // padding space.
    Cstr<2> two("%5.2f", 3.14159);
    EXPECT_STREQ(two.c_str(), " ");
}

TEST(Cstrref, UnterminatedBufferStaysInBounds)
{
    // Exactly sized heap buffers without any NUL: the sanitizers catch any access past them.
    for (const int cap : {1, 2, 3, 5, 8})
    {
        auto data = std::make_unique<char[]>(static_cast<size_t>(cap));
        memset(data.get(), 'a', static_cast<size_t>(cap));
        data[0] = 'b';
        Cstrref s(data.get(), cap, false);
        // With no NUL to find, the length stops at the capacity, a state in which the buffer has
        // no room for a terminator.
        EXPECT_EQ(s.len(), cap);
        char c;
        int n = 0;
        while (s.getchr(&c)) n++;
        EXPECT_EQ(n, cap);
        EXPECT_TRUE(s.eof());
        // A buffer of one byte holds just the "b", so there is no "a" to find.
        EXPECT_EQ(s.find('a', 0), cap > 1 ? 1 : -1);
        EXPECT_EQ(s.findr('b', 100), 0);
        EXPECT_TRUE(s.endswith(cap > 1 ? 'a' : 'b'));
        EXPECT_EQ(s.hash(0, 100, true, 1), Cstrref::hashgen(data.get(), cap, true, 1));
        exerciseAll(s);
        // After the edits the text must leave room for a NUL again, so its length has to be below
        // the capacity.
        EXPECT_LT(s.len(), cap);
    }
}

TEST(Cstrref, ReadOnlyViewOfUnterminatedData)
{
    for (const int n : {1, 4, 9})
    {
        auto data = std::make_unique<char[]>(static_cast<size_t>(n));
        memset(data.get(), '+', static_cast<size_t>(n));
        // The cast to const selects the read-only constructor with a count, which makes the
        // capacity n.
        Cstrref s(static_cast<const char*>(data.get()), n);
        EXPECT_EQ(s.len(), n);
        // No byte is set aside for a NUL here, so all n plus signs are needed and present.
        EXPECT_TRUE(s.isall());
        EXPECT_FALSE(s.isnone());
        EXPECT_TRUE(s.is(std::string(static_cast<size_t>(n), '+').c_str()));
        EXPECT_EQ(s.find("++", -1), n > 1 ? 0 : -1);
        EXPECT_TRUE(s.startswith('+'));
        EXPECT_TRUE(s.endswith('+'));
        char c;
        int count = 0;
        while (s.getchr(&c)) count++;
        EXPECT_EQ(count, n);
    }
}

TEST(Cstrref, TinyAndEmptyBuffers)
{
    // A single byte can hold nothing but the NUL, so every write has to be refused and the byte
    // must end as 0.
    char one[1] = {'z'};
    Cstrref s(one, 1, true);
    exerciseAll(s);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(s.len(), 0);

    Cstrref empty(nullptr, 0, false);
    exerciseAll(empty);
    EXPECT_EQ(empty.len(), 0);
}

TEST(Cbinbuf, ReadAndWrite)
{
    unsigned char data[3] = {9, 9, 9};
    Cbinbuf b(data, 3);
    EXPECT_FALSE(b.isReadOnly());
    EXPECT_EQ(b.getsize(), 3);
    EXPECT_FALSE(b.eof());
    b.putbyte(1);
    b.putbyte(2);
    b.putbyte(3);
    // Byte buffers reserve no place for a terminator: all three bytes take data, and the fourth
    // write is dropped without moving the position.
    b.putbyte(4);
    EXPECT_EQ(b.getpos(), 3);
    EXPECT_TRUE(b.eof());
    EXPECT_EQ(data[2], 3);

    b.setpos(1);
    unsigned char v = 0;
    EXPECT_TRUE(b.getbyte(&v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(b.getbyte(&v));
    EXPECT_FALSE(b.getbyte(&v));
    // A failed read leaves the variable as it was, with the last byte read.
    EXPECT_EQ(v, 3);

    b.setpos(-5);
    EXPECT_EQ(b.getpos(), 0);
    b.setpos(50);
    EXPECT_EQ(b.getpos(), 3);
    // Shrinking pulls the position back from 3 to the new end, and a negative size counts as 0.
    b.setsize(1);
    EXPECT_EQ(b.getpos(), 1);
    EXPECT_EQ(b.getsize(), 1);
    b.setsize(-4);
    EXPECT_EQ(b.getsize(), 0);
    EXPECT_EQ(b.getpos(), 0);
    b.setsize(3);
    b.setpos(2);
    // Rewinds and zeroes the data, unlike setpos(0), which would only rewind.
    b.clr();
    EXPECT_EQ(b.getpos(), 0);
    EXPECT_EQ(data[0] | data[1] | data[2], 0);

    const unsigned char fixed[2] = {7, 8};
    Cbinbuf r(fixed, 2);
    EXPECT_TRUE(r.isReadOnly());
    EXPECT_TRUE(r.getbyte(&v));
    EXPECT_EQ(v, 7);
    // The view works on the caller's array itself, so that array has to outlive it.
    EXPECT_EQ(r.getdata(), fixed);
}

TEST(Cbinbuf, FixedSize)
{
    Cbin<128> b;
    EXPECT_EQ(b.getsize(), 128);
    EXPECT_EQ(b.getpos(), 0);
    // Writing past the end neither wraps nor overwrites: bytes 0 to 127 stay and the remaining 72
    // are dropped.
    for (int i = 0; i < 200; i++) b.putbyte(static_cast<unsigned char>(i));
    EXPECT_EQ(b.getpos(), 128);
    EXPECT_EQ(b.getdata()[127], 127);

    // The cast picks the writable constructor; as with strings, a null pointer makes the size 0.
    Cbinbuf none(static_cast<unsigned char*>(nullptr), 10);
    EXPECT_EQ(none.getsize(), 0);
    none.putbyte(1);
    none.clr();
    unsigned char v;
    EXPECT_FALSE(none.getbyte(&v));
}

TEST(Cbinarystream, BaseDefaults)
{
    // Overrides nothing, which shows that the base can be used by itself and that its defaults can
    // be called.
    struct Plain : Cbinarystream
    {
    } s;
    unsigned char v = 4;
    s.putbyte(1);
    EXPECT_FALSE(s.getbyte(&v));
    EXPECT_EQ(v, 4);
    // The base reports no end although it has nothing to give, so a reading loop must stop on the
    // result of getbyte(), not on eof() alone.
    EXPECT_FALSE(s.eof());
    s.lock();
    s.unlock();
    s.flush();
}
