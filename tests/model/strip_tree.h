/*
 * Builds a running parameter tree in its constructor and gives tests direct pointers to the nodes
 * whose values they set or whose updates they count. Every node but the root is made through
 * keep(), which hands it to one vector; the public pointers only borrow. The root starts once
 * everything hangs under it, and from then on a test changes a parameter, calls settle() and reads
 * what came of it. The destructor stops the root before the nodes are freed.
 */
#pragma once

// A small audio-engine tree for the strip and group tests: the 76 strips and 24 groups under a
// started root, with the few configuration and status parameters their updates read, at the paths
// the console uses.

#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"

#include <atomic>
#include <memory>
#include <vector>

namespace striptest
{

// A plain node that collects the update bits it is given.
class Recorder : public ncl::Cnode
{
public:
    using Cnode::Cnode;
    void update(unsigned b) override
    {
        // Bits pile up until clear(): updates with 0x4 and then 0x8 leave 0xC, and only calls
        // tells that there were two.
        bits |= b;
        calls++;
    }
    // The two counters are reset one after the other, so call this when the tree is idle, after
    // settle().
    void clear()
    {
        bits = 0;
        calls = 0;
    }
    std::atomic<unsigned> bits{0};
    std::atomic<int> calls{0};
};

class StripTree
{
public:
    StripTree()
    {
        using ncl::Cnode;
        // The count given to enumeration() must match the length of its table: 4 here, 3 for the
        // others.
        static const char* const mainlinkTexts[] = {"OFF", "2", "2-3", "2-4"};
        static const char* const assignTexts[] = {"OFF", "CH40", "AUX8"};
        static const char* const soloModeTexts[] = {"LIVE", "STUDIO", "SIP"};
        static const char* const srcsoloTexts[] = {"OFF", "CH39", "AUX7"};

        Cnode* stat = node(&root, "$stat");
        statSolo = keep(new ncl::CparBool(stat, "solo", "SOLO", 0));
        statSip = keep(new ncl::CparBool(stat, "sip", "SIP", 0));

        Cnode* cfg = node(&root, "cfg");
        mainlink = enumeration(cfg, "mainlink", 0x2, 4, mainlinkTexts);
        dcamgrp = keep(new ncl::CparBool(cfg, "dcamgrp", "DCA MUTEGROUPS", 0x1));
        Cnode* monNode = node(cfg, "mon");
        for (int m = 0; m < 2; ++m)
        {
            mon[m] = keep(new Recorder(monNode, m + 1, nullptr, 0));
            keep(new ncl::CparStr(mon[m], "tags", "TAGS", 0x4, 80));
        }
        solo = keep(new Recorder(cfg, "solo", "SOLO CONFIG", 0));
        soloMode = enumeration(solo, "mode", 0x8, 3, soloModeTexts);
        srcsolo = enumeration(solo, "srcsolo", 0x20, 3, srcsoloTexts);
        srcsoloOn = keep(new ncl::CparBool(solo, "$srcsolo", "SOURCE SOLO", 0x20));
        Cnode* talk = node(cfg, "talk");
        tbAssign = enumeration(talk, "assign", 0x2, 3, assignTexts);
        tbLevel = level(talk, "lvl");
        tbA = keep(new ncl::CparBool(node(talk, "A"), "$on", "ON", 0x4));
        tbB = keep(new ncl::CparBool(node(talk, "B"), "$on", "ON", 0x4));

        struct Kind
        {
            const char* node;
            ae::Ectype kind;
            int count;
            const char* format;
        };
        const Kind kinds[] = {{"ch", ae::CH, 40, "%d"},
                              {"aux", ae::AUX, 8, "A%d"},
                              {"bus", ae::BUS, 16, "B%d"},
                              {"main", ae::MAIN, 4, "M%d"},
                              {"mtx", ae::MTX, 8, "MX%d"}};
        // Runs on across the kinds, so their order and counts fix the offsets in ch() to mtx(): 40
        // + 8 + 16 + 4 + 8 fills all 76 places.
        int pos = 0;
        for (const Kind& k : kinds)
        {
            Cnode* kindNode = node(&root, k.node);
            for (int i = 0; i < k.count; ++i)
            {
                // Names count from 1 while the strip's index counts from 0; the longest, such as
                // B16 and MX8, have three characters.
                Cstr<4> longName(k.format, i + 1);
                strips[pos] = keep(new ae::Cchannel(i, k.kind, longName.c_str()));
                kindNode->add(strips[pos++]);
            }
        }
        Cnode* dca = node(&root, "dca");
        Cnode* mgrp = node(&root, "mgrp");
        for (int g = 0; g < ae::Cgroup::groupCount; ++g)
        {
            groups[g] = keep(new ae::Cgroup(g));
            (g < ae::Cgroup::dcaCount ? dca : mgrp)->add(groups[g]);
        }
        muteOverride = keep(new ncl::CparBool(node(node(&root, "$ctl"), "cfg"), "muteovr", nullptr, 8));
        // Comes last, so that no worker runs while nodes are still being added.
        root.start();
    }

