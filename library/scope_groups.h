#pragma once

#include "core/ncl_par.h"
#include "core/strings.h"
#include "model/control/ce_scopes.h"

#include <algorithm>
#include <string>

// The source and output groups of the console's routing, in the order of a scope set's strings and
// of the model's "io.in" and "io.out" nodes: each group's name there and how many it holds.
namespace scopegroups
{
struct Group
{
    const char* name;
    int size;
};

inline constexpr Group sources[ce::Cscopes::numSources] = {
    {"LCL", 24}, {"AUX", 8},  {"A", 48},   {"B", 48},  {"C", 48},   {"LK", 32}, {"USB", 48},
    {"CRD", 64}, {"MOD", 64}, {"PLAY", 4}, {"AES", 2}, {"USR", 56}, {"OSC", 2}};
inline constexpr Group outputs[ce::Cscopes::numOutputs] = {{"LCL", 8},  {"AUX", 8}, {"A", 48},   {"B", 48},
                                                           {"C", 48},   {"LK", 32}, {"USB", 48}, {"CRD", 64},
                                                           {"MOD", 64}, {"REC", 4}, {"AES", 2}};

// Every string of a scope set that a recall reads; the second "VEDIT" string and the unnamed switch
// are not among them.
template <class F> void forRecallStrings(ce::Cscopes& s, F&& f)
{
    for (ncl::CparStr* p : {s.ch, s.aux, s.bus, s.main, s.mtx, s.fx}) f(p);
    for (ncl::CparStr* p : s.source) f(p);
    for (ncl::CparStr* p : s.output) f(p);
    for (ncl::CparStr* p : {s.dca, s.mute, s.setup, s.custom}) f(p);
    for (int a = 0; a < ce::Cscopes::numAreas; a++) f(s.area[a]);
    for (ncl::CparStr* p : {s.contents, s.mainsend, s.bussend}) f(p);
}

// Sets every character of a scope string, over its whole width, to `c`.
inline void fillAll(ncl::CparStr* s, char c)
{
    if (s == nullptr) return;
    const int width = s->getStrRef() != nullptr ? s->getStrRef()->cap() - 1 : 0;
    s->setString(std::string(static_cast<size_t>(std::max(width, 0)), c).c_str(), -1, false, 0, false);
}
} // namespace scopegroups
