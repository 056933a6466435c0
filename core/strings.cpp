/*
 * Provides text and byte cursors over memory that the caller owns, plus the comparison, sorting
 * and hashing they need. Cstrref tracks a capacity, a length and a position; its edits clip to the
 * capacity, put a NUL behind the text where a slot is left, and mostly adjust the position to the
 * changed text. Sorting and insertion work inside the buffer by rotation instead of allocating.
 * Cbinbuf is the plainer counterpart for raw bytes, with a size and a position but no terminator.
 */
#include "core/strings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// Folds ASCII letters only; bytes above 127, such as those of UTF-8 sequences, pass through
// unchanged.
char foldChar(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool sameChars(const char* a, const char* b, int n, bool nocase)
{
    if (n <= 0) return true;
    if (!nocase) return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
    for (int i = 0; i < n; i++)
        if (foldChar(a[i]) != foldChar(b[i])) return false;
    return true;
}

// A negative n means the whole NUL-terminated string. Otherwise at most n bytes are looked at, so
// the text needs no NUL within them. Null counts as empty.
int textLength(const char* text, int n)
{
    if (!text) return 0;
    return static_cast<int>(n < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(n)));
}

// memmove that accepts an empty range over a null buffer.
void moveBytes(char* to, const char* from, int n)
{
    if (n > 0) std::memmove(to, from, static_cast<size_t>(n));
}

