/*
 * Checks the node tree: child order, look-up by name, number and path, notification, change flags,
 * copying and initialising. A node joins its parent when it is constructed, so a test builds a
 * tree by declaring nodes, parents first. Paths from "/", hashes and flag counts depend on a Croot
 * above the nodes; the fixtures for those call start() once the parameters are defined and stop()
 * before the tree is destroyed.
 */
#include "core/ncl_node.h"

#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/strings.h"
#include "ncl_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ncl;
using ncltest::Crecorder;
using ncltest::path;

namespace
{

TEST(NclNodeTree, ChildrenKeepConstructionOrderInACircle)
{
    Cnode top;
    Cnode a(&top, "a", nullptr, 0);
    Cnode b(&top, "b", nullptr, 0);
    Cnode c(&top, 3, nullptr, 0);
    EXPECT_EQ(top.firstChild, &a);
    EXPECT_EQ(a.next, &b);
    EXPECT_EQ(b.next, &c);
    // The children form a ring, so a walk has to end on meeting firstChild again; there is no null
    // at the end.
    EXPECT_EQ(c.next, &a);
    EXPECT_EQ(a.prev, &c);
    EXPECT_EQ(c.parent, &top);
    EXPECT_EQ(c.name, nullptr);
    // A named node has index 0 and a numbered node has a null name, which is how the two kinds can
    // be told apart.
    EXPECT_EQ(a.index, 0);

    Cnode orphan(nullptr, "o", nullptr, 0);
    // A node without a parent is a ring of one, linked to itself.
    EXPECT_EQ(orphan.next, &orphan);
    EXPECT_EQ(orphan.prev, &orphan);
    // Adding puts the node at the end, between the former last child and the first.
    top.add(&orphan);
    EXPECT_EQ(c.next, &orphan);
    EXPECT_EQ(orphan.next, &a);

    Cnode other;
    // A node that has a parent is not moved: the call leaves both trees as they were.
    other.add(&a); // already has a parent
    EXPECT_EQ(a.parent, &top);
    EXPECT_EQ(other.firstChild, nullptr);
}

class NclNodeFind : public ::testing::Test
{
protected:
    NclNodeFind()
    {
        for (int i = 1; i <= 40; ++i) numbered.push_back(std::make_unique<Cnode>(&top, i, nullptr, 0));
    }

