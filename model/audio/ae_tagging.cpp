/*
 * Keeps a list of tags as one comma-separated string, with a text and a hash per tag derived from
 * it. Edits change a copy of the string and hand it to setString; update_direct cuts the stored
 * text into the two arrays. Searches compare hashes alone, and a hash of 0 marks an empty slot.
 */
#include "model/audio/ae_tagging.h"

#include "core/strings.h"
#include "model/audio/ae_groups.h"

#include <cstring>

namespace ae
{

namespace
{
// The first comma of a list is dropped when it leads, trails or doubles another one; only that
// first comma is looked at, so one edit never rewrites more than one character.
bool dropStrayComma(Cstrref& s)
{
    const int c = s.find(',');
    if (c < 0) return false;
    // "A,,B" becomes "A,B". The test for the last position comes before the look at the next
    // character, which keeps that index inside the text.
    if (c != 0 && c != s.len() - 1 && s[c + 1] != ',') return false;
    s.removeat(c, 1);
    return true;
}

uint32_t tagHash(const char* tag, int n)
{
    return n > 0 ? Cstrref::hashgen(tag, n, true, Cstrref::tagSeed) : 0;
}
} // namespace

CparTag::CparTag(ncl::Cnode* parentNode, unsigned updateCode) : Cpar(parentNode)
{
    defineStr("tags", "TAGS", updateCode, maxLength);
}

void CparTag::update_direct(unsigned bits)
{
    {
        // Text and hash change under one lock, so a reader holding it sees a matching pair.
        const juce::SpinLock::ScopedLockType lock(ncl::processLock);
        // The stored hash follows the stored text, also after the in-place edit.
        if (dropStrayComma(*text))
            textHash.store(tagHash(text->c_str(), text->len()), std::memory_order_relaxed);
    }
    const char* s = text->c_str();
    const int n = text->len();
    int p = 0;
    for (int i = 0; i < maxTags; ++i)
    {
        // Slots past the end of the list are cleared too, so removed tags do not linger. For
        // "AB,CD" the slots start at 0 and 3, and p then reaches 6, beyond the length of 5.
        std::memset(tagtexts[i], 0, sizeof(tagtexts[i]));
        taghashes[i].store(0, std::memory_order_relaxed);
        if (p >= n) continue;
        int e = p;
        while (e < n && s[e] != ',') ++e;
        const int len = e - p;
        taghashes[i].store(tagHash(s + p, len), std::memory_order_relaxed);
        std::memcpy(tagtexts[i], s + p, static_cast<size_t>(len < maxLength ? len : maxLength));
        p = e + 1;
    }
    Cpar::update_direct(bits);
}

bool CparTag::findhash(uint32_t h) const
{
    return heldIndex(h) >= 0;
}

int CparTag::heldIndex(uint32_t h) const
{
    // 0 is the mark of an empty slot, so it can't be searched for, and meeting one ends the
    // search.
    if (h == 0) return -1;
    for (int i = 0; i < maxTags; ++i)
    {
        const uint32_t held = taghashes[i].load(std::memory_order_relaxed);
        if (held == 0) return -1;
        if (held == h) return i;
    }
    return -1;
}

uint32_t CparTag::gethash(int i) const
{
    return i >= 0 && i < maxTags ? taghashes[i].load(std::memory_order_relaxed) : 0;
}

const char* CparTag::gettagstring(int i) const
{
    return i >= 0 && i < maxTags ? tagtexts[i] : "";
}

void CparTag::removetag(int i)
{
    if (i < 0) return;
    Cstr<maxLength + 1> s;
    s.set(text->c_str());
    int start = 0;
    for (int k = 0; k < i; ++k)
    {
        const int c = s.find(',', start);
        if (c < 0) return;
        start = c + 1;
    }
    if (start >= s.len()) return;
    int end = s.find(',', start);
    if (end < 0) end = s.len();
    // A later tag goes with the comma before it, the first with the comma after it. Removing index
    // 1 from "A,B,C" deletes two characters from position 1 and leaves "A,C".
    if (i > 0)
        s.removeat(start - 1, end - start + 1);
    else
        s.removeat(0, end < s.len() ? end + 1 : end);
    setString(s.c_str(), -1, false, 0, false);
}

// Doesn't look for duplicates or a full list; callers do that first. Sorting can move other tags,
// so an index found earlier may no longer fit.
void CparTag::appendSorted(const char* tag, int n)
{
    Cstr<maxLength + 1> s;
    s.set(text->c_str());
    if (s.len() > 0) s.append(',');
    s.append(tag, n);
    s.sort(',');
    setString(s.c_str(), -1, false, 0, false);
}

void CparTag::toggle(Cgroup* group, bool add, bool remove)
{
    if (group == nullptr) return;
    const int held = heldIndex(group->tagHash);
    // With both flags set the tag flips; with only one, a tag already in the wanted state stays as
    // it is.
    if (held >= 0)
    {
        if (remove) removetag(held);
    }
    else if (add && !isFull())
        appendSorted(group->tagText.c_str(), -1);
}

void CparTag::grpassign(Cgroup* group, bool assign)
{
    toggle(group, assign, !assign);
}

void CparTag::toggle(const char* tag)
{
    if (tag == nullptr) return;
    Cstr<maxLength + 1> s;
    s.set(tag);
    // The hash is taken without the stray comma, so "A," finds a held "A".
    dropStrayComma(s);
    if (s.len() == 0) return;
    const int held = heldIndex(tagHash(s.c_str(), s.len()));
    if (held >= 0)
        removetag(held);
    else if (!isFull())
        appendSorted(tag, -1);
}

void CparTag::addOne(const char* tag, int n)
{
    // A tag already held, or one too many, is dropped silently.
    if (findhash(tagHash(tag, n)) || isFull()) return;
    appendSorted(tag, n);
}

int CparTag::addtags(const char* tags, int count)
{
    if (tags == nullptr) return 0;
    int n = static_cast<int>(std::strlen(tags));
    // A negative count takes the whole string, and one beyond its end is cut to the length.
    if (count >= 0 && count < n) n = count;
    const char* t = tags;
    for (;;)
    {
        while (n > 0 && *t == ' ') ++t, --n;
        while (n > 0 && t[n - 1] == ' ') --n;
        if (n == 0) return 0;
        const void* comma = std::memchr(t, ',', static_cast<size_t>(n));
        if (comma == nullptr)
        {
            addOne(t, n);
            return 0;
        }
        const int c = static_cast<int>(static_cast<const char*>(comma) - t);
        // The piece before the comma goes through this method again to have its blanks trimmed. It
        // holds no comma, so the recursion is one level deep: "A , B" adds "A", then the loop goes
        // on with " B".
        if (c > 0) addtags(t, c);
        if (c == n - 1) return 0;
        t += c + 1;
        n -= c + 1;
    }
}

} // namespace ae