    // The worker threads go before any node they might touch.
    ~StripTree() { root.stop(); }
    StripTree(const StripTree&) = delete;
    StripTree& operator=(const StripTree&) = delete;

    // Blocks until the root has no work left; call it between changing a parameter and checking
    // its effect.
    void settle() { root.wait_idle(); }

    // Numbers count from 1 as on the console and are not range-checked: ch(1) is strips[0], aux(1)
    // is strips[40] and mtx(8) is strips[75].
    ae::Cchannel* ch(int n) { return strips[n - 1]; }
    ae::Cchannel* aux(int n) { return strips[39 + n]; }
    ae::Cchannel* bus(int n) { return strips[47 + n]; }
    ae::Cchannel* main(int n) { return strips[63 + n]; }
    ae::Cchannel* mtx(int n) { return strips[67 + n]; }
    ae::Cgroup* dca(int n) { return groups[n - 1]; }
    // Relies on the first 16 groups being the DCAs: mgrp(1) is groups[16].
    ae::Cgroup* mgrp(int n) { return groups[15 + n]; }

    ncl::Croot root{"ae"};
    ae::Cchannel* strips[76] = {};
    ae::Cgroup* groups[24] = {};
    ncl::CparBool* statSolo = nullptr;
    ncl::CparBool* statSip = nullptr;
    ncl::Cpar* mainlink = nullptr;
    ncl::CparBool* dcamgrp = nullptr;
    Recorder* mon[2] = {};
    Recorder* solo = nullptr;
    ncl::Cpar* soloMode = nullptr;
    ncl::Cpar* srcsolo = nullptr;
    ncl::CparBool* srcsoloOn = nullptr;
    ncl::Cpar* tbAssign = nullptr;
    ncl::Cpar* tbLevel = nullptr;
    ncl::CparBool* tbA = nullptr;
    ncl::CparBool* tbB = nullptr;
    ncl::CparBool* muteOverride = nullptr;

private:
    // Takes ownership and returns the same pointer with its own type, so a node can be made,
    // stored and used in one expression.
    template <class T> T* keep(T* n)
    {
        owned.emplace_back(n);
        return n;
    }
    ncl::Cnode* node(ncl::Cnode* parent, const char* name)
    {
        return keep(new ncl::Cnode(parent, name, nullptr, 0));
    }
    ncl::Cpar* enumeration(ncl::Cnode* parent, const char* name, unsigned bits, int count,
                           const char* const* texts)
    {
        auto* p = keep(new ncl::CparEnum(parent));
        p->defineEnum(name, nullptr, bits, count, texts, false);
        return p;
    }
    ncl::Cpar* level(ncl::Cnode* parent, const char* name)
    {
        auto* p = keep(new ncl::CparLevel(parent));
        p->defineLevel(name, nullptr, 0x1);
        return p;
    }

    // Declared after root and so destroyed before it: the nodes go while the root they hang under
    // still exists.
    std::vector<std::unique_ptr<ncl::Cnode>> owned;
};

} // namespace striptest