    Cnode top;
    Cnode named{&top, "name", "NAME", 0};
    Cnode underscore{&top, "a_b", nullptr, 0};
    // Declared last and so destroyed first, which removes these children while top still exists.
    std::vector<std::unique_ptr<Cnode>> numbered;
};

TEST_F(NclNodeFind, ByNameAndNumber)
{
    struct FindCase
    {
        const char* text;
        int len;
        Cnode* expected;
    };
    // A length of -1 means up to the terminating NUL; 4 cuts "namex" to "name". "01" counts as 1
    // but "+1" is no number, and 99999999999 does not fit 32 bits and must not wrap round to a
    // child's number. The \x7f row guards the case folding: it differs from "_" (0x5F) in bit 0x20
    // alone, just as upper case differs from lower case.
    const FindCase cases[] = {
        {"1", -1, numbered[0].get()},
        {"01", -1, numbered[0].get()},
        {"+1", -1, nullptr},
        {"40", -1, numbered[39].get()},
        {"41", -1, nullptr},
        {"Name", -1, &named},
        {"NAME", -1, &named},
        {"nam", -1, nullptr},
        {"names", -1, nullptr},
        {"namex", 4, &named},
        {"", -1, nullptr},
        {"1x", -1, nullptr},
        {"99999999999", -1, nullptr},
        {"n[me", -1, nullptr},
        {nullptr, -1, nullptr},
        {"A_B", -1, &underscore},
        {"a\x7f"
         "b",
         -1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(top.find(c.text, c.len), c.expected);
    }
    EXPECT_EQ(top.find(1), numbered[0].get());
    // Named children carry index 0, so a search for 0 must not return one of them.
    EXPECT_EQ(top.find(0), nullptr);
    EXPECT_EQ(top.find(-1), nullptr);
}

TEST_F(NclNodeFind, DisabledChildrenAreInvisible)
{
    // Element 4 holds number 5. While disabled it cannot be found by number, text or path;
    // enabling brings it back unchanged.
    numbered[4]->enable(false);
    named.enable(false);
    EXPECT_EQ(top.find(5), nullptr);
    EXPECT_EQ(top.find("5"), nullptr);
    EXPECT_EQ(top.find("name"), nullptr);
    EXPECT_EQ(top.seek("5"), nullptr);
    numbered[4]->enable(true);
    EXPECT_EQ(top.find(5), numbered[4].get());
}

TEST_F(NclNodeFind, NumberedParameterIsFoundByNameAndNumber)
{
    Cpar slot(&top, 41);
    // The definition adds a name to a node constructed with a number, and afterwards it answers to
    // both.
    slot.defineInt("thr", nullptr, 0, 0, 1);
    EXPECT_EQ(top.find("thr"), &slot);
    EXPECT_EQ(top.find("41"), &slot);
}

// A small started tree: /ch.1.fdr, /ch.2.fdr, /$stat.time, /x.3 (a slot named "n/a").
class NclNodePaths : public ::testing::Test
{
protected:
    NclNodePaths()
    {
        fdr1.defineLevel("fdr", "FADER", 0);
        fdr2.defineLevel("fdr", "FADER", 0);
        time.defineStr("time", "TIME", 0, 16);
        slot.defineInt("n/a", nullptr, F_DISABLED, 0, 0);
        root.start();
    }
    // A destructor's body runs before the members are destroyed, so the root stops while the whole
    // tree still stands.
    ~NclNodePaths() override { root.stop(); }

    Croot root{"ae"};
    Cnode ch{&root, "ch", "CHANNELS", 0};
    Cnode ch1{&ch, 1, "CH 1", 0};
    Cpar fdr1{&ch1};
    Cnode ch2{&ch, 2, "CH 2", 0};
    Cpar fdr2{&ch2};
    Cnode stat{&root, "$stat", nullptr, 0};
    Cpar time{&stat};
    Cnode x{&root, "x", nullptr, 0};
    CparVar slot{&x, 3};
};

TEST_F(NclNodePaths, Seek)
{
    struct SeekCase
    {
        Cnode* from;
        const char* path;
        Cnode* expected;
    };
    // Leading dots climb: from fdr1, "..2.fdr" goes to ch1, then to ch, then down to 2.fdr, and
    // "..." reaches the root. A doubled or trailing dot further on is ignored, as in "ch..1" and
    // "ch.1.". The root has no parent, so "." gives null there, and the disabled slot x.3 cannot
    // be reached.
    const SeekCase cases[] = {
        {&fdr1, "/", &root},        {&fdr1, "//ch.2", &ch2},    {&root, "ch.1.fdr", &fdr1},
        {&root, "CH.1.FDR", &fdr1}, {&root, "ch..1", &ch1},     {&root, "ch.1.", &ch1},
        {&fdr1, "..2.fdr", &fdr2},  {&fdr1, ".", &ch1},         {&fdr1, "", &fdr1},
        {&root, "ch.3", nullptr},   {&root, ".", nullptr},      {&root, "$stat.time", &time},
        {&root, "x.3", nullptr},    {&ch1, "/ch.2.fdr", &fdr2}, {&fdr1, "...", &root},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.from->seek(c.path), c.expected);
    }

    Cnode loose(nullptr, "loose", nullptr, 0);
    // Without a Croot above it there is nothing for "/" to lead to, while the empty path still
    // gives the node itself.
    EXPECT_EQ(loose.seek("/"), nullptr);
    EXPECT_EQ(loose.seek(""), &loose);
}

TEST_F(NclNodePaths, PathsAndNames)
{
    EXPECT_EQ(path(&root, false), "/");
    EXPECT_EQ(path(&fdr1, false), "/ch.1.fdr");
    EXPECT_EQ(path(&fdr1, true), "/ch/1/fdr");
    EXPECT_EQ(path(&time, false), "/$stat.time");
    // For a slot with both a number and a name, the dotted form uses the number and the slash form
    // the name. A disabled node still has its path.
    EXPECT_EQ(path(&slot, false), "/x.3");
    EXPECT_EQ(path(&slot, true), "/x/n/a");

    Cnode loose(nullptr, "loose", nullptr, 0);
    Cnode child(&loose, "child", nullptr, 0);
    EXPECT_EQ(path(&child, false), "/");

    Cstr<32> s;
    // Both calls append, so the string collects all the names. A numbered node gives its number as
    // name, and a node without a long name gives its short one.
    ch1.getName(&s);
    s.append(' ');
    ch1.getLongName(&s);
    s.append(' ');
    ch.getName(&s);
    s.append(' ');
    stat.getLongName(&s);
    s.append(' ');
    slot.getName(&s);
    EXPECT_STREQ(s.c_str(), "1 CH 1 ch $stat n/a");
}

TEST_F(NclNodePaths, HashesAreOverTheDottedPathInUpperCase)
{
    // A fixed value, because the comparisons below use the same hash function on both sides and
    // could not notice a change in it.
    EXPECT_EQ(ch1.hash, 0x878392cfu);
    EXPECT_EQ(root.hash, 0u);
    EXPECT_EQ(fdr1.hash, Cstrref::hashgen("CH.1.FDR", 8, true, Cstrref::pathSeed));
    // The slot is hashed under its number, not its name "n/a", and lower-case input gives the same
    // hash.
    EXPECT_EQ(slot.hash, Cstrref::hashgen("x.3", 3, true, Cstrref::pathSeed));
    EXPECT_EQ(fdr1.root, &root);
    EXPECT_EQ(slot.root, &root); // disabled nodes are part of the tree
}

TEST_F(NclNodePaths, EnableAndReadOnlySwitches)
{
    fdr1.readonly(true);
    EXPECT_TRUE(fdr1.isRO());
    EXPECT_TRUE(fdr1.is_readonly());
    fdr1.readonly(false);
    EXPECT_FALSE(fdr1.isRO());
    EXPECT_TRUE(fdr1.isEnabled());
    fdr1.enable(false);
    EXPECT_FALSE(fdr1.isEnabled());
    // The leading "$" alone marks the node as not stored; that is a separate property from being
    // hidden.
    EXPECT_TRUE(stat.isNoStore());
    EXPECT_FALSE(stat.isHidden());
    EXPECT_FALSE(fdr1.isNode());
    EXPECT_TRUE(ch.isNode());
}

TEST(NclNodeNotify, RunsUpdateDirectOnTheCallerAndSkipsDisabled)
{
    Crecorder owner(nullptr, "owner", nullptr, 0x30);
    Cpar p(&owner);
    p.defineInt("p", nullptr, 0x4, 0, 10);
    owner.notify();
    EXPECT_EQ(owner.direct.load(), 1);
    EXPECT_EQ(owner.lastDirectBits.load(), 0x30u);
    // The parent is called with the bits of the parameter that reported, 0x4, not with its own
    // 0x30.
    p.notify();
    EXPECT_EQ(owner.direct.load(), 2);
    EXPECT_EQ(owner.lastDirectBits.load(), 0x4u);
    EXPECT_EQ(owner.directThread.load(), juce::Thread::getCurrentThreadId());

    p.enable(false);
    p.notify();
    // A disabled parameter reports neither a direct notify() nor a write, and its parent's count
    // stays at 2.
    p.set(5);
    EXPECT_EQ(owner.direct.load(), 2);
    owner.enable(false);
    owner.notify();
    EXPECT_EQ(owner.direct.load(), 2);
}

// /a.{p, $q, b.{r}, ~h}, started so that the root counts the flags.
class NclNodeFlags : public ::testing::Test
{
protected:
    NclNodeFlags()
    {
        p.defineInt("p", nullptr, 0, 0, 10);
        q.defineInt("$q", nullptr, 0, 0, 10);
        r.defineInt("r", nullptr, 0, 0, 10);
        h.defineInt("~h", nullptr, 0, 0, 10);
        root.start();
    }
    ~NclNodeFlags() override { root.stop(); }

