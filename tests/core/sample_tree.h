#pragma once

// Parameter trees for the codec tests, fuzz targets and benchmarks: a root that owns its nodes,
// and a console-like tree of channel strips with every parameter type, "$" and "~" children,
// read-only and disabled parameters, and display formats coarser than their step grids.

#include "core/ncl_par.h"
#include "core/ncl_root.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace sample
{
using ncl::Cnode;
using ncl::Cpar;

class Tree
{
public:
    explicit Tree(const char* name = "ae") : root(name) {}
    // The worker threads go before any node they might touch.
    ~Tree() { root.stop(); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Cnode* node(Cnode* parent, const char* name) { return keep(new Cnode(parent, name, nullptr, 0)); }
    Cnode* node(Cnode* parent, int index) { return keep(new Cnode(parent, index, nullptr, 0)); }
    Cpar* par(Cnode* parent) { return keep(new Cpar(parent)); }
    Cpar* par(Cnode* parent, int index) { return keep(new Cpar(parent, index)); }

    Cpar* lin(Cnode* parent, const char* name, float min, float max, float step, const char* format,
              unsigned unit = 0, float def = Cpar::noDefault)
    {
        Cpar* p = par(parent);
        p->defineLinFloat(name, nullptr, unit, min, max, step, format, def);
        return p;
    }
    Cpar* log(Cnode* parent, const char* name, float min, float max, int steps, const char* format,
              unsigned unit = 0)
    {
        Cpar* p = par(parent);
        p->defineLogFloat(name, nullptr, unit, min, max, steps, format);
        return p;
    }
    Cpar* level(Cnode* parent, const char* name)
    {
        Cpar* p = par(parent);
        p->defineLevel(name, nullptr, 0);
        return p;
    }
    Cpar* integer(Cnode* parent, const char* name, int min, int max, unsigned flags = 0)
    {
        Cpar* p = par(parent);
        p->defineInt(name, nullptr, flags, min, max);
        return p;
    }
    Cpar* enumeration(Cnode* parent, const char* name, int count, const char* const* texts,
                      bool withLong = false)
    {
        Cpar* p = par(parent);
        p->defineEnum(name, nullptr, 0, count, texts, withLong);
        return p;
    }
    Cpar* fenum(Cnode* parent, const char* name, int count, const float* values, const char* format,
                const char* const* labels = nullptr)
    {
        Cpar* p = par(parent);
        p->defineFenum(name, nullptr, 0, count, values, format, labels);
        return p;
    }
    Cpar* trigger(Cnode* parent, const char* name)
    {
        return keep(new ncl::CparTrigger(parent, name, nullptr, 0));
    }
    Cpar* str(Cnode* parent, const char* name, int maxLength)
    {
        Cpar* p = par(parent);
        p->defineStr(name, nullptr, 0, maxLength);
        return p;
    }

    ncl::Croot root;

private:
    template <typename T> T* keep(T* n)
    {
        owned.emplace_back(n);
        return n;
    }
    std::vector<std::unique_ptr<Cnode>> owned;
};

inline const char* const gateModes[] = {"EXP2",         "EXP3",         "EXP4",         "GATE", "DUCK",
                                        "EXPANDER 1:2", "EXPANDER 1:3", "EXPANDER 1:4", "GATE", "DUCKER"};
inline const char* const eqTypes[] = {"LCUT", "LSHV", "PEQ", "VEQ", "HSHV", "HCUT"};
inline const char* const sendTypes[] = {"IN", "PREEQ", "POSTEQ", "PRE", "POST", "GRP"};
// Short texts that are not plain words: a space, a comma and an empty entry.
inline const char* const oddTexts[] = {"A B", "x,y", "", "ok"};
inline const float ratios[] = {1.1f, 1.3f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f, 20.0f, 100.0f};
inline const char* const ratioLabels[] = {"1.1", "1.3", "1.5", "2",  "2.5", "3",
                                          "4",   "5",   "7",   "10", "20",  "LIMIT"};

// One channel strip of about 120 parameters.
inline void buildStrip(Tree& t, Cnode* strip)
{
    using namespace ncl;
    Cnode* cfg = t.node(strip, "config");
    t.str(cfg, "name", 12);
    t.integer(cfg, "icon", 0, 999);
    t.integer(cfg, "col", 1, 18);
    t.integer(cfg, "src", -1, 160);

    Cnode* pre = t.node(strip, "preamp");
    t.lin(pre, "gain", -12, 60, 0.5f, "%.1f", U_DB);
    t.lin(pre, "trim", -18, 18, -0.25f, "%.2f", U_DB);
    t.integer(pre, "inv", 0, 1);
    t.integer(pre, "hpon", 0, 1);
    t.log(pre, "hpf", 20, 400, 101, "%.0f", U_HZ);
    t.lin(pre, "cont", 0, 10, 0, "%.1f");

    Cnode* gate = t.node(strip, "gate");
    t.integer(gate, "on", 0, 1);
    t.enumeration(gate, "mode", 5, gateModes, true);
    t.lin(gate, "thr", -80, 0, 0.5f, "%.1f", U_DB);
    t.lin(gate, "range", 3, 60, 1, "%.0f", U_DB);
    t.lin(gate, "att", 0, 120, 1, "%.0f", U_MS);
    t.log(gate, "hld", 1, 1000, 121, "%.0f", U_MS);
    t.log(gate, "rel", 5, 4000, 101, "%.0f", U_MS);
    t.log(gate, "f", 20, 20000, 901, "%kf", U_HZ);

    Cnode* dyn = t.node(strip, "dyn");
    t.integer(dyn, "on", 0, 1);
    t.lin(dyn, "thr", -60, 0, 0.5f, "%.1f", U_DB);
    t.fenum(dyn, "ratio", 12, ratios, "%.1f", ratioLabels);
    t.lin(dyn, "knee", 0, 5, 1, "%.0f");
    t.lin(dyn, "mgain", 0, 24, 0.5f, "%.1f", U_DB);
    t.lin(dyn, "att", 0, 120, 1, "%.0f", U_MS);
    Cpar* rel = t.log(dyn, "rel", 10, 3000, 201, "%.0f", U_MS);
    rel->setEndTexts(nullptr, "AUTO");
    t.lin(dyn, "mix", 0, 100, 5, "%.0f", U_PCT);
    t.enumeration(dyn, "odd", 4, oddTexts);
    t.log(dyn, "1-att", 0.05f, 120, 101, "%.1f", U_MS);

    Cnode* eq = t.node(strip, "eq");
    t.integer(eq, "on", 0, 1);
    for (int b = 1; b <= 4; b++)
    {
        Cnode* band = t.node(eq, b);
        t.enumeration(band, "type", 6, eqTypes);
        t.log(band, "f", 20, 20000, 961, "%k.1f", U_HZ);
        t.lin(band, "g", -15, 15, -0.25f, "%.2f", U_DB);
        t.log(band, "q", 10, 0.3f, 73, "%.2f");
    }

    Cnode* mix = t.node(strip, "mix");
    t.integer(mix, "on", 0, 1);
    t.level(mix, "fdr");
    t.lin(mix, "pan", -100, 100, -2, "%.0f");
    t.integer(mix, "mono", 0, 1);
    t.level(mix, "mlevel");
    for (int s = 1; s <= 16; s++)
    {
        Cnode* send = t.node(mix, s);
        t.integer(send, "on", 0, 1);
        t.level(send, "lvl");
        t.lin(send, "pan", -100, 100, -2, "%.0f");
        t.enumeration(send, "type", 6, sendTypes);
    }

    // Not stored, hidden, read-only and disabled children.
    Cnode* dsp = t.node(strip, "$dsp");
    t.integer(dsp, "tap", 0, 255);
    t.lin(dsp, "$delay", 0, 100, 0.1f, "%.1f");
    t.trigger(strip, "~trig");
    t.integer(strip, "meter", -128, 127, ncl::F_READONLY);
    t.integer(strip, "spare", 0, 7, ncl::F_DISABLED);
}
// A console-size tree: "ch" with `strips` numbered strips, and a few top-level nodes.
inline void buildConsole(Tree& t, int strips)
{
    Cnode* ch = t.node(&t.root, "ch");
    for (int i = 1; i <= strips; i++) buildStrip(t, t.node(ch, i));
    Cnode* cfg = t.node(&t.root, "cfg");
    t.str(cfg, "title", 256);
    t.integer(cfg, "mode", 0, 3);
    t.node(&t.root, "$stat");
}

// Every parameter below `n`, in tree order (disabled ones included).
inline void forEachPar(Cnode* n, const std::function<void(Cpar*)>& f)
{
    if (!n->isNode())
    {
        f(static_cast<Cpar*>(n));
        return;
    }
    Cnode* c = n->firstChild;
    if (!c) return;
    do
    {
        forEachPar(c, f);
        c = c->next;
    } while (c != n->firstChild);
}

inline std::vector<Cpar*> parameters(Cnode* n)
{
    std::vector<Cpar*> list;
    forEachPar(n, [&](Cpar* p) { list.push_back(p); });
    return list;
}

// True for a parameter that dumps, exports and imports carry and that a writer without force may set.
inline bool isCarried(Cpar* p)
{
    for (Cnode* n = p; n != nullptr; n = n->parent)
        if (!n->isEnabled() || n->isNoStore()) return false;
    return !p->isRO();
}

// Random text of up to `max` characters with the bytes that need quoting or escaping; a byte
// above 0x7F only with `highBytes` (JSON text carries UTF-8 only).
inline std::string randomText(std::mt19937& rng, int max, bool highBytes)
{
    static const char pool[] = "abcXYZ019 ,:'\\=.#@?*/\x01\xe9";
    const int last = static_cast<int>(sizeof pool) - (highBytes ? 2 : 3);
    std::string s(std::uniform_int_distribution<int>(0, max)(rng), ' ');
    for (char& c : s) c = pool[std::uniform_int_distribution<int>(0, last)(rng)];
    return s;
}

// Gives every parameter below `n` a random position (forced past read-only) or a random text.
inline void randomise(Cnode* n, unsigned seed, bool highBytes = true)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(0.0f, 1.0f);
    forEachPar(n,
               [&](Cpar* p)
               {
                   if (p->getType() == ncl::T_STR)
                       p->setString(randomText(rng, p->steps(), highBytes).c_str(), -1, true);
                   else
                       p->setRaw(pos(rng), true);
               });
}
} // namespace sample
