#include "gui/routing/Monitor.h"

#include "core/ncl_par.h"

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
