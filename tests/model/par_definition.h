#pragma once

// Checks a parameter's definition against a row of a definition table.

#include "core/ncl_par.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace striptest
{

struct ParDef
{
    const char* path; // from the node under test
    const char* longName;
    unsigned type; // ncl::T_*
    float min;     // linear, logarithmic and integer types
    float max;
    int steps; // also the count of an enumeration and the length of a string
    unsigned unit;
    unsigned bits; // update code
    const char* format;
    // Linear and logarithmic: the default value; enumerations: the default step; NAN: none.
    float def;
    // Enumerations: short texts joined by '|', then ';' and the long texts when there are any.
    const char* texts;
};

inline std::string enumTexts(ncl::Cpar* p)
{
    std::string out;
    for (int i = 0; i < p->steps(); ++i) out += (i ? "|" : "") + std::string(p->textTable()[i]);
    if (p->longTable() != nullptr)
    {
        out += ";";
        for (int i = 0; i < p->steps(); ++i) out += (i ? "|" : "") + std::string(p->longTable()[i]);
    }
    return out;
}

inline void expectPar(ncl::Cnode* base, const ParDef& s)
{
    SCOPED_TRACE(s.path);
    ncl::Cnode* n = base->seek(s.path);
    ASSERT_NE(n, nullptr);
    ASSERT_FALSE(n->isNode());
    auto* p = static_cast<ncl::Cpar*>(n);
    EXPECT_EQ(std::string(p->longName ? p->longName.load() : "<none>"),
              std::string(s.longName ? s.longName : "<none>"));
    EXPECT_EQ(p->getType(), s.type);
    EXPECT_EQ(p->getUnit(), s.unit);
    EXPECT_EQ(p->getUpdateCode(), s.bits);
    EXPECT_EQ(p->steps(), s.steps);
    EXPECT_FALSE(p->isRO());
    EXPECT_TRUE(p->isEnabled());
    switch (s.type)
    {
    case ncl::T_LIN:
        EXPECT_FLOAT_EQ(p->minValue(), s.min);
        EXPECT_NEAR(p->minValue() + (p->steps() - 1) * p->stepSize(), s.max, 1e-3f);
        break;
    case ncl::T_LOG:
        EXPECT_FLOAT_EQ(p->minValue(), s.min);
        EXPECT_NEAR(p->minValue() * std::exp((p->steps() - 1) * p->stepSize()), s.max, s.max * 1e-4f);
        break;
    case ncl::T_INT:
        EXPECT_FLOAT_EQ(p->minValue(), s.min);
        EXPECT_FLOAT_EQ(p->minValue() + p->steps() - 1, s.max);
        break;
    case ncl::T_ENUM:
        EXPECT_EQ(enumTexts(p), std::string(s.texts));
        break;
    default:
        break;
    }
    if (s.type == ncl::T_LIN || s.type == ncl::T_LOG)
    {
        EXPECT_EQ(std::string(p->format() ? p->format() : ""), std::string(s.format ? s.format : ""));
    }
    if (std::isnan(s.def))
        EXPECT_FALSE(p->hasDefault() && (s.type == ncl::T_LIN || s.type == ncl::T_LOG));
    else
    {
        EXPECT_TRUE(p->hasDefault());
        EXPECT_FLOAT_EQ(p->defaultValue(), s.def);
    }
}

} // namespace striptest
