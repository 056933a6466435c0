#include "gui/routing/SourceEdit.h"

#include "core/ncl_par.h"
#include "model/audio/ae_source.h"

namespace
{
ncl::Cpar* makeInt(const char* name, int max)
{
    return new ncl::CparInt(nullptr, name, nullptr, 0, 0, max);
}
} // namespace

ncl::Cpar* SourceEdit::srcgrp()
{
    static ncl::Cpar* par = makeInt("srcgrp", ae::Csource::numGroups - 2);
    return par;
}

ncl::Cpar* SourceEdit::srcin()
{
    static ncl::Cpar* par = makeInt("srcin", 255);
    return par;
}

ncl::Cpar* SourceEdit::srcidx()
{
    static ncl::Cpar* par = makeInt("srcidx", ae::Csource::numIds - 1);
    return par;
}
