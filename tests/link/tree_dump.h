// A tree's stored values as the console's "bindump" prints them, where two such dumps part, and
// stored values set at random as the console's "scramble" sets them.
#pragma once

#include "core/byte_collector.h"
#include "core/ncl_codec.h"
#include "core/ncl_node.h"
#include "core/ncl_test_util.h"
#include "link/sim/sim_hex.h"
#include "model/stored_params.h"

#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace treedump
{
inline std::string hexDump(ncl::Cnode* node)
{
    ByteCollector c;
    node->dump(&c, true, false);
    return vexosim::toHex(c.bytes);
}

inline std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

inline std::string pathOf(ncl::Cnode* node)
{
    return ncltest::path(node, false);
}

// Names the stored parameter whose hash and value tokens hold hex position `at` of hexDump(node).
inline std::string parameterAt(ncl::Cnode* node, size_t at)
{
    size_t offset = 0;
    std::string found;
    std::function<void(ncl::Cnode*)> walk = [&](ncl::Cnode* n)
    {
        if (!found.empty()) return;
        if (!n->isNode())
        {
            offset += hexDump(n).size();
            if (offset > at) found = pathOf(n);
            return;
        }
        ncl::forEachChild(n,
                          [&](ncl::Cnode* c)
                          {
                              if (c->isEnabled() && !c->isHidden() && !c->isNoStore()) walk(c);
                          });
    };
    walk(node);
    return found;
}

// Where the console's dump and the editor's dump of node first differ, with the parameter there.
inline std::string firstDifference(const std::string& console, ncl::Cnode* node)
{
    const std::string editor = hexDump(node);
    size_t i = 0;
    while (i < console.size() && i < editor.size() && console[i] == editor[i]) i++;
    return "differ at " + std::to_string(i) + " of " + std::to_string(console.size()) + "/" +
           std::to_string(editor.size()) + " in " + parameterAt(node, i) + "\n console " +
           console.substr(i > 40 ? i - 40 : 0, 120) + "\n editor  " + editor.substr(i > 40 ? i - 40 : 0, 120);
}
enum class Texts
{
    kept,
    set
};

// Sets every writable stored parameter under node at random.
inline void scramble(ncl::Cnode* node, std::mt19937& rng, Texts texts)
{
    vexotest::forEachStoredPar(node,
                               [&](ncl::Cpar* p)
                               {
                                   // Models stay: a console that switches an EQ's model loads its defaults
                                   // and sends them back, after the values a dump sends behind the switch.
                                   // Pan links stay off: a linked send's pan follows its strip's pan on the
                                   // receiver's update thread, after or before the send's own pan that the
                                   // dump carries.
                                   if (std::strcmp(p->name, "mdl") == 0 || std::strcmp(p->name, "plink") == 0)
                                       return;
                                   if (p->getType() == ncl::T_STR)
                                   {
                                       if (texts == Texts::set)
                                           p->setString(("e" + std::to_string(rng() % 100000)).c_str());
                                   }
                                   else if (p->steps() >= 2)
                                       p->setPos(static_cast<int>(rng() % static_cast<unsigned>(p->steps())),
                                                 false, 0);
                                   else
                                       p->setRaw(static_cast<float>(rng() % 10001) / 10000.0f, false, 0);
                               });
}
} // namespace treedump
