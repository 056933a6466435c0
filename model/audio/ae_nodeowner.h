/*
 * Gives model objects short helpers that create a parameter under a parent node and keep it in one
 * list, so the plain pointers handed out stay valid as long as the object lives. All helpers go
 * through own(), which also accepts nodes the caller has built.
 */
#pragma once

#include "core/ncl_par.h"

#include <memory>
#include <vector>

namespace ae
{

// Keeps the nodes and parameters a model object builds, so that they go with it. The tree itself
// lives for the whole run; this matters for the tests, which build and drop trees.
class Cnodeowner
{
protected:
    // Takes over a node made with new and returns the same pointer with its type. Pass a node only
    // once, or it would be deleted twice.
    template <class T> T* own(T* node)
    {
        owned.emplace_back(node);
        return node;
    }

    ncl::CparBool* boolPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags)
    {
        return own(new ncl::CparBool(parent, name, longName, flags));
    }
    ncl::CparInt* intPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags, int min,
                         int max)
    {
        return own(new ncl::CparInt(parent, name, longName, flags, min, max));
    }
    ncl::CparStr* strPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags,
                         int maxLength)
    {
        return own(new ncl::CparStr(parent, name, longName, flags, maxLength));
    }
    ncl::CparLevel* levelPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags)
    {
        // Owned before it is defined, so it is still freed if the definition throws.
        auto* p = own(new ncl::CparLevel(parent));
        p->defineLevel(name, longName, flags);
        return p;
    }
    ncl::CparLinFloat* linPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags,
                              float min, float max, float step, const char* format, float def)
    {
        auto* p = own(new ncl::CparLinFloat(parent));
        p->defineLinFloat(name, longName, flags, min, max, step, format, def);
        return p;
    }
    ncl::CparLogFloat* logPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags,
                              float min, float max, int steps, const char* format, float def)
    {
        auto* p = own(new ncl::CparLogFloat(parent));
        p->defineLogFloat(name, longName, flags, min, max, steps, format, def);
        return p;
    }
    // With withLong, texts has to hold count short names followed by count long ones.
    ncl::CparEnum* enumPar(ncl::Cnode* parent, const char* name, const char* longName, unsigned flags,
                           int count, const char* const* texts, bool withLong)
    {
        auto* p = own(new ncl::CparEnum(parent));
        p->defineEnum(name, longName, flags, count, texts, withLong);
        return p;
    }

private:
    // Classes that list Cnodeowner after Cnode destroy this list first, so the children go while
    // their parent node still exists.
    std::vector<std::unique_ptr<ncl::Cnode>> owned;
};

} // namespace ae