    static bool changed(Cnode& n) { return (n.flags.load() & F_CHANGED) != 0; }
    static bool tracked(Cnode& n) { return (n.flags.load() & F_TRACKING) != 0; }

    Croot root{"t"};
    Cnode a{&root, "a", nullptr, 0};
    Cpar p{&a};
    Cpar q{&a};
    Cnode b{&a, "b", nullptr, 0};
    Cpar r{&b};
    Cpar h{&a};
};

TEST_F(NclNodeFlags, SettingSkipsNoStoreChildrenAndClearingReachesThem)
{
    q.flag(true);
    EXPECT_TRUE(changed(q));
    // The bit is set because q was addressed directly, but the root's count leaves it out.
    EXPECT_EQ(root.get_flagcount(false), 0u); // "$" parameters are never counted

    a.flag(true);
    EXPECT_TRUE(changed(p));
    EXPECT_TRUE(changed(r));
    EXPECT_FALSE(changed(h));
    // p and r were marked. h was passed over, and flagging the same nodes again below must not
    // count them twice.
    EXPECT_EQ(root.get_flagcount(false), 2u);

    a.flag(true);
    EXPECT_EQ(root.get_flagcount(false), 2u);

    // Clearing goes further than setting: it also reaches q, which a.flag(true) would not have
    // marked.
    a.flag(false);
    EXPECT_FALSE(changed(p));
    EXPECT_FALSE(changed(q));
    EXPECT_EQ(root.get_flagcount(false), 0u);

    // With b disabled, r below it is out of reach, so p is the one parameter counted.
    b.enable(false);
    a.flag(true);
    EXPECT_FALSE(changed(r));
    EXPECT_EQ(root.get_flagcount(false), 1u);
}

TEST_F(NclNodeFlags, TrackingMarksEveryWrite)
{
    root.recflag(true);
    EXPECT_TRUE(tracked(q));
    EXPECT_TRUE(tracked(h));
    // q and h are tracked as well, yet the count covers just p and r.
    EXPECT_EQ(root.get_flagcount(true), 2u);

    p.set(0); // unchanged, still marked
    EXPECT_TRUE(changed(p));
    r.set(3);
    q.set(3);
    EXPECT_TRUE(changed(q));
    EXPECT_EQ(root.get_flagcount(false), 2u);

    root.clear_flags(false);
    EXPECT_FALSE(changed(p));
    EXPECT_FALSE(changed(q));
    EXPECT_EQ(root.get_flagcount(false), 0u);
    // The argument chooses the flag: false clears the changed marks, true ends tracking, after
    // which writes leave no mark.
    root.clear_flags(true);
    EXPECT_FALSE(tracked(p));
    EXPECT_EQ(root.get_flagcount(true), 0u);
    p.set(4);
    EXPECT_FALSE(changed(p));
}

TEST_F(NclNodeFlags, RedefinitionMovesTheCountWithTheChangedBit)
{
    p.flag(true);
    EXPECT_EQ(root.get_flagcount(false), 1u);
    // A new definition drops the changed mark, so the root's count has to go down with it or it
    // would stay one too high.
    p.defineInt("p", nullptr, 0, 0, 5);
    EXPECT_FALSE(changed(p));
    EXPECT_EQ(root.get_flagcount(false), 0u);
}

TEST(NclNodeCopy, CopiesValuesOfATreeOfTheSameShape)
{
    const char* const texts[] = {"a", "b", "c"};
    Cnode src;
    Cpar sl(&src);
    sl.defineLevel("fdr", nullptr, 0);
    Cpar se(&src);
    se.defineEnum("mode", nullptr, 0, 3, texts, false);
    CparStr ss(&src, "name", nullptr, 0, 8);
    Cnode sn(&src, 7, nullptr, 0);
    Cpar sp(&sn);
    sp.defineInt("g", nullptr, 0, 0, 10);
    Cnode extra(&src, "extra", nullptr, 0);
    Cnode off(&src, "off", nullptr, F_DISABLED);

    Cnode dst;
    Cpar dl(&dst);
    dl.defineLevel("FDR", nullptr, 0);
    Cpar de(&dst);
    de.defineEnum("mode", nullptr, 0, 3, texts, false);
    CparStr ds(&dst, "name", nullptr, 0, 8);
    Cnode dn(&dst, 7, nullptr, 0);
    Cpar dp(&dn);
    dp.defineInt("g", nullptr, F_READONLY, 0, 10);

    sl.set(-10);
    se.setPos(2);
    ss.setString("vox");
    sp.set(6);

    // Children are paired by name in any case ("fdr" with "FDR") or by number. The disabled "off"
    // has no partner either, but it adds nothing to the result.
    EXPECT_EQ(dst.copy(&src, false), 1); // "extra" is missing; the rest is still copied
    EXPECT_FLOAT_EQ(dl.value.load(), -10.0f);
    EXPECT_EQ(de.stepIndex.load(), 2);
    EXPECT_STREQ(ds.getString(false), "vox");
    EXPECT_EQ(dp.stepIndex.load(), 0); // read-only without force
    // With force, the read-only parameter takes the value 6 it refused before.
    EXPECT_EQ(dn.copy(&sn, true), 0);
    EXPECT_EQ(dp.stepIndex.load(), 6);

    // Source and target must be of the same kind: copying a parameter to a node gives 3, and a
    // node to a parameter 2.
    EXPECT_EQ(dn.copy(&sp, false), 3);
    EXPECT_EQ(dp.copy(&sn, false), 2);
}

class CinitCounter : public Cnode
{
public:
    using Cnode::Cnode;
    void initfunc() override { initfuncs++; }
    int initfuncs = 0;
};

TEST(NclNodeInit, WalkSkipsNoStoreAndDisabledThenCallsTheHook)
{
    CinitCounter top(nullptr, "top", nullptr, 0);
    CinitCounter child(&top, "child", nullptr, 0);
    CinitCounter hidden(&top, "$child", nullptr, 0);
    CinitCounter off(&top, "off", nullptr, F_DISABLED);
    Cpar p(&child);
    p.defineInt("p", nullptr, 0, -5, 5);
    p.set(4);
    top.init();
    EXPECT_EQ(top.initfuncs, 1);
    EXPECT_EQ(child.initfuncs, 1);
    EXPECT_EQ(hidden.initfuncs, 0);
    EXPECT_EQ(off.initfuncs, 0);
    // The default of an integer is 0, not its minimum of -5.
    EXPECT_FLOAT_EQ(p.value.load(), 0.0f);
}

} // namespace
