#pragma once

#include "core/ncl_par.h"

#include <memory>
#include <string>

namespace ae
{

// An enumeration whose texts are a list of short strings the console sends as a whole (the
// recorder's sessions, markers and session names). Its step count is the number of entries in use.
class Cstringlist : public ncl::Cpar
{
public:
    Cstringlist(ncl::Cnode* parent, const char* name, unsigned flags, int capacity, int width);
    ~Cstringlist() override;

    // Entry i takes at most `width` characters of text; neither the count nor a listener hears of it.
    void setString(unsigned i, const char* text);
    void setCount(unsigned n);
    void removeString(unsigned i);
    void insertString(unsigned i, const char* text);
    // Asks the console for the list.
    void getNewStringList();
    // Replaces the list from the payload of a definition record: `n` entries, each a length byte,
    // the text and an empty long text. Only entries that lie whole within `size` bytes are taken.
    void updateStringListPars(unsigned n, const unsigned char* payload, int size);
    // A copy of entry i, for readers on another thread than the writer.
    std::string entry(unsigned i) const;
    unsigned count() const { return static_cast<unsigned>(steps()); }

    const unsigned capacity;
    const unsigned width;

private:
    char* at(unsigned i) const { return block.get() + static_cast<size_t>(i) * (width + 1); }
    void copyInto(unsigned i, const char* text, size_t length);
    void redefine(unsigned n);

    std::unique_ptr<char[]> block;
    std::unique_ptr<const char*[]> entries;
    // Guards the entry texts between the thread that decodes the console's records and readers.
    mutable juce::SpinLock entryLock;
};

} // namespace ae
