/*
 * Turns a node tree into text and compares that text with a stored file. The caller feeds one
 * StructureText through tree and member, which append to the same buffer, so the order of calls
 * shapes the result. Enumeration tables met on the way are numbered by first use across all these
 * calls, and finish lists them after the lines. The finished text goes to expectGolden, which
 * compares it or rewrites the file.
 */
#pragma once

// A text of a tree's structure: one line per node in child order with its key, long name, kind,
// range, update code and flags, and the text tables of enumerations listed once at the end. Two
// trees with the same text have the same names, order and definitions.

#include "core/ncl_par.h"
#include "core/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vexotest
{

class StructureText
{
public:
    void tree(const char* title, ncl::Cnode* top)
    {
        out += "== ";
        out += title;
        out += '\n';
        node(top, 0);
    }

    // A member that is not part of the tree.
    void member(const char* title, ncl::Cnode* n)
    {
        out += "member ";
        out += title;
        out += ": ";
        line(n);
    }

    // Builds on a copy of the collected lines, so calling it changes nothing. Label i + 1 is the
    // one table() handed out for entry i.
    std::string finish()
    {
        std::string text = out;
        for (size_t i = 0; i < tables.size(); i++)
        {
            text += "T" + std::to_string(i + 1) + ":";
            for (const std::string& t : tables[i]) text += " " + t;
            text += '\n';
        }
        return text;
    }

private:
    void node(ncl::Cnode* n, int depth)
    {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        line(n);
        ncl::Cnode* c = n->firstChild;
        if (c == nullptr) return;
        // Siblings form a ring: the last child's next leads back to firstChild, which ends the
        // loop. The test must come after the body, because the first child would fail it at once.
        do
        {
            node(c, depth + 1);
            c = c->next;
        } while (c != n->firstChild);
    }

    // Six significant digits hide float rounding: 0.1f widened to double is about 0.1000000015 and
    // prints as 0.1.
    static std::string num(double v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }

    // A null text prints as a bare dash and an empty one as two quotes, so they stay distinct.
    static std::string quoted(const char* s) { return s == nullptr ? "-" : "\"" + std::string(s) + "\""; }

    void line(ncl::Cnode* n)
    {
        if (n->index > 0) out += std::to_string(n->index) + ":";
        out += quoted(n->name) + " " + quoted(n->longName) + " ";
        // Plain nodes must return here, before the cast to Cpar below.
        if (n->getType() == ncl::T_NODE)
        {
            out += "node";
            flagsAndCode(n);
            return;
        }
        auto* p = static_cast<ncl::Cpar*>(n);
        switch (n->getType())
        {
        case ncl::T_LIN:
            // Below one step, stepSize is the whole span: minimum 0 and size 10 print 0..10.
            // Otherwise steps counts positions with both ends: minimum -12, size 0.5 and 49 steps
            // end at -12 + 48 * 0.5 = 12.
            if (p->steps() < 1)
                out +=
                    "lin " + num(p->minValue()) + ".." + num(p->minValue() + p->stepSize()) + " continuous";
            else
                out += "lin " + num(p->minValue()) + ".." +
                       num(p->minValue() + (p->steps() - 1) * p->stepSize()) + " steps " +
                       std::to_string(p->steps());
            out += " fmt " + quoted(p->format());
            if (p->hasDefault()) out += " def " + num(p->defaultValue());
            if (p->detent()) out += " detent";
            break;
        case ncl::T_LOG:
            // stepSize is the natural logarithm of the ratio between neighbouring positions.
            // Minimum 20, size 2.302585 and 4 steps end at 20 * exp(3 * 2.302585), about 20000.
            // Below two steps the size spans the whole range.
            out += "log " + num(p->minValue()) + ".." +
                   num(p->minValue() * std::exp(static_cast<double>(p->stepSize()) *
                                                (p->steps() >= 2 ? p->steps() - 1 : 1))) +
                   " steps " + std::to_string(p->steps()) + " fmt " + quoted(p->format());
            if (p->hasDefault()) out += " def " + num(p->defaultValue());
            break;
        case ncl::T_LEVEL:
            out += "level";
            break;
        case ncl::T_INT:
            out += "int " + num(p->minValue()) + ".." + num(p->minValue() + p->steps() - 1);
            break;
        case ncl::T_ENUM:
            out += "enum " + std::to_string(p->steps()) + " " + table(p->def().texts, p->steps(), false);
            if (p->def().longTexts != nullptr) out += " long " + table(p->def().longTexts, p->steps(), false);
            if (p->hasDefault()) out += " def " + num(p->defaultValue());
            break;
        case ncl::T_FENUM:
            // Here texts points to floats while longTexts still points to strings, hence the
            // different last arguments to table().
            out += "fenum " + std::to_string(p->steps()) + " " + table(p->def().texts, p->steps(), true) +
                   " fmt " + quoted(p->format());
            if (p->def().longTexts != nullptr)
                out += " labels " + table(p->def().longTexts, p->steps(), false);
            break;
        case ncl::T_STR:
            out += "str " + std::to_string(p->steps());
            break;
        default:
            out += "type?";
            break;
        }
        flagsAndCode(n);
    }

    // Unit, update code and state bits, then the end of the line.
    void flagsAndCode(ncl::Cnode* n)
    {
        static const char* const units[8] = {"", " dB", " %", " ms", " Hz", " m", " s", " ft"};
        // The shift binds tighter than the mask, so bits 16 to 18 give an index of 0 to 7, within
        // the array. A unit of 0x20000 gives 2, the percent suffix.
        out += units[n->getUnit() >> 16 & 7];
        const unsigned code = n->getUpdateCode();
        if (code != 0)
        {
            char buf[16];
            std::snprintf(buf, sizeof buf, " upd 0x%x", code);
            out += buf;
        }
        if (!n->isEnabled()) out += " disabled";
        if (n->isRO()) out += " readonly";
        if (n->flags & ncl::F_FORCENOTIFY) out += " forcenotify";
        out += '\n';
    }

    // Tables are named by their contents, so that equal tables share a name.
    std::string table(const void* t, int count, bool floats)
    {
        std::vector<std::string> items;
        // A null table yields an empty list whatever the count, so null tables share one label.
        // The floats flag must match the real element type, as the cast relies on it alone.
        for (int i = 0; i < count && t != nullptr; i++)
        {
            if (floats)
                items.push_back(num(static_cast<const float*>(t)[i]));
            else
                items.push_back(quoted(static_cast<const char* const*>(t)[i]));
        }
        auto found = ids.find(items);
        if (found != ids.end()) return found->second;
        tables.push_back(items);
        const std::string id = "T" + std::to_string(tables.size());
        ids.emplace(items, id);
        return id;
    }

    std::string out;
    std::vector<std::vector<std::string>> tables;
    std::map<std::vector<std::string>, std::string> ids;
};

// Compares a structure text with its reviewed file in golden/, reporting the first differing line.
// Run with VEXO_UPDATE_GOLDEN=1 to rewrite the file after a reviewed change.
inline void expectGolden(const char* fileName, const std::string& actual)
{
    const std::filesystem::path golden =
        std::filesystem::path(VEXO_SOURCE_DIR) / "tests" / "model" / "golden" / fileName;
    // Only the presence of the variable counts, so a value of 0 also rewrites the file. The skip
    // returns from this helper alone, and the calling test's remaining statements still run.
    if (std::getenv("VEXO_UPDATE_GOLDEN") != nullptr)
    {
        std::ofstream(golden, std::ios::binary) << actual;
        GTEST_SKIP() << "golden text written to " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in.good()) << golden;
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == actual) return;
    std::istringstream a(actual), e(expected.str());
    std::string la, le;
    for (int line = 1;; line++)
    {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool ge = static_cast<bool>(std::getline(e, le));
        if (!ga && !ge) break;
        // Comparing the strings is not enough: if one text has an extra empty line at its end,
        // both strings are empty there and only ga != ge shows the difference.
        if (la != le || ga != ge)
        {
            ADD_FAILURE() << golden << " line " << line << "\n  golden: " << (ge ? le : "<end>")
                          << "\n  actual: " << (ga ? la : "<end>");
            break;
        }
    }
}

} // namespace vexotest
