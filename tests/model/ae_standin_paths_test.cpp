// The strip and group tests run on a small stand-in tree; the strip update reads its configuration
// by path. Every parameter of the stand-in must be found at the same path in the engine, of the same
// kind and range, or the tests prove the update against values the engine does not hold.
#include "ae_instance.h"
#include "core/ncl_par.h"
#include "strip_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string childPath(const std::string& path, const ncl::Cnode* child)
{
    const char* name = child->name.load();
    const std::string step = name != nullptr && name[0] != '\0' ? name : std::to_string(child->index);
    return path.empty() ? step : path + "." + step;
}

bool sameTexts(const ncl::Cpar* a, const ncl::Cpar* b)
{
    for (int i = 0; i < a->steps(); i++)
        if (std::string(a->textTable()[i]) != b->textTable()[i]) return false;
    return true;
}

// The paths of `standin`'s parameters that `real` lacks or holds differently, with the reason.
void mismatches(ncl::Cnode* standin, ncl::Cnode* real, const std::string& path, std::vector<std::string>& out)
{
    ncl::Cnode* c = standin->firstChild;
    if (c == nullptr) return;
    do
    {
        const std::string p = childPath(path, c);
        // Strips and groups are the engine's own classes in both trees.
        if (path.empty() &&
            (p == "ch" || p == "aux" || p == "bus" || p == "main" || p == "mtx" || p == "dca" || p == "mgrp"))
        {
            c = c->next;
            continue;
        }
        ncl::Cnode* r = real->seek(p.c_str());
        if (c->isNode())
        {
            if (r == nullptr || !r->isNode())
                out.push_back(p + ": no such node");
            else
                mismatches(c, real, p, out);
        }
        else
        {
            const auto* s = static_cast<ncl::Cpar*>(c);
            const auto* e = r != nullptr && !r->isNode() ? static_cast<ncl::Cpar*>(r) : nullptr;
            if (e == nullptr)
                out.push_back(p + ": no such parameter");
            else if (e->getType() != s->getType())
                out.push_back(p + ": another type");
            else if (s->getType() != ncl::T_STR &&
                     (e->steps() != s->steps() || e->minValue() != s->minValue()))
                out.push_back(p + ": another range");
            else if (s->getType() == ncl::T_ENUM && !sameTexts(s, e))
                out.push_back(p + ": other texts");
        }
        c = c->next;
    } while (c != standin->firstChild);
}
} // namespace

TEST(StandInPaths, StripTreeHoldsOnlyWhatTheEngineHoldsAtTheSamePaths)
{
    vexotest::ScopedEngine engine;
    striptest::StripTree tree;
    std::vector<std::string> out;
    mismatches(&tree.root, engine.get(), "", out);
    EXPECT_TRUE(out.empty()) << ::testing::PrintToString(out);
    // The walk reached the configuration the update reads.
    EXPECT_NE(tree.root.seek("cfg.talk.A.$on"), nullptr);
}