// The block step of 32-bit MurmurHash3. hashgen builds its blocks and ends the hash in its own
// way, so its results are not those of the standard function.
uint32_t mixBlock(uint32_t h, uint32_t k)
{
    k *= 0xcc9e2d51u;
    k = std::rotl(k, 15);
    k *= 0x1b873593u;
    h ^= k;
    h = std::rotl(h, 13);
    return h * 5 + 0xe6546b64u;
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Compares two digit runs as decimal numbers of any length.
int compareNumbers(const unsigned char* a, int la, const unsigned char* b, int lb)
{
    while (la > 1 && *a == '0') a++, la--;
    while (lb > 1 && *b == '0') b++, lb--;
    // Without leading zeros the longer run is the larger number, and equal lengths compare digit
    // by digit, so nothing can overflow: "007" against "12" becomes "7" against "12", and 1 < 2
    // digits decides.
    if (la != lb) return la < lb ? -1 : 1;
    const int c = std::memcmp(a, b, static_cast<size_t>(la));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Order of two items of a separated list: digit runs compare as numbers (equal numbers make the
// items equal), anything else by byte value; an item that ends first sorts first.
int compareItems(const unsigned char* a, int la, const unsigned char* b, int lb)
{
    int i = 0;
    int j = 0;
    for (;;)
    {
        if (i >= la || j >= lb) return i >= la ? (j >= lb ? 0 : -1) : 1;
        if (isDigit(a[i]) && isDigit(b[j]))
        {
            int ie = i;
            while (ie < la && isDigit(a[ie])) ie++;
            int je = j;
            while (je < lb && isDigit(b[je])) je++;
            // The first pair of digit runs settles the order, whatever follows: "P2" sorts before
            // "P10", while "P1A" and "P01B" count as equal.
            return compareNumbers(a + i, ie - i, b + j, je - j);
        }
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
        i++;
        j++;
    }
}
} // namespace

Cstrref::Cstrref(char* buf, int cap, bool clear) : capacity(buf && cap > 0 ? cap : 0), buffer(buf)
{
    if (capacity == 0) return;
    if (clear)
        buffer[0] = 0;
    else
        length = static_cast<int>(strnlen(buffer, static_cast<size_t>(capacity)));
}

Cstrref::Cstrref(char* text) : buffer(text)
{
    if (!text) return;
    length = static_cast<int>(std::strlen(text));
    capacity = length + 1;
}

Cstrref::Cstrref(const char* text) : Cstrref(const_cast<char*>(text))
{
    readOnly = true;
}

// The text may fill all n bytes without a NUL; length then equals capacity and terminate writes
// nothing.
Cstrref::Cstrref(const char* text, int n)
    : capacity(text && n > 0 ? n : 0), buffer(const_cast<char*>(text)), readOnly(true)
{
    if (capacity > 0) length = textLength(text, n);
}

void Cstrref::bind(char* buf, int cap)
{
    buffer = buf;
    capacity = buf && cap > 0 ? cap : 0;
    readOnly = false;
    clr();
}

void Cstrref::terminate()
{
    if (length < capacity) buffer[length] = 0;
}

// Writes at the position and ends the text there, so anything behind is cut off: "ABCDE" at
// position 2 becomes "ABx" after 'x'. The last slot is kept for the NUL, and a character that does
// not fit is dropped.
void Cstrref::putchr(char c)
{
    if (pos >= capacity - 1) return;
    buffer[pos++] = c;
    length = pos;
    buffer[pos] = 0;
}

bool Cstrref::getchr(char* c)
{
    if (pos >= length || !buffer[pos]) return false;
    *c = buffer[pos++];
    return true;
}

bool Cstrref::peekchr(char* c)
{
    if (pos >= length || !buffer[pos]) return false;
    *c = buffer[pos];
    return true;
}

bool Cstrref::eof()
{
    return pos >= length || !buffer[pos];
}

void Cstrref::clr()
{
    if (capacity > 0) std::memset(buffer, 0, static_cast<size_t>(capacity));
    pos = 0;
    length = 0;
}

void Cstrref::setpos(int i)
{
    pos = std::clamp(i, 0, length);
}

// Cuts the text to leave room for the NUL: with capacity 4, "ABCDE" is stored as "ABC". The
// position ends behind the text, so putchr continues from there.
int Cstrref::set(const char* text, int n)
{
    if (!text)
    {
        clr();
        return 0;
    }
    const int k = std::min(textLength(text, n), std::max(capacity - 1, 0));
    moveBytes(buffer, text, k);
    length = k;
    terminate();
    pos = length;
    return length;
}

// Writing beyond the end fills the gap with spaces: "AB" with 'X' at index 4 becomes "AB  X". The
// position does not move.
void Cstrref::setchr(int i, char c)
{
    if (i < 0 || i >= capacity - 1) return;
    if (i >= length)
    {
        std::memset(buffer + length, ' ', static_cast<size_t>(i - length));
        length = i + 1;
        terminate();
    }
    buffer[i] = c;
}

void Cstrref::append(const char* text, int n)
{
    const int k = std::min(textLength(text, n), room());
    if (k > 0)
    {
        moveBytes(buffer + length, text, k);
        length += k;
        terminate();
    }
    pos = length;
}

void Cstrref::append(char c)
{
    if (room() > 0)
    {
        buffer[length++] = c;
        terminate();
    }
    pos = length;
}

// Inserts as much of the text as fits; the content itself is never cut. The text may lie in
// this very buffer: it is copied behind the content first and then rotated into place.
void Cstrref::insertBytes(int at, const char* text, int n)
{
    const int k = std::min(n, room());
    if (k <= 0) return;
    moveBytes(buffer + length, text, k);
    // For "BC" inserted into "AD" at 1, the copy gives "ADBC" and the rotation turns "DBC" into
    // "BCD", leaving "ABCD". The position is left to the callers.
    std::rotate(buffer + at, buffer + length, buffer + length + k);
    length += k;
    terminate();
}

void Cstrref::prepend(const char* text)
{
    insertBytes(0, text, textLength(text, -1));
}

void Cstrref::prepend(char c)
{
    insertBytes(0, &c, 1);
}

void Cstrref::insert(const char* text, int i)
{
    insertBytes(std::clamp(i, 0, length), text, textLength(text, -1));
}

// Unlike the text overload, this one moves a position at or behind the insertion point, so that it
// stays on the same character. A full buffer returns early, before the position could shift.
void Cstrref::insert(char c, int i)
{
    if (room() <= 0) return;
    i = std::clamp(i, 0, length);
    insertBytes(i, &c, 1);
    if (pos >= i) pos++;
}

// Positive n removes from the front and returns the new position; negative n removes from the end
// and returns the length, as does 0. "ABCDE" at position 4 with n = 2 becomes "CDE" at position 2.
int Cstrref::remove(int n)
{
    if (n > 0)
    {
        const int k = std::min(n, length);
        moveBytes(buffer, buffer + k, length - k);
        length -= k;
        terminate();
        pos = std::max(0, pos - n);
        return pos;
    }
    if (n < 0)
    {
        // INT_MIN is handled apart because negating it would overflow.
        const int k = n == INT_MIN ? length : std::min(-n, length);
        length -= k;
        terminate();
        pos = std::min(pos, length);
    }
    return length;
}

// Positive n removes characters from i onwards, negative n those just before i. "ABCDEF" with i =
// 4 and n = -2 becomes "ABEF"; position 5 moves to 3, and position 3, inside the removed range,
// falls back to its start at 2.
void Cstrref::removeat(int i, int n)
{
    i = std::clamp(i, 0, length);
    if (n > 0)
    {
        const int k = std::min(n, length - i);
        moveBytes(buffer + i, buffer + i + k, length - i - k);
        length -= k;
        terminate();
        if (pos >= i + k)
            pos -= k;
        else if (pos > i)
            pos = i;
    }
    else if (n < 0)
    {
        const int k = n == INT_MIN ? i : std::min(-n, i);
        const int start = i - k;
        moveBytes(buffer + start, buffer + i, length - i);
        length -= k;
        terminate();
        if (pos >= i)
            pos -= k;
        else if (pos > start)
            pos = start;
    }
}

void Cstrref::truncate(int n)
{
    if (n < 0) return;
    if (n <= length) length = n;
    pos = std::min(pos, length);
    terminate();
}

// The end goes first, so text made up only of c is already empty when the front is scanned. The
// position follows the characters removed in front.
void Cstrref::trim(char c)
{
    while (length > 0 && buffer[length - 1] == c) length--;
    terminate();
    pos = std::min(pos, length);
    int k = 0;
    while (k < length && buffer[k] == c) k++;
    if (k == 0) return;
    moveBytes(buffer, buffer + k, length - k);
    length -= k;
    terminate();
    pos = std::max(0, pos - k);
}

void Cstrref::toupper()
{
    for (int i = 0; i < length; i++) buffer[i] = foldChar(buffer[i]);
}

void Cstrref::tolower()
{
    for (int i = 0; i < length; i++)
        if (buffer[i] >= 'A' && buffer[i] <= 'Z') buffer[i] = static_cast<char>(buffer[i] + 32);
}

// A stable insertion sort that moves whole items by rotation, so that it needs no memory
// besides the text itself.
void Cstrref::sort(char sep)
{
    auto* text = reinterpret_cast<unsigned char*>(buffer);
    const auto separator = static_cast<unsigned char>(sep);
    int start = 0;
    for (;;)
    {
        int end = start;
        while (end < length && text[end] != separator) end++;
        const int itemLength = end - start;

        // Walk back over the sorted items that are greater than this one.
        int target = start;
        while (target > 0)
        {
            const int prevEnd = target - 1;
            int prevStart = prevEnd;
            while (prevStart > 0 && text[prevStart - 1] != separator) prevStart--;
            // Stopping at equal items as well is what keeps the sort stable.
            if (compareItems(text + start, itemLength, text + prevStart, prevEnd - prevStart) >= 0) break;
            target = prevStart;
        }
        if (target < start)
        {
            // "P,I" -> "IP," -> "I,P"
            std::rotate(text + target, text + start, text + end);
            // Moves the separator from the end to between the items. For "P10,P2" the first
            // rotation gives "P2P10," and this one "P2,P10", so the number of separators and the
            // offset end stay as they were.
            std::rotate(text + target + itemLength, text + end - 1, text + end);
        }

        if (end >= length) break;
        start = end + 1;
    }
}

int Cstrref::find(char c, int start) const
{
    for (int i = std::max(start, 0); i < length; i++)
        if (buffer[i] == c) return i;
    return -1;
}

// A start past the end begins at the last character. A negative start comes back unchanged, so
// test the result for < 0 rather than for -1.
int Cstrref::findr(char c, int start) const
{
    if (start < 0) return start;
    for (int i = std::min(start, length - 1); i >= 0; i--)
        if (buffer[i] == c) return i;
    return -1;
}

// Empty or null text is not found, whereas startswith and endswith accept empty text.
int Cstrref::find(const char* text, int n, bool nocase) const
{
    const int m = textLength(text, n);
    if (m == 0) return -1;
    for (int i = 0; i + m <= length; i++)
        if (sameChars(buffer + i, text, m, nocase)) return i;
    return -1;
}

bool Cstrref::startswith(char c) const
{
    return length > 0 && buffer[0] == c;
}

bool Cstrref::endswith(char c) const
{
    return length > 0 && buffer[length - 1] == c;
}

bool Cstrref::startswith(const char* text, bool nocase) const
{
    if (!text) return false;
    const int m = textLength(text, -1);
    return m <= length && sameChars(buffer, text, m, nocase);
}

bool Cstrref::endswith(const char* text, bool nocase) const
{
    if (!text) return false;
    const int m = textLength(text, -1);
    return m <= length && sameChars(buffer + length - m, text, m, nocase);
}

// The text must match everything from the position on, not just a prefix: at position 2 of "ABCD",
// "CD" matches and "C" does not.
bool Cstrref::is(const char* text, bool nocase, bool fromStart) const
{
    if (!text) return false;
    const int from = fromStart ? 0 : pos;
    const int m = textLength(text, -1);
    return m == length - from && sameChars(buffer + from, text, m, nocase);
}

bool Cstrref::isnone() const
{
    return length == 0 || !std::memchr(buffer, '+', static_cast<size_t>(length));
}

// True when '+' fills every slot but the one for the NUL: with capacity 5, "++++" passes and "+++"
// does not.
bool Cstrref::isall() const
{
    if (capacity < 2) return true;
    // Content shorter than the capacity ends in a NUL, which is not '+'.
    if (length < capacity - 1) return false;
    for (int i = 0; i < capacity - 1; i++)
        if (buffer[i] != '+') return false;
    return true;
}

// A range that is empty or starts outside the text gives 0, not the seed that hashgen returns for
// empty input.
uint32_t Cstrref::hash(int start, int n, bool fold, uint32_t seed) const
{
    if (start < 0 || n <= 0 || start >= length) return 0;
    return hashgen(buffer + start, std::min(n, length - start), fold, seed);
}

// Hashes the non-space characters in big-endian groups of four, so a space inside the text does
// not shift the grouping: "AB CD" and "ABCD" both mix the block for "ABCD".
uint32_t Cstrref::hashgen(const char* text, int n, bool fold, uint32_t seed)
{
    if (n <= 0 || !text) return seed;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t h = seed;
    uint32_t count = 0;
    uint32_t block = 0;
    int filled = 0;
    bool open = false;
    int i = 0;
    while (i < n)
    {
        // Four bytes at once while no block is half filled and none of them is a space.
        if (!open && n - i >= 4)
        {
            const uint32_t w = (uint32_t{p[i]} << 24) | (uint32_t{p[i + 1]} << 16) |
                               (uint32_t{p[i + 2]} << 8) | uint32_t{p[i + 3]};
            // Turns spaces into zero bytes; the test below is non-zero exactly when x contains a
            // zero byte.
            const uint32_t x = w ^ 0x20202020u;
            if (((x - 0x01010101u) & ~x & 0x80808080u) == 0)
            {
                uint32_t k = w;
                if (fold)
                {
                    const uint32_t low7 = w & 0x7f7f7f7fu;
                    // Sets the top bit of each byte from 'a' to 'z': 0x61 + 0x1f reaches 0x80,
                    // while adding 5 does so only from 0x7b on. ~w leaves out bytes above 127.
                    // Shifted right by 2, each mark becomes the 0x20 to subtract.
                    const uint32_t lower = (low7 + 0x1f1f1f1fu) & ~(low7 + 0x05050505u) & ~w & 0x80808080u;
                    k -= lower >> 2;
                }
                h = mixBlock(h, k);
                count += 4;
                i += 4;
                continue;
            }
        }

        open = true;
        unsigned char c = p[i++];
        if (c == ' ') continue;
        if (fold && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        block = (block << 8) | c;
        count++;
        if (++filled == 4)
        {
            h = mixBlock(h, block);
            block = 0;
            filled = 0;
            open = false;
        }
    }
    // Mixes in an unfinished group; "ABCDE" leaves the block 0x45. A space also sets open, so
    // spaces after a full last group mix in a block of 0.
    if (open) h = mixBlock(h, block);
    return h ^ count;
}

Cbinbuf::Cbinbuf(unsigned char* data, int n)
{
    bind(data, n);
}

Cbinbuf::Cbinbuf(const unsigned char* data, int n)
{
    bind(const_cast<unsigned char*>(data), n);
    // Must follow bind, which resets the flag.
    readOnly = true;
}

void Cbinbuf::bind(unsigned char* data, int n)
{
    bytes = data;
    size = data ? std::max(n, 0) : 0;
    pos = 0;
    readOnly = false;
}

void Cbinbuf::putbyte(unsigned char b)
{
    // No slot is kept for a terminator, so the last byte can be written too; further bytes are
    // dropped.
    if (pos < size) bytes[pos++] = b;
}

bool Cbinbuf::getbyte(unsigned char* b)
{
    if (pos >= size) return false;
    *b = bytes[pos++];
    return true;
}

bool Cbinbuf::eof()
{
    return pos >= size;
}

void Cbinbuf::clr()
{
    if (size > 0) std::memset(bytes, 0, static_cast<size_t>(size));
    pos = 0;
}

void Cbinbuf::setpos(int i)
{
    pos = std::clamp(i, 0, size);
}

// The caller must keep n within the memory behind bytes, since size alone bounds later reads and
// writes.
void Cbinbuf::setsize(int n)
{
    size = std::max(n, 0);
    pos = std::min(pos, size);
}
