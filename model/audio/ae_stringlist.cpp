/*
 * Keeps an enum parameter whose step texts can be edited or replaced by the console. The texts sit
 * in one block of equal slots, and the enum reads them through a fixed pointer table. Edits change
 * the slots under the entry lock; those that alter the count then redefine the enum and notify
 * after releasing it.
 */
#include "model/audio/ae_stringlist.h"

#include "core/ncl_nodeexec.h"
#include "core/tree_generation.h"
#include "model/audio/meter_requests.h"

#include <algorithm>
#include <cstring>

namespace ae
{

namespace
{
void receiveStringList(void* context, ncl::Cnode*, unsigned count, const unsigned char* payload, int size)
{
    static_cast<Cstringlist*>(context)->updateStringListPars(count, payload, size);
}
} // namespace

// The block is zeroed, so unused slots read as empty strings. Each slot has one byte more than the
// width for the terminator.
Cstringlist::Cstringlist(ncl::Cnode* parent, const char* parName, unsigned parFlags, int cap, int w)
    : Cpar(parent), capacity(static_cast<unsigned>(std::max(cap, 0))),
      width(static_cast<unsigned>(std::max(w, 0))),
      block(new char[static_cast<size_t>(capacity) * (width + 1)]()), entries(new const char*[capacity])
{
    // These pointers stay put for good; later edits move the texts between slots instead.
    for (unsigned i = 0; i < capacity; i++) entries[i] = at(i);
    defineEnum(parName, nullptr, parFlags, 0, entries.get(), false);
    // The console sends the list as this parameter's definition record.
    ncl::Cnodeexec::setRecordReceiver(this, receiveStringList, this);
}

Cstringlist::~Cstringlist()
{
    // The receiver holds a raw pointer to this list, so it must be withdrawn before the list goes.
    ncl::Cnodeexec::setRecordReceiver(this, nullptr, nullptr);
}

// The caller holds the entry lock and has checked the index. Longer text is cut at width bytes.
void Cstringlist::copyInto(unsigned i, const char* text, size_t length)
{
    const size_t n = std::min<size_t>(length, width);
    std::memcpy(at(i), text, n);
    at(i)[n] = '\0';
    // An entry is the text of a step: the stored state may change without a new definition.
    ncl::treeChanged();
}

void Cstringlist::setString(unsigned i, const char* text)
{
    if (i >= capacity || text == nullptr) return;
    const juce::SpinLock::ScopedLockType guard(entryLock);
    copyInto(i, text, std::strlen(text));
}

void Cstringlist::redefine(unsigned n)
{
    // Call this without the entry lock: a juce SpinLock is not re-entrant, so a listener calling
    // entry() from the notification would spin forever.
    defineEnum(name, nullptr, flags.load(), static_cast<int>(std::min(n, capacity)), entries.get(), false);
    notify();
}

void Cstringlist::setCount(unsigned n)
{
    redefine(n);
}

void Cstringlist::removeString(unsigned i)
{
    const unsigned c = count();
    if (i >= c) return;
    {
        const juce::SpinLock::ScopedLockType guard(entryLock);
        // With five entries and i = 1, slots 2 to 4 move down to 1 to 3; removing the last entry
        // needs no move.
        if (i < c - 1) std::memmove(at(i), at(i + 1), static_cast<size_t>(c - 1 - i) * (width + 1));
    }
    redefine(c - 1);
}

void Cstringlist::insertString(unsigned i, const char* text)
{
    const unsigned c = count();
    if (c >= capacity || text == nullptr) return;
    {
        const juce::SpinLock::ScopedLockType guard(entryLock);
        // An index at or past the end appends.
        if (i < c)
            std::memmove(at(i + 1), at(i), static_cast<size_t>(c - i) * (width + 1));
        else
            i = c;
        copyInto(i, text, std::strlen(text));
    }
    redefine(c + 1);
}

void Cstringlist::getNewStringList()
{
    ruv::requestNode(this);
}

void Cstringlist::updateStringListPars(unsigned n, const unsigned char* payload, int size)
{
    const unsigned wanted = std::min(n, capacity);
    const size_t available = payload != nullptr && size > 0 ? static_cast<size_t>(size) : 0;
    unsigned taken = 0;
    {
        const juce::SpinLock::ScopedLockType guard(entryLock);
        size_t offset = 0;
        for (; taken < wanted && offset < available; taken++)
        {
            // A text of 4 bytes at offset 0 occupies bytes 0 to 5 with its two length bytes, so
            // the next entry starts at 6. An incomplete entry ends the list.
            const size_t length = payload[offset];
            // The text and the long-text length byte behind it must both be there.
            if (offset + length + 2 > available) break;
            copyInto(taken, reinterpret_cast<const char*>(payload + offset + 1), length);
            offset += length + 2;
        }
    }
    redefine(taken);
}

std::string Cstringlist::entry(unsigned i) const
{
    if (i >= capacity) return {};
    const juce::SpinLock::ScopedLockType guard(entryLock);
    return at(i);
}

} // namespace ae
