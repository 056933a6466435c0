/*
 * Tests a string parameter that holds a comma-separated list of tags: how the text splits into at
 * most eight hashed slots, how a tag is found by its hash, and how removing, toggling and adding
 * rewrite the list. Each test starts with a fresh tag whose owner node counts the stores. Edits
 * are checked through the resulting text, and through the store count where the number of writes
 * matters.
 */
#include "core/strings.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Counts the stores that reach the tag's owner.
class Owner : public ncl::Cnode
{
public:
    Owner() : Cnode(nullptr, "strip", nullptr, 0) {}
    void update_direct(unsigned) override { stores++; }
    std::atomic<int> stores{0};
};

class TagTest : public ::testing::Test
{
protected:
    std::string list() const { return tag.text->c_str(); }
    void set(const char* text) { tag.setString(text, -1, false, 0, false); }
    std::vector<std::string> slots() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < ae::CparTag::maxTags; ++i) out.emplace_back(tag.gettagstring(i));
        return out;
    }
    // Computes the expected hash apart from the tag. Flag and seed must stay those the tag itself
    // uses, or the comparisons with gethash and findhash fail.
    static uint32_t h(const char* text)
    {
        return Cstrref::hashgen(text, static_cast<int>(std::strlen(text)), true, Cstrref::tagSeed);
    }

    // Declared before the tag, which is built with its address, so that it is also destroyed after
    // the tag.
    Owner owner;
    ae::CparTag tag{&owner, 0x2080};
};

TEST_F(TagTest, IsAnEightyCharacterStringNamedTags)
{
    EXPECT_STREQ(tag.name, "tags");
    EXPECT_STREQ(tag.longName, "TAGS");
    EXPECT_EQ(tag.getType(), ncl::T_STR);
    EXPECT_EQ(tag.steps(), 80);
    EXPECT_EQ(tag.getUpdateCode(), 0x2080u);
    for (int i = 0; i < ae::CparTag::maxTags; ++i)
    {
        EXPECT_EQ(tag.gethash(i), 0u);
        EXPECT_STREQ(tag.gettagstring(i), "");
    }
}

