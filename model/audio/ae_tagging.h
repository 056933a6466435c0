#pragma once

#include "core/ncl_par.h"

#include <atomic>
#include <cstdint>

namespace ae
{
class Cgroup;

// The comma-separated tag list of a strip, source or monitor. Group membership lives here, not in
// the groups: a member carries the group's tag text. Tags are compared by hash only, so letter case
// and spaces do not matter.
class CparTag : public ncl::Cpar
{
public:
    static constexpr int maxTags = 8;
    static constexpr int maxLength = 80;

    CparTag(ncl::Cnode* parent, unsigned updateCode);

    // Drops one stray comma and re-parses the tags on every change of the text.
    void update_direct(unsigned bits) override;

    bool findhash(uint32_t h) const;
    uint32_t gethash(int i) const;
    const char* gettagstring(int i) const;
    void removetag(int i);
    void toggle(Cgroup* group, bool add, bool remove);
    void grpassign(Cgroup* group, bool assign);
    void toggle(const char* tag);
    int addtags(const char* tags, int count);

    // Per slot: the tag's hash (0 for an empty slot) and its text. The hashes are read by the update
    // thread while the writer's thread parses, hence atomic.
    std::atomic<uint32_t> taghashes[maxTags] = {};
    char tagtexts[maxTags][maxLength + 1] = {};

private:
    bool isFull() const { return tagtexts[maxTags - 1][0] != '\0'; }
    int heldIndex(uint32_t h) const;
    void appendSorted(const char* tag, int n);
    void addOne(const char* tag, int n);
};

} // namespace ae
