#pragma once

// Checks control-engine parameters against rows of a table: kind, range, label, codes and the
// value the constructor leaves.

#include "core/ncl_par.h"
#include "core/ncl_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace cetest
{

struct ParRow
{
    const char* path;  // from the node under test
    const char* label; // null: none
    unsigned type;     // ncl::T_*
    int min;           // integers; text: 0
    int max;           // integers: max; enumerations: entry count; texts: capacity
    unsigned flags;    // unit and update code, plus read-only / force-notify where they are set
    const char* initial;
};

inline std::string valueText(ncl::Cpar* p)
{
    return ncltest::text(*p, false, false);
}

inline void expectRows(ncl::Cnode* base, const ParRow* rows, size_t count)
{
    for (size_t r = 0; r < count; r++)
    {
        const ParRow& s = rows[r];
        SCOPED_TRACE(s.path);
        ncl::Cnode* n = base->seek(s.path);
        ASSERT_NE(n, nullptr);
        ASSERT_FALSE(n->isNode());
        auto* p = static_cast<ncl::Cpar*>(n);
        EXPECT_EQ(std::string(p->longName ? p->longName.load() : "-"), std::string(s.label ? s.label : "-"));
        EXPECT_EQ(p->getType(), s.type);
        const unsigned mask = ncl::F_UPDATE | ncl::F_UNIT | ncl::F_READONLY | ncl::F_FORCENOTIFY;
        EXPECT_EQ(p->flags.load() & mask, s.flags);
        if (s.type == ncl::T_INT)
        {
            EXPECT_EQ(static_cast<int>(p->minValue()), s.min);
            EXPECT_EQ(static_cast<int>(p->minValue()) + p->steps() - 1, s.max);
        }
        else if (s.type == ncl::T_ENUM || s.type == ncl::T_STR)
        {
            EXPECT_EQ(p->steps(), s.max);
        }
        EXPECT_EQ(valueText(p), std::string(s.initial));
    }
}

template <size_t N> void expectRows(ncl::Cnode* base, const ParRow (&rows)[N])
{
    expectRows(base, rows, N);
}

} // namespace cetest
