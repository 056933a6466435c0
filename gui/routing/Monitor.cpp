#include "gui/routing/Monitor.h"

#include "core/ncl_par.h"

#include <memory>

ncl::Cpar* Monitor::monsel()
{
    static const char* const outputs[2] = {"PH", "SPK"};
    static ncl::CparEnum* par = []
    {
        auto* p = new ncl::CparEnum(nullptr);
        p->defineEnum("monsel", nullptr, 0, 2, outputs, false);
        return p;
    }();
    return par;
}

ncl::Cpar* Monitor::tbsel()
{
    static const std::unique_ptr<ncl::CparInt> par =
        std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 1);
    return par.get();
}