// A first comma that leads, ends the text or is followed by another comma is dropped, and the rest
// is not looked at again: "a,,b,,c" becomes "a,b,,c", whose third slot is empty with hash 0.
TEST_F(TagTest, StrayCommaRuleAndSlots)
{
    struct Case
    {
        const char* in;
        const char* stored;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {",#D1", "#D1", {"#D1"}},
        {"#D1,", "#D1", {"#D1"}},
        {"#D1,,#M2", "#D1,#M2", {"#D1", "#M2"}},
        // Only the first comma is examined.
        {"#D1,#M2,", "#D1,#M2,", {"#D1", "#M2"}},
        {"a,,b,,c", "a,b,,c", {"a", "b", "", "c"}},
        {",", "", {}},
        {",,a", ",a", {"", "a"}},
        {"", "", {}},
        {"x", "x", {"x"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        set(c.in);
        EXPECT_EQ(list(), c.stored);
        EXPECT_EQ(tag.getStrHash(), c.stored[0] ? h(c.stored) : 0u);
        std::vector<std::string> want = c.slots;
        want.resize(ae::CparTag::maxTags);
        EXPECT_EQ(slots(), want);
        for (int i = 0; i < ae::CparTag::maxTags; ++i)
            EXPECT_EQ(tag.gethash(i), want[i].empty() ? 0u : h(want[i].c_str())) << i;
    }
}

// The list "a,,b,,c" is stored as "a,b,,c": b is in the second slot and found, c lies behind the
// empty third slot and is not. Hash 0 must never match, although empty slots report it. "#D33"
// shows that a shared beginning is no match.
TEST_F(TagTest, MembershipIgnoresCaseAndSpacesAndStopsAtAnEmptySlot)
{
    ae::Cgroup dca3(2);
    for (const char* text : {"#D3", "#d3", "# D3", "x,#d 3"})
    {
        SCOPED_TRACE(text);
        set(text);
        EXPECT_TRUE(tag.findhash(dca3.tagHash));
    }
    set("a,,b,,c");
    EXPECT_TRUE(tag.findhash(h("b")));
    EXPECT_FALSE(tag.findhash(h("c")));
    EXPECT_FALSE(tag.findhash(0));
    set("#D33");
    EXPECT_FALSE(tag.findhash(dca3.tagHash));
}

TEST_F(TagTest, OnlyEightTagsCount)
{
    set("a,b,c,d,e,f,g,h,i");
    EXPECT_TRUE(tag.findhash(h("h")));
    EXPECT_FALSE(tag.findhash(h("i")));
    EXPECT_STREQ(tag.gettagstring(7), "h");
    EXPECT_STREQ(tag.gettagstring(8), "");
    EXPECT_STREQ(tag.gettagstring(-1), "");
    EXPECT_EQ(tag.gethash(8), 0u);
    EXPECT_EQ(tag.gethash(-1), 0u);
}

// The tag fills all 80 characters of the string, so a slot must hold as much as the whole list.
TEST_F(TagTest, LongTagIsKeptWhole)
{
    const std::string longTag(80, 'x');
    set(longTag.c_str());
    EXPECT_EQ(std::string(tag.gettagstring(0)), longTag);
    EXPECT_TRUE(tag.findhash(h(longTag.c_str())));
}

// An index without a tag, such as -1 or 3 in "a,b,c", leaves the list alone, and so does the end
// of "a,b,". The empty slot inside "a,b,,c" can be removed, which closes the gap.
TEST_F(TagTest, RemoveTag)
{
    struct Case
    {
        const char* list;
        int index;
        const char* result;
    };
    const Case cases[] = {
        {"a,b,c", 0, "b,c"},    {"a,b,c", 1, "a,c"}, {"a,b,c", 2, "a,b"}, {"a,b,c", 3, "a,b,c"},
        {"a,b,c", -1, "a,b,c"}, {"a", 0, ""},        {"a,b,", 2, "a,b,"}, {"a,b,,c", 2, "a,b,c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.list) + " remove " + std::to_string(c.index));
        set(c.list);
        tag.removetag(c.index);
        EXPECT_EQ(list(), c.result);
    }
}

// A new tag goes to its sorted place, so b lands between a and c. A null, an empty text and a lone
// comma name no tag and change nothing.
TEST_F(TagTest, ToggleByText)
{
    set("a");
    tag.toggle("c");
    EXPECT_EQ(list(), "a,c");
    tag.toggle("b");
    EXPECT_EQ(list(), "a,b,c");
    // Held tags are found by hash, so case and spaces do not matter.
    tag.toggle("B ");
    EXPECT_EQ(list(), "a,c");
    tag.toggle(",");
    EXPECT_EQ(list(), "a,c");
    tag.toggle("");
    EXPECT_EQ(list(), "a,c");
    tag.toggle(nullptr);
    EXPECT_EQ(list(), "a,c");
    // The text goes in as given, the stray comma only matters for the lookup.
    tag.toggle(",a");
    EXPECT_EQ(list(), "c");
}

// The order of steps matters: dca2 has to be tried while all eight slots are taken, since removing
// dca1 frees one. Finding no room is not an error, as addtags still returns 0.
TEST_F(TagTest, FullListAddsNothingButStillRemoves)
{
    ae::Cgroup dca1(0);
    ae::Cgroup dca2(1);
    set("#D1,b,c,d,e,f,g,h");
    tag.toggle("x");
    EXPECT_EQ(list(), "#D1,b,c,d,e,f,g,h");
    EXPECT_EQ(tag.addtags("x,y", -1), 0);
    EXPECT_EQ(list(), "#D1,b,c,d,e,f,g,h");
    tag.toggle(&dca2, true, true);
    EXPECT_EQ(list(), "#D1,b,c,d,e,f,g,h");
    tag.toggle(&dca1, true, true);
    EXPECT_EQ(list(), "b,c,d,e,f,g,h");
    tag.toggle("h");
    EXPECT_EQ(list(), "b,c,d,e,f,g");
}

// Group 8 has the tag "#D9" and group 9 "#D10". Compared by character, "#D10" would come first
// because '1' is below '9'; by value, 9 comes before 10.
TEST_F(TagTest, ToggleGroupSortsDigitRunsByValue)
{
    ae::Cgroup dca9(8);
    ae::Cgroup dca10(9);
    ae::Cgroup mgrp2(17);
    tag.toggle(&dca10, true, true);
    tag.toggle(&mgrp2, true, true);
    tag.toggle(&dca9, true, true);
    EXPECT_EQ(list(), "#D9,#D10,#M2");
    // Held: removed only with `remove`; not held: added only with `add`.
    tag.toggle(&dca9, true, false);
    EXPECT_EQ(list(), "#D9,#D10,#M2");
    tag.toggle(&dca9, false, true);
    EXPECT_EQ(list(), "#D10,#M2");
    tag.toggle(&dca9, false, true);
    EXPECT_EQ(list(), "#D10,#M2");
    tag.toggle(nullptr, true, true);
    EXPECT_EQ(list(), "#D10,#M2");
}

// Repeated values check that assigning twice adds no second copy and that clearing twice does not
// put the tag back, as a plain toggle would.
TEST_F(TagTest, GroupAssignSetsMembership)
{
    ae::Cgroup mgrp1(16);
    for (bool assign : {true, true, false, false, true})
    {
        tag.grpassign(&mgrp1, assign);
        EXPECT_EQ(tag.findhash(mgrp1.tagHash), assign);
    }
    EXPECT_EQ(list(), "#M1");
}

// Each tag really added is one store: "a,b" added to "a" stores once because a is held. A count of
// -1 takes all tags, 1 takes only the first, and one beyond the end does no harm. Empty parts are
// skipped and outer spaces trimmed.
TEST_F(TagTest, AddTags)
{
    struct Case
    {
        const char* list;
        const char* add;
        int count;
        const char* result;
        int stores;
    };
    const Case cases[] = {
        {"a", " x , y ", -1, "a,x,y", 2}, {"a", "a,b", -1, "a,b", 1}, {"a", "A", -1, "a", 0},
        {"", "y,x", -1, "x,y", 2},        {"", "x,y", 1, "x", 1},     {"", "x,y", 100, "x,y", 2},
        {"", ",z", -1, "z", 1},           {"", ",", -1, "", 0},       {"", "   ", -1, "", 0},
        {"", "z,", -1, "z", 1},           {"", "p,,q", -1, "p,q", 2}, {"b", "#D10, #D9", -1, "#D9,#D10,b", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.list) + " + '" + c.add + "'");
        set(c.list);
        // Reset after set(), so that only the stores made by addtags count.
        owner.stores = 0;
        EXPECT_EQ(tag.addtags(c.add, c.count), 0);
        EXPECT_EQ(list(), c.result);
        EXPECT_EQ(owner.stores, c.stores);
    }
    EXPECT_EQ(tag.addtags(nullptr, -1), 0);
}

TEST_F(TagTest, EditsReachTheOwnerOnce)
{
    set("a,b");
    owner.stores = 0;
    tag.removetag(0);
    EXPECT_EQ(owner.stores, 1);
    tag.toggle("c");
    EXPECT_EQ(owner.stores, 2);
    // There is no sixth tag, so nothing changes and the owner must not be told.
    tag.removetag(5);
    EXPECT_EQ(owner.stores, 2);
}

} // namespace
