#include "gui/library/Library.h"

ncl::CparInt* const Library::modesw = new ncl::CparInt(nullptr, "", nullptr, 0, 0, 6);
ncl::CparInt* const Library::mediasw = []
{
    auto* par = new ncl::CparInt(nullptr, "", nullptr, 0, 0, 2);
    par->setPos(1);
    return par;
}();
