#include "gui/routing/SourceEdit.h"

#include "core/ncl_par.h"
#include "model/audio/ae_source.h"

#include <memory>

namespace
{
std::unique_ptr<ncl::CparInt> makeInt(const char* name, int max)
{
    return std::make_unique<ncl::CparInt>(nullptr, name, nullptr, 0, 0, max);
}
} // namespace

// The page edits groups 1..13 (OFF excluded) with up to 64 inputs each.
ncl::Cpar* SourceEdit::srcgrp()
{
    static const std::unique_ptr<ncl::CparInt> par = makeInt("srcgrp", 12);
    return par.get();
}

ncl::Cpar* SourceEdit::srcin()
{
    static const std::unique_ptr<ncl::CparInt> par = makeInt("srcin", 63);
    return par.get();
}

ncl::Cpar* SourceEdit::srcidx()
{
    static const std::unique_ptr<ncl::CparInt> par = makeInt("srcidx", ae::Csource::numIds - 1);
    return par.get();
}

ncl::Cpar* SourceEdit::tabidx()
{
    static const std::unique_ptr<ncl::CparInt> par = makeInt("", 2);
    return par.get();
}
